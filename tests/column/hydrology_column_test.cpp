#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column/sheet_column_runs.h"

namespace zelmar {
namespace {

using namespace testing;

/// Column 30 runs from x 460 to 510; at 1:200 a depth d lies at y -5d.
WorkbookDraft hydrology_hole() {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "简易水文",
            {{t("孔深"), t("水位(m)"), t("冲洗液消耗量(L/min)"), t("现象"), t("水温(℃)"), t("初见水位"), t("稳定水位"),
              t("自"), t("至"), t("漏失")},
             {n(10), n(4), n(2.5)},
             {n(16), n(4), n(2.5), t("漏水"), {}, n(12)},
             {n(20), {}, {}, {}, n(14.5)},
             {{}, {}, {}, {}, {}, {}, {}, n(22), n(26), t("部分漏失")},
             {{}, {}, {}, t("全漏"), {}, {}, {}, n(26), n(28), t("全部")},
             {n(28), {}, {}, {}, {}, {}, n(3.5)}});
  return draft;
}

TEST(HydrologyColumn, TheLegendShowsEachCurvesLineMarkAndAxis) {
  auto files = run("hydrology", hydrology_hole());
  const auto& lines = files["简易水文.wal"];
  // both curves reach 4 and 2.5: both scales 0 to 5 in five steps of 1. The level's row from
  // the top at 21: its sample line dashed 2 on and 1 off at 19.2 with its "+", its name, its
  // axis at 13.8 with a tick of 0.8 at each step; the consumption's row from 13, solid, a square
  for (const auto& s : {segment("0.2", "461,19.2", "463,19.2", "2"), segment("0.2", "464,19.2", "466,19.2", "2"),
                        segment("0.2", "467,19.2", "469,19.2", "2"), segment("0.2", "464.25,19.2", "465.75,19.2", "1.5"),
                        segment("0.1", "460,13.8", "510,13.8", "50"), segment("0.1", "470,13.8", "470,14.6", "0.8"),
                        segment("0.1", "510,13.8", "510,14.6", "0.8"), segment("0.1", "461,11.2", "469,11.2", "8"),
                        segment("0.1", "464.25,11.95", "465.75,11.95", "1.5"), segment("0.1", "460,5.8", "510,5.8", "50")})
    EXPECT_TRUE(holds(lines, s)) << s[2] << " " << s[3];
  const std::vector<std::string> legend = {
      text("470", "17.7", "水位(m)"),
      text("460.5", "14.9", "0", "2.5", "2.5"), text("469.375", "14.9", "1", "2.5", "2.5"),
      text("479.375", "14.9", "2", "2.5", "2.5"), text("489.375", "14.9", "3", "2.5", "2.5"),
      text("499.375", "14.9", "4", "2.5", "2.5"), text("508.25", "14.9", "5", "2.5", "2.5"),
      text("470", "9.7", "冲洗液消耗量(L/min)"),
      text("460.5", "6.9", "0", "2.5", "2.5"), text("469.375", "6.9", "1", "2.5", "2.5"),
      text("479.375", "6.9", "2", "2.5", "2.5"), text("489.375", "6.9", "3", "2.5", "2.5"),
      text("499.375", "6.9", "4", "2.5", "2.5"), text("508.25", "6.9", "5", "2.5", "2.5")};
  const auto& points = files["简易水文.wat"];
  ASSERT_GE(points.size(), legend.size() + 2);
  EXPECT_EQ(std::vector(points.begin() + 2, points.begin() + 2 + static_cast<long>(legend.size())), legend);
}

TEST(HydrologyColumn, CurvesLossesLevelsAndTemperatureInTheColumn) {
  auto files = run("hydrology", hydrology_hole());
  const auto& lines = files["简易水文.wal"];
  const struct Case {
    const char* what;
    std::vector<std::string> record;
  } cases[] = {
      // the level 4 of 5 at x 500, dashed from 10 m to 16 m: ten dashes, the last from -77 to -79
      {"the level's first dash", segment("0.2", "500,-50", "500,-52", "2")},
      {"the level's last dash", segment("0.2", "500,-77", "500,-79", "2")},
      {"the level's mark", segment("0.2", "499.25,-80", "500.75,-80", "1.5")},
      // the consumption 2.5 of 5 at x 485, solid, broken 0.3 about "初见水位 12.00m" (-60 to -57)
      {"the consumption above the level's words", segment("0.1", "485,-50", "485,-56.7", "6.7")},
      {"the consumption below them", segment("0.1", "485,-60.3", "485,-80", "19.7")},
      // 部分漏失 22 to 26: a bar of x 460.5 to 463 hatched by one diagonal a tile of 1
      {"the partial loss's top", segment("0.1", "460.5,-110", "463,-110", "2.5")},
      {"its hatching", segment("0.1", "460.5,-111", "461.5,-110", "1.4142")},
      {"its hatching at the bar's right", segment("0.1", "462.5,-111", "463,-110.5", "0.7071")},
      // 全部漏失 26 to 28: solid, lines of the 0.3 pen 0.25 apart from 460.75 to 462.75
      {"the total loss's first line", segment("0.3", "460.75,-130", "460.75,-140", "10")},
      {"its last line", segment("0.3", "462.75,-130", "462.75,-140", "10")},
      // ▽ at 12 m on its point over the water's line; ▼ at 3.5 m filled by lines 0.2 apart
      {"the water's line at the first level", segment("0.1", "463.5,-60", "467.5,-60", "4")},
      {"the open triangle's top", segment("0.1", "464,-57.4", "467,-57.4", "3")},
      {"its left side", segment("0.1", "464,-57.4", "465.5,-60", "3.0017")},
      {"the filled triangle's first line", segment("0.1", "465.3846,-17.3", "465.6154,-17.3", "0.2308")},
  };
  for (const Case& c : cases) EXPECT_TRUE(holds(lines, c.record)) << c.what;
  EXPECT_FALSE(holds(lines, segment("0.2", "500,-79", "500,-80", "1"))) << "the gap at the end";
  EXPECT_FALSE(holds(lines, segment("0.1", "485,-50", "485,-80", "30"))) << "the consumption through the words";
  const auto& points = files["简易水文.wat"];
  // after the legend's 14: the losses' names by their bars, then by depth the first level, the
  // event at 16 m, the temperature at 20 m, the total loss's event at its top and the stable level
  EXPECT_EQ(std::vector(points.begin() + 16, points.end()),
            (std::vector<std::string>{text("463.5", "-113.5", "部分漏失"), text("463.5", "-133.5", "全部漏失"),
                                      text("468", "-60", "初见水位 12.00m"), text("503.5", "-81.5", "漏水"),
                                      text("463.5", "-101.5", "14.5℃"), text("503.5", "-131.5", "全漏"),
                                      text("468", "-17.5", "稳定水位 3.50m")}));
  EXPECT_EQ(line_across_text(lines, points), "");
}

TEST(HydrologyColumn, AColumnWithoutCurvesHasNoLegend) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "简易水文", {{t("自"), t("至"), t("漏失")}, {n(2), n(3), t("全部漏失")}});
  auto files = run("hydrology", draft);
  EXPECT_EQ(files["简易水文.wat"], point_file({text("463.5", "-13.5", "全部漏失")}));
  EXPECT_TRUE(holds(files["简易水文.wal"], segment("0.1", "460.5,-10", "463,-10", "2.5")));
}

