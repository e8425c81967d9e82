#include <algorithm>
#include <cmath>

#include "core/chart/chart_layout.h"
#include "core/chart/text_width.h"
#include "core/column/cell_rules.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/sheets/column_text.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {
namespace {

/// The water level's curve is drawn with the thicker pen and a "+" at each observation, the
/// consumption's with the thinner pen and a square.
constexpr double kLevelPen = 0.2;
constexpr double kLossPen = 0.1;
constexpr double kMark = 0.75;  // half the mark's size
/// The scales' feet under the heading rule (the collar's y), one line apart.
constexpr double kFirstScale = -4;
constexpr double kScalePitch = 4.5;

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

std::vector<Observation> read_hydrology(const SheetTable& table, std::optional<double> final_depth,
                                        const IssueSink& sink) {
  std::vector<Observation> out;
  for (const SheetRecord& r : table.records(final_depth, sink)) {
    Observation o{r.row, r.top, table.number(r.row, SheetRole::WaterLevel, sink),
                  table.number(r.row, SheetRole::FluidLoss, sink), table.text(r.row, SheetRole::Event, sink)};
    for (const auto& [value, role, what] : {std::tuple{&o.level, SheetRole::WaterLevel, "水位"},
                                            std::tuple{&o.loss, SheetRole::FluidLoss, "冲洗液消耗量"}})
      if (*value && **value < 0) {
        sink(table.issue(r.row, role, std::string(what) + " " + format_double(**value) + " 小于 0"));
        value->reset();
      }
    out.push_back(std::move(o));
  }
  return out;
}

void render_hydrology(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::Hydrology);
  const std::vector<Observation> observations = read_hydrology(table, final_depth, throwing_sink(workbook));
  const ChartColumn& column = chart_column(30);
  const double width = column.right - column.left;

  struct Curve {
    std::optional<double> Observation::*value;
    SheetRole role;
    double pen;
    bool square;
    double maximum = 0;
    bool drawn = false;
  };
  Curve curves[] = {{&Observation::level, SheetRole::WaterLevel, kLevelPen, false},
                    {&Observation::loss, SheetRole::FluidLoss, kLossPen, true}};
  for (Curve& c : curves) {
    double most = 0;
    for (const Observation& o : observations)
      if (const auto& v = o.*(c.value)) {
        most = std::max(most, *v);
        c.drawn = true;
      }
    c.maximum = round_maximum(most);
  }

  ExchangeWriter lines(batch);
  lines.open(files::kHydrologyLines);
  const auto segment = [&](double pen, double x1, double y1, double x2, double y2) {
    x1 = std::clamp(x1, column.left, column.right);
    x2 = std::clamp(x2, column.left, column.right);
    lines.write_segment(ExchangeValue::real(pen), coordinate(x1), coordinate(y1), coordinate(x2), coordinate(y2),
                        coordinate(std::hypot(x2 - x1, y2 - y1)));
  };
  for (const Curve& c : curves) {
    std::optional<std::pair<double, double>> before;
    for (const Observation& o : observations) {
      const auto& v = o.*(c.value);
      if (!v) continue;
      const double x = column.left + width * *v / c.maximum, y = scale.y(o.depth);
      if (before) segment(c.pen, before->first, before->second, x, y);
      before = {x, y};
    }
    for (const Observation& o : observations) {
      const auto& v = o.*(c.value);
      if (!v) continue;
      const double x = column.left + width * *v / c.maximum, y = scale.y(o.depth);
      if (c.square) {
        segment(c.pen, x - kMark, y + kMark, x + kMark, y + kMark);
        segment(c.pen, x + kMark, y + kMark, x + kMark, y - kMark);
        segment(c.pen, x + kMark, y - kMark, x - kMark, y - kMark);
        segment(c.pen, x - kMark, y - kMark, x - kMark, y + kMark);
      } else {
        segment(c.pen, x - kMark, y, x + kMark, y);
        segment(c.pen, x, y + kMark, x, y - kMark);
      }
    }
  }
  lines.close();

  ExchangeWriter points(batch);
  points.open(files::kHydrologyPoints);
  double foot = kFirstScale;
  for (const Curve& c : curves) {
    if (!c.drawn) continue;
    std::string name = table.heading_as_typed(c.role);
    if (c.role == SheetRole::WaterLevel && name.find('(') == std::string::npos && name.find("（") == std::string::npos)
      name += "(m)";
    points.write_annotation(left_text(column.left, column.right, foot, name + " 0—" + format_double(c.maximum)));
    foot -= kScalePitch;
  }
  for (const Observation& o : observations) {
    if (o.event.empty()) continue;
    const double wide = text_width(o.event, kTextHeight);
    const double x = std::max(column.left + kRuleMargin, column.right - kRuleMargin - wide);
    points.write_annotation(left_text(x - kRuleMargin, column.right, foot_at_middle(scale.y(o.depth)), o.event));
  }
  points.close();
}

}  // namespace zelmar
