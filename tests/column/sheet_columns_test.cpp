/*
 * Draws the columns that come from named sheets and compares the rows written with rows worked out
 * by hand. Most tests add such sheets to the 30 m workbook of `hole()` from sheet 4 on, let `run`
 * execute one command into memory and look the rows up by file name. Bad cells and touching
 * intervals also go through `check_workbook`, because the command and the check have to agree on
 * what is wrong. The last tests separate a missing sheet that is an error from one that is
 * skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "column/sheet_column_runs.h"
#include "core/check/workbook_check.h"
#include "core/base/error.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {
namespace {

using namespace testing;

// The maximum is the smallest step not below the value: 34 goes up to 50 and 51 to 100, while 1
// and 50 are steps already and stay. Zero has no power of ten of its own and gets 1.
TEST(SheetColumns, RoundMaximaAreOneTwoOrFiveTimesAPowerOfTen) {
  const std::pair<double, double> cases[] = {{0, 1}, {0.3, 0.5}, {1, 1}, {1.2, 2}, {34, 50}, {50, 50}, {51, 100}, {180, 200}};
  for (const auto& [value, maximum] : cases) EXPECT_DOUBLE_EQ(round_maximum(value), maximum) << value;
}

// The layers replace the single one of `hole()` but still end at 30 m, so the final depth is
// unchanged. T has no richness cell, and because the point file is compared as a whole, a text
// written for it would fail the test.
TEST(SheetColumns, RichnessInTheMiddleOfItsLayerAndSealingHatchedWithinItsInterval) {
  WorkbookDraft draft = hole();
  draft.set_row(2, 1, {t("地层层位及代号"), t("孔深"), t("层厚度"), t("岩矿芯长"), t("采取率"), t("岩层富水性")});
  draft.set_row(2, 2, {t("Q"), n(4), n(4), n(4), n(100), t("弱")});
  draft.set_row(2, 3, {t("J"), n(10), n(6), n(6), n(100), t("极强")});
  draft.set_row(2, 4, {t("T"), n(30), n(20), n(20), n(100)});
  // At the default scale a metre is 5 units, so this seal from 2 to 3 m lies between y -10 and
  // -15, too short for two characters 4 apart.
  add_sheet(draft, 4, "封孔", {{t("自"), t("至"), t("封孔材料")}, {n(2), n(3), t("粘土")}});
  auto files = run("water", draft);
  // "弱" fits the left half (510 to 515); "极强" does not: a character a line about the
  // layer's middle (-35); the material a character a line from 4 below the seal's top
  EXPECT_EQ(files["富水性封孔.wat"], point_file({text("511", "-11.5", "弱"), text("511", "-34.5", "极"),
                                                 text("511", "-38.5", "强"), text("516", "-14", "粘"),
                                                 text("516", "-18", "土")}));
  const auto& lines = files["富水性封孔.wal"];
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-10", "520,-10", "5")));
  // "土" runs past the seal's bottom at -15: the bottom stops short of it too
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-15", "515.7,-15", "0.7")));
  // The rule along the bottom is cut in two around "土", which is centred from 516 to 519: with 0.3
  // kept free on either side the pieces end at 515.7 and start again at 519.3, each 0.7 long.
  EXPECT_TRUE(holds(lines, segment("0.1", "519.3,-15", "520,-15", "0.7")));
  // the 2 × 2 cross-hatch cut by the column's rule at 520 and by the seal's bottom at -15, and
  // stopping 0.3 short of "粘" (516 to 519, -14 to -11) and "土" (-18 to -15)
  EXPECT_TRUE(holds(lines, segment("0.1", "519,-10", "520,-11", "1.4142")));
  // A diagonal from the left rule may run only 0.7 across before it comes within 0.3 of the
  // character at 516, so it is 0.7 × √2 = 0.9899 long. The one starting at -14 is two hatch steps
  // of 2 further down and is cut the same way.
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-10", "515.7,-10.7", "0.9899")));
  EXPECT_TRUE(holds(lines, segment("0.1", "515,-14", "515.7,-14.7", "0.9899")));
  EXPECT_EQ(line_across_text(lines, files["富水性封孔.wat"]), "");
  // After two header rows a segment takes five rows, with its vertices third and fourth, so they
  // stand at indexes 4 and 5, 9 and 10, and so on. The step is 1 from the first vertex to the
  // second and 4 from there to the next segment. A segment with another number of rows would break
  // this walk.
  for (std::size_t i = 4; i + 1 < lines.size(); i += i % 5 == 4 ? 1 : 4) {  // the vertex rows
    const auto comma = lines[i].find(',');
    const double x = std::stod(lines[i].substr(0, comma)), y = std::stod(lines[i].substr(comma + 1));
    EXPECT_TRUE(x >= 515 && x <= 520 && y <= -10 && y >= -15) << lines[i];
  }
}

// One workbook holds all six sheets, so each command also has to find its own among the others.
TEST(SheetColumns, EveryColumnFollowsTheDepthScale) {
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, "夹角", {{t("孔深"), t("标志面"), t("夹角")}, {n(12.3), t("层理"), n(35)}});
  add_sheet(draft, 5, "标本", {{t("样号"), t("孔深")}, {t("B1"), n(5)}});
  add_sheet(draft, 6, "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(0), n(10), n(160)}, {n(10), n(30), n(120)}});
  add_sheet(draft, 7, "简易水文", {{t("孔深"), t("水位(m)")}, {n(10), n(20)}, {n(20), n(40)}});
  add_sheet(draft, 8, "封孔", {{t("自"), t("至"), t("材料")}, {n(2), n(3), t("粘土")}});
  add_sheet(draft, 9, "备注", {{t("孔深"), t("内容")}, {n(10), t("岩芯破碎")}});
  const Workbook workbook = draft;
  // Depths shrink with the scale but text sizes and offsets do not: the remark at 10 m starts from
  // -20 and its baseline is still 4 lower, at -24. The angle at 12.3 m has its line at -24.6 and
  // its text 0.5 above.
  const DepthScale scale = *find_depth_scale("1:500");  // 2 units a metre
  const struct Case {
    const char* command;
    const char* file;
    std::vector<std::string> record;
  } cases[] = {
      {"angles", "标志面夹角.wat", {text("272", "-24.1", "层理")}},
      {"angles", "标志面夹角.wal", segment("0.1", "270,-24.6", "271.5,-24.6", "1.5")},
      {"specimens", "标本.wat", {text("433.5", "-9.5", "B1")}},
      {"structure", "钻孔结构.wal", segment("0.1", "443,0", "443,-20", "20")},
      {"structure", "钻孔结构.wat", {text("446.25", "-19.5", "10.00")}},
      {"hydrology", "简易水文.wal", segment("0.2", "480,-20", "481.4142,-21.4142", "2")},  // the level's first dash
      {"water", "富水性封孔.wal", segment("0.1", "515,-4", "520,-4", "5")},
      {"remarks", "备注.wat", {text("521", "-24", "岩芯破碎")}},
  };
  // Indexing the map of a command that wrote no such file gives an empty list, which holds no
  // record, so a missing file fails the case with its command and name instead of throwing.
  for (const Case& c : cases) EXPECT_TRUE(holds(run(c.command, workbook, scale)[c.file], c.record)) << c.command << " " << c.file;
}

// The cell is named by its real column letter and by the standard heading, whatever variant the
// sheet uses: "止水深度(m)" in column E is reported as E列（止水）. An overlap is blamed on the 自 of the
// later row, a casing that is too wide on the casing's own 孔径.
TEST(SheetColumns, BadCellsFailTheCommandNamingTheCellAndTheCheckListsThem) {
  const struct Case {
    const char* command;
    const char* sheet;
    // The heading row is included and becomes row 1, so the first data row is reported as 第2行.
    // Keep one fault to a case: `expect_refused` demands exactly one finding on the sheet.
    std::vector<std::vector<CellValue>> rows;
    const char* message;  // after "钻孔工作簿 孔.xls，"
    Severity severity = Severity::Error;
  } cases[] = {
      {"angles", "夹角", {{t("孔深"), t("夹角")}, {n(12), n(95)}}, "工作表“夹角”，第2行，B列（夹角）：夹角 95 不在 0 至 90 度之间"},
      {"angles", "夹角", {{t("孔深"), t("夹角")}, {n(12), t("陡")}}, "工作表“夹角”，第2行，B列（夹角）：\"陡\" 不是数字"},
      {"specimens", "标本", {{t("编号"), t("孔深")}, {t("B1"), n(30.2)}}, "工作表“标本”，第2行，B列（孔深）：孔深 30.2 超出终孔孔深 30"},
      {"specimens", "标本", {{t("孔深")}, {n(3)}}, "工作表“标本”：第1行没有标题为“样号”（或“编号”）的列"},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(10), n(5), n(110)}}, "工作表“钻孔结构”，第2行，B列（至）：至 5 不大于自 10"},
      // an interval has a length: one depth is 孔深's
      {"specimens", "标本", {{t("样号"), t("自"), t("至")}, {t("B1"), n(5), n(5)}}, "工作表“标本”，第2行，C列（至）：至 5 不大于自 5"},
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
      {"water", "封孔", {{t("自"), t("至"), t("材料")}, {n(0), n(10), t("水泥")}, {n(9.99), n(12), t("粘土球")}},
       "工作表“封孔”，第3行，A列（自）：封孔区间与第2行（至 10）重叠"},
      {"hydrology", "简易水文", {{t("孔深"), t("水位")}, {n(-1), n(3)}}, "工作表“简易水文”，第2行，A列（孔深）：孔深 -1 小于 0"},
  };
  for (const Case& c : cases) expect_refused(c.command, c.sheet, c.rows, c.message, c.severity);
}

// Intervals of one kind meet where a 自 is the 至 before it, or within 0.005 m of it (a depth
// rounded to the centimetre): no overlap, and the command draws them (0.01 m is one, above).
TEST(SheetColumns, IntervalsOfOneKindMeetAtTheDepthOfTheOneBefore) {
  // A 自 of 9.996 is 0.004 m above the 10 before it and still meets it.
  const struct Case {
    const char* command;
    const char* sheet;
    std::vector<std::vector<CellValue>> rows;
  } cases[] = {
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(0), n(10), n(110)}, {n(10), n(20), n(91)}}},
      {"structure", "钻孔结构", {{t("自"), t("至"), t("孔径")}, {n(0), n(10), n(110)}, {n(9.996), n(20), n(91)}}},
      {"water", "封孔", {{t("自"), t("至"), t("材料")}, {n(0), n(10), t("水泥")}, {n(10), n(12), t("粘土球")}}},
      {"water", "封孔", {{t("自"), t("至"), t("材料")}, {n(0), n(10), t("水泥")}, {n(9.996), n(12), t("粘土球")}}},
  };
  for (const Case& c : cases) {
    // Index 0 is the heading row, so `rows[2][0]` is the 自 of the second interval, the value that
    // tells two cases of one sheet apart.
    SCOPED_TRACE(std::string(c.sheet) + " " + c.rows[2][0].shown());
    WorkbookDraft draft = hole();
    add_sheet(draft, 4, c.sheet, c.rows);
    const Workbook workbook = draft;
    EXPECT_NO_THROW(run(c.command, workbook));
    // Even a warning on sheet 4 fails here, so the check may not be stricter about the joint than
    // the command that draws it.
    for (const Finding& f : check_workbook(workbook)) EXPECT_NE(f.sheet, 4) << f.message;
  }
}

// TZ1 crosses the change at 10 m. TZ2 lies wholly within the 91 mm stretch and gives nothing. TZ3
// crosses the changes at 10 and 20 m, which still makes one finding that names the first.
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
  // The findings are expected in the order of sheets and, within a sheet, of rows, which is why
  // fixed indexes can be used.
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
  // Column 7 is the first one free beside the six headings of the runs sheet; the remark belongs
  // to the run from 0 m, hence its baseline at -4.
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
  // With this flag a command that lacks its sheet reports a skipped line instead of throwing. A
  // sheet named 夹角 without a usable heading has to count as lacking.
  inputs.skip_missing_columns = true;
  const RunReport report = run_command(*find_command("angles"), inputs, folder);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_TRUE(report.lines[0].skipped);
  EXPECT_TRUE(folder.files.empty());
}

// The same inputs are run twice and only the flag changes, so the error and the skip are two
// answers to one situation.
TEST(SheetColumns, ACommandWithoutItsSheetSaysWhatToAddAndAllSkipsIt) {
  const Workbook workbook = hole();
  MemoryFolder folder;
  CommandInputs inputs;
  inputs.workbook = &workbook;
  try {
    run_command(*find_command("structure"), inputs, folder);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    // `rfind` with position 0 matches only at the start, so this fixes the beginning of the
    // message and leaves the advice after it free.
    EXPECT_EQ(std::string(e.what()).rfind("钻孔工作簿 孔.xls：没有可识别的工作表“钻孔结构”：请加一个工作表，名为“钻孔结构”", 0), 0u)
        << e.what();
  }
  // The folder is used again below, so it must be empty here for the later check to say anything
  // about the second run.
  EXPECT_TRUE(folder.files.empty());
  inputs.skip_missing_columns = true;
  const RunReport report = run_command(*find_command("structure"), inputs, folder);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_TRUE(report.lines[0].skipped);
  EXPECT_TRUE(folder.files.empty());
}

}  // namespace
}  // namespace zelmar
