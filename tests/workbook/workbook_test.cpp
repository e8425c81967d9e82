#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/base/error.h"
#include "core/workbook/cell_listing.h"
#include "core/workbook/default_paths.h"
#include "support/temp_dir.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

TEST(SheetBuilder, KeepsCellsInRowOrderWhateverOrderTheyCameIn) {
  SheetBuilder b("回次");
  std::string text = "Q4";
  b.add(7, 3, CellValue::number(2));
  b.add(2, 2, CellValue::text(text));
  b.add(7, 1, CellValue::date("2012-03-23"));
  b.add(2, 2, CellValue::number(5));  // given twice: the later value counts
  b.add(4, 1, CellValue());           // empty: not stored
  text = "changed";                   // the sheet holds its own copy
  const Sheet s = std::move(b).finish();
  EXPECT_EQ(s.name(), "回次");
  EXPECT_EQ(s.cell_count(), 3u);
  EXPECT_EQ(s.cell(2, 2), CellValue::number(5));
  EXPECT_EQ(s.cell(7, 1), CellValue::date("2012-03-23"));
  EXPECT_EQ(s.cell(7, 3), CellValue::number(2));
  EXPECT_TRUE(s.cell(4, 1).is_empty());
  EXPECT_TRUE(s.cell(99, 1).is_empty());
  EXPECT_EQ(s.row(7).size(), 2u);
  EXPECT_EQ(s.last_row(), 2);
  EXPECT_EQ(s.used_rows(), 7);
}

TEST(SheetBuilder, TextsSurviveTheStoreGrowing) {
  SheetBuilder b;
  for (int r = 1; r <= 2000; ++r) b.add(r, 2, CellValue::text("样品" + std::to_string(r)));
  const Sheet s = std::move(b).finish();
  EXPECT_EQ(s.cell(1, 2).as_text(), "样品1");
  EXPECT_EQ(s.cell(2000, 2).as_text(), "样品2000");
  EXPECT_EQ(s.last_row(), 2000);
}

TEST(SheetBuilder, EmptySheetAndPlacesOutsideASheet) {
  const Sheet empty = SheetBuilder().finish();
  EXPECT_EQ(empty.last_row(), 1);
  EXPECT_EQ(empty.used_rows(), 1);
  SheetBuilder b;
  EXPECT_THROW(b.add(0, 1, CellValue::number(1)), std::out_of_range);
  EXPECT_THROW(b.add(1, kMaxSheetColumns + 1, CellValue::number(1)), std::out_of_range);
  EXPECT_THROW(b.add(kMaxSheetRows + 1, 1, CellValue::number(1)), std::out_of_range);
}

TEST(Workbook, RequiresSheetsByCount) {
  std::vector<Sheet> two;
  two.push_back(SheetBuilder().finish());
  two.push_back(SheetBuilder().finish());
  const Workbook wb("bb.xls", std::move(two));
  EXPECT_NO_THROW(wb.require_sheets(2));
  try {
    wb.require_sheets(3);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "钻孔工作簿 bb.xls 只有 2 个工作表，缺少第3个工作表（样品）");
  }
  EXPECT_TRUE(wb.cell(3, 2, 2).is_empty());
}

#ifdef _WIN32
TEST(DefaultWorkbook, TheMarkerIsInTheScratchFolderOfDriveD) {
  EXPECT_EQ(default_marker_path(), std::filesystem::path("D:\\temp\\excel.bz"));
}
#else
/// The default workbook is bb.xls, or when only bb.xlsx or bb.ods lies beside it, that one.
TEST(DefaultWorkbook, TakesAnotherFormatWhenThereIsNoXls) {
  testing::TempDir home;
  const std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.path().c_str(), 1);
  std::filesystem::create_directory(home / "temp");
  EXPECT_EQ(default_workbook_path(), home / "temp/bb.xls");  // nothing there: the usual name
  home.write("temp/bb.ods", "x");
  EXPECT_EQ(default_workbook_path(), home / "temp/bb.ods");
  home.write("temp/bb.xlsx", "x");
  EXPECT_EQ(default_workbook_path(), home / "temp/bb.xlsx");
  home.write("temp/bb.xls", "x");
  EXPECT_EQ(default_workbook_path(), home / "temp/bb.xls");
  setenv("HOME", old_home.c_str(), 1);
}
#endif

/// The listing shows every kind of cell as the commands see it.
TEST(CellListing, EveryKindWithItsValue) {
  SheetBuilder b("回次");
  b.add(1, 1, CellValue::text("a\tb\nc\\d"));
  b.add(2, 2, CellValue::number(0.1 + 0.2));
  b.add(2, 3, CellValue::number(-12.5));
  b.add(3, 1, CellValue::date("2012-03-23"));
  b.add(3, 2, CellValue::boolean(true));
  b.add(3, 3, CellValue::error("#DIV/0!"));
  b.add(3, 28, CellValue::no_result());
  std::vector<Sheet> sheets;
  sheets.push_back(std::move(b).finish());
  sheets.push_back(SheetBuilder("空").finish());
  const Workbook wb("bb.xls", std::move(sheets));
  EXPECT_EQ(cells_tsv(wb),
            "工作表\t名称\t单元格\t类型\t值\n"
            "1\t回次\tA1\t文本\ta\\tb\\nc\\\\d\n"
            "1\t回次\tB2\t数字\t0.30000000000000004\n"
            "1\t回次\tC2\t数字\t-12.5\n"
            "1\t回次\tA3\t日期\t2012-03-23\n"
            "1\t回次\tB3\t逻辑值\tTRUE\n"
            "1\t回次\tC3\t错误值\t#DIV/0!\n"
            "1\t回次\tAB3\t无结果的公式\t\n");
  EXPECT_EQ(cells_json(wb, 2), "{\n  \"workbook\": \"bb.xls\",\n  \"cells\": []\n}\n");
  const std::string json = cells_json(wb, 1);
  EXPECT_NE(json.find("{\"sheet\": 1, \"name\": \"回次\", \"cell\": \"AB3\", \"kind\": \"no-result\", \"value\": \"\"}"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace zelmar
