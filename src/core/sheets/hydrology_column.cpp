#include <algorithm>
#include <cmath>

#include "core/base/numbers.h"
#include "core/chart/chart_layout.h"
#include "core/chart/text_width.h"
#include "core/base/tolerances.h"
#include "core/exchange/exchange_writer.h"
#include "core/lithology/lithology_column.h"
#include "core/lithology/pattern_library.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

/// The water level's curve: the thicker pen, dashed, a "+" at each observation; the
/// consumption's: the thinner pen, solid, a square.
constexpr double kLevelPen = 0.2;
constexpr double kLossPen = 0.1;
constexpr double kMark = 0.75;  // half the mark's size
constexpr double kDash = 2;
constexpr double kDashGap = 1;

/// The legend: a row of 8 for each curve in the heading area, from under the heading
/// "水文变化曲线" (its foot at 21.49) down to the column numbers' rule at 5. In a row, from its
/// top: the curve's sample line with its mark and its name, then the values over the ticks of
/// its axis.
constexpr double kLegendTop = 21;
constexpr double kLegendRow = 8;
constexpr double kSampleLeft = 461;
constexpr double kSampleRight = 469;
constexpr double kSampleDrop = 1.8;
constexpr double kNameLeft = 469.5;  // the name from 0.5 right of it
constexpr double kNameDrop = 3.3;
constexpr double kAxisDrop = 7.2;
constexpr double kTickRise = 0.8;
constexpr double kValueRise = 1.1;  // the values' foot above the axis
constexpr double kValueSize = 2.5;

/// The water losses' bars along the left rule; the texts of the column stand right of them.
constexpr double kBarLeft = 460.5;
constexpr double kBarRight = 463;
constexpr double kBarPen = 0.1;
constexpr double kSolidPen = 0.3;
constexpr double kSolidPitch = 0.25;  // the solid bar's lines, close enough to run together
constexpr double kTextLeft = 463;     // texts from 0.5 right of it
constexpr double kLossNameDrop = 3.5;  // a loss's name's foot below its top

/// 初见水位 ▽ and 稳定水位 ▼: a triangle on its point at the level, over the water's line; the
/// level written right of it.
constexpr double kSymbolMiddle = 465.5;
constexpr double kSymbolHalf = 1.5;
constexpr double kSymbolHeight = 2.6;
constexpr double kWaterLineHalf = 2;
constexpr double kFillPitch = 0.2;  // the filled triangle's lines
constexpr double kLevelTextLeft = 467.5;

struct LossName {
  WaterLoss kind;
  std::string_view name;  // as the chart writes it
  std::initializer_list<std::string_view> names;
};
const LossName kLossNames[] = {
    {WaterLoss::Partial, "部分漏失", {"部分漏失", "部分", "部分漏水"}},
    {WaterLoss::Total, "全部漏失", {"全部漏失", "全部", "全漏", "全漏失", "全部漏水"}},
};

std::optional<WaterLoss> loss_kind(std::string_view text) {
  for (const LossName& l : kLossNames)
    for (std::string_view name : l.names)
      if (text == name) return l.kind;
  return std::nullopt;
}

std::string_view loss_name(WaterLoss kind) {
  for (const LossName& l : kLossNames)
    if (l.kind == kind) return l.name;
  return {};
}

/// The values a row of a depth records, with what messages call them.
struct ObservedValue {
  std::optional<double> Observation::*value;
  SheetRole role;
  std::string_view what;
};
constexpr ObservedValue kObserved[] = {
    {&Observation::level, SheetRole::WaterLevel, "水位"},
    {&Observation::loss, SheetRole::FluidLoss, "冲洗液消耗量"},
    {&Observation::temperature, SheetRole::Temperature, "水温"},
    {&Observation::first_level, SheetRole::FirstLevel, "初见水位"},
    {&Observation::stable_level, SheetRole::StableLevel, "稳定水位"},
};

/// What is wrong with an observed value; empty when nothing is.
std::string value_problem(SheetRole role, std::string_view what, double v, std::optional<double> final_depth) {
  const std::string shown = std::string(what) + " " + format_double(v);
  if (role == SheetRole::Temperature) return v < 0 || v > 100 ? shown + " 不在 0 至 100 ℃ 之间" : "";
  if (v < 0) return shown + " 小于 0";
  const bool level = role == SheetRole::FirstLevel || role == SheetRole::StableLevel;
  if (level && final_depth && v > *final_depth + kRoundingSlack)
    return shown + " 深于终孔孔深 " + format_double(*final_depth);
  return {};
}

}  // namespace

