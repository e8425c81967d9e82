#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column/chart_boxes.h"
#include "column/sheet_column_runs.h"
#include "core/workbook/read_workbook.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using namespace testing;  // the sheets and files of sheet_column_runs.h

TEST(RemarkColumn, RemarksWrapAndALaterOneIsPushedBelowTheOneBeforeWithALeaderToItsDepth) {
  WorkbookDraft draft = hole();
  draft.set(1, 1, 7, t("备注"));
  draft.set(1, 2, 7, t("开孔"));  // at the run's top, 0 m
  add_sheet(draft, 4, "孔内记事", {{t("孔深"), t("内容")}, {n(1.5), t("岩芯破碎")}, {n(1), t("钻遇破碎带冲洗液漏失")}});
  // six characters a line (18 inside the rules of x 520 to 540); the remark at 1 m stands at
  // -9, the one at 1.5 m would stand at -11.5 but the second line of the first is at -13.5: it
  // stands at -18, 1.5 further right, and its leader runs from its depth (-7.5) on the left rule
  // to its first line's middle 1 right of the rule, then on to 0.5 before its text
  FileRows files = run("remarks", draft);
  EXPECT_EQ(files["备注.wat"],
            point_file({text("521", "-4", "开孔"), text("521", "-9", "钻遇破碎带冲"), text("521", "-13.5", "洗液漏失"),
                        text("522.5", "-18", "岩芯破碎")}));
  EXPECT_EQ(files["备注.wal"], line_file({segment("0.1", "520,-7.5", "521,-16.5", "9.0554"),
                                          segment("0.1", "521,-16.5", "522,-16.5", "1")}));
}

TEST(RemarkColumn, RemarksAtTheFootOfTheHoleStandAboveTheBottomRule) {
  const struct Case {
    const char* what;
    std::vector<std::vector<CellValue>> rows;  // below the headings 孔深, 内容
    const char* frame_depth;                   // the chart's bottom rule; the hole's 30 when null
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> leaders;
  } cases[] = {
      {"the remark at the final depth lifted to 1 above the rule, and the one before it above that",
       {{n(28), t("岩芯破碎")}, {n(30), t("终孔，水泥砂浆封孔")}},
       nullptr,
       {text("522.5", "-140", "岩芯破碎"), text("522.5", "-144.5", "终孔，水泥"), text("522.5", "-149", "砂浆封孔")},
       {segment("0.1", "520,-140", "521,-138.5", "1.8028"), segment("0.1", "521,-138.5", "522,-138.5", "1"),
        segment("0.1", "520,-150", "521,-143", "7.0711"), segment("0.1", "521,-143", "522,-143", "1")}},
      {"a frame drawn to 20 m: a remark deeper than the chart above its bottom rule, its leader from the rule; "
       "indented, its six characters take two lines",
       {{n(25), t("岩芯破碎严重")}},
       "20",
       {text("522.5", "-94.5", "岩芯破碎严"), text("522.5", "-99", "重")},
       {segment("0.1", "520,-100", "521,-93", "7.0711"), segment("0.1", "521,-93", "522,-93", "1")}},
      {"a remark at the foot that fits above the rule keeps its place",
       {{n(29), t("终孔")}},
       nullptr,
       {text("521", "-149", "终孔")},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookDraft draft = hole();
    std::vector<std::vector<CellValue>> rows = {{t("孔深"), t("内容")}};
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    add_sheet(draft, 4, "备注", rows);
    FileRows files = run("remarks", draft, default_depth_scale(), c.frame_depth);
    EXPECT_EQ(files["备注.wat"], point_file(c.texts));
    EXPECT_EQ(files["备注.wal"], line_file(c.leaders));
  }
}

/// The full hole's remarks at each scale: inside column 32 and the chart, none over another,
/// every leader inside the column and clear of every remark, nothing crossing a line of the
/// hole's structure.
TEST(RemarkColumn, EveryRemarkOfTheFullHoleStandsInsideTheChartClearOfTheOthers) {
  const Workbook workbook = read_workbook(data("hole-sheet/hole-sheet.xls"));
  for (const DepthScale& scale : depth_scales()) {
    SCOPED_TRACE(scale.label);
    const FileRows remarks = run("remarks", workbook, scale);
    const std::vector<TextBox> texts = boxes_of(remarks.at("备注.wat"));
    const std::vector<Segment> leaders = segments_of(remarks.at("备注.wal"));
    std::vector<Segment> lines = segments_of(run("structure", workbook, scale).at("钻孔结构.wal"));
    const double bottom = scale.y(352.6);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_FALSE(leaders.empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const TextBox& a = texts[i];
      EXPECT_TRUE(a.left >= 521 && a.right <= 539 && a.top <= 0 && a.bottom > bottom) << a.text << " " << a.bottom;
      for (std::size_t j = i + 1; j < texts.size(); ++j) EXPECT_FALSE(overlap(a, texts[j])) << a.text << " " << texts[j].text;
      for (const Segment& s : leaders) EXPECT_FALSE(crosses(s, a)) << a.text << " " << s.y1;
      for (const Segment& s : lines) EXPECT_FALSE(crosses(s, a)) << a.text;
    }
    for (const Segment& s : leaders)
      for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
        EXPECT_TRUE(x >= 520 && x <= 540 && y <= 0 && y >= bottom) << x << "," << y;
  }
}

}  // namespace
}  // namespace zelmar
