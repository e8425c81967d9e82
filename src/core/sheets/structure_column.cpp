#include <algorithm>
#include <cmath>

#include "core/chart/chart_layout.h"
#include "core/check/check_tolerances.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/sheets/column_text.h"
#include "core/sheets/diameter_sweeps.h"
#include "core/sheets/sheet_columns.h"
#include "core/workbook/blanks.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

/// The hole's axis, and how wide the widest diameter is drawn.
constexpr double kAxis = 450;
constexpr double kWidest = 16;
constexpr double kHolePen = 0.1;
constexpr double kPipePen = 0.2;  // the run boundaries' thicker pen
/// The first label's foot below its interval's top, and from one label's foot to the next.
constexpr double kFirstLabel = 4;
constexpr double kLabelPitch = 4.5;

struct KindName {
  PipeKind kind;
  std::string_view name;
  std::string_view label;  // after the diameter
};
constexpr KindName kKinds[] = {
    {PipeKind::Hole, "孔径", ""}, {PipeKind::Casing, "套管", "套管"}, {PipeKind::CollarPipe, "孔口管", "孔口管"}};

/// "Φ110", "φ110", "110", "110mm", "110 毫米" → 110.
std::optional<double> diameter_of(std::string_view text) {
  for (std::string_view sign : {"Φ", "φ", "Ф", "ф", "Ø", "ø"})
    if (text.starts_with(sign)) text.remove_prefix(sign.size());
  text = trim_blanks(text);
  for (std::string_view unit : {"mm", "MM", "毫米"})
    if (text.ends_with(unit)) text.remove_suffix(unit.size());
  return read_decimal(trim_blanks(text));
}

std::string_view label_of(PipeKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.label;
  return {};
}

}  // namespace

std::vector<Pipe> read_structure(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink) {
  std::vector<Pipe> pipes;
  for (const SheetRecord& r : table.records(final_depth, sink)) {
    const CellValue cell = table.cell(r.row, SheetRole::Diameter, sink);
    std::optional<double> diameter;
    if (cell.holds_number()) diameter = cell.as_number();
    else if (cell.kind() == CellValue::Kind::Text) diameter = diameter_of(trim_blanks(cell.as_text()));
    if (!diameter || !std::isfinite(*diameter) || *diameter <= 0) {
      sink(table.issue(r.row, SheetRole::Diameter,
                       (cell.is_empty() ? std::string("缺少孔径") : "孔径 " + cell.shown() + " 不是数字") +
                           "：应写作“Φ110”“110”或“110mm”"));
      continue;
    }
    const std::string kind_text = table.text(r.row, SheetRole::Kind, sink);
    std::optional<PipeKind> kind;
    if (kind_text.empty()) kind = PipeKind::Hole;
    for (const KindName& k : kKinds)
      if (kind_text == k.name) kind = k.kind;
    if (!kind) {
      sink(table.issue(r.row, SheetRole::Kind, "类型“" + kind_text + "”不是孔径、套管或孔口管"));
      continue;
    }
    pipes.push_back({r.row, r.top, r.bottom, *diameter, *kind});
  }
  // intervals of one kind do not overlap; a pipe is no wider than the hole around it
  for (const KindName& k : kKinds) {
    const Pipe* before = nullptr;
    for (const Pipe& p : pipes) {
      if (p.kind != k.kind) continue;
      if (before && p.top < before->bottom - check::kJoinTolerance)
        sink(table.issue(p.row, SheetRole::From,
                         std::string(k.name) + "区间与" + row_named(table.workbook(), table.sheet(), before->row) + "（至 " +
                             format_double(before->bottom) + "）重叠"));
      if (!before || p.bottom > before->bottom) before = &p;
    }
  }
  // one finding a pipe, however many diameters it is wider than: the first, and that there are more
  const std::vector<IndexPair> wider = pipes_wider_than_holes(pipes, 2);
  for (std::size_t i = 0; i < wider.size(); ++i) {
    const Pipe& p = pipes[wider[i].first];
    const Pipe& h = pipes[wider[i].second];
    const bool more = i + 1 < wider.size() && wider[i + 1].first == wider[i].first;
    sink(table.issue(p.row, SheetRole::Diameter,
                     std::string(label_of(p.kind)) + " Φ" + format_double(p.diameter) + " 比" +
                         row_named(table.workbook(), table.sheet(), h.row) + "的孔径 Φ" + format_double(h.diameter) +
                         (more ? " 等多段孔径还宽" : " 还宽")));
    if (more) ++i;
  }
  return pipes;
}

void render_structure(const Workbook& workbook, double final_depth, const DepthScale& scale, OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::HoleStructure);
  const std::vector<Pipe> pipes = read_structure(table, final_depth, throwing_sink(workbook));
  double widest = 0;
  for (const Pipe& p : pipes) widest = std::max(widest, p.diameter);
  const auto half = [&](double d) { return kWidest / 2 * d / widest; };
  const ChartColumn& column = chart_column(29);

  ExchangeWriter lines(batch);
  lines.open(files::kStructureLines);
  const auto segment = [&](double pen, double x1, double y1, double x2, double y2) {
    lines.write_segment(ExchangeValue::real(pen), coordinate(x1), coordinate(y1), coordinate(x2), coordinate(y2),
                        coordinate(std::hypot(x2 - x1, y2 - y1)));
  };
  const auto walls = [&](double pen, const Pipe& p) {
    const double top = scale.y(p.top), bottom = scale.y(p.bottom), h = half(p.diameter);
    segment(pen, kAxis - h, top, kAxis - h, bottom);
    segment(pen, kAxis + h, top, kAxis + h, bottom);
  };
  struct Step {
    double depth;
    double narrower;  // half width
  };
  std::vector<Step> steps;
  const Pipe* above = nullptr;
  for (const Pipe& p : pipes) {
    if (p.kind != PipeKind::Hole) continue;
    walls(kHolePen, p);
    if (above && above->diameter != p.diameter) {
      const double y = scale.y(p.top), from = half(above->diameter), to = half(p.diameter);
      segment(kHolePen, kAxis - from, y, kAxis - to, y);
      segment(kHolePen, kAxis + from, y, kAxis + to, y);
      steps.push_back({p.top, std::min(from, to)});
    }
    above = &p;
  }
  for (const Pipe& p : pipes)
    if (p.kind != PipeKind::Hole) walls(kPipePen, p);
  lines.close();

  ExchangeWriter points(batch);
  points.open(files::kStructurePoints);
  double next_free = 0;  // the highest foot the next label may have
  for (const Pipe& p : pipes) {
    const double foot = std::min(scale.y(p.top) - kFirstLabel, next_free);
    points.write_annotation(left_text(column.left, column.right, foot,
                                      "Φ" + format_double(p.diameter) + std::string(label_of(p.kind))));
    next_free = foot - kLabelPitch;
  }
  for (const Step& s : steps)
    points.write_annotation(
        centred_text(kAxis - s.narrower, kAxis + s.narrower, scale.y(s.depth) + kRuleMargin, format_fixed(s.depth, 2)));
  points.close();
}

}  // namespace zelmar