double round_maximum(double value) {
  if (!(value > 0)) return 1;
  const int n = static_cast<int>(std::floor(std::log10(value)));
  for (int m : {1, 2, 5, 10}) {
    const double candidate = n >= 0 ? m * std::pow(10.0, n) : m / std::pow(10.0, -n);
    if (candidate >= value * (1 - 1e-12)) return candidate;
  }
  return 10 * std::pow(10.0, n);
}

Hydrology read_hydrology(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink) {
  Hydrology out;
  for (const SheetRecord& r : table.records(final_depth, sink)) {
    const std::string loss = table.text(r.row, SheetRole::WaterLoss, sink);
    std::string event = table.text(r.row, SheetRole::Event, sink);
    if (r.interval) {
      for (const ObservedValue& v : kObserved)
        if (!table.text(r.row, v.role, sink).empty())
          sink(table.issue(r.row, v.role, std::string(v.what) + "应记在有孔深的行：有自、至的行只记漏失"));
      const auto kind = loss_kind(loss);
      if (!kind) {
        sink(table.issue(r.row, SheetRole::WaterLoss,
                         (loss.empty() ? std::string("缺少漏失") : "漏失“" + loss + "”不是部分漏失或全部漏失") +
                             "：有自、至的行应写明部分漏失或全部漏失"));
        continue;
      }
      if (!out.losses.empty() && r.top < out.losses.back().bottom - check::kJoinTolerance)
        sink(table.issue(r.row, SheetRole::From,
                         "漏失区间与" + row_named(table.workbook(), table.sheet(), out.losses.back().row) + "（至 " +
                             format_double(out.losses.back().bottom) + "）重叠"));
      out.losses.push_back({r.row, r.top, r.bottom, *kind});
      if (!event.empty()) out.observations.push_back({r.row, r.top, {}, {}, std::move(event), {}, {}, {}});
      continue;
    }
    if (!loss.empty())
      sink(table.issue(r.row, SheetRole::WaterLoss, "漏失应记为区间：请在这一行填“自”和“至”，不填“孔深”"));
    Observation o{r.row, r.top, {}, {}, std::move(event), {}, {}, {}};
    for (const ObservedValue& v : kObserved) {
      const auto value = table.number(r.row, v.role, sink);
      if (!value) continue;
      if (const std::string problem = value_problem(v.role, v.what, *value, final_depth); !problem.empty())
        sink(table.issue(r.row, v.role, problem));
      else
        o.*(v.value) = value;
    }
    out.observations.push_back(std::move(o));
  }
  return out;
}

namespace {

/// The lines of column 30 and its texts, gathered so that the lines can stop short of the texts.
/// No line reaches beyond the column's rules (a mark at 0 is cut by the left one).
struct Drawing {
  std::vector<std::pair<double, LineSegment>> lines;  // pen, line
  std::vector<AnnotationRecord> texts;
  void line(double pen, double x1, double y1, double x2, double y2) {
    const ChartColumn& c = chart_column(30);
    lines.push_back({pen, {std::clamp(x1, c.left, c.right), y1, std::clamp(x2, c.left, c.right), y2}});
  }
};

/// The dashes of a polyline, the pattern running on across its corners.
void dashed(Drawing& d, double pen, const std::vector<std::pair<double, double>>& points) {
  double phase = 0;  // how far into the current dash and gap
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto [x1, y1] = points[i - 1];
    const auto [x2, y2] = points[i];
    const double length = std::hypot(x2 - x1, y2 - y1);
    for (double at = 0; at < length - 1e-9;) {
      const bool on = phase < kDash - 1e-9;
      const double step = std::min(on ? kDash - phase : kDash + kDashGap - phase, length - at);
      if (on)
        d.line(pen, x1 + (x2 - x1) * at / length, y1 + (y2 - y1) * at / length, x1 + (x2 - x1) * (at + step) / length,
               y1 + (y2 - y1) * (at + step) / length);
      at += step;
      phase += step;
      if (phase >= kDash + kDashGap - 1e-9) phase = 0;
    }
  }
}

