#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/batch/batch_run.h"

namespace zelmar {

class DrillholeDatabase;

/// Makes the job's holes those of a database: `chosen` (every hole of the collar table when
/// empty), each in DIR/<工程号>/, its workbook made from the tables when its turn comes. Throws
/// Error naming a chosen hole that the database lacks.
void set_database_holes(BatchJob& job, std::shared_ptr<const DrillholeDatabase> database,
                        std::span<const std::string> chosen);

}  // namespace zelmar
