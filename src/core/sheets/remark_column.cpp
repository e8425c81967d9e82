#include <algorithm>
#include <cmath>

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
/// A remark moved off its depth stands this much further right: its leader's last piece, the
/// thinner pen's, runs in the gap at the height of its first line's middle.
constexpr double kMovedIndent = 1.5;
constexpr double kLeaderPen = 0.1;

/// A remark as it is placed: its lines at its depth and moved, and where it stands.
struct Placed {
  double depth_y;
  double wanted;  // the first line's foot at its depth
  std::vector<std::string> at_depth;
  std::vector<std::string> indented;
  double foot = 0;  // the first line's
  bool moved = false;
  const std::vector<std::string>& lines() const { return moved ? indented : at_depth; }
  /// From the first line's foot to the last's.
  double drop() const { return kLinePitch * static_cast<double>(lines().size() - 1); }
};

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

void render_remarks(const Workbook& workbook, const ResolvedColumns& columns, double final_depth, double chart_depth,
                    const DepthScale& scale, OutputBatch& batch) {
  const ChartColumn& column = chart_column(32);
  const double x = column.left + kMargin;
  const double line_width = column.right - column.left - 2 * kMargin;
  const double bottom = scale.y(chart_depth);
  std::vector<Placed> placed;
  for (const Remark& r : read_remarks(workbook, columns, final_depth, throwing_sink(workbook)))
    placed.push_back({std::max(scale.y(r.depth), bottom), scale.y(r.depth) - kFirstLine,
                      wrap_text(r.text, line_width, kTextHeight), wrap_text(r.text, line_width - kMovedIndent, kTextHeight)});
  // each at its depth unless that is above the one before, the deepest above the bottom rule
  stack_blocks(placed, 0, bottom + kMargin, kLinePitch, [](const Placed& p) { return p.drop(); });

  ExchangeWriter points(batch);
  points.open(files::kRemarks);
  for (const Placed& p : placed) {
    double foot = p.foot;
    for (const std::string& line : p.lines()) {
      points.write_annotation(annotation(coordinate(p.moved ? x + kMovedIndent : x), coordinate(foot), 1,
                                         ExchangeValue::text(line)));
      foot -= kLinePitch;
    }
  }
  points.close();
  // the leader: from the depth on the left rule to the first line's middle within the margin,
  // where it passes no text, then into the indent
  ExchangeWriter lines(batch);
  lines.open(files::kRemarkLines);
  const auto segment = [&](double x1, double y1, double x2, double y2) {
    lines.write_segment(ExchangeValue::real(kLeaderPen), coordinate(x1), coordinate(y1), coordinate(x2), coordinate(y2),
                        coordinate(std::hypot(x2 - x1, y2 - y1)));
  };
  for (const Placed& p : placed) {
    if (!p.moved) continue;
    const double middle = p.foot + kTextHeight / 2;
    segment(column.left, p.depth_y, x, middle);
    segment(x, middle, x + kMovedIndent - kRuleMargin, middle);
  }
  lines.close();
}

}  // namespace zelmar
