#include <gtest/gtest.h>

#include "core/column/cell_rules.h"
#include "core/base/error.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

TEST(PatternText, NumbersTextsAndEmptyCells) {
  const struct {
    CellValue cell;
    int decimals;
    const char* text;
  } cases[] = {
      {CellValue::number(12.346), 2, "12.35"}, {CellValue::number(2), 2, "2.00"},
      {CellValue::number(7.6), 0, "8"},        {CellValue::number(3), 0, "3"},
      {CellValue::text("Q4"), 0, "Q4"},        {CellValue::text("14.75"), 2, "14.75"},
      {CellValue::text(" 20 "), 2, "20.00"},   {CellValue::text("12..5m"), 2, "12..5m"},
      {CellValue(), 2, ""},                    {CellValue::date("2012-03-23"), 2, "2012-03-23"},
  };
  for (const auto& c : cases) EXPECT_EQ(pattern_text(c.cell, c.decimals), c.text) << c.text;
}

TEST(DepthY, ByWhatTheCellHolds) {
  testing::WorkbookDraft wb("bb.xls");
  wb.set(2, 2, 2, CellValue::number(12.5));
  wb.set(2, 3, 2, CellValue::text("12.5"));
  wb.set(2, 5, 2, CellValue::number(0));
  EXPECT_EQ(depth_y(wb, 2, 2, 2, default_depth_scale()), ExchangeValue::real(-62.5));
  EXPECT_EQ(depth_y(wb, 2, 3, 2, default_depth_scale()), ExchangeValue::real(-62.5));
  EXPECT_EQ(depth_y(wb, 2, 4, 2, default_depth_scale()), ExchangeValue::integer(0));  // empty: the collar
  EXPECT_EQ(depth_y(wb, 2, 5, 2, default_depth_scale()).written(), "0");              // never "-0"

  wb.set(2, 6, 2, CellValue::date("2012-03-23"));
  try {
    depth_y(wb, 2, 6, 2, default_depth_scale());
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "钻孔工作簿 bb.xls，第2个工作表（分层），第6行，B列（孔深）：单元格内容 \"2012-03-23\" 不是数字，无法确定深度");
  }
}

TEST(LastRow, GapsInColumnBDoNotEndTheSheet) {
  testing::WorkbookDraft wb;
  EXPECT_EQ(wb.build().sheet(1).last_row(), 1);
  wb.set(1, 9, 2, CellValue::number(1));
  wb.set(1, 12, 3, CellValue::number(1));  // other columns below do not count
  EXPECT_EQ(wb.build().sheet(1).last_row(), 9);
}

}  // namespace
}  // namespace zelmar
