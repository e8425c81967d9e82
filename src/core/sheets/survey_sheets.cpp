#include "core/sheets/survey_sheets.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/base/numbers.h"
#include "core/column/cell_rules.h"
#include "core/sheets/column_text.h"
#include "core/tables/survey_rules.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

using SR = SheetRole;

/// A cell as the grid writes it: a number as its shortest figure, a text as it is typed.
std::string value_text(const CellValue& cell) {
  return cell.holds_number() ? format_double(cell.as_number()) : std::string(cell.as_text());
}

/// A cell of a role's column as the sheet holds it, problems and all (the readers said them).
CellValue held(const SheetTable& t, int row, SheetRole role) {
  const int column = t.column(role);
  return column ? t.workbook().sheet(t.sheet()).cell(row, column) : CellValue();
}

/// The rows below the headings where a column of these roles holds something.
std::vector<int> rows_holding(const SheetTable& t, std::initializer_list<SheetRole> roles) {
  std::vector<int> rows;
  const Sheet& sheet = t.workbook().sheet(t.sheet());
  for (int row = kFirstDataRow; row <= sheet.used_rows(); ++row)
    if (std::any_of(roles.begin(), roles.end(),
                    [&](SheetRole r) { return t.column(r) > 0 && !sheet.cell(row, t.column(r)).is_empty(); }))
      rows.push_back(row);
  return rows;
}

/// The value of a cell as the survey rules take it; nothing for an empty cell, one that is no
/// number or one the rules refuse. What is wrong goes to the sink.
std::optional<double> ruled(const SheetTable& t, int row, SheetRole role, SurveyQuantity quantity,
                            const SurveyContext& context, const IssueSink& sink) {
  const auto v = t.number(row, role, sink);
  if (!v) return std::nullopt;
  const SurveyRuling ruling = rule_survey_value(quantity, *v, context, t.named().column(role)->heading);
  if (!ruling.message.empty()) sink(t.issue(row, role, ruling.message, ruling.warned()));
  if (ruling.refused()) return std::nullopt;
  return ruling.value;
}

}  // namespace

void read_depth_checks(const SheetTable& t, const IssueSink& sink, SurveySheets& out) {
  out.check_sheet = t.sheet();
  out.check_rows = rows_holding(t, {SR::Recorded, SR::Verified, SR::Difference});
  for (std::size_t i = 0; i < out.check_rows.size(); ++i) {
    const int row = out.check_rows[i];
    const auto recorded = ruled(t, row, SR::Recorded, SurveyQuantity::Depth, {}, sink);
    const auto verified = ruled(t, row, SR::Verified, SurveyQuantity::Depth, {}, sink);
    if (i >= kSurveyColumns) continue;
    out.grid.checks[0][i] = value_text(held(t, row, SR::Recorded));
    out.grid.checks[1][i] = value_text(held(t, row, SR::Verified));
    if (t.column(SR::Difference))
      out.grid.checks[2][i] = value_text(t.cell(row, SR::Difference, sink));
    else if (recorded && verified)
      out.grid.checks[2][i] = format_fixed(*recorded - *verified, 2);
  }
}

void read_deviations(const SheetTable& t, std::optional<double> final_depth, const IssueSink& sink, SurveySheets& out) {
  out.deviation_sheet = t.sheet();
  out.deviation_rows = rows_holding(t, {SR::Depth, SR::Dip, SR::Azimuth});
  std::optional<double> previous;
  for (std::size_t i = 0; i < out.deviation_rows.size(); ++i) {
    const int row = out.deviation_rows[i];
    if (const auto depth = ruled(t, row, SR::Depth, SurveyQuantity::Depth, {previous, final_depth}, sink))
      previous = depth;
    ruled(t, row, SR::Dip, SurveyQuantity::Dip, {}, sink);
    const auto azimuth = ruled(t, row, SR::Azimuth, SurveyQuantity::Azimuth, {}, sink);
    if (i >= kSurveyColumns) continue;
    out.grid.deviations[0][i] = value_text(held(t, row, SR::Depth));
    out.grid.deviations[1][i] = value_text(held(t, row, SR::Dip));
    const CellValue typed = held(t, row, SR::Azimuth);
    out.grid.deviations[2][i] = azimuth && *azimuth != cell_depth(typed) ? format_double(*azimuth) : value_text(typed);
  }
  if (t.column(SR::Method) && !out.deviation_rows.empty())
    out.grid.method = value_text(t.cell(out.deviation_rows.front(), SR::Method, sink));
}

std::optional<SurveySheets> read_survey_sheets(const Workbook& workbook, std::optional<double> final_depth,
                                               const IssueSink& sink) {
  SurveySheets out;
  bool any = false;
  for (const NamedSheet id : {NamedSheet::DepthChecks, NamedSheet::Deviations}) {
    if (!find_named_sheet(workbook, named_sheet_row(id))) continue;
    any = true;
    const SheetTable table = sheet_to_draw(workbook, id);
    if (id == NamedSheet::DepthChecks)
      read_depth_checks(table, sink, out);
    else
      read_deviations(table, final_depth, sink, out);
  }
  if (!any) return std::nullopt;
  return out;
}

}  // namespace zelmar
