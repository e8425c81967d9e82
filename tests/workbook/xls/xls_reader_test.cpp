#include <gtest/gtest.h>

#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook_readers.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using testing::data;

struct Expected {
  int sheet, row, column;
  CellValue value;
};

void expect_cells(const Workbook& wb, std::initializer_list<Expected> cells) {
  for (const Expected& c : cells) {
    const CellValue got = wb.cell(c.sheet, c.row, c.column);
    SCOPED_TRACE(std::to_string(c.sheet) + ":" + std::to_string(c.row) + "," + std::to_string(c.column));
    ASSERT_EQ(got.kind(), c.value.kind()) << got.shown();
    if (got.holds_number())
      EXPECT_NEAR(got.as_number(), c.value.as_number(), 1e-9);
    else
      EXPECT_EQ(got.as_text(), c.value.as_text());
  }
}

TEST(XlsReader, FormulaCellsReadAsTheirStoredResults) {
  const Workbook wb = read_xls(std::filesystem::path(data("formulas.xls")), "formulas.xls");
  ASSERT_EQ(wb.sheet_count(), 3);
  expect_cells(wb, {
                       {1, 2, 4, CellValue::number(2.2)},   // 进尺 = 至 − 自
                       {1, 3, 2, CellValue::number(2.2)},   // 自 taken from the run above
                       {1, 3, 4, CellValue::number(3.23)},
                       {1, 2, 6, CellValue::number(82.7)},  // 采取率 = ROUND(…; 1)
                       {1, 61, 6, CellValue::number(65.7)},
                       {2, 3, 1, CellValue::text("J3")},    // "J"&"3"
                       {2, 3, 3, CellValue::number(26)},    // 层厚度 = 孔深 − the previous one
                       {3, 2, 2, CellValue::text("H01")},   // "H"&TEXT(1;"00")
                       {3, 21, 2, CellValue::text("H20")},
                       {3, 21, 5, CellValue::number(79.99)},
                   });
  // the hole is full: every column under a heading holds a value down to the last row
  for (int s = 1; s <= 3; ++s) {
    const Sheet& sheet = wb.sheet(s);
    const auto headings = sheet.row(1).size();
    for (int r = 2; r <= sheet.used_rows(); ++r) EXPECT_EQ(sheet.row(r).size(), headings) << "sheet " << s << " row " << r;
  }
}

TEST(XlsReader, EveryKindOfCellRecord) {
  const Workbook wb = read_xls(std::filesystem::path(data("xls-records/records.xls")), "records.xls");
  ASSERT_EQ(wb.sheet_count(), 2);
  EXPECT_EQ(wb.sheet(1).name(), "回次");
  expect_cells(wb, {
                       {1, 1, 3, CellValue::text("𝄞 ZK01 😀")},  // surrogate pairs
                       // continued after 30 one-byte characters with two-byte ones
                       {1, 1, 4, CellValue::text("ABCDEFGHIJABCDEFGHIJABCDEFGHIJ辉钼矿化")},
                       {1, 1, 5, CellValue::text("é")},
                       {1, 2, 1, CellValue::number(7)},      // RK integer
                       {1, 2, 2, CellValue::number(12.34)},  // RK integer ÷ 100
                       {1, 2, 3, CellValue::number(2.5)},    // RK double
                       {1, 2, 4, CellValue::number(12.34)},  // RK double ÷ 100
                       {1, 2, 5, CellValue::number(-3)},
                       {1, 3, 2, CellValue::number(1)},  // MULRK
                       {1, 3, 3, CellValue::number(2)},
                       {1, 3, 4, CellValue::number(2.5)},
                       {1, 4, 1, CellValue::number(3.14159)},
                       {1, 4, 2, CellValue::date("2012-03-22")},           // built-in format 14
                       {1, 4, 3, CellValue::date("2012-03-22")},           // yyyy"年"m"月"d"日"
                       {1, 4, 4, CellValue::date("2012-03-22 18:00:00")},  // built-in format 22
                       {1, 5, 1, CellValue::text("标签")},                 // LABEL
                       {1, 5, 2, CellValue::text("plain")},
                       {1, 5, 6, CellValue::text(std::string_view("ab\0cd", 5))},  // whole, NUL and all
                       {1, 5, 3, CellValue()},  // BLANK and MULBLANK store nothing
                       {1, 5, 4, CellValue()},
                       {1, 6, 1, CellValue::boolean(true)},
                       {1, 6, 2, CellValue::boolean(false)},
                       {1, 6, 3, CellValue::error("#REF!")},
                       {1, 7, 1, CellValue::number(0.75)},  // formula results
                       {1, 7, 2, CellValue::text("H01")},   // in the STRING after a shared formula
                       {1, 7, 3, CellValue::boolean(true)},
                       {1, 7, 4, CellValue::error("#DIV/0!")},
                       {1, 7, 5, CellValue::text("")},
                       {1, 7, 6, CellValue::date("2012-03-22")},
                       {2, 2, 2, CellValue::number(12)},
                   });
  EXPECT_EQ(wb.sheet(1).cell_count(), 29u);
}

