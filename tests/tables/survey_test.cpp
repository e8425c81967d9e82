#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include <functional>
#include <optional>

#include "core/check/workbook_check.h"
#include "core/base/error.h"
#include "core/base/gbk.h"
#include "core/exchange/output_folder.h"
#include "core/sheets/survey_sheets.h"
#include "core/tables/survey_rules.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;
using testing::rows_of;
using testing::WorkbookDraft;

using Row = std::array<std::string, 10>;

/// The three sheets (empty) and the two survey sheets after them.
WorkbookDraft surveys() {
  WorkbookDraft draft("测量.xls");
  draft.name_sheet(4, "孔深检查");
  draft.set_row(4, 1, {CellValue::text("次序"), CellValue::text("记录孔深(m)"), CellValue::text("验证孔深(m)")});
  draft.set_row(4, 2, {CellValue::number(1), CellValue::number(50.03), CellValue::number(49.99)});
  draft.set_row(4, 3, {CellValue::number(2), CellValue::number(100.02), CellValue::text("100.03")});
  draft.name_sheet(5, " 弯曲度 ");
  draft.set_row(5, 1, {CellValue::text("孔深"), CellValue::text("方位角"), CellValue::text("倾角"), CellValue::text("测量方法")});
  draft.set_row(5, 2, {CellValue::number(50), CellValue::number(11.5), CellValue::number(88), CellValue::text("罗盘仪")});
  draft.set_row(5, 4, {CellValue::number(100), CellValue::text("12"), CellValue::number(87.5), CellValue::text("不读")});
  return draft;
}

/// The survey sheets as a command reads them: the first error throws.
std::optional<SurveySheets> read(const Workbook& workbook, std::optional<double> final_depth = std::nullopt) {
  return read_survey_sheets(workbook, final_depth, throwing_sink(workbook));
}

TEST(SurveySheets, FoundByNameWithTheirColumnsByHeading) {
  const auto survey = read(surveys().build());
  ASSERT_TRUE(survey);
  EXPECT_EQ(survey->check_sheet, 4);
  EXPECT_EQ(survey->deviation_sheet, 5);
  EXPECT_EQ(survey->grid.checks[0], (Row{"50.03", "100.02"}));
  EXPECT_EQ(survey->grid.checks[1], (Row{"49.99", "100.03"}));
  // without its own column the error is 记录孔深 − 验证孔深 under "0.00"
  EXPECT_EQ(survey->grid.checks[2], (Row{"0.04", "-0.01"}));
  EXPECT_EQ(survey->grid.deviations[0], (Row{"50", "100"}));
  EXPECT_EQ(survey->grid.deviations[1], (Row{"88", "87.5"}));
  EXPECT_EQ(survey->grid.deviations[2], (Row{"11.5", "12"}));
  EXPECT_EQ(survey->grid.method, "罗盘仪");
  EXPECT_EQ(survey->deviation_rows, (std::vector<int>{2, 4}));
  EXPECT_FALSE(read(WorkbookDraft().build()));
}

