#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/depth_scale.h"
#include "drawing/chart_scene.h"

namespace zelmar {

struct FolderManifest;

/// What a reviewer rejects in a chart before signing it, one rule each.
enum class LintRule { Overlap, BelowBottom, AboveTop, OutsideColumn, Crossed, CasingAtWall };

struct LintRuleRow {
  LintRule rule;
  std::string_view id;        // "overlap": how the command's help and the tests name it
  std::string_view name;      // "文字重叠": how the line of totals counts its findings
  std::string_view checks;    // what it looks at, for the help
  std::string_view sentence;  // the finding's sentence; "{}" is what the finding names
};

/// The rules, in the order their findings are counted.
std::span<const LintRuleRow> lint_rules();
const LintRuleRow& lint_rule(LintRule rule);

/// The least room a casing keeps from the hole wall beside it, in drawing units (millimetres of
/// the printed chart): closer than this, the two lines print as one.
inline constexpr double kCasingRoom = 0.8;

/// One column of the chart as the lint knows it: its number and its rules' x.
struct LintColumn {
  int number;
  double left, right;
};

/// What the lint knows of the chart's layout: the depth scale (for the depths it names), the
/// columns and the frame's bottom rule. Without columns only overlaps are looked for.
struct LintFrame {
  enum class Source { Manifest, Frame, None };
  Source source = Source::None;
  std::optional<DepthScale> scale;
  std::vector<LintColumn> columns;  // left to right
  std::optional<double> bottom;     // y of the bottom rule
};

/// The layout of a folder with a manifest: its scale (else the frame's), the chart's 32 columns,
/// the frame's bottom rule when the scene has a frame. Without one (`manifest` null): the
/// columns between the frame's rules that run down to its bottom rule, the frame's scale; a
/// scene without a frame and its bottom rule gives Source::None.
LintFrame lint_frame(const ChartScene& scene, const FolderManifest* manifest);

/// Whether a file holds the chart's body (a file of a command that draws from the workbook),
/// not the frame, the sign-off block or the survey tables.
bool is_body_file(std::string_view name);

/// One thing the lint rejects: a text (or a line) of a file, where its record starts, and what
/// it names in its rule's sentence.
struct LintFinding {
  LintRule rule;
  std::string file;  // "回次点.wat"
  int line = 0;      // the record's first line in the file
  std::string text;  // the text; for a line, what it is ("套管线")
  std::string names;  // fills the "{}" of the rule's sentence
  std::string depth;  // where it lies, in metres as the table shows it; empty when the scale is not known
};

/// Every finding of the body texts and lines of the scene, by file (in the order the scene
/// read them) and line: texts over texts (their character cells as the preview draws them);
/// with columns also texts below the bottom rule or above the collar, outside their column
/// (the one holding most of the text), crossed by a line of a body file inside their column, and
/// casings (the heavier vertical lines of 钻孔结构.wal) closer than kCasingRoom to the nearest
/// hole wall (its lightest vertical lines) beside them.
std::vector<LintFinding> lint_chart(const ChartScene& scene, const LintFrame& frame);

/// The finding's problem as the table states it: its rule's sentence with what it names.
std::string lint_problem(const LintFinding& finding);

/// The findings as an aligned table (文件, 行, 内容, 孔深(m), 问题), then the line of totals:
/// "文件夹 DIR：未发现问题" or "文件夹 DIR：共发现 5 处问题（文字重叠 3 处、…）".
std::string format_lint_table(std::string_view folder, const std::vector<LintFinding>& findings);

}  // namespace zelmar
