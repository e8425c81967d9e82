#include "drawing/chart_lint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "core/base/numbers.h"
#include "core/chart/chart_layout.h"
#include "core/check/finding_report.h"
#include "core/commands.h"
#include "core/exchange/exchange_files.h"
#include "core/run/folder_manifest.h"
#include "drawing/chart_depth.h"

namespace zelmar {
namespace {

// rule, id, name in the totals, what it checks, sentence
constexpr LintRuleRow kRules[] = {
    {LintRule::Overlap, "overlap", "文字重叠", "正文文字压在另一正文文字上（字框按预览画出的算）", "与{}重叠"},
    {LintRule::BelowBottom, "below-bottom", "低于底线", "正文文字伸到图框底线以下（压进责任表）", "伸出图框底线 {} mm"},
    {LintRule::AboveTop, "above-top", "伸进表头", "正文文字伸到孔口线以上（压进表头）", "伸进表头 {} mm"},
    {LintRule::OutsideColumn, "outside-column", "越出本栏", "正文文字越过所在栏的边线", "越过{}"},
    {LintRule::Crossed, "crossed", "被线穿过", "正文文字被本栏的线穿过（钻孔结构的标注、封孔材料等）", "被{}穿过"},
    {LintRule::CasingAtWall, "casing-wall", "套管贴壁", "钻孔结构中套管、孔口管离孔壁不足 0.8 mm",
     "离孔壁只有 {}，应不小于 0.8 mm"},
};

/// How far two boxes, or a line and a box, must reach into each other to meet: less is a
/// touch, which no print shows (drawing units).
constexpr double kTouch = 0.01;
/// The top of the heading block's row of column numbers (y 0 to 5): a column's legend stands
/// above it.
constexpr double kColumnNumbersTop = 5;
/// What the frame's rules may be off from where they meet.
constexpr double kRuleTolerance = 0.01;

std::size_t file_rank(std::string_view name) {
  const auto& all = files::kTable;  // the order of the findings
  return static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [&](const ExchangeFile& f) { return f.name == name; }) - all.begin());
}

/// The file an item of the scene comes from: its layer (the file's stem) and the layout.
std::string file_of(const ChartScene& scene, std::uint16_t layer, Layout layout) {
  const std::string& name = scene.layers()[layer];
  for (const ExchangeFile& f : files::kTable)
    if (f.layout == layout && f.stem() == name) return std::string(f.name);
  return name + (layout == Layout::Point ? ".wat" : ".wal");
}

std::string mm(double v) { return format_fixed(v, 2); }

double overlap(double a1, double a2, double b1, double b2) { return std::min(a2, b2) - std::max(a1, b1); }

bool cells_meet(const ChartText& a, const ChartText& b) {
  const auto ca = a.cells(), cb = b.cells();
  for (const CharCell& x : ca) {
    if (x.ch == U' ') continue;
    for (const CharCell& y : cb)
      if (y.ch != U' ' && overlap(x.box.left, x.box.right, y.box.left, y.box.right) > kTouch &&
          overlap(x.box.bottom, x.box.top, y.box.bottom, y.box.top) > kTouch)
        return true;
  }
  return false;
}

/// Whether the segment passes through the inside of `box` (Liang–Barsky clipping).
bool crosses(const ChartSegment& s, const ChartBox& box) {
  if (box.left >= box.right || box.bottom >= box.top) return false;
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.x1 - box.left, box.right - s.x1, s.y1 - box.bottom, box.top - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return true;
}

/// The column holding most of the box; null when none holds any of it.
const LintColumn* column_of(const std::vector<LintColumn>& columns, const ChartBox& box) {
  const LintColumn* best = nullptr;
  double most = 0;
  for (const LintColumn& c : columns) {
    const double o = overlap(box.left, box.right, c.left, c.right);
    if (o > most) {
      most = o;
      best = &c;
    }
  }
  return best;
}

std::string quoted(std::string_view text) { return "“" + cut_cell(text, 20) + "”"; }