/// A "+" or a square about (x, y).
void mark(Drawing& d, double pen, bool square, double x, double y) {
  if (square) {
    d.line(pen, x - kMark, y + kMark, x + kMark, y + kMark);
    d.line(pen, x + kMark, y + kMark, x + kMark, y - kMark);
    d.line(pen, x + kMark, y - kMark, x - kMark, y - kMark);
    d.line(pen, x - kMark, y - kMark, x - kMark, y + kMark);
  } else {
    d.line(pen, x - kMark, y, x + kMark, y);
    d.line(pen, x, y + kMark, x, y - kMark);
  }
}

struct Curve {
  std::optional<double> Observation::*value;
  SheetRole role;
  double pen;
  bool dashed;
  bool square;
  double maximum = 0;
  bool drawn = false;
};

/// A curve's polyline, or its legend's sample line.
void curve_line(Drawing& d, const Curve& c, const std::vector<std::pair<double, double>>& points) {
  if (c.dashed) {
    dashed(d, c.pen, points);
    return;
  }
  for (std::size_t i = 1; i < points.size(); ++i)
    d.line(c.pen, points[i - 1].first, points[i - 1].second, points[i].first, points[i].second);
}

/// How many steps the axis of a round maximum has: 5 of 0.2 for 1, 4 of 0.5 for 2, 5 of 1 for 5.
int axis_steps(double maximum) {
  const double lead = maximum / std::pow(10.0, std::floor(std::log10(maximum) + 1e-9));
  return std::lround(lead) == 2 ? 4 : 5;
}

/// A legend row: its sample, name and axis, the row's top at `top`.
void legend_row(Drawing& d, const Curve& c, std::string name, double top, const ChartColumn& column) {
  const double sample = top - kSampleDrop;
  curve_line(d, c, {{kSampleLeft, sample}, {kSampleRight, sample}});
  mark(d, c.pen, c.square, (kSampleLeft + kSampleRight) / 2, sample);
  d.texts.push_back(left_text(kNameLeft, column.right, top - kNameDrop, std::move(name)));

  const double axis = top - kAxisDrop;
  d.line(kLossPen, column.left, axis, column.right, axis);
  const TextStyle small{ExchangeValue::real(kValueSize), ExchangeValue::real(kValueSize)};
  const int steps = axis_steps(c.maximum);
  for (int i = 0; i <= steps; ++i) {
    const double x = column.left + (column.right - column.left) * i / steps;
    d.line(kLossPen, x, axis, x, axis + kTickRise);
    const std::string value = format_double(c.maximum * i / steps);
    const double wide = text_width(value, kValueSize);
    const double at = i == 0 ? column.left + kRuleMargin : i == steps ? column.right - kRuleMargin - wide : x - wide / 2;
    d.texts.push_back(annotation(coordinate(at), coordinate(axis + kValueRise), 1, ExchangeValue::text(value), small));
  }
}

/// A loss's bar over its interval: hatched for a partial loss, solid for a total one.
void loss_bar(Drawing& d, const LossInterval& l, const DepthScale& scale) {
  const double top = scale.y(l.top), bottom = scale.y(l.bottom);
  d.line(kBarPen, kBarLeft, top, kBarRight, top);
  d.line(kBarPen, kBarRight, top, kBarRight, bottom);
  d.line(kBarPen, kBarRight, bottom, kBarLeft, bottom);
  d.line(kBarPen, kBarLeft, bottom, kBarLeft, top);
  if (l.kind == WaterLoss::Total) {
    for (double x = kBarLeft + kSolidPitch; x < kBarRight - kSolidPitch / 2; x += kSolidPitch)
      d.line(kSolidPen, x, top, x, bottom);
    return;
  }
  static const LithologyPattern hatch = [] {
    LithologyPattern p;  // one diagonal in a tile of 1
    p.width = p.height = 1;
    p.segments = {{0, 1, 1, 0}};
    return p;
  }();
  for (const PatternSegment& p : pattern_segments(hatch, kBarLeft, kBarLeft, kBarRight, top, bottom))
    d.line(kBarPen, p.x1, p.y1, p.x2, p.y2);
}

