#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "column/sheet_column_files.h"
#include "core/check/workbook_check.h"
#include "core/error.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {
namespace {

using namespace testing;  // the sheets and files of sheet_column_files.h

TEST(SheetColumns, AnglesStandCentredInColumn14WithTheMarkersFirstCharacter) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "夹角", {{t("孔深"), t("标志面"), t("夹角(°)")}, {n(12.3), t("层理"), n(35)}, {n(20), {}, n(8)}});
  // "层35°" is 9 wide (two full-width characters and two figures): 270.5 to 279.5; its middle
  // at -61.5; "8°" 4.5 wide about x 275
  EXPECT_EQ(run("angles", draft)["标志面夹角.wat"],
            point_file({text("270.5", "-63", "层35°"), text("272.75", "-101.5", "8°")}));
}

TEST(SheetColumns, SpecimensAtTheirDepthOrTheirIntervalsMiddleNarrowedToTheColumn) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "小体重样", {{t("样号"), t("孔深"), t("自"), t("至")},
                                    {t("B1"), n(5)},
                                    {t("TZ-12"), {}, n(10), n(10.4)},
                                    {t("XT-2012-001"), n(15)}});
  // the last is 16.5 wide where column 28 has 9 inside its rules: width 3 × 9 / 16.5
  EXPECT_EQ(run("specimens", draft)["标本.wat"],
            point_file({text("433.5", "-26.5", "B1"), text("431.25", "-52.5", "TZ-12"),
                        text("430.5", "-76.5", "XT-2012-001", "1.63")}));
}

TEST(SheetColumns, HydrologyCurvesScaledToRoundMaximaWithScalesAndEvents) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "简易水文观测", {{t("孔深"), t("水位(m)"), t("冲洗液消耗量(L/min)"), t("现象")},
                                        {n(10), n(20), n(3)},
                                        {n(20), n(40), n(8), t("漏水")},
                                        {n(30), {}, n(4)}});
  auto files = run("hydrology", draft);
  const auto& lines = files["简易水文.wal"];
  // the water level 0 to 50 across x 460 to 510: 20 m at x 480, 40 m at 500; the thicker pen
  EXPECT_TRUE(holds(lines, segment("0.2", "480,-50", "500,-100", "53.8516")));
  EXPECT_TRUE(holds(lines, segment("0.2", "479.25,-50", "480.75,-50", "1.5")));  // the "+" at 20 m
  // the consumption 0 to 10: 3 at x 475, 8 at 500, 4 at 480; no level at 30 m
  EXPECT_TRUE(holds(lines, segment("0.1", "475,-50", "500,-100", "55.9017")));
  EXPECT_TRUE(holds(lines, segment("0.1", "500,-100", "480,-150", "53.8516")));
  EXPECT_TRUE(holds(lines, segment("0.1", "479.25,-149.25", "480.75,-149.25", "1.5")));  // its square's top
  EXPECT_EQ(files["简易水文.wat"], point_file({text("460.5", "-4", "水位(m) 0—50"),
                                               text("460.5", "-8.5", "冲洗液消耗量(L/min) 0—10"),
                                               text("503.5", "-101.5", "漏水")}));
}

TEST(SheetColumns, RoundMaximaAreOneTwoOrFiveTimesAPowerOfTen) {
  const std::pair<double, double> cases[] = {{0, 1}, {0.3, 0.5}, {1, 1}, {1.2, 2}, {34, 50}, {50, 50}, {51, 100}, {180, 200}};
  for (const auto& [value, maximum] : cases) EXPECT_DOUBLE_EQ(round_maximum(value), maximum) << value;
}