class Linter {
 public:
  Linter(const ChartScene& scene, const LintFrame& frame) : scene_(scene), frame_(frame) {
    for (std::uint16_t l = 0; l < scene.layers().size(); ++l) {
      text_files_.push_back(file_of(scene, l, Layout::Point));
      line_files_.push_back(file_of(scene, l, Layout::Line));
      text_ranks_.push_back(file_rank(text_files_.back()));
      line_ranks_.push_back(file_rank(line_files_.back()));
      body_texts_.push_back(is_body_file(text_files_.back()));
      body_lines_.push_back(is_body_file(line_files_.back()));
    }
  }

  std::vector<LintFinding> run() {
    const auto& texts = scene_.texts();
    for (const ChartText& t : texts) {
      if (!body_texts_[t.layer]) continue;
      overlaps(t);
      if (frame_.columns.empty()) continue;
      bounds(t);
      const LintColumn* column = column_of(frame_.columns, t.box);
      placed(t, column);
      if (column) crossed(t, *column);
    }
    if (!frame_.columns.empty()) casings();
    std::stable_sort(findings_.begin(), findings_.end(), [](const LintFinding& a, const LintFinding& b) {
      return std::tuple(file_rank(a.file), a.line, a.rule) < std::tuple(file_rank(b.file), b.line, b.rule);
    });
    return std::move(findings_);
  }

 private:
  /// Whether `a` comes before `b` in the order of the findings.
  bool before(const ChartText& a, const ChartText& b) const {
    return std::pair(text_ranks_[a.layer], a.line) < std::pair(text_ranks_[b.layer], b.line);
  }

  std::string named(const ChartText& t) const {
    return text_files_[t.layer] + " 第" + std::to_string(t.line) + "行" + quoted(t.text);
  }
  std::string named(const ChartSegment& s) const { return line_files_[s.layer] + " 第" + std::to_string(s.line) + "行的线"; }

  std::string depth_at(double y) const {
    if (!frame_.scale) return {};
    return "约 " + format_fixed(-y / frame_.scale->units_per_metre, 1);
  }

  void add(LintRule rule, const ChartText& t, std::string names) {
    findings_.push_back({rule, text_files_[t.layer], t.line, t.text.empty() ? std::string() : std::string(t.text),
                         std::move(names), depth_at(t.box.bottom)});
  }

  /// One finding a text for the texts before it that it lies on: the first of them, and how many.
  void overlaps(const ChartText& t) {
    scene_.visible(t.box, segments_, texts_);
    const ChartText* first = nullptr;
    int count = 0;
    for (const ChartText* o : texts_) {
      if (o == &t || !body_texts_[o->layer] || !before(*o, t) || !cells_meet(t, *o)) continue;
      if (!first || before(*o, *first)) first = o;
      ++count;
    }
    if (first) add(LintRule::Overlap, t, named(*first) + (count > 1 ? "等 " + std::to_string(count) + " 个文字" : ""));
  }

  void bounds(const ChartText& t) {
    if (frame_.bottom && t.box.bottom < *frame_.bottom - kTouch)
      add(LintRule::BelowBottom, t, mm(*frame_.bottom - t.box.bottom));
    // a text wholly above the row of column numbers is a column's legend in the heading block,
    // not one of the body's
    if (t.box.top > kTouch && t.box.bottom < kColumnNumbersTop - kTouch) add(LintRule::AboveTop, t, mm(t.box.top));
  }

  void placed(const ChartText& t, const LintColumn* column) {
    if (!column) {
      add(LintRule::OutsideColumn, t, "图框的边线，不在任何一栏内");
      return;
    }
    const double left = column->left - t.box.left, right = t.box.right - column->right;
    const std::string number = "第" + std::to_string(column->number) + "栏的";
    if (left > kTouch && right > kTouch)
      add(LintRule::OutsideColumn, t, number + "两条边线（左 " + mm(left) + " mm、右 " + mm(right) + " mm）");
    else if (left > kTouch)
      add(LintRule::OutsideColumn, t, number + "左边线 " + mm(left) + " mm");
    else if (right > kTouch)
      add(LintRule::OutsideColumn, t, number + "右边线 " + mm(right) + " mm");
  }

