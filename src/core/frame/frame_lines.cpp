#include <optional>

#include "core/chart/chart_layout.h"

#include "core/exchange/exchange_writer.h"
#include "core/exchange/fixed_records.h"
#include "core/frame/hole_header.h"

namespace zelmar {
namespace {

/// A rule across the frame at a height; y empty for the chart bottom.
struct FrameRule {
  int record;
  std::optional<double> y;
};

/// The y of a rule on the chart bottom, which only the depth gives.
constexpr std::optional<double> kChartBottom;

constexpr FrameRule kFrameRules[] = {
    {1, kHeadingTop},     // top border
    {2, kNumberRowTop},   // under the column headings
    {3, 0},               // at the collar
    {4, kChartBottom},    // bottom border
};

/// A rule under a group heading, from the left of its first column to the right of its last.
struct GroupRule {
  int record;
  int first_column;
  int last_column;
  double y;
};

constexpr GroupRule kGroupRules[] = {
    {5, 2, 10, 30},   // 回次进尺 … 分层
    {6, 15, 27, 30},  // 化学分析结果
    {7, 18, 27, 20},  // 取样位置, 分析结果
    {8, 30, 30, 30},  // 水文地质
};

static_assert(numbered_from(kFrameRules, 1) && numbered_from(kGroupRules, 5));

// records 9 to 41 follow: each column's left rule, then the frame's right border

}  // namespace

void write_frame_lines(double depth, const DepthScale& scale, OutputBatch& batch) {
  using V = ExchangeValue;
  const double bottom = scale.y(depth);
  const V pen = V::real(0.1);
  ExchangeWriter writer(batch);
  writer.open(files::kFrameLines);
  const auto across = [&](double from, double to, double y) {
    writer.write_segment(pen, V::integer(static_cast<int>(from)), V::real(y),
                         V::integer(static_cast<int>(to)), V::real(y),
                         V::integer(static_cast<int>(to - from)));
  };
  for (const auto& r : kFrameRules) across(kFrameLeft, kFrameRight, r.y.value_or(bottom));
  for (const auto& r : kGroupRules) across(chart_column(r.first_column).left, chart_column(r.last_column).right, r.y);
  const auto down = [&](double k, double top) {
    const V x = V::integer(static_cast<int>(k));
    writer.write_segment(pen, x, V::real(top), x, V::real(bottom), V::real(top - bottom));
  };
  for (const ChartColumn& c : chart_columns()) down(c.left, c.rule_top);
  down(kFrameRight, kHeadingTop);
  writer.close();
}

}  // namespace zelmar
