#include <optional>

#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/frame/hole_header.h"

namespace zelmar {
namespace {

/// A horizontal rule from (x0 + from, y) to (x0 + to, y); y empty for the chart bottom.
struct HorizontalRule {
  int record;
  int from;
  int to;
  std::optional<double> y;
  int length;
};

/// The y of a rule on the chart bottom, which only the depth gives.
constexpr std::optional<double> kChartBottom;

constexpr HorizontalRule kHorizontalRules[] = {
    // record, from x, to x, y, length
    {1, 0, 540, 40, 540},            // top border
    {2, 0, 540, 5, 540},             // under the column headings
    {3, 0, 540, 0, 540},             // at the collar
    {4, 0, 540, kChartBottom, 540},  // bottom border
    {5, 10, 100, 30, 90},            // group heading rules
    {6, 280, 430, 30, 150},
    {7, 330, 430, 20, 100},
    {8, 460, 510, 30, 50},
};

/// A vertical rule at x0 + k from its top down to the chart bottom.
struct ColumnRule {
  int record;
  int k;
  double top;
};

constexpr ColumnRule kColumnRules[] = {
    // record, k, top
    {9, 0, 40},    {10, 10, 40},  {11, 20, 30},  {12, 30, 30},  {13, 40, 40},  {14, 50, 30},
    {15, 60, 40},  {16, 70, 30},  {17, 80, 30},  {18, 90, 30},  {19, 100, 40}, {20, 110, 40},
    {21, 145, 40}, {22, 270, 40}, {23, 280, 40}, {24, 290, 30}, {25, 310, 30}, {26, 330, 30},
    {27, 340, 20}, {28, 350, 20}, {29, 360, 20}, {30, 370, 20}, {31, 380, 30}, {32, 390, 20},
    {33, 400, 20}, {34, 410, 20}, {35, 420, 20}, {36, 430, 40}, {37, 440, 40}, {38, 460, 40},
    {39, 510, 40}, {40, 520, 40}, {41, 540, 40},
};

static_assert(numbered_from(kHorizontalRules, 1) && numbered_from(kColumnRules, 9));

}  // namespace

void write_frame_lines(double depth, OutputBatch& batch) {
  using V = ExchangeValue;
  const double bottom = -5 * depth;
  const V pen = V::real(0.1);
  ExchangeWriter writer(batch);
  writer.open(files::kFrameLines);
  for (const auto& r : kHorizontalRules) {
    const V y = V::real(r.y.value_or(bottom));
    writer.write_segment(pen, V::integer(kFrameXOrigin + r.from), y, V::integer(kFrameXOrigin + r.to), y,
                        V::integer(r.length));
  }
  for (const auto& r : kColumnRules) {
    const V x = V::integer(kFrameXOrigin + r.k);
    writer.write_segment(pen, x, V::real(r.top), x, V::real(bottom), V::real(5 * depth + r.top));
  }
  writer.close();
}

}  // namespace zelmar