  void crossed(const ChartText& t, const LintColumn& column) {
    scene_.visible(t.box, segments_, texts_);
    const ChartSegment* first = nullptr;
    int count = 0;
    const auto cells = t.cells();
    for (const ChartSegment* s : segments_) {
      if (!body_lines_[s->layer]) continue;
      const bool through = std::any_of(cells.begin(), cells.end(), [&](const CharCell& c) {
        if (c.ch == U' ') return false;
        const ChartBox inside{std::max(c.box.left, column.left) + kTouch, c.box.bottom + kTouch,
                              std::min(c.box.right, column.right) - kTouch, c.box.top - kTouch};
        return crosses(*s, inside);
      });
      if (!through) continue;
      if (!first || std::pair(line_ranks_[s->layer], s->line) < std::pair(line_ranks_[first->layer], first->line))
        first = s;
      ++count;
    }
    if (first) add(LintRule::Crossed, t, named(*first) + (count > 1 ? "等 " + std::to_string(count) + " 条线" : ""));
  }

  /// The structure column's casings and collar pipes (its heavier vertical lines) against the
  /// hole walls (its lightest ones): the nearest wall beside each along its depth.
  void casings() {
    const std::string structure(files::kStructureLines.stem());
    std::vector<const ChartSegment*> upright;
    for (const ChartSegment& s : scene_.segments())
      if (scene_.layers()[s.layer] == structure && std::abs(s.x1 - s.x2) < kRuleTolerance && s.y1 != s.y2)
        upright.push_back(&s);
    if (upright.empty()) return;
    const double wall_pen =
        (*std::min_element(upright.begin(), upright.end(), [](auto a, auto b) { return a->pen < b->pen; }))->pen;
    for (const ChartSegment* c : upright) {
      if (c->pen <= wall_pen) continue;
      const double top = std::max(c->y1, c->y2), bottom = std::min(c->y1, c->y2);
      const ChartSegment* wall = nullptr;
      double gap = 0;
      for (const ChartSegment* w : upright) {
        if (w->pen > wall_pen || overlap(bottom, top, std::min(w->y1, w->y2), std::max(w->y1, w->y2)) <= kTouch) continue;
        const double d = std::abs(w->x1 - c->x1);
        if (!wall || d < gap) {
          wall = w;
          gap = d;
        }
      }
      if (!wall || gap > kCasingRoom - kRoundingSlack) continue;
      std::string depth;
      if (frame_.scale) {
        const double per = frame_.scale->units_per_metre;
        depth = format_fixed(-top / per, 2) + "–" + format_fixed(-bottom / per, 2);
      }
      findings_.push_back({LintRule::CasingAtWall, line_files_[c->layer], c->line, "套管线",
                           mm(gap) + " mm（孔壁为" + named(*wall) + "）", depth});
    }
  }

  const ChartScene& scene_;
  const LintFrame& frame_;
  std::vector<std::string> text_files_, line_files_;  // by layer
  std::vector<std::size_t> text_ranks_, line_ranks_;  // where those stand in files::kTable
  std::vector<bool> body_texts_, body_lines_;
  std::vector<LintFinding> findings_;
  std::vector<const ChartSegment*> segments_;  // what visible() gives, kept for its room
  std::vector<const ChartText*> texts_;
};

}  // namespace

std::span<const LintRuleRow> lint_rules() { return kRules; }

const LintRuleRow& lint_rule(LintRule rule) {
  for (const LintRuleRow& r : kRules)
    if (r.rule == rule) return r;
  return kRules[0];
}

