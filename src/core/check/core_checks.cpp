#include <cmath>
#include <string>

#include "core/base/tolerances.h"
#include "core/check/finding_list.h"
#include "core/check/interval_checks.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"
#include "core/base/numbers.h"

namespace zelmar::check {

std::string figure(double value) { return format_double(std::round(value * 1e9) / 1e9); }

void check_length(FindingList& findings, int sheet, const SheetRow& row, int column, double expected,
                  std::string_view from_what) {
  const auto length = row[column];
  if (!length || std::abs(*length - expected) <= kLengthTolerance + kRoundingSlack) return;
  findings.error(sheet, row.row, column,
                 std::string(column_heading(sheet, column)) + "应为 " + figure(expected) + "（" + std::string(from_what) + "）");
}

void check_core(FindingList& findings, int sheet, const SheetRow& row, int length_column,
                std::optional<double> computed, int core_column, int recovery_column) {
  const auto length = row[length_column] ? row[length_column] : computed;
  const auto core = row[core_column];
  if (!length || !core) return;
  const std::string length_heading(column_heading(sheet, length_column));
  const std::string core_heading(column_heading(sheet, core_column));
  if (*core > *length + kRoundingSlack)
    findings.error(sheet, row.row, core_column, core_heading + "大于" + length_heading + "（" + figure(*length) + "）");
  const auto recovery = row[recovery_column];
  if (!recovery || *length <= kRoundingSlack) return;
  const double expected = *core / *length * 100;
  if (std::abs(*recovery - expected) > kRecoveryTolerance + kRoundingSlack)
    findings.error(sheet, row.row, recovery_column,
                   std::string(column_heading(sheet, recovery_column)) + "应为 " + format_fixed(expected, 2) + "（" +
                       core_heading + " ÷ " + length_heading + " × 100）");
}

}  // namespace zelmar::check