/// ▽ (open) or ▼ (filled) on its point at the level, over the water's line, and the level.
void water_level(Drawing& d, const char* name, double level, bool filled, const DepthScale& scale,
                 const ChartColumn& column) {
  const double y = scale.y(level), top = y + kSymbolHeight;
  d.line(kBarPen, kSymbolMiddle - kWaterLineHalf, y, kSymbolMiddle + kWaterLineHalf, y);
  d.line(kBarPen, kSymbolMiddle - kSymbolHalf, top, kSymbolMiddle + kSymbolHalf, top);
  d.line(kBarPen, kSymbolMiddle - kSymbolHalf, top, kSymbolMiddle, y);
  d.line(kBarPen, kSymbolMiddle + kSymbolHalf, top, kSymbolMiddle, y);
  if (filled)
    for (double rise = kFillPitch; rise < kSymbolHeight - kFillPitch / 2; rise += kFillPitch) {
      const double half = kSymbolHalf * rise / kSymbolHeight;
      d.line(kBarPen, kSymbolMiddle - half, y + rise, kSymbolMiddle + half, y + rise);
    }
  d.texts.push_back(left_text(kLevelTextLeft, column.right, y, std::string(name) + " " + format_fixed(level, 2) + "m"));
}

}  // namespace

void render_hydrology(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::Hydrology);
  const Hydrology hydrology = read_hydrology(table, final_depth, throwing_sink(workbook));
  const std::vector<Observation>& observations = hydrology.observations;
  const ChartColumn& column = chart_column(30);
  const double width = column.right - column.left;

  Curve curves[] = {{&Observation::level, SheetRole::WaterLevel, kLevelPen, true, false},
                    {&Observation::loss, SheetRole::FluidLoss, kLossPen, false, true}};
  for (Curve& c : curves) {
    double most = 0;
    for (const Observation& o : observations)
      if (const auto& v = o.*(c.value)) {
        most = std::max(most, *v);
        c.drawn = true;
      }
    c.maximum = round_maximum(most);
  }

  Drawing legend;
  double top = kLegendTop;
  for (const Curve& c : curves) {
    if (!c.drawn) continue;
    std::string name = table.heading_as_typed(c.role);
    if (c.role == SheetRole::WaterLevel && name.find('(') == std::string::npos && name.find("（") == std::string::npos)
      name += "(m)";
    legend_row(legend, c, std::move(name), top, column);
    top -= kLegendRow;
  }

  Drawing body;
  for (const Curve& c : curves) {
    std::vector<std::pair<double, double>> points;
    for (const Observation& o : observations)
      if (const auto& v = o.*(c.value))
        points.emplace_back(column.left + width * *v / c.maximum, scale.y(o.depth));
    curve_line(body, c, points);
    for (const auto& [x, y] : points) mark(body, c.pen, c.square, x, y);
  }
  for (const LossInterval& l : hydrology.losses) {
    loss_bar(body, l, scale);
    body.texts.push_back(left_text(kTextLeft, column.right, scale.y(l.top) - kLossNameDrop, std::string(loss_name(l.kind))));
  }
  for (const Observation& o : observations) {
    if (o.first_level) water_level(body, "初见水位", *o.first_level, false, scale, column);
    if (o.stable_level) water_level(body, "稳定水位", *o.stable_level, true, scale, column);
    if (o.temperature)
      body.texts.push_back(left_text(kTextLeft, column.right, foot_at_middle(scale.y(o.depth)), format_double(*o.temperature) + "℃"));
    if (!o.event.empty()) {
      const double x = std::max(column.left + kRuleMargin, column.right - kRuleMargin - text_width(o.event, kTextHeight));
      body.texts.push_back(left_text(x - kRuleMargin, column.right, foot_at_middle(scale.y(o.depth)), o.event));
    }
  }
  std::vector<TextBox> boxes;
  for (const AnnotationRecord& a : body.texts) boxes.push_back(text_box(a));

  ExchangeWriter lines(batch);
  lines.open(files::kHydrologyLines);
  for (const auto& [pen, line] : legend.lines) write_line(lines, pen, line);
  for (const auto& [pen, line] : body.lines)
    for (const LineSegment& piece : clear_of(line, boxes, kTextClearance)) write_line(lines, pen, piece);
  lines.close();

  ExchangeWriter points(batch);
  points.open(files::kHydrologyPoints);
  for (const Drawing* d : {&legend, &body})
    for (const AnnotationRecord& a : d->texts) points.write_annotation(a);
  points.close();
}

}  // namespace zelmar
