#include "core/check/workbook_check.h"

#include <algorithm>
#include <tuple>

#include "core/check/finding_list.h"
#include "core/check/hole_sheet_checks.h"
#include "core/check/interval_checks.h"
#include "core/check/sheet_column_checks.h"
#include "core/workbook/workbook.h"

namespace zelmar {

std::vector<Finding> check_workbook(const Workbook& workbook, const std::filesystem::path& patterns) {
  workbook.require_sheets(check::samples::kSheet);
  std::vector<Finding> findings;
  check::FindingList list(workbook, findings);
  const auto runs = check::read_sheet(workbook, check::runs::kSheet, list);
  const auto layers = check::read_sheet(workbook, check::layers::kSheet, list);
  const auto samples = check::read_sheet(workbook, check::samples::kSheet, list);
  const auto end = check::check_runs(runs, list);
  check::check_layers(layers, end, list);
  check::check_samples(samples, end, list);
  check::check_optional_columns(workbook, patterns, list);
  check::check_hole_sheet(workbook, list);
  check::check_sheet_columns(workbook, list);
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.sheet, a.row, a.column) < std::tie(b.sheet, b.row, b.column);
  });
  return findings;
}

}  // namespace zelmar