TEST(SurveySheets, AMissingColumnOrADepthThatIsNoNumberIsNamed) {
  WorkbookDraft no_dip = surveys();
  no_dip.set(5, 1, 3, CellValue::text("倾斜"));
  WorkbookDraft bad_depth = surveys();
  bad_depth.set(4, 3, 2, CellValue::text("约100"));
  const std::pair<Workbook, const char*> cases[] = {
      {no_dip.build(), "钻孔工作簿 测量.xls，工作表“ 弯曲度 ”：第1行没有标题为“倾角”的列"},
      {bad_depth.build(), "钻孔工作簿 测量.xls，工作表“孔深检查”，第3行，B列（记录孔深）：\"约100\" 不是数字"},
  };
  for (const auto& [workbook, message] : cases) {
    try {
      read(workbook);
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

// The rules of every survey and collar value, one row of their table each.
TEST(SurveyRules, EachValueByTheRowOfItsQuantity) {
  using Q = SurveyQuantity;
  using V = SurveyRuling::Verdict;
  const SurveyContext hole{50, 100};  // the survey before at 50 m, the hole 100 m deep
  const struct {
    Q quantity;
    double value;
    SurveyContext context;
    V verdict;
    double taken;
    const char* message;
  } cases[] = {
      // clang-format off
      {Q::Dip, 95, {}, V::Refused, 95, "倾角 95 的大小超过 90 度"},
      {Q::Dip, -120, {}, V::Refused, -120, "倾角 -120 的大小超过 90 度"},
      {Q::Dip, 90, {}, V::Accepted, 90, ""},
      {Q::Dip, -90, {}, V::Accepted, -90, ""},  // straight down, as mining software gives it
      {Q::Dip, 0, {}, V::Accepted, 0, ""},
      {Q::Azimuth, 720, {}, V::Refused, 720, "方位角 720 不在 0 至 360 度之间"},
      {Q::Azimuth, -1, {}, V::Refused, -1, "方位角 -1 不在 0 至 360 度之间"},
      {Q::Azimuth, 360, {}, V::Warning, 0, "方位角 360 即 0 度，按 0 写入"},
      {Q::Azimuth, 359.9, {}, V::Accepted, 359.9, ""},
      {Q::Depth, 40, hole, V::Refused, 40, "孔深 40 小于上一次测量的孔深 50（应按孔深由浅到深排列）"},
      {Q::Depth, 50, hole, V::Warning, 50, "孔深 50 与上一次测量的孔深相同"},
      {Q::Depth, 120, hole, V::Refused, 120, "孔深 120 超出终孔孔深 100"},
      {Q::Depth, 100.005, hole, V::Accepted, 100.005, ""},  // at the bottom, within the join tolerance
      {Q::Depth, -0.5, {}, V::Refused, -0.5, "孔深 -0.5 小于 0"},
      {Q::Depth, 1e300, hole, V::Refused, 1e300, "孔深 1e+300 超出终孔孔深 100"},
      {Q::Depth, 1e300, {}, V::Accepted, 1e300, ""},  // no final depth to compare with: the tables' own check
      {Q::FinalDepth, -1, {}, V::Refused, -1, "终孔孔深 -1 小于 0"},
      {Q::Northing, std::nan(""), {}, V::Refused, std::nan(""), "X NaN 不是有限的数"},
      {Q::Easting, HUGE_VAL, {}, V::Refused, HUGE_VAL, "Y 无穷大 不是有限的数"},
      {Q::Northing, 1e300, {}, V::Refused, 1e300, "X 1e+300 不在 -100000000 至 100000000 米之间"},
      {Q::Easting, 38512643.75, {}, V::Accepted, 38512643.75, ""},  // an easting with its zone number before it
      {Q::Elevation, 1286.4, {}, V::Accepted, 1286.4, ""},
      {Q::Elevation, -2e5, {}, V::Refused, -2e5, "H -200000 不在 -100000 至 100000 米之间"},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(survey_quantity_name(c.quantity)) + " " + std::to_string(c.value));
    const SurveyRuling ruling = rule_survey_value(c.quantity, c.value, c.context);
    EXPECT_EQ(ruling.verdict, c.verdict);
    EXPECT_EQ(ruling.message, c.message);
    if (!std::isnan(c.taken)) EXPECT_EQ(ruling.value, c.taken);
  }
  EXPECT_EQ(rule_survey_value(Q::Depth, -1, {}, "记录孔深").message, "记录孔深 -1 小于 0");
}

/// A hole 100 m deep with a "测斜" sheet (sheet 4) of two surveys: row 2 at 50 m, and row 3.
Workbook hole_with_survey(const std::vector<CellValue>& second) {
  WorkbookDraft draft("测斜.xls");
  draft.set_hole_row(1, "终孔孔深", CellValue::number(100));
  draft.name_sheet(4, "测斜");
  draft.set_row(4, 1, {CellValue::text("孔深"), CellValue::text("倾角"), CellValue::text("方位角")});
  draft.set_row(4, 2, {CellValue::number(50), CellValue::number(88), CellValue::number(10)});
  draft.set_row(4, 3, second);
  return draft.build();
}

// Each value of a survey sheet as the commands read it (the first error throws, naming the
// cell) and as the check lists it (errors and warnings, the cell as the check's row names it).
TEST(SurveySheets, EveryValueIsRuledWhereTheCommandsAndTheCheckReadIt) {
  const auto n = [](double v) { return CellValue::number(v); };
  const auto t = [](const char* v) { return CellValue::text(v); };
  const struct {
    const char* what;
    std::vector<CellValue> row;  // 孔深, 倾角, 方位角 of row 3
    int column;                  // of the finding; 0 for none
    Severity severity;
    std::string message;
    std::string azimuth = "";  // as the grid writes it, when the finding is no error
  } cases[] = {
      // clang-format off
      {"dip 95", {n(60), n(95), n(10)}, 2, Severity::Error, "倾角 95 的大小超过 90 度"},
      {"dip -120", {n(60), n(-120), n(10)}, 2, Severity::Error, "倾角 -120 的大小超过 90 度"},
      {"dip 90", {n(60), n(90), n(10)}, 0, Severity::Error, "", "10"},
      {"dip -90", {n(60), n(-90), n(10)}, 0, Severity::Error, "", "10"},
      {"dip 0", {n(60), n(0), n(10)}, 0, Severity::Error, "", "10"},
      {"azimuth 720", {n(60), n(88), n(720)}, 3, Severity::Error, "方位角 720 不在 0 至 360 度之间"},
      {"azimuth -1", {n(60), n(88), n(-1)}, 3, Severity::Error, "方位角 -1 不在 0 至 360 度之间"},
      {"azimuth 360", {n(60), n(88), n(360)}, 3, Severity::Warning, "方位角 360 即 0 度，按 0 写入", "0"},
      {"azimuth 359.9", {n(60), n(88), n(359.9)}, 0, Severity::Error, "", "359.9"},
      {"depth decreasing", {n(40), n(88), n(10)}, 1, Severity::Error, "孔深 40 小于上一次测量的孔深 50（应按孔深由浅到深排列）"},
      {"depth repeated", {n(50), n(88), n(10)}, 1, Severity::Warning, "孔深 50 与上一次测量的孔深相同", "10"},
      {"depth beyond the final depth", {n(120), n(88), n(10)}, 1, Severity::Error, "孔深 120 超出终孔孔深 100"},
      {"depth \"NaN\"", {t("NaN"), n(88), n(10)}, 1, Severity::Error, "\"NaN\" 不是数字"},
      {"depth \"inf\"", {t("inf"), n(88), n(10)}, 1, Severity::Error, "\"inf\" 不是数字"},
      {"depth \"1e999\"", {t("1e999"), n(88), n(10)}, 1, Severity::Error, "\"1e999\" 不是数字"},
      {"depth 1e300", {n(1e300), n(88), n(10)}, 1, Severity::Error, "孔深 1e+300 超出终孔孔深 100"},
      {"depth NaN as a number", {n(std::nan("")), n(88), n(10)}, 1, Severity::Error, "数值 NaN 不是有限的数"},
      {"dip as text", {n(60), t("约88"), n(10)}, 2, Severity::Error, "\"约88\" 不是数字"},
      // clang-format on
  };
  const char* headings[] = {"", "A列（孔深）", "B列（倾角）", "C列（方位角）"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Workbook workbook = hole_with_survey(c.row);
    std::vector<Finding> found;
    for (const Finding& f : check_workbook(workbook))
      if (f.sheet == 4) found.push_back(f);
    try {
      const auto survey = read(workbook, 100);
      ASSERT_TRUE(survey);
      EXPECT_TRUE(c.column == 0 || c.severity == Severity::Warning);
      EXPECT_EQ(survey->grid.deviations[2][1], c.azimuth);
    } catch (const Error& e) {
      EXPECT_EQ(c.severity, Severity::Error);
      EXPECT_EQ(e.what(),
                "钻孔工作簿 测斜.xls，工作表“测斜”，第3行，" + std::string(headings[c.column]) + "：" + c.message);
    }
    if (c.column == 0) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].row, 3);
    EXPECT_EQ(found[0].column, c.column);
    EXPECT_EQ(found[0].severity, c.severity);
    EXPECT_EQ(found[0].message, c.message);
  }
}

