#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/run/folder_manifest.h"
#include "drawing/chart_lint.h"
#include "drawing/chart_loader.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;

// A folder of exchange files made to collide: each file a list of records, each record at
// the line it is written on (a point file's records from line 3, a line file's every 5 lines
// from line 3).

/// A text record: horizontal unless `vertical`, height 3, the width given, no spacing.
std::string text(double x, double y, const std::string& s, double width = 3, bool vertical = false) {
  char head[64];
  std::snprintf(head, sizeof head, "%g,%g,1,0,\"", x, y);
  char tail[64];
  std::snprintf(tail, sizeof tail, "\",3,%g,0,0,1,0,0,%d,1,0,0", width, vertical ? 1 : 0);
  return head + s + tail;
}

/// A line record of pen `pen`.
std::string line(double x1, double y1, double x2, double y2, double pen = 0.1) {
  char rows[160];
  std::snprintf(rows, sizeof rows, "1,0,1,%g,10,10,0,0,0\r\n2\r\n%g,%g\r\n%g,%g\r\n1,1", pen, x1, y1, x2, y2);
  return rows;
}

std::string file(bool points, const std::vector<std::string>& records) {
  std::string utf8 = std::string(points ? "WMAP9022" : "WMAP9021") + "\r\n10000\r\n";
  for (const std::string& r : records) utf8 += r + "\r\n";
  return utf8_to_gbk(utf8);
}

using Files = std::map<std::string, std::vector<std::string>>;

/// A frame of the chart's width with its bottom rule at y -100 and the rules of columns 1 and 2.
const Files kFrame = {{"图框.wal", {line(0, -100, 540, -100), line(0, 40, 540, 40), line(0, 0, 540, 0),
                                     line(0, 40, 0, -100), line(10, 40, 10, -100), line(20, 30, 20, -100),
                                     line(540, 40, 540, -100)}},
                      {"图框.wat", {text(120, 20, "（1:200）")}}};

/// The findings as "FILE LINE rule: names".
std::vector<std::string> lint(Files files, bool with_manifest = true) {
  MemoryFolder folder;
  for (const auto& [name, records] : kFrame) files.emplace(name, records);
  for (const auto& [name, records] : files) folder.files[name] = file(name.ends_with(".wat"), records);
  const LoadedChart chart = load_chart(folder);
  EXPECT_TRUE(chart.failed.empty());
  FolderManifest manifest;
  manifest.scale = "1:200";
  std::vector<std::string> said;
  for (const LintFinding& f : lint_chart(chart.scene, lint_frame(chart.scene, with_manifest ? &manifest : nullptr)))
    said.push_back(f.file + " " + std::to_string(f.line) + " " + std::string(lint_rule(f.rule).id) + ": " + f.names);
  return said;
}

struct RuleCase {
  const char* what;
  Files files;
  std::vector<std::string> found;
};

TEST(ChartLint, EachRuleNamesTheRecordsItRejects) {
  const RuleCase cases[] = {
      {"two runs' figures on each other, the later named with the earlier",
       {{"回次点.wat", {text(1.5, -61, "1"), text(11.5, -61, "12.50"), text(11.5, -60, "12.35")}}},
       {"回次点.wat 5 overlap: 回次点.wat 第4行“12.50”"}},
      {"a sample's number on an analysis's, in two files",
       {{"样品点.wat", {text(291, -50, "H12")}}, {"分析结果.wat", {text(291.5, -51, "H13")}}},
       {"分析结果.wat 3 overlap: 样品点.wat 第3行“H12”"}},
      {"a vertical text runs downwards over the text under it",
       {{"富水性封孔.wat", {text(511, -10, "中等", 3, true), text(511, -18, "弱")}}},
       {"富水性封孔.wat 4 overlap: 富水性封孔.wat 第3行“中等”"}},
      {"one text on three: the first named, and how many",
       {{"备注.wat", {text(521, -40, "甲"), text(522, -40, "乙"), text(523, -40, "丙"), text(521.5, -41, "丁")}}},
       {"备注.wat 4 overlap: 备注.wat 第3行“甲”", "备注.wat 5 overlap: 备注.wat 第3行“甲”等 2 个文字",
        "备注.wat 6 overlap: 备注.wat 第3行“甲”等 3 个文字"}},
      {"a remark at the final depth below the bottom rule",
       {{"备注.wat", {text(521, -101, "终孔"), text(521, -105.5, "封孔")}}},
       {"备注.wat 3 below-bottom: 1.00", "备注.wat 4 below-bottom: 5.50"}},
      {"a run at the collar in the heading", {{"回次点.wat", {text(3.5, 0.5, "3")}}}, {"回次点.wat 3 above-top: 3.50"}},
      {"a figure past its column's right rule, and one past its left",
       {{"回次点.wat", {text(11.5, -30, "102.85"), text(9.5, -40, "10.50")}}},
       {"回次点.wat 3 outside-column: 第2栏的右边线 0.50 mm", "回次点.wat 4 outside-column: 第2栏的左边线 0.50 mm"}},
      {"a structure label crossed by the hole's wall",
       {{"钻孔结构.wal", {line(442, 0, 442, -63.7), line(458, 0, 458, -63.7)}},
        {"钻孔结构.wat", {text(440.5, -4, "Φ130")}}},
       {"钻孔结构.wat 3 crossed: 钻孔结构.wal 第3行的线"}},
      {"sealing words under the hatch",
       {{"富水性封孔.wal", {line(515, -2, 520, -7), line(515, -10, 520, -15)}}, {"富水性封孔.wat", {text(516, -6, "水")}}},
       {"富水性封孔.wat 3 crossed: 富水性封孔.wal 第3行的线"}},
      {"a casing 0.18 mm inside the wall, on both sides",
       {{"钻孔结构.wal", {line(442, 0, 442, -60), line(458, 0, 458, -60), line(442.18, 0, 442.18, -12.5, 0.2),
                         line(457.82, 0, 457.82, -12.5, 0.2)}}},
       {"钻孔结构.wal 13 casing-wall: 0.18 mm（孔壁为钻孔结构.wal 第3行的线）",
        "钻孔结构.wal 18 casing-wall: 0.18 mm（孔壁为钻孔结构.wal 第8行的线）"}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lint(c.files), c.found);
  }
}