bool is_body_file(std::string_view name) {
  for (const Command& c : commands())
    if (c.needs & kNeedsWorkbook)
      for (const ExchangeFile& f : c.files)
        if (f.name == name) return true;
  return false;
}

LintFrame lint_frame(const ChartScene& scene, const FolderManifest* manifest) {
  LintFrame frame;
  frame.bottom = chart_bottom_rule(scene);
  if (manifest) {
    frame.source = LintFrame::Source::Manifest;
    frame.scale = find_depth_scale(manifest->scale);
    if (!frame.scale) frame.scale = chart_depth_scale(scene);
    for (const ChartColumn& c : chart_columns()) frame.columns.push_back({c.number, c.left, c.right});
    return frame;
  }
  const std::optional<std::uint16_t> layer = frame_layer(scene);
  if (!layer || !frame.bottom) return frame;
  // the column rules: the frame's vertical lines from the collar (or above) down to its bottom rule
  std::vector<double> rules;
  for (const ChartSegment& s : scene.segments())
    if (s.layer == *layer && std::abs(s.x1 - s.x2) < kRuleTolerance &&
        std::abs(std::min(s.y1, s.y2) - *frame.bottom) < kRuleTolerance && std::max(s.y1, s.y2) > -kRuleTolerance)
      rules.push_back(s.x1);
  std::sort(rules.begin(), rules.end());
  rules.erase(std::unique(rules.begin(), rules.end(), [](double a, double b) { return b - a < kRuleTolerance; }), rules.end());
  if (rules.size() < 2) return frame;
  frame.source = LintFrame::Source::Frame;
  frame.scale = chart_depth_scale(scene);
  for (std::size_t i = 0; i + 1 < rules.size(); ++i)
    frame.columns.push_back({static_cast<int>(i + 1), rules[i], rules[i + 1]});
  return frame;
}

std::vector<LintFinding> lint_chart(const ChartScene& scene, const LintFrame& frame) { return Linter(scene, frame).run(); }

std::string lint_problem(const LintFinding& f) {
  std::string sentence(lint_rule(f.rule).sentence);
  const auto at = sentence.find("{}");
  if (at != std::string::npos) sentence.replace(at, 2, f.names);
  return sentence;
}

std::string format_lint_table(std::string_view folder, const std::vector<LintFinding>& findings) {
  // as aligned_table lays them out, without a copy of every cell: the widths first, then the rows
  std::string out;
  if (!findings.empty()) {
    const auto cells = [](const LintFinding& f) {
      return std::array<std::string, 4>{f.file, std::to_string(f.line), cut_cell(f.text), f.depth.empty() ? "—" : f.depth};
    };
    const std::array<std::string, 4> heading{"文件", "行", "内容", "孔深(m)"};
    std::array<std::size_t, 4> widths{};
    const auto widen = [&](const std::array<std::string, 4>& row) {
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], display_width(row[c]));
    };
    widen(heading);
    for (const LintFinding& f : findings) widen(cells(f));
    const auto row = [&](const std::array<std::string, 4>& first, const std::string& problem) {
      for (std::size_t c = 0; c < first.size(); ++c) out.append(first[c]).append(widths[c] - display_width(first[c]) + 2, ' ');
      out.append(problem).append("\n");
    };
    row(heading, "问题");
    for (const LintFinding& f : findings) row(cells(f), cut_cell(lint_problem(f), kShownMessageCharacters));
  }
  out += "文件夹 " + std::string(folder) + "：";
  if (findings.empty()) return out + "未发现问题\n";
  std::map<LintRule, int> counts;
  for (const LintFinding& f : findings) ++counts[f.rule];
  std::string by_rule;
  for (const LintRuleRow& r : kRules)
    if (const auto it = counts.find(r.rule); it != counts.end())
      by_rule += (by_rule.empty() ? "" : "、") + std::string(r.name) + " " + std::to_string(it->second) + " 处";
  return out + "共发现 " + std::to_string(findings.size()) + " 处问题（" + by_rule + "）\n";
}

}  // namespace zelmar
