#include <cmath>

#include "core/chart/chart_layout.h"
#include "core/base/utf8.h"
#include "core/base/tolerances.h"
#include "core/column/cell_rules.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/lithology/lithology_column.h"
#include "core/lithology/pattern_library.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"
#include "core/workbook/blanks.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

/// Column 31: the richness in its left half, the sealing in its right one.
constexpr double kMiddleRule = 515;
constexpr double kPen = 0.1;
/// The sealing's cross-hatching: both diagonals of a 2 × 2 tile, anchored at the half's left.
const LithologyPattern& cross_hatch() {
  static const LithologyPattern hatch{.name = "封孔", .width = 2, .height = 2, .segments = {{0, 0, 2, 2}, {0, 2, 2, 0}}};
  return hatch;
}
/// The material's first character's foot below the sealed interval's top.
constexpr double kFirstLine = 4;

std::string cell_text(const CellValue& cell) {
  if (cell.is_empty()) return {};
  return cell.holds_number() ? format_double(cell.as_number()) : std::string(trim_blanks(cell.as_text()));
}

}  // namespace

bool has_water_data(const ResolvedColumns& columns) {
  return columns.named_sheet(NamedSheet::Sealing) != 0 || columns.find(SheetKind::Layers, Role::Richness);
}

std::vector<Sealing> read_sealing(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink) {
  std::vector<Sealing> out;
  for (const SheetRecord& r : table.records(final_depth, sink)) {
    if (!out.empty() && r.top < out.back().bottom - check::kJoinTolerance)
      sink(table.issue(r.row, SheetRole::From,
                       "封孔区间与" + row_named(table.workbook(), table.sheet(), out.back().row) + "（至 " + format_double(out.back().bottom) +
                           "）重叠"));
    out.push_back({r.row, r.top, r.bottom, table.text(r.row, SheetRole::Material, sink)});
  }
  return out;
}

std::vector<Richness> read_richness(const Workbook& workbook, const ResolvedColumns& columns,
                                    std::optional<double> final_depth, const IssueSink& sink) {
  std::vector<Richness> out;
  const FoundColumn* found = columns.find(SheetKind::Layers, Role::Richness);
  if (!found) return out;
  const int sheet = found->sheet;
  const int depth_column = column_of(SheetKind::Layers, Role::To);
  const auto issue = [&](int row, int column, std::string heading, std::string message) {
    sink({sheet, row, column, std::move(heading), std::move(message)});
  };
  double top = 0;
  for (int row = 2; row <= workbook.sheet(sheet).last_row(); ++row) {
    const CellValue depth_cell = workbook.cell(sheet, row, depth_column);
    const auto depth = cell_problem(depth_cell).empty() ? cell_depth(depth_cell) : std::nullopt;
    if (!depth) {
      issue(row, depth_column, "孔深", depth_cell.shown() + " 不是数字，无法确定富水性所在的层");
      continue;
    }
    if (const std::string outside = depth_outside(*depth, final_depth); !outside.empty()) {
      issue(row, depth_column, "孔深", outside);
      continue;
    }
    const CellValue cell = workbook.cell(sheet, row, found->column);
    if (const std::string problem = cell_problem(cell); !problem.empty())
      issue(row, found->column, found->heading, problem);
    else if (std::string text = cell_text(cell); !text.empty())
      out.push_back({row, top, *depth, std::move(text)});
    top = *depth;
  }
  return out;
}

void render_water(const Workbook& workbook, const ResolvedColumns& columns, double final_depth,
                  const DepthScale& scale, OutputBatch& batch) {
  const IssueSink sink = throwing_sink(workbook);
  std::vector<Sealing> sealed;
  if (columns.named_sheet(NamedSheet::Sealing))
    sealed = read_sealing(sheet_to_draw(workbook, NamedSheet::Sealing), final_depth, sink);
  const std::vector<Richness> richness = read_richness(workbook, columns, final_depth, sink);
  const ChartColumn& column = chart_column(31);

  // the material a character a line from its seal's top, the lines stopping short of it
  std::vector<AnnotationRecord> words;
  for (const Sealing& s : sealed)
    for (AnnotationRecord& a : stacked_text(kMiddleRule, column.right, scale.y(s.top) - kFirstLine, s.material))
      words.push_back(std::move(a));
  std::vector<TextBox> boxes;
  for (const AnnotationRecord& a : words) boxes.push_back(text_box(a));

  ExchangeWriter lines(batch);
  lines.open(files::kWaterLines);
  const auto clear_line = [&](const LineSegment& line) {
    for (const LineSegment& piece : clear_of(line, boxes, kTextClearance)) write_line(lines, kPen, piece);
  };
  for (const Sealing& s : sealed) {
    const double top = scale.y(s.top), bottom = scale.y(s.bottom);
    clear_line({kMiddleRule, top, column.right, top});
    for (const PatternSegment& p : pattern_segments(cross_hatch(), kMiddleRule, kMiddleRule, column.right, top, bottom))
      clear_line({p.x1, p.y1, p.x2, p.y2});
    clear_line({kMiddleRule, bottom, column.right, bottom});  // a material longer than its seal runs past it
  }
  lines.close();

  ExchangeWriter points(batch);
  points.open(files::kWaterPoints);
  for (const Richness& r : richness) {
    const double middle = (scale.y(r.top) + scale.y(r.bottom)) / 2;
    if (fits(column.left, kMiddleRule, r.text)) {
      points.write_annotation(centred_text(column.left, kMiddleRule, foot_at_middle(middle), r.text));
      continue;
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < r.text.size(); ++characters) next_code_point(r.text, i);
    const double block = static_cast<double>(characters) * kStackPitch - (kStackPitch - kTextHeight);
    for (const AnnotationRecord& a : stacked_text(column.left, kMiddleRule, middle + block / 2 - kTextHeight, r.text))
      points.write_annotation(a);
  }
  for (const AnnotationRecord& a : words) points.write_annotation(a);
  points.close();
}

}  // namespace zelmar