TEST(XlsReader, ChartsAreLeftOut) {
  const Workbook sheets = read_xls(std::filesystem::path(data("xls-records/chart-sheet.xls")), "chart-sheet.xls");
  ASSERT_EQ(sheets.sheet_count(), 2);
  EXPECT_EQ(sheets.sheet(2).name(), "样品");
  EXPECT_EQ(sheets.cell(2, 2, 2), CellValue::number(7));

  const Workbook embedded = read_xls(std::filesystem::path(data("xls-records/embedded-chart.xls")), "embedded-chart.xls");
  ASSERT_EQ(embedded.sheet_count(), 1);
  EXPECT_EQ(embedded.sheet(1).cell_count(), 3u);  // not the chart's own record
  EXPECT_EQ(embedded.cell(1, 3, 2), CellValue::number(6));

  EXPECT_EQ(read_xls(std::filesystem::path(data("xls-records/no-worksheets.xls")), "no-worksheets.xls").sheet_count(), 0);
}

/// BIFF8 is told by the BOF record that opens the stream, whatever the stream is called: Excel
/// names it "Workbook", other writers "Book" or "BOOK" (WPS's .et files among them). The two
/// files hold the workbook of chart-sheet.xls.
TEST(XlsReader, Biff8InAStreamNamedBook) {
  const Workbook original = read_xls(std::filesystem::path(data("xls-records/chart-sheet.xls")), "chart-sheet.xls");
  for (const char* file : {"xls-records/book-stream.xls", "xls-records/book-in-capitals.et"}) {
    SCOPED_TRACE(file);
    const Workbook wb = read_workbook(data(file));
    ASSERT_EQ(wb.sheet_count(), original.sheet_count());
    for (int s = 1; s <= wb.sheet_count(); ++s) {
      EXPECT_EQ(wb.sheet(s).name(), original.sheet(s).name());
      ASSERT_EQ(wb.sheet(s).cell_count(), original.sheet(s).cell_count());
      for (const Sheet::Entry& e : original.sheet(s).entries())
        EXPECT_EQ(wb.cell(s, static_cast<int>(e.row), e.column), original.sheet(s).value_of(e));
    }
  }
}

/// Faults found in real files that other readers pass over: a formula under the record id of
/// earlier versions, a number format cut short, a header that counts one sector too many of the
/// short-sector table.
TEST(XlsReader, ToleratesWhatRealFilesGetWrong) {
  const Workbook wb = read_xls(std::filesystem::path(data("xls-records/tolerated-faults.xls")), "tolerated-faults.xls");
  EXPECT_EQ(wb.cell(1, 1, 1), CellValue::text("孔深"));
  EXPECT_EQ(wb.cell(1, 2, 2), CellValue::number(3));
  EXPECT_EQ(wb.cell(1, 3, 2), CellValue::number(4.5));
}

TEST(XlsReader, OnlyTheCellsPresentWhateverTheDimensionsClaim) {
  const Workbook wb = read_xls(std::filesystem::path(data("hostile/claims-65536-rows.xls")), "claims.xls");
  ASSERT_EQ(wb.sheet_count(), 3);
  EXPECT_EQ(wb.sheet(1).cell_count(), 18u);
  EXPECT_EQ(wb.sheet(1).used_rows(), 3);
  EXPECT_EQ(wb.sheet(3).used_rows(), 2);
  EXPECT_EQ(wb.cell(3, 2, 2), CellValue::text("H1"));
}

}  // namespace
}  // namespace zelmar
