#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <tuple>

#include "core/chart/chart_layout.h"
#include "core/chart/text_width.h"
#include "core/base/tolerances.h"
#include "core/exchange/exchange_writer.h"
#include "core/base/numbers.h"
#include "core/sheets/column_text.h"
#include "core/sheets/diameter_sweeps.h"
#include "core/sheets/sheet_columns.h"
#include "core/workbook/blanks.h"
#include "core/workbook/cell_origins.h"

namespace zelmar {
namespace {

struct KindName {
  PipeKind kind;
  std::string_view name;
  std::string_view label;  // after the diameter
};
constexpr KindName kKinds[] = {
    {PipeKind::Hole, "孔径", ""}, {PipeKind::Casing, "套管", "套管"}, {PipeKind::CollarPipe, "孔口管", "孔口管"}};

/// How a 止水 or 起拔 cell says yes and no.
constexpr std::string_view kSealYes[] = {"是", "有", "止水", "√", "✓"};
constexpr std::string_view kSealNo[] = {"否", "无", "×", "✗"};
constexpr std::string_view kPulledYes[] = {"是", "起拔", "已起拔", "已拔", "拔出", "√", "✓"};
constexpr std::string_view kPulledNo[] = {"否", "无", "未起拔", "未拔", "×", "✗"};

bool one_of(std::string_view text, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

/// "Φ110", "φ110", "110", "110mm", "110 毫米" → 110.
std::optional<double> diameter_of(std::string_view text) {
  for (std::string_view sign : {"Φ", "φ", "Ф", "ф", "Ø", "ø"})
    if (text.starts_with(sign)) text.remove_prefix(sign.size());
  text = trim_blanks(text);
  for (std::string_view unit : {"mm", "MM", "毫米"})
    if (text.ends_with(unit)) text.remove_suffix(unit.size());
  return read_decimal(trim_blanks(text));
}

/// "12.5", "12.5m", "12.5 米" → 12.5.
std::optional<double> metres_of(std::string_view text) {
  for (std::string_view unit : {"m", "M", "米"})
    if (text.ends_with(unit)) text.remove_suffix(unit.size());
  return read_decimal(trim_blanks(text));
}

std::string_view label_of(PipeKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.label;
  return {};
}

/// The pipe's water seal from its 止水 cell: a depth within the pipe, or a yes at its foot;
/// anything else goes to the sink.
void read_seal(const SheetTable& table, Pipe& pipe, const IssueSink& sink) {
  const CellValue cell = table.cell(pipe.row, SheetRole::Seal, sink);
  if (cell.is_empty()) return;
  std::optional<double> depth;
  bool yes = false;
  const std::string text = table.text(pipe.row, SheetRole::Seal, sink);
  if (cell.kind() == CellValue::Kind::Boolean) yes = cell.as_number() != 0;
  else if (cell.holds_number()) depth = cell.as_number();
  else if (one_of(text, kSealYes)) yes = true;
  else if (!one_of(text, kSealNo) && !(depth = metres_of(text))) {
    sink(table.issue(pipe.row, SheetRole::Seal, "止水“" + text + "”既不是止水深度（米），也不是“是”或“否”"));
    return;
  }
  if (!yes && !depth) return;
  if (pipe.kind == PipeKind::Hole) {
    sink(table.issue(pipe.row, SheetRole::Seal, "这一行是孔径，不能写止水：止水写在套管或孔口管所在的行"));
    return;
  }
  if (depth && !(std::isfinite(*depth) && *depth > pipe.top - check::kJoinTolerance &&
                 *depth < pipe.bottom + check::kJoinTolerance)) {
    sink(table.issue(pipe.row, SheetRole::Seal,
                     "止水深度 " + format_double(*depth) + " 不在" + std::string(label_of(pipe.kind)) + "区间 " +
                         format_double(pipe.top) + " 至 " + format_double(pipe.bottom) + " 之内"));
    return;
  }
  pipe.seal = depth ? std::clamp(*depth, pipe.top, pipe.bottom) : pipe.bottom;
}

/// Whether the pipe was pulled, from its 起拔 cell: yes or no; anything else goes to the sink.
void read_pulled(const SheetTable& table, Pipe& pipe, const IssueSink& sink) {
  const CellValue cell = table.cell(pipe.row, SheetRole::Pulled, sink);
  if (cell.is_empty()) return;
  const std::string text = table.text(pipe.row, SheetRole::Pulled, sink);
  bool yes = false;
  if (cell.kind() == CellValue::Kind::Boolean) yes = cell.as_number() != 0;
  else if (!cell.holds_number() && one_of(text, kPulledYes)) yes = true;
  else if (cell.holds_number() || !one_of(text, kPulledNo)) {
    sink(table.issue(pipe.row, SheetRole::Pulled, "起拔“" + text + "”不是“是”或“否”"));
    return;
  }
  if (yes && pipe.kind == PipeKind::Hole) {
    sink(table.issue(pipe.row, SheetRole::Pulled, "这一行是孔径，不能起拔：起拔写在套管或孔口管所在的行"));
    return;
  }
  pipe.pulled = yes;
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
    Pipe& pipe = pipes.emplace_back(Pipe{r.row, r.top, r.bottom, *diameter, *kind});
    read_seal(table, pipe, sink);
    read_pulled(table, pipe, sink);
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

namespace {

/// The schematic across column 29 (x 440 to 460), about the hole's axis: the widest drilled
/// diameter 14 across, each smaller one 3 narrower (less when the hole has more than three, so
/// that the narrowest keeps 7 for its label), a casing's or collar pipe's line 1 outside the
/// line inside it, and the outermost 1 inside the column's rules.
constexpr double kAxis = 450;
constexpr double kWidestHalf = 7;
constexpr double kNarrowestHalf = 3.5;
constexpr double kClassStep = 1.5;
constexpr double kPipeGap = 1;
constexpr double kOutermostHalf = 9;
constexpr double kHolePen = 0.1;
constexpr double kPipePen = 0.4;
/// A pulled pipe's line in dashes; a water seal a hatched block this high above its depth.
constexpr double kDash = 2;
constexpr double kDashGap = 1;
constexpr double kSealHeight = 2;
/// A label's first line 4 below its interval's top (a change's depth just above its step),
/// lines 4.5 apart, the last one at least 1 above the chart's bottom rule.
constexpr double kFirstLabel = 4;
constexpr double kLabelPitch = 4.5;
constexpr double kBottomRoom = 1;
/// "下入深度 12.74 m" in one line only where it keeps three quarters of its width.
constexpr double kLeastNarrowing = 0.75;
constexpr double kSame = 1e-9;

/// Intervals of one kind, their tops ascending, each overlapping the next one at most by the
/// join tolerance (the reader's check): those that overlap a span are found by their tops.
class Intervals {
 public:
  void add(double top, double bottom, std::size_t index) {
    tops_.push_back(top);
    items_.push_back({bottom, std::max(bottom, items_.empty() ? bottom : items_.back().deepest), index});
  }
  /// f(index) for each interval that overlaps (top, bottom) by more than `by`.
  template <class F>
  void each(double top, double bottom, double by, F f) const {
    for (auto i = std::lower_bound(tops_.begin(), tops_.end(), bottom - by) - tops_.begin(); i-- > 0;) {
      const Item& item = items_[static_cast<std::size_t>(i)];
      if (item.deepest <= top + by) break;
      if (item.bottom > top + by) f(item.index);
    }
  }

 private:
  struct Item {
    double bottom;
    double deepest;  // the deepest bottom of this and those above it
    std::size_t index;
  };
  std::vector<double> tops_;
  std::vector<Item> items_;
};

/// The half width of each drilled diameter by its rank among them (0 for the other pipes).
std::vector<double> hole_halves(const std::vector<Pipe>& pipes, double widest) {
  std::vector<double> diameters;
  for (const Pipe& p : pipes)
    if (p.kind == PipeKind::Hole) diameters.push_back(p.diameter);
  std::sort(diameters.begin(), diameters.end(), std::greater<>());
  diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
  const double step = diameters.size() < 2 ? 0
                      : std::min(kClassStep, std::max(0.0, widest - kNarrowestHalf) / static_cast<double>(diameters.size() - 1));
  std::vector<double> halves(pipes.size(), 0);
  for (std::size_t i = 0; i < pipes.size(); ++i)
    if (pipes[i].kind == PipeKind::Hole) {
      const auto rank = std::lower_bound(diameters.begin(), diameters.end(), pipes[i].diameter, std::greater<>()) -
                        diameters.begin();
      halves[i] = widest - step * static_cast<double>(rank);
    }
  return halves;
}

/// Where each line of the schematic stands: the walls' and the pipes' half widths, by pipe,
/// and the pipes of each kind by their intervals.
struct Schematic {
  std::vector<double> half;
  std::array<Intervals, 3> of_kind;  // by PipeKind, the drilled diameters first
  const Intervals& holes() const { return of_kind[static_cast<std::size_t>(PipeKind::Hole)]; }
  /// The least half width of the lines over (top, bottom), in metres; `most` when there is none.
  double least(double top, double bottom, double most) const {
    for (const Intervals& kind : of_kind) kind.each(top, bottom, 0, [&](std::size_t i) { most = std::min(most, half[i]); });
    return most;
  }
};

/// The walls by rank and each pipe 1 outside the widest wall around it and outside the
/// narrower pipe within it (of the other kind: pipes of one kind do not overlap), the whole
/// narrowed while a pipe would stand beyond kOutermostHalf.
Schematic schematic(const std::vector<Pipe>& pipes) {
  Schematic s;
  for (std::size_t i = 0; i < pipes.size(); ++i)
    s.of_kind[static_cast<std::size_t>(pipes[i].kind)].add(pipes[i].top, pipes[i].bottom, i);
  std::vector<std::size_t> order;  // the narrower pipe first; of one diameter, the casing
  for (std::size_t i = 0; i < pipes.size(); ++i)
    if (pipes[i].kind != PipeKind::Hole) order.push_back(i);
  const auto narrower = [&](std::size_t a, std::size_t b) {
    return std::pair(pipes[a].diameter, pipes[a].kind) < std::pair(pipes[b].diameter, pipes[b].kind);
  };
  std::stable_sort(order.begin(), order.end(), narrower);
  double widest = kWidestHalf;
  for (int attempt = 0;; ++attempt) {
    s.half = hole_halves(pipes, widest);
    double outermost = 0;
    for (const std::size_t i : order) {
      const Pipe& p = pipes[i];
      double wall = -1;
      s.holes().each(p.top, p.bottom, check::kJoinTolerance, [&](std::size_t h) { wall = std::max(wall, s.half[h]); });
      double half = (wall < 0 ? widest : wall) + kPipeGap;
      const auto outside = [&](std::size_t j) {
        if (narrower(j, i)) half = std::max(half, s.half[j] + kPipeGap);
      };
      for (const PipeKind other : {PipeKind::Casing, PipeKind::CollarPipe})
        if (other != p.kind) s.of_kind[static_cast<std::size_t>(other)].each(p.top, p.bottom, check::kJoinTolerance, outside);
      s.half[i] = half;
      outermost = std::max(outermost, half);
    }
    if (outermost <= kOutermostHalf + kSame || attempt == 2 || widest <= kNarrowestHalf) return s;
    widest = std::max(kNarrowestHalf, widest - (outermost - kOutermostHalf));
  }
}

/// A label of the column: its lines, where its first line's foot would stand and stands.
struct Label {
  double wanted;
  std::vector<std::string> lines;
  double foot = 0;
  bool moved = false;
  double drop() const { return kLabelPitch * static_cast<double>(lines.size() - 1); }
};

/// "下入深度 12.74 m", or in two lines where it is narrower than kLeastNarrowing in `room`.
void add_depth(std::vector<std::string>& lines, std::string_view what, double depth, double room) {
  const std::string figure = format_fixed(depth, 2) + " m";
  const std::string one = std::string(what) + " " + figure;
  if (text_width(one, kTextHeight) * kLeastNarrowing <= room) {
    lines.push_back(one);
  } else {
    lines.emplace_back(what);
    lines.push_back(figure);
  }
}

}  // namespace

void render_structure(const Workbook& workbook, double final_depth, double chart_depth, const DepthScale& scale,
                      OutputBatch& batch) {
  const SheetTable table = sheet_to_draw(workbook, NamedSheet::HoleStructure);
  const std::vector<Pipe> pipes = read_structure(table, final_depth, throwing_sink(workbook));
  const Schematic s = schematic(pipes);
  const ChartColumn& column = chart_column(29);
  const double metres = scale.units_per_metre;

  ExchangeWriter lines(batch);
  lines.open(files::kStructureLines);
  const auto segment = [&](double pen, double x1, double y1, double x2, double y2) {
    lines.write_segment(ExchangeValue::real(pen), coordinate(x1), coordinate(y1), coordinate(x2), coordinate(y2),
                        coordinate(std::hypot(x2 - x1, y2 - y1)));
  };
  // both sides of the axis
  const auto mirrored = [&](double pen, double h1, double y1, double h2, double y2) {
    segment(pen, kAxis - h1, y1, kAxis - h2, y2);
    segment(pen, kAxis + h1, y1, kAxis + h2, y2);
  };
  // the walls, and a step at each change of diameter; a diameter is labelled where it begins,
  // not again where the sheet goes on with it
  std::optional<std::size_t> above;
  std::vector<Label> labels;
  std::vector<bool> labelled(pipes.size(), true);
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    const Pipe& p = pipes[i];
    if (p.kind != PipeKind::Hole) continue;
    mirrored(kHolePen, s.half[i], scale.y(p.top), s.half[i], scale.y(p.bottom));
    if (above && s.half[*above] != s.half[i]) {
      mirrored(kHolePen, s.half[*above], scale.y(p.top), s.half[i], scale.y(p.top));
      labels.push_back({scale.y(p.top) + kRuleMargin, {format_fixed(p.top, 2)}});
    } else if (above && std::abs(pipes[*above].bottom - p.top) < check::kJoinTolerance) {
      labelled[i] = false;
    }
    above = i;
  }
  // the pipes, dashed when pulled, and their seals between them and the line inside them
  struct Seal {
    double top, bottom;  // metres
    double inside;
  };
  std::vector<Seal> seals;
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    const Pipe& p = pipes[i];
    if (p.kind == PipeKind::Hole) continue;
    const double top = scale.y(p.top), bottom = scale.y(p.bottom), h = s.half[i];
    for (double y = top; y > bottom + kSame; y -= p.pulled ? kDash + kDashGap : top - bottom)
      mirrored(kPipePen, h, y, h, p.pulled ? std::max(bottom, y - kDash) : bottom);
    if (!p.seal) continue;
    const double high = std::min(top, scale.y(*p.seal) + kSealHeight);
    const double low = std::max(bottom, high - kSealHeight);
    const double from = -high / metres, to = -low / metres;
    double inside = -1;
    for (const Intervals& kind : s.of_kind)
      kind.each(from, to, 0, [&](std::size_t j) {
        if (s.half[j] < h - kSame) inside = std::max(inside, s.half[j]);
      });
    if (inside < 0) inside = h - kPipeGap;
    mirrored(kHolePen, inside, high, h, high);
    mirrored(kHolePen, inside, low, h, low);
    mirrored(kHolePen, inside, high, h, low);
    mirrored(kHolePen, inside, low, h, high);
    seals.push_back({from, to, inside});
  }
  lines.close();

  // the labels: each drilled diameter, then each pipe, the wider first, at its interval's top
  std::vector<std::size_t> order(pipes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto key = [&](const Pipe& p) { return std::tuple(p.top, p.kind != PipeKind::Hole, -p.diameter); };
    return key(pipes[a]) < key(pipes[b]);
  });
  for (const std::size_t i : order) {
    const Pipe& p = pipes[i];
    if (!labelled[i]) continue;
    Label label{scale.y(p.top) - kFirstLabel, {"Φ" + format_double(p.diameter) + std::string(label_of(p.kind))}};
    if (p.kind != PipeKind::Hole) {
      // the bore the label starts in
      const double room = 2 * s.least(p.top, p.top + kFirstLabel / metres, s.half[i] - kPipeGap) - 2 * kRuleMargin;
      add_depth(label.lines, "下入深度", p.bottom, room);
      if (p.seal && std::abs(*p.seal - p.bottom) < check::kJoinTolerance) label.lines.emplace_back("止水");
      else if (p.seal) add_depth(label.lines, "止水", *p.seal, room);
      if (p.pulled) label.lines.emplace_back("已起拔");
    }
    labels.push_back(std::move(label));
  }
  // each where it would stand unless that is above the one before (a change's depth crowded
  // off its step stays just above the label of the diameter it begins), the deepest above the
  // chart's bottom rule
  std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.wanted > b.wanted; });
  stack_blocks(labels, -kTextHeight - kRuleMargin, scale.y(chart_depth) + kBottomRoom, kLabelPitch,
               [](const Label& l) { return l.drop(); });

  // each line centred between the lines nearest the axis over its height, narrower where it is
  // wider than the room between them
  std::sort(seals.begin(), seals.end(), [](const Seal& a, const Seal& b) { return a.top < b.top; });
  Intervals sealed;
  for (std::size_t i = 0; i < seals.size(); ++i) sealed.add(seals[i].top, seals[i].bottom, i);
  ExchangeWriter points(batch);
  points.open(files::kStructurePoints);
  for (const Label& l : labels) {
    double foot = l.foot;
    for (const std::string& line : l.lines) {
      const double from = -(foot + kTextHeight) / metres, to = -foot / metres;
      double half = s.least(from, to, (column.right - column.left) / 2);
      sealed.each(from, to, 0, [&](std::size_t i) { half = std::min(half, seals[i].inside); });
      points.write_annotation(centred_text(kAxis - half, kAxis + half, foot, line));
      foot -= kLabelPitch;
    }
  }
  points.close();
}

}  // namespace zelmar