TEST(SheetColumns, RichnessInTheMiddleOfItsLayerAndSealingHatchedWithinItsInterval) {
  WorkbookDraft draft = hole();
  draft.set_row(2, 1, {t("地层层位及代号"), t("孔深"), t("层厚度"), t("岩矿芯长"), t("采取率"), t("岩层富水性")});
  draft.set_row(2, 2, {t("Q"), n(4), n(4), n(4), n(100), t("弱")});
  draft.set_row(2, 3, {t("J"), n(10), n(6), n(6), n(100), t("极强")});
  draft.set_row(2, 4, {t("T"), n(30), n(20), n(20), n(100)});
  add_sheet(draft, 4, "封孔", {{t("自"), t("至"), t("封孔材料")}, {n(2), n(3), t("粘土")}});
  auto files = run("water", draft);
  // "弱" fits the left half (510 to 515); "极强" does not: a character a line about the
  // layer's middle (-35); the material a character a line from 4 below the seal's top
  EXPECT_EQ(files["富水性封孔.wat"], point_file({text("511", "-11.5", "弱"), text("511", "-34.5", "极"),
                                                 text("511", "-38.5", "强"), text("516", "-14", "粘"),
                                                 text("516", "-18", "土")}));
  const auto& lines = files["富水性封孔.wal"];
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-10", "520,-10", "5")));
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-15", "520,-15", "5")));
  // the 2 × 2 cross-hatch cut by the column's rule at 520 and by the seal's bottom at -15
  EXPECT_TRUE(holds(lines, segment("0.1", "519,-10", "520,-11", "1.4142")));
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-14", "516,-15", "1.4142")));
  for (std::size_t i = 4; i + 1 < lines.size(); i += i % 5 == 4 ? 1 : 4) {  // the vertex rows
    const auto comma = lines[i].find(',');
    const double x = std::stod(lines[i].substr(0, comma)), y = std::stod(lines[i].substr(comma + 1));
    EXPECT_TRUE(x >= 515 && x <= 520 && y <= -10 && y >= -15) << lines[i];
  }
}

TEST(SheetColumns, EveryColumnFollowsTheDepthScale) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "夹角", {{t("孔深"), t("标志面"), t("夹角")}, {n(12.3), t("层理"), n(35)}});
  add_sheet(draft, 5, "标本", {{t("样号"), t("孔深")}, {t("B1"), n(5)}});
  add_sheet(draft, 6, "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(0), n(10), n(160)}, {n(10), n(30), n(120)}});
  add_sheet(draft, 7, "简易水文", {{t("孔深"), t("水位(m)")}, {n(10), n(20)}, {n(20), n(40)}});
  add_sheet(draft, 8, "封孔", {{t("自"), t("至"), t("材料")}, {n(2), n(3), t("粘土")}});
  add_sheet(draft, 9, "备注", {{t("孔深"), t("内容")}, {n(10), t("岩芯破碎")}});
  const Workbook workbook = draft;
  const DepthScale scale = *find_depth_scale("1:500");  // 2 units a metre
  const struct Case {
    const char* command;
    const char* file;
    std::vector<std::string> record;
  } cases[] = {
      {"angles", "标志面夹角.wat", {text("270.5", "-26.1", "层35°")}},
      {"specimens", "标本.wat", {text("433.5", "-11.5", "B1")}},
      {"structure", "钻孔结构.wal", segment("0.1", "443,0", "443,-20", "20")},
      {"structure", "钻孔结构.wat", {text("446.25", "-19.5", "10.00")}},
      {"hydrology", "简易水文.wal", segment("0.2", "480,-20", "500,-40", "28.2843")},
      {"water", "富水性封孔.wal", segment("0.1", "515,-4", "520,-4", "5")},
      {"remarks", "备注.wat", {text("521", "-24", "岩芯破碎")}},
  };
  for (const Case& c : cases) EXPECT_TRUE(holds(run(c.command, workbook, scale)[c.file], c.record)) << c.command << " " << c.file;
}

