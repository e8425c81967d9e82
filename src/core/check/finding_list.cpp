#include "core/check/finding_list.h"

#include <algorithm>

#include "core/workbook/cell_origins.h"
#include "core/workbook/workbook.h"

namespace zelmar {

FindingCounts count_findings(const std::vector<Finding>& findings) {
  FindingCounts counts;
  for (const Finding& f : findings) ++(f.severity == Severity::Error ? counts.errors : counts.warnings);
  return counts;
}

bool has_errors(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

namespace check {

void FindingList::error(int sheet, int row, int column, std::string message) {
  add(Severity::Error, sheet, row, column, std::move(message));
}

void FindingList::warning(int sheet, int row, int column, std::string message) {
  add(Severity::Warning, sheet, row, column, std::move(message));
}

void FindingList::add(Severity severity, int sheet, int row, int column, std::string message) {
  out_.push_back({sheet, row, column, workbook_.cell(sheet, row, column).shown(), std::move(message), severity,
                  table_place(workbook_, sheet, row, column)});
}

}  // namespace check
}  // namespace zelmar
