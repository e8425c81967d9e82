#include "core/lithology/lithology_column.h"

#include <algorithm>
#include <cmath>

#include "core/chart/chart_layout.h"
#include "core/column/cell_rules.h"
#include "core/base/error.h"
#include "core/exchange/exchange_writer.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"
#include "core/base/numbers.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

/// Cuts a segment to the rectangle (Liang and Barsky); false when nothing of it is left.
bool clip(PatternSegment& s, double left, double right, double bottom, double top) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  double t0 = 0, t1 = 1;
  const auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, s.x1 - left) || !edge(dx, right - s.x1) || !edge(-dy, s.y1 - bottom) || !edge(dy, top - s.y1))
    return false;
  const PatternSegment in{t0 == 0 ? s.x1 : s.x1 + t0 * dx, t0 == 0 ? s.y1 : s.y1 + t0 * dy,
                        t1 == 1 ? s.x2 : s.x1 + t1 * dx, t1 == 1 ? s.y2 : s.y1 + t1 * dy};
  // exactly on the rectangle's edges, whatever the rounding of t gave
  const auto inside = [&](double v, double lo, double hi) { return std::clamp(v, lo, hi); };
  s = {inside(in.x1, left, right), inside(in.y1, bottom, top), inside(in.x2, left, right), inside(in.y2, bottom, top)};
  return std::hypot(s.x2 - s.x1, s.y2 - s.y1) > kRoundingSlack;
}

/// Deeper than any borehole: a layer below it is a typing error, not a pattern to draw.
constexpr double kDeepestHole = 20000;

}  // namespace

std::vector<PatternSegment> pattern_segments(const LithologyPattern& pattern, double anchor_x, double left, double right,
                                           double top, double bottom) {
  std::vector<PatternSegment> out;
  if (!(top > bottom) || !(right > left) || pattern.width <= 0 || pattern.height <= 0) return out;
  // tiles in columns i from the anchor and rows j down from the collar
  const double w = pattern.width, h = pattern.height;
  const long first_i = static_cast<long>(std::floor((left - anchor_x) / w));
  const long last_i = static_cast<long>(std::ceil((right - anchor_x) / w));
  const long first_j = static_cast<long>(std::floor(-top / h));
  const long last_j = static_cast<long>(std::ceil(-bottom / h));
  for (long j = first_j; j < last_j; ++j)
    for (long i = first_i; i < last_i; ++i)
      for (const TileSegment& t : pattern.segments) {
        PatternSegment s{anchor_x + static_cast<double>(i) * w + t.x1, -(static_cast<double>(j) * h + t.y1),
                       anchor_x + static_cast<double>(i) * w + t.x2, -(static_cast<double>(j) * h + t.y2)};
        if (clip(s, left, right, bottom, top)) out.push_back(s);
      }
  return out;
}

void render_lithology(const Workbook& workbook, const ResolvedColumns& columns, const PatternLibrary& library,
                      const DepthScale& scale, OutputBatch& batch) {
  using V = ExchangeValue;
  const FoundColumn* rock = columns.find(SheetKind::Layers, Role::Lithology);
  if (!rock) throw std::logic_error("the lithology command without a lithology column");
  const int sheet = static_cast<int>(SheetKind::Layers);
  const int depth_column = column_of(SheetKind::Layers, Role::To);
  const ChartColumn& column = chart_column(12);
  ExchangeWriter writer(batch);
  writer.open(files::kLithology);
  const V pen = V::real(0.15);
  RockMatches matches(library);
  double top = 0;
  const int last = workbook.sheet(sheet).last_row();
  for (int row = workbook.sheet(sheet).first_data_row(); row <= last; ++row) {
    const double bottom = depth_y(workbook, sheet, row, depth_column, scale).number();
    if (std::abs(bottom) > scale.units_per_metre * kDeepestHole)
      throw cell_error(workbook, sheet, row, depth_column,
                       "孔深超出 " + std::to_string(static_cast<int>(kDeepestHole)) + " 米，无法画岩性花纹");
    const CellValue name = used_cell(workbook, sheet, row, rock->column);
    const LithologyPattern* pattern = name.kind() == CellValue::Kind::Text ? matches.of(name.as_text()) : nullptr;
    if (pattern)
      for (PatternSegment s : pattern_segments(*pattern, column.left, column.left, column.right, top, bottom)) {
        s = {to_tenth_micron(s.x1), to_tenth_micron(s.y1), to_tenth_micron(s.x2), to_tenth_micron(s.y2)};
        writer.write_segment(pen, V::real(s.x1), V::real(s.y1), V::real(s.x2), V::real(s.y2),
                             V::real(to_tenth_micron(std::hypot(s.x2 - s.x1, s.y2 - s.y1))));
      }
    top = bottom;
  }
  writer.close();
}

}  // namespace zelmar
