#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/batch/batch_run.h"

namespace zelmar {

class DrillholeDatabase;

/// Makes the job's holes those of a database: `chosen` (when empty every hole of the collar
/// table, then those the other tables use and the collar lacks), each in DIR/<工程号>/, its
/// workbook made from the tables when its turn comes; a hole the database refuses (refusals)
/// fails with its reason. Throws Error naming a chosen hole that no table has.
void set_database_holes(BatchJob& job, std::shared_ptr<const DrillholeDatabase> database,
                        std::span<const std::string> chosen);

}  // namespace zelmar
