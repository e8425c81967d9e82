#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/base/gbk.h"
#include "core/exchange/output_folder.h"
#include "core/sheets/survey_sheets.h"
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
