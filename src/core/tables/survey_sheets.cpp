#include "core/tables/survey_sheets.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/column/cell_rules.h"
#include "core/base/error.h"
#include "core/base/numbers.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

/// The column of a row-1 heading; 0 when there is none.
int column_headed(const Workbook& workbook, int sheet, std::string_view heading) {
  for (const Sheet::Entry& e : workbook.sheet(sheet).row(1)) {
    const CellValue cell = workbook.sheet(sheet).value_of(e);
    if (cell.holds_text() && heading_key(cell.as_text()) == heading) return e.column;
  }
  return 0;
}

int required_column(const Workbook& workbook, int sheet, std::string_view heading) {
  const int column = column_headed(workbook, sheet, heading);
  if (column == 0)
    throw Error(sheet_place(workbook, sheet) + "：第1行没有标题为“" + std::string(heading) + "”的列",
                cell_error_place(workbook, sheet, 1, 0));
  return column;
}

std::string value_text(const CellValue& cell) {
  return cell.holds_number() ? format_double(cell.as_number()) : std::string(cell.as_text());
}

/// The data rows of a sheet: those below the headings where any of the columns holds something.
std::vector<int> data_rows(const Workbook& workbook, int sheet, std::initializer_list<int> columns) {
  std::vector<int> rows;
  for (int row = kFirstDataRow; row <= workbook.sheet(sheet).used_rows(); ++row)
    if (std::any_of(columns.begin(), columns.end(),
                    [&](int c) { return c > 0 && !workbook.cell(sheet, row, c).is_empty(); }))
      rows.push_back(row);
  return rows;
}

void read_checks(const Workbook& workbook, SurveySheets& out) {
  const int sheet = out.check_sheet;
  const int recorded = required_column(workbook, sheet, "记录孔深");
  const int verified = required_column(workbook, sheet, "验证孔深");
  const int error = column_headed(workbook, sheet, "误差");
  out.check_rows = data_rows(workbook, sheet, {recorded, verified, error});
  for (std::size_t i = 0; i < std::min(out.check_rows.size(), kSurveyColumns); ++i) {
    const int row = out.check_rows[i];
    const CellValue a = used_cell(workbook, sheet, row, recorded);
    const CellValue b = used_cell(workbook, sheet, row, verified);
    out.grid.checks[0][i] = value_text(a);
    out.grid.checks[1][i] = value_text(b);
    if (error > 0) {
      out.grid.checks[2][i] = value_text(used_cell(workbook, sheet, row, error));
      continue;
    }
    if (a.is_empty() || b.is_empty()) continue;
    const auto depth = [&](const CellValue& cell, int column) {
      const auto v = cell_depth(cell);
      if (!v && workbook.origins()) throw cell_error(workbook, sheet, row, column, cell.shown() + " 不是数字，无法计算误差");
      if (!v)
        throw Error(sheet_place(workbook, sheet) + "，第" + std::to_string(row) + "行，" + column_letter(column) +
                    "列："  + cell.shown() + " 不是数字，无法计算误差",
                    cell_error_place(workbook, sheet, row, column));
      return *v;
    };
    out.grid.checks[2][i] = format_fixed(depth(a, recorded) - depth(b, verified), 2);
  }
}

void read_deviations(const Workbook& workbook, SurveySheets& out) {
  const int sheet = out.deviation_sheet;
  const int depth = required_column(workbook, sheet, "孔深");
  const int dip = required_column(workbook, sheet, "倾角");
  const int azimuth = required_column(workbook, sheet, "方位角");
  const int method = column_headed(workbook, sheet, "测量方法");
  out.deviation_rows = data_rows(workbook, sheet, {depth, dip, azimuth});
  for (std::size_t i = 0; i < std::min(out.deviation_rows.size(), kSurveyColumns); ++i) {
    const int row = out.deviation_rows[i];
    int n = 0;
    for (int column : {depth, dip, azimuth})
      out.grid.deviations[static_cast<std::size_t>(n++)][i] = value_text(used_cell(workbook, sheet, row, column));
  }
  if (method > 0 && !out.deviation_rows.empty())
    out.grid.method = value_text(used_cell(workbook, sheet, out.deviation_rows.front(), method));
}

}  // namespace

std::optional<SurveySheets> read_survey_sheets(const Workbook& workbook) {
  SurveySheets out;
  out.check_sheet = find_named_sheet(workbook, named_sheet_row(NamedSheet::DepthChecks));
  out.deviation_sheet = find_named_sheet(workbook, named_sheet_row(NamedSheet::Deviations));
  if (!out.check_sheet && !out.deviation_sheet) return std::nullopt;
  if (out.check_sheet) read_checks(workbook, out);
  if (out.deviation_sheet) read_deviations(workbook, out);
  return out;
}

}  // namespace zelmar