TEST(ChartLint, PassesAChartDrawnClearOfItself) {
  const Files clean = {
      // a run's figures 0.5 above its boundary line, the next run's under it; an ASCII
      // character half its width value wide ("12" 3 wide, then "3" 0.2 to its right)
      {"回次线.wal", {line(0, -62.5, 60, -62.5, 0.2), line(0, -80, 60, -80, 0.2)}},
      {"回次点.wat", {text(11.5, -62, "12.50"), text(11.5, -79.5, "16.00"), text(41, -62, "12"), text(44.2, -62, "3")}},
      // a vertical text and the one under it, 1 apart
      {"富水性封孔.wat", {text(511, -10, "中等", 3, true), text(511, -20, "弱")}},
      // a casing 1.35 from its wall, another just 0.8 from the other wall, the label clear of them
      {"钻孔结构.wal", {line(442, 0, 442, -60), line(458, 0, 458, -60), line(443.35, -5, 443.35, -60, 0.2),
                       line(457.2, -5, 457.2, -60, 0.2)}},
      {"钻孔结构.wat", {text(444, -10, "Φ108套管", 2)}},
      // the hydrology's legend in the heading block, above the row of column numbers
      {"简易水文.wat", {text(461, 14.5, "水位(m)", 2), text(461, 8, "0", 2)}},
      // the frame's and the sign-off block's texts on each other and on the body's are no body texts
      {"责任表.wat", {text(11.5, -62, "拟编"), text(12, -62, "审核"), text(0, -104, "比例尺")}},
  };
  EXPECT_EQ(lint(clean), std::vector<std::string>{});
}

TEST(ChartLint, TakesTheColumnsFromTheFrameWithoutAManifest) {
  MemoryFolder folder;
  for (const auto& [name, records] : kFrame) folder.files[name] = file(name.ends_with(".wat"), records);
  const LoadedChart with_frame = load_chart(folder);
  FolderManifest manifest;
  manifest.scale = "1:500";
  const LintFrame by_manifest = lint_frame(with_frame.scene, &manifest);
  EXPECT_EQ(by_manifest.source, LintFrame::Source::Manifest);
  EXPECT_EQ(by_manifest.scale->denominator, 500);
  EXPECT_EQ(by_manifest.columns.size(), 32u);
  EXPECT_EQ(by_manifest.bottom, -100);

  // the rules that run from the collar to the bottom rule, 20 among them from under the heading
  const LintFrame by_frame = lint_frame(with_frame.scene, nullptr);
  EXPECT_EQ(by_frame.source, LintFrame::Source::Frame);
  EXPECT_EQ(by_frame.scale->denominator, 200);
  ASSERT_EQ(by_frame.columns.size(), 3u);
  EXPECT_EQ(by_frame.columns[1].number, 2);
  EXPECT_EQ(by_frame.columns[1].left, 10);
  EXPECT_EQ(by_frame.columns[1].right, 20);

  // with neither only overlaps: the text past its column and the bottom is not said
  const Files body = {{"回次点.wat", {text(11.5, -200, "102.85"), text(11.5, -200.5, "102.85")}}};
  MemoryFolder bare;
  for (const auto& [name, records] : body) bare.files[name] = file(true, records);
  const LoadedChart chart = load_chart(bare);
  const LintFrame none = lint_frame(chart.scene, nullptr);
  EXPECT_EQ(none.source, LintFrame::Source::None);
  const auto findings = lint_chart(chart.scene, none);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rule, LintRule::Overlap);
  EXPECT_EQ(findings[0].depth, "");  // no scale, no depth
}

TEST(ChartLint, SaysEachFindingAsATableRowAndCountsThemByRule) {
  const std::vector<LintFinding> findings = {
      {LintRule::Overlap, "回次点.wat", 5, "12.35", "回次点.wat 第4行“12.50”", "约 12.1"},
      {LintRule::CasingAtWall, "钻孔结构.wal", 13, "套管线", "0.18 mm（孔壁为钻孔结构.wal 第3行的线）", "0.00–2.50"},
      {LintRule::Overlap, "备注.wat", 4, "丁", "备注.wat 第3行“甲”", ""},
  };
  EXPECT_EQ(format_lint_table("图", findings),
            "文件          行  内容    孔深(m)    问题\n"
            "回次点.wat    5   12.35   约 12.1    与回次点.wat 第4行“12.50”重叠\n"
            "钻孔结构.wal  13  套管线  0.00–2.50  离孔壁只有 0.18 mm（孔壁为钻孔结构.wal 第3行的线），应不小于 0.8 mm\n"
            "备注.wat      4   丁      —          与备注.wat 第3行“甲”重叠\n"
            "文件夹 图：共发现 3 处问题（文字重叠 2 处、套管贴壁 1 处）\n");
  EXPECT_EQ(format_lint_table("图", {}), "文件夹 图：未发现问题\n");
  // every rule has its id, what it checks and a sentence with a place for what it names
  for (const LintRuleRow& r : lint_rules()) {
    EXPECT_EQ(&lint_rule(r.rule), &r) << r.id;
    EXPECT_NE(r.sentence.find("{}"), std::string_view::npos) << r.id;
  }
}

}  // namespace
}  // namespace zelmar
