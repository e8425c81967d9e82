#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check/finding_report.h"
#include "core/check/workbook_check.h"
#include "core/workbook/read_workbook.h"
#include "support/workbook_draft.h"
#include "core/base/error.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using testing::data;

class SampleHole : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleHole, PassesTheCheck) {
  const Workbook workbook = read_workbook(data(GetParam()));
  const std::vector<Finding> findings = check_workbook(workbook);
  EXPECT_TRUE(findings.empty()) << format_findings_table(workbook.name(), findings);
}

INSTANTIATE_TEST_SUITE_P(BothWriters, SampleHole,
                         ::testing::Values("sample-hole.xls", "sample-hole.xlwt.xls", "full-hole.xls", "full-hole.xlwt.xls"));

TEST(CheckWorkbook, ARockOfTheUsersPatternFileHasAPattern) {
  testing::WorkbookDraft draft;
  draft.set_row(2, 1, {CellValue::text("地层"), CellValue::text("孔深"), {}, {}, {}, CellValue::text("岩性")});
  draft.set_row(2, 2, {CellValue::text("Q4"), CellValue::number(3), {}, {}, {}, CellValue::text("霞斜岩")});
  const Workbook workbook = draft;
  const auto rock_findings = [&](const std::filesystem::path& patterns) {
    int n = 0;
    for (const Finding& f : check_workbook(workbook, patterns)) n += f.column == 6;
    return n;
  };
  EXPECT_EQ(rock_findings({}), 1);
  testing::TempDir dir;
  dir.write("花纹.txt", "霞斜岩\t5\t5\t0,0-5,5\n");
  EXPECT_EQ(rock_findings(dir / "花纹.txt"), 0);
}

TEST(CheckWorkbook, ReadsTheCellsOfAnXlsFile) {
  // texts and numbers as the file holds them; the defects planted by make_fixtures.py
  const Workbook workbook = read_workbook(data("check/defects.xls"));
  const std::vector<Finding> expected = {
      {1, 4, 5, "3.9", "岩矿芯长大于进尺（3）", Severity::Error},
      {1, 4, 6, "130", "采取率应在 0 到 100 之间", Severity::Error},
      {3, 3, 2, "\"H1\"", "样品编号与第2行重复", Severity::Error},
      {3, 3, 4, "\"5.5\"", "至是文本形式的数字，请改为数值", Severity::Warning},
  };
  EXPECT_EQ(check_workbook(workbook), expected);
}

TEST(CheckWorkbook, WorkbookThatCannotBeReadThrowsAsForTheCommands) {
  const struct {
    const char* file;
    std::string message;
  } cases[] = {
      {"not-a-workbook.xls", "无法打开钻孔工作簿 " + data("not-a-workbook.xls") +
                                 "：这是文本文件（可能是 CSV），不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）；请在电子表格程序中另存为其中一种"},
      {"two-sheets.xls", "钻孔工作簿 " + data("two-sheets.xls") + " 只有 2 个工作表，缺少第3个工作表（样品）"},
      {"no-such.xls", "无法打开钻孔工作簿 " + data("no-such.xls") + "：文件不存在"},
  };
  for (const auto& c : cases) {
    try {
      check_workbook(read_workbook(data(c.file)));
      ADD_FAILURE() << c.file << " was read";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(CheckWorkbook, SheetsWithoutDataRowsPass) {
  testing::WorkbookDraft empty;
  EXPECT_TRUE(check_workbook(empty).empty());
  const Workbook header_only = read_workbook(data("header-only.xls"));
  EXPECT_TRUE(check_workbook(header_only).empty());
}

}  // namespace
}  // namespace zelmar