TEST(SheetColumns, BadCellsFailTheCommandNamingTheCellAndTheCheckListsThem) {
  const struct Case {
    const char* command;
    const char* sheet;
    std::vector<std::vector<CellValue>> rows;
    const char* message;  // after "钻孔工作簿 孔.xls，"
    Severity severity = Severity::Error;
  } cases[] = {
      {"angles", "夹角", {{t("孔深"), t("夹角")}, {n(12), n(95)}}, "工作表“夹角”，第2行，B列（夹角）：夹角 95 不在 0 至 90 度之间"},
      {"angles", "夹角", {{t("孔深"), t("夹角")}, {n(12), t("陡")}}, "工作表“夹角”，第2行，B列（夹角）：\"陡\" 不是数字"},
      {"specimens", "标本", {{t("编号"), t("孔深")}, {t("B1"), n(30.2)}}, "工作表“标本”，第2行，B列（孔深）：孔深 30.2 超出终孔孔深 30"},
      {"specimens", "标本", {{t("孔深")}, {n(3)}}, "工作表“标本”：第1行没有标题为“样号”（或“编号”）的列"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(10), n(5), n(110)}}, "工作表“钻孔结构”，第2行，B列（至）：至 5 不大于自 10"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("类型")}, {n(0), n(5), n(110), t("钻杆")}},
       "工作表“钻孔结构”，第2行，D列（类型）：类型“钻杆”不是孔径、套管或孔口管"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(0), n(5), t("大")}},
       "工作表“钻孔结构”，第2行，C列（孔径）：孔径 \"大\" 不是数字：应写作“Φ110”“110”或“110mm”"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("类型")}, {n(0), n(10), n(91)}, {n(0), n(5), n(108), t("套管")}},
       "工作表“钻孔结构”，第3行，C列（孔径）：套管 Φ108 比第2行的孔径 Φ91 还宽"},
      // one finding a casing, however many diameters it is wider than
      {"structure", "钻孔结构",
       {{t("自"), t("至"), t("孔径"), t("类型")}, {n(0), n(4), n(91)}, {n(4), n(8), n(89)}, {n(8), n(10), n(75)},
        {n(0), n(10), n(108), t("套管")}},
       "工作表“钻孔结构”，第5行，C列（孔径）：套管 Φ108 比第2行的孔径 Φ91 等多段孔径还宽"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(0), n(10), n(110)}, {n(8), n(20), n(91)}},
       "工作表“钻孔结构”，第3行，A列（自）：孔径区间与第2行（至 10）重叠"},
      // a water seal within its pipe, a pulled pipe said yes or no, neither on a drilled diameter
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("类型"), t("止水深度(m)")}, {n(0), n(30), n(110)}, {n(0), n(10), n(108), t("套管"), n(12)}},
       "工作表“钻孔结构”，第3行，E列（止水）：止水深度 12 不在套管区间 0 至 10 之内"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("类型"), t("止水")}, {n(0), n(30), n(110)}, {n(0), n(10), n(108), t("套管"), t("下部")}},
       "工作表“钻孔结构”，第3行，E列（止水）：止水“下部”既不是止水深度（米），也不是“是”或“否”"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("止水")}, {n(0), n(30), n(110), t("是")}},
       "工作表“钻孔结构”，第2行，D列（止水）：这一行是孔径，不能写止水：止水写在套管或孔口管所在的行"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("类型"), t("是否起拔")}, {n(0), n(30), n(110)}, {n(0), n(10), n(108), t("套管"), n(1)}},
       "工作表“钻孔结构”，第3行，E列（起拔）：起拔“1”不是“是”或“否”"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径"), t("起拔")}, {n(0), n(30), n(110), t("已起拔")}},
       "工作表“钻孔结构”，第2行，D列（起拔）：这一行是孔径，不能起拔：起拔写在套管或孔口管所在的行"},
      {"water", "封孔", {{t("自"), t("至"), t("材料")}, {n(0), n(10), t("水泥")}, {n(5), n(12), t("粘土球")}},
       "工作表“封孔”，第3行，A列（自）：封孔区间与第2行（至 10）重叠"},
      {"hydrology", "简易水文", {{t("孔深"), t("水位")}, {n(-1), n(3)}}, "工作表“简易水文”，第2行，A列（孔深）：孔深 -1 小于 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    WorkbookDraft draft = hole();
    add_sheet(draft, 4, c.sheet, c.rows);
    const Workbook workbook = draft;
    ErrorPlace place;
    try {
      run(c.command, workbook);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("钻孔工作簿 孔.xls，") + c.message);
      place = e.place();
    }
    std::vector<Finding> found;
    for (const Finding& f : check_workbook(workbook))
      if (f.sheet == 4) found.push_back(f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].severity, c.severity);
    // the error's place is the cell the check lists; a heading that is not there has no column
    EXPECT_EQ(place.file, "孔.xls");
    EXPECT_EQ(std::tie(place.sheet, place.row), std::tie(found[0].sheet, found[0].row));
    if (place.column != 0) EXPECT_EQ(place.column, found[0].column);
    const std::string message = c.message;
    EXPECT_NE(message.find(found[0].message), std::string::npos) << found[0].message;
  }
}

