#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/workbook/cell_origins.h"

namespace zelmar {

/// How bad a finding is: an error makes the chart wrong (a line in the wrong place, a figure
/// that contradicts its depths, a cell the commands cannot read); a warning is worth a look.
enum class Severity { Error, Warning };

/// One thing the check of the drilling workbook found, at one cell.
struct Finding {
  int sheet = 0;
  int row = 0;
  int column = 0;
  std::string content;  // the cell as shown in messages: 12.5, "12.5", （空）
  std::string message;  // a Chinese sentence about the cell
  Severity severity = Severity::Error;
  /// For a hole of a drillhole database, the table's place of the cell, which the reports show
  /// instead of the sheet, row and column of the hole's workbook.
  std::optional<TablePlace> source = {};

  bool operator==(const Finding&) const = default;
};

struct FindingCounts {
  int errors = 0;
  int warnings = 0;
};

FindingCounts count_findings(const std::vector<Finding>& findings);
bool has_errors(const std::vector<Finding>& findings);

}  // namespace zelmar
