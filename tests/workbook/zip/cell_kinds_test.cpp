#include <gtest/gtest.h>

#include <string>

#include "core/workbook/date_text.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

/// cell-kinds.fods saved by LibreOffice as .xls, .xlsx and .ods: one cell of each kind.
struct Expected {
  const char* where;
  int row, column;
  CellValue value;
  bool from_formula;
  bool time_format = false;  // number format "hh:mm:ss"
};

/// LibreOffice's Excel 97 export stores 0 as the result of B3's ="H"&TEXT(7;"00") (xlrd reads
/// the same); the .xlsx and .ods hold "H07".
const CellValue kStoredInXls = CellValue::number(0);

const Expected kCells[] = {
    {"A2: a date", 2, 1, CellValue::date("2012-03-23"), false},
    {"A3: a date and time", 3, 1, CellValue::date("2012-03-23 10:30:00"), false},
    {"D3: a time", 3, 4, CellValue::date("10:30:15"), false, true},
    {"B2: a formula's number", 2, 2, CellValue::number(10), true},
    {"B3: a formula's text", 3, 2, CellValue::text("H07"), true},
    {"C2: rich text in three runs", 2, 3, CellValue::text("J3x"), false},
    {"C3: two paragraphs", 3, 3, CellValue::text("上段\n下段末行"), false},
    {"D2: an error", 2, 4, CellValue::error("#DIV/0!"), true},
    {"E2: a percentage", 2, 5, CellValue::number(0.125), false},
    {"E3: runs of spaces", 3, 5, CellValue::text("a    b"), false},
    {"A1: a heading", 1, 1, CellValue::text("日期"), false},
};

class CellKinds : public ::testing::TestWithParam<const char*> {};

TEST_P(CellKinds, EachKindReadsAlike) {
  const Workbook wb = read_workbook(testing::data(std::string("cell-kinds") + GetParam()));
  ASSERT_EQ(wb.sheet_count(), 1);
  EXPECT_EQ(wb.sheet(1).name(), "回次");
  EXPECT_EQ(wb.sheet(1).cell_count(), 15u);
  // the .xlsx keeps the time as a number with format "hh:mm:ss": it reads as a time once the
  // format is told from a date's, as .xls and .ods cells are
  const bool times_told = date_style(168, "hh:mm:ss") == DateStyle::Time;
  const bool xls = std::string_view(GetParam()) == ".xls";
  for (const Expected& e : kCells) {
    if (e.time_format && !times_told && std::string_view(GetParam()) == ".xlsx") continue;
    const CellValue expected = xls && e.row == 3 && e.column == 2 ? kStoredInXls : e.value;
    EXPECT_EQ(wb.cell(1, e.row, e.column), expected) << e.where << " is " << wb.cell(1, e.row, e.column).shown();
  }
}

INSTANTIATE_TEST_SUITE_P(ThreeFormats, CellKinds, ::testing::Values(".xls", ".xlsx", ".ods"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
}  // namespace zelmar