TEST(HydrologyColumn, BadCellsOfTheNewColumnsFailTheCommandAndTheCheckListsThem) {
  const struct Case {
    std::vector<std::vector<CellValue>> rows;
    const char* message;  // after "钻孔工作簿 孔.xls，工作表“简易水文”，"
  } cases[] = {
      {{{t("孔深"), t("水温")}, {n(5), n(120)}}, "第2行，B列（水温）：水温 120 不在 0 至 100 ℃ 之间"},
      {{{t("孔深"), t("水温")}, {n(5), t("温")}}, "第2行，B列（水温）：\"温\" 不是数字"},
      {{{t("孔深"), t("初见水位")}, {n(5), n(-1)}}, "第2行，B列（初见水位）：初见水位 -1 小于 0"},
      {{{t("孔深"), t("静止水位")}, {n(5), n(31)}}, "第2行，B列（稳定水位）：稳定水位 31 深于终孔孔深 30"},
      {{{t("孔深"), t("漏失")}, {n(5), t("全部漏失")}}, "第2行，B列（漏失）：漏失应记为区间：请在这一行填“自”和“至”，不填“孔深”"},
      {{{t("自"), t("至"), t("漏失")}, {n(5), n(10)}}, "第2行，C列（漏失）：缺少漏失：有自、至的行应写明部分漏失或全部漏失"},
      {{{t("自"), t("至"), t("漏失")}, {n(5), n(10), t("严重")}},
       "第2行，C列（漏失）：漏失“严重”不是部分漏失或全部漏失：有自、至的行应写明部分漏失或全部漏失"},
      {{{t("自"), t("至"), t("漏失"), t("水位")}, {n(5), n(10), t("部分"), n(3)}},
       "第2行，D列（水位）：水位应记在有孔深的行：有自、至的行只记漏失"},
      {{{t("自"), t("至"), t("漏失")}, {n(5), n(10), t("部分")}, {n(8), n(12), t("全部")}},
       "第3行，A列（自）：漏失区间与第2行（至 10）重叠"},
  };
  for (const Case& c : cases)
    expect_refused("hydrology", "简易水文", c.rows, std::string("工作表“简易水文”，") + c.message);
}

}  // namespace
}  // namespace zelmar
