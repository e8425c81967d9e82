#pragma once

#include <vector>

#include "core/check/finding.h"

namespace zelmar {

class Workbook;

/// Checks the drilling workbook before it is drawn: reads rows 2 to the last row of
/// column B of the three sheets as the commands do, and returns what it found, by sheet, row
/// and column. A workbook that lacks a sheet throws Error, as for
/// the commands.
std::vector<Finding> check_workbook(const Workbook& workbook);

}  // namespace zelmar