// The grids as typed in the dialog or given by --survey: each value a number the rules accept,
// the surveys in order across the columns and down to the final depth; 360 is written 0.
TEST(SurveyGrid, TheGridsAsGivenAreRuledAtTheirColumns) {
  SurveyGrid good;
  good.deviations = {{{"30", "60", "60"}, {"-88", "90", "0"}, {"11", "360", "359.9"}}};
  good.checks[0][0] = "50.03";
  good.checks[1][0] = "49.99";
  EXPECT_EQ(checked_survey_grid(good, 100).deviations[2], (Row{"11", "0", "359.9"}));
  const struct {
    std::function<void(SurveyGrid&)> change;
    const char* message;
    const char* key;
  } cases[] = {
      // clang-format off
      {[](SurveyGrid& g) { g.deviations[1][1] = "95"; }, "弯曲度测量表第2次测量：倾角 95 的大小超过 90 度", "grid.deviation.2.2"},
      {[](SurveyGrid& g) { g.deviations[2][0] = "720"; }, "弯曲度测量表第1次测量：方位角 720 不在 0 至 360 度之间", "grid.deviation.3.1"},
      {[](SurveyGrid& g) { g.deviations[0][2] = "45"; }, "弯曲度测量表第3次测量：孔深 45 小于上一次测量的孔深 60（应按孔深由浅到深排列）", "grid.deviation.1.3"},
      {[](SurveyGrid& g) { g.deviations[0][2] = "100.5"; }, "弯曲度测量表第3次测量：孔深 100.5 超出终孔孔深 100", "grid.deviation.1.3"},
      {[](SurveyGrid& g) { g.deviations[1][0] = "abc"; }, "弯曲度测量表第1次测量：倾角 “abc” 不是数字", "grid.deviation.2.1"},
      {[](SurveyGrid& g) { g.checks[1][0] = "-1"; }, "孔深检查表第1次检查：验证孔深 -1 小于 0", "grid.check.2.1"},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    SurveyGrid grid = good;
    c.change(grid);
    try {
      checked_survey_grid(grid, 100);
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), std::string(c.message));
      EXPECT_EQ(e.place().field, c.key);
    }
  }
}

