#pragma once

#include <filesystem>
#include <vector>

#include "core/check/finding.h"

namespace zelmar {

class Workbook;

/// Checks the drilling workbook before it is drawn: reads rows 2 to the last row of
/// column B of the three sheets as the commands do, and returns what it found, by sheet, row
/// and column. A workbook that lacks a sheet throws Error, as for
/// the commands.
/// Rock names are matched against the built-in patterns, the user's pattern file and `patterns`
/// (the command line's --patterns) when it is not empty.
std::vector<Finding> check_workbook(const Workbook& workbook, const std::filesystem::path& patterns = {});

}  // namespace zelmar
