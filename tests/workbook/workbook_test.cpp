#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/error.h"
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

}  // namespace
}  // namespace zelmar