TEST(SurveyGrid, LabelsAndValuesCentredInTheCellsOfTheTwoGrids) {
  SurveyGrid grid;
  grid.checks[0][0] = "50.03";
  grid.checks[2][0] = "0.04";
  grid.method = "罗盘仪";
  MemoryFolder folder;
  OutputBatch batch(folder);
  render_depth_tables(DepthTables{"100", grid}, default_depth_scale(), batch);
  folder.commit(batch.files());
  std::string utf8;
  ASSERT_TRUE(gbk_to_utf8(folder.files.at("孔深孔斜数据.wat"), utf8));
  const auto rows = rows_of(utf8);
  const auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  const std::string style = ",3,3,0,0,1,0,0,0,1,0,0";
  // y_E = -500; the depth-check grid's rows are 10 tall from 26 below it, the deviation grid's 8
  EXPECT_EQ(rows[2], "3.5,-535.5,1,0,\"孔深检查\",3,3,3,0,1,0,0,1,1,0,0");
  EXPECT_TRUE(has("11.75,-542.5,1,0,\"记录孔深（m）\"" + style));
  EXPECT_TRUE(has("39.75,-532.5,1,0,\"1\"" + style));
  EXPECT_TRUE(has("36.75,-542.5,1,0,\"50.03\"" + style));
  EXPECT_TRUE(has("37.5,-562.5,1,0,\"0.04\"" + style));
  EXPECT_TRUE(has("310.5,-563.5,1,0,\"罗盘仪\"" + style));
  // the other two files are those of the dialog's depth alone
  EXPECT_EQ(folder.files.size(), 3u);
}

}  // namespace
}  // namespace zelmar
