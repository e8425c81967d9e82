#include <algorithm>

#include "core/chart/chart_layout.h"
#include "core/chart/text_wrap.h"
#include "core/column/cell_rules.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"
#include "core/workbook/blanks.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

/// As the descriptions of column 13: 1 from each rule, the first line's foot 4 below the
/// remark's depth, lines 4.5 apart, in the standard text style.
constexpr double kMargin = 1;
constexpr double kFirstLine = 4;
constexpr double kLinePitch = 4.5;

}  // namespace

bool has_remark_data(const ResolvedColumns& columns) {
  return columns.named_sheet(NamedSheet::Remarks) != 0 || columns.find(SheetKind::Runs, Role::Remark);
}

std::vector<Remark> read_remarks(const Workbook& workbook, const ResolvedColumns& columns,
                                 std::optional<double> final_depth, const IssueSink& sink) {
  std::vector<Remark> out;
  if (const FoundColumn* found = columns.find(SheetKind::Runs, Role::Remark)) {
    const int sheet = found->sheet;
    const int from = column_of(SheetKind::Runs, Role::From);
    for (int row = 2; row <= workbook.sheet(sheet).last_row(); ++row) {
      const CellValue cell = workbook.cell(sheet, row, found->column);
      if (const std::string problem = cell_problem(cell); !problem.empty()) {
        sink({sheet, row, found->column, found->heading, problem});
        continue;
      }
      const std::string text = cell.holds_number() ? format_double(cell.as_number())
                                                   : std::string(trim_blanks(cell.is_empty() ? "" : cell.as_text()));
      if (text.empty()) continue;
      const CellValue depth_cell = workbook.cell(sheet, row, from);
      const auto depth = cell_problem(depth_cell).empty() ? cell_depth(depth_cell) : std::nullopt;
      if (!depth) {
        sink({sheet, row, from, "自", depth_cell.shown() + " 不是数字，无法确定备注的位置"});
        continue;
      }
      if (const std::string outside = depth_outside(*depth, final_depth); !outside.empty()) {
        sink({sheet, row, from, "自", outside});
        continue;
      }
      out.push_back({sheet, row, *depth, text});
    }
  }
  if (columns.named_sheet(NamedSheet::Remarks)) {
    const SheetTable table(workbook, named_sheet_row(NamedSheet::Remarks), columns.named_sheet(NamedSheet::Remarks));
    if (const std::string problem = table.problem(); !problem.empty()) {
      sink({table.sheet(), 0, 0, {}, problem});
      return out;
    }
    for (const SheetRecord& r : table.records(final_depth, sink))
      if (std::string text = table.text(r.row, SheetRole::Text, sink); !text.empty())
        out.push_back({table.sheet(), r.row, r.top, std::move(text)});
  }
  std::stable_sort(out.begin(), out.end(), [](const Remark& a, const Remark& b) { return a.depth < b.depth; });
  return out;
}

void render_remarks(const Workbook& workbook, const ResolvedColumns& columns, double final_depth,
                    const DepthScale& scale, OutputBatch& batch) {
  const std::vector<Remark> remarks = read_remarks(workbook, columns, final_depth, throwing_sink(workbook));
  const ChartColumn& column = chart_column(32);
  const double x = column.left + kMargin;
  const double line_width = column.right - column.left - 2 * kMargin;
  ExchangeWriter writer(batch);
  writer.open(files::kRemarks);
  double next_free = 0;  // the highest foot the next line may have
  for (const Remark& r : remarks) {
    double foot = std::min(scale.y(r.depth) - kFirstLine, next_free);
    for (std::string& line : wrap_text(r.text, line_width, kTextHeight)) {
      writer.write_annotation(annotation(coordinate(x), coordinate(foot), 1, ExchangeValue::text(std::move(line))));
      foot -= kLinePitch;
    }
    next_free = foot;
  }
  writer.close();
}

}  // namespace zelmar