TEST(SheetColumns, TheCheckSaysOfASampleAcrossTwoDiametersAndOfASheetWithoutItsColumns) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "钻孔结构",
            {{t("自"), t("至"), t("孔径")}, {n(0), n(10), n(110)}, {n(10), n(20), n(91)}, {n(20), n(30), n(75)}});
  add_sheet(draft, 5, "标本", {{t("样号"), t("自"), t("至")}, {t("TZ1"), n(9.8), n(10.2)}, {t("TZ2"), n(11), n(11.2)},
                              {t("TZ3"), n(5), n(29)}});
  add_sheet(draft, 6, "备注", {{t("说明")}, {t("无")}});
  std::vector<Finding> found;
  for (const Finding& f : check_workbook(draft))
    if (f.sheet >= 4) found.push_back(f);
  ASSERT_EQ(found.size(), 3u) << found.back().message;
  EXPECT_EQ(found[0].sheet, 5);
  EXPECT_EQ(found[0].row, 2);
  EXPECT_EQ(found[0].severity, Severity::Warning);
  EXPECT_EQ(found[0].message, "标本 TZ1（9.8 至 10.2）跨越两种孔径（10 米处换径）：标本不应跨径采取");
  EXPECT_EQ(found[1].row, 4);
  EXPECT_EQ(found[1].message, "标本 TZ3（5 至 29）跨越多种孔径（10 米等处换径）：标本不应跨径采取");
  EXPECT_EQ(found[2].sheet, 6);
  EXPECT_EQ(found[2].severity, Severity::Warning);
  EXPECT_EQ(found[2].message, "工作表“备注”第1行没有任何可识别的标题：这个工作表不画出");
}

TEST(SheetColumns, ASheetOfNotesThatGoesByANameOfOursIsLeftAlone) {
  WorkbookDraft draft = hole();
  draft.set(1, 1, 7, t("备注"));
  draft.set(1, 2, 7, t("开孔"));
  add_sheet(draft, 4, "备注", {{t("日期"), t("说明")}, {t("3月23日"), t("开钻")}});
  add_sheet(draft, 5, "夹角", {{t("说明")}, {t("见岩芯照片")}});
  const Workbook workbook = draft;
  // the remarks are the runs' alone; with no sheet of angles of its own, `all` skips the angles
  EXPECT_EQ(run("remarks", workbook)["备注.wat"], point_file({text("521", "-4", "开孔")}));
  MemoryFolder folder;
  CommandInputs inputs;
  inputs.workbook = &workbook;
  inputs.skip_missing_columns = true;
  const RunReport report = run_command(*find_command("angles"), inputs, folder);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_TRUE(report.lines[0].skipped);
  EXPECT_TRUE(folder.files.empty());
}

TEST(SheetColumns, ACommandWithoutItsSheetSaysWhatToAddAndAllSkipsIt) {
  const Workbook workbook = hole();
  MemoryFolder folder;
  CommandInputs inputs;
  inputs.workbook = &workbook;
  try {
    run_command(*find_command("structure"), inputs, folder);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("钻孔工作簿 孔.xls：没有可识别的工作表“钻孔结构”：请加一个工作表，名为“钻孔结构”", 0), 0u)
        << e.what();
  }
  EXPECT_TRUE(folder.files.empty());
  inputs.skip_missing_columns = true;
  const RunReport report = run_command(*find_command("structure"), inputs, folder);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_TRUE(report.lines[0].skipped);
  EXPECT_TRUE(folder.files.empty());
}

}  // namespace
}  // namespace zelmar
