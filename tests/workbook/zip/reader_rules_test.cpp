#include <gtest/gtest.h>

#include <string>

#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook.h"
#include "support/temp_dir.h"
#include "workbook/zip/zip_maker.h"

namespace zelmar {
namespace {

using testing::kSheetEnd;
using testing::kSheetStart;
using testing::xlsx_relationship;
using testing::xlsx_relationships;

const char* kMain = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

/// One cell of a small file and what it must read as.
struct Cell {
  int sheet, row, column;
  CellValue value;
};

void expect_cells(const Workbook& wb, std::initializer_list<Cell> cells) {
  for (const Cell& c : cells)
    EXPECT_EQ(wb.cell(c.sheet, c.row, c.column), c.value)
        << "sheet " << c.sheet << " row " << c.row << " column " << c.column << " is "
        << wb.cell(c.sheet, c.row, c.column).shown();
}

TEST(XlsxRules, SheetsInWorkbookOrderThroughRelationshipsNotFileNames) {
  testing::TempDir dir;
  testing::ZipMaker zip(dir / "order.xlsx");
  zip.add("[Content_Types].xml", testing::kXlsxContentTypes)
      .add("_rels/.rels", xlsx_relationships(xlsx_relationship("r", "officeDocument", "/book/main.xml")))
      .add("book/_rels/main.xml.rels",
           xlsx_relationships(xlsx_relationship("a", "worksheet", "sheets/a.xml") +
                              xlsx_relationship("b", "worksheet", "../book/sheets/b.xml") +
                              xlsx_relationship("s", "sharedStrings", "strings.xml")))
      .add("book/main.xml", std::string("<workbook ") + kMain +
                                R"( xmlns:x="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
                                R"(<sheet name="回次" sheetId="2" x:id="b"/><sheet name="分层" sheetId="1" x:id="a"/>)"
                                // a macro module has no part: it holds no cells
                                R"(<sheet name="Module" sheetId="3" x:id=""/></sheets></workbook>)")
      .add("book/strings.xml", std::string("<sst ") + kMain +
                                   R"(><si><t>b</t></si><si><r><t>孔</t></r><r><rPr><b/></rPr><t>深</t></r><rPh sb="0" eb="1"><t>コウ</t></rPh></si></sst>)")
      .add("book/sheets/a.xml", kSheetStart + std::string(R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)") + kSheetEnd)
      .add("book/sheets/b.xml", kSheetStart + std::string(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)") + kSheetEnd);
  zip.close();
  const Workbook wb = read_workbook(dir / "order.xlsx");
  ASSERT_EQ(wb.sheet_count(), 2);
  EXPECT_EQ(wb.sheet(1).name(), "回次");
  EXPECT_EQ(wb.sheet(2).name(), "分层");
  expect_cells(wb, {{1, 1, 1, CellValue::text("b")}, {2, 1, 1, CellValue::text("孔深")}});
}

TEST(XlsxRules, CellKindsPlacesTextsAndDates) {
  testing::TempDir dir;
  testing::ZipMaker zip(dir / "cells.xlsx");
  testing::add_xlsx_frame(zip, R"(<workbookPr date1904="1"/>)", xlsx_relationship("rId2", "styles", "styles.xml"));
  zip.add("xl/styles.xml", std::string("<styleSheet ") + kMain +
                                R"(><numFmts><numFmt numFmtId="164" formatCode="yyyy/mm/dd"/><numFmt numFmtId="165" formatCode="0.0&quot;m&quot;"/></numFmts>)"
                                R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>)")
      .add("xl/worksheets/sheet1.xml",
           kSheetStart +
               std::string(
                   // no r on the cells: they follow each other from column A; no r on row 2
                   R"(<row r="1"><c><v>1.5</v></c><c t="inlineStr"><is><t> a </t></is></c><c t="inlineStr"><is><t xml:space="preserve"> a </t></is></c></row>)"
                   R"(<row><c r="C2" t="b"><v>1</v></c><c t="e"><v>#N/A</v></c><c t="str"><f>"H"&amp;1</f><v>H1</v></c><c><f>1+1</f></c></row>)"
                   // character references, a date time cell, 1904 dates through the styles
                   R"(<row r="4"><c r="A4" t="inlineStr"><is><t>&#22238;&#x6B21;&amp;</t></is></c><c r="B4" t="d"><v>2012-03-23T00:00:00</v></c>)"
                   R"(<c r="C4" s="1"><v>0</v></c><c r="D4" s="2"><v>1</v></c><c r="E4" s="3"><v>12.5</v></c></row>)") +
               kSheetEnd);
  zip.close();
  const Workbook wb = read_workbook(dir / "cells.xlsx");
  expect_cells(wb, {{1, 1, 1, CellValue::number(1.5)},
                    {1, 1, 2, CellValue::text("a")},
                    {1, 1, 3, CellValue::text(" a ")},
                    {1, 2, 3, CellValue::boolean(true)},
                    {1, 2, 4, CellValue::error("#N/A")},
                    {1, 2, 5, CellValue::text("H1")},
                    {1, 2, 6, CellValue::no_result()},
                    {1, 4, 1, CellValue::text("回次&")},
                    {1, 4, 2, CellValue::date("2012-03-23")},
                    // the same texts as the .xls reader gives, which follows FreeXL: it reads
                    // serial 0 as serial 1 (2 January 1904 in the 1904 system); and the dates as
                    // their formats show them (14 as a Chinese Excel shows it)
                    {1, 4, 3, CellValue::date("1904-01-02\x1F" "1904/1/2")},
                    {1, 4, 4, CellValue::date("1904-01-02\x1F" "1904/01/02")},
                    {1, 4, 5, CellValue::number(12.5)}});
  EXPECT_EQ(wb.sheet(1).cell_count(), 12u);
}

std::string table(const std::string& name, const std::string& rows) {
  return R"(<table:table table:name=")" + name + R"(">)" + rows + "</table:table>";
}

TEST(OdsRules, RepeatsCoveredCellsAndParagraphs) {
  testing::TempDir dir;
  testing::write_ods(
      dir / "cells.ods",
      table("回次",
            // a merged cell covering B1, then C1; a number repeated over three columns
            R"(<table:table-row><table:table-cell table:number-columns-spanned="2" office:value-type="float" office:value="1"/>)"
            R"(<table:covered-table-cell/><table:table-cell office:value-type="string"><text:p>c</text:p></table:table-cell>)"
            R"(<table:table-cell table:number-columns-repeated="3" office:value-type="float" office:value="7"/></table:table-row>)"
            // a row of content repeated twice, then the long empty end LibreOffice writes
            R"(<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="percentage" office:value="0.5"/>)"
            R"(<table:table-cell table:number-columns-repeated="16383"/></table:table-row>)"
            R"(<table:table-row><table:table-cell office:value-type="string"><text:p>  a <text:s text:c="2"/>b<text:tab/>c</text:p>)"
            R"(<text:p>d<text:line-break/><text:span>e</text:span></text:p><office:annotation><text:p>note</text:p></office:annotation></table:table-cell>)"
            R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"/><table:table-cell office:value-type="time" office:time-value="PT25H05M00S"/>)"
            R"(<table:table-cell office:value-type="date" office:date-value="2012-03-23T10:30:00"/><table:table-cell office:value-type="currency" office:value="3.25"/>)"
            R"(<table:table-cell table:formula="of:=1+1"/><table:table-cell office:value-type="string" office:string-value="s"><text:p>t</text:p></table:table-cell></table:table-row>)"
            R"(<table:table-row table:number-rows-repeated="1048571"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)") +
          table("分层", R"(<table:table-header-rows><table:table-row><table:table-cell office:value-type="float" office:value="2"/></table:table-row></table:table-header-rows>)"));
  const Workbook wb = read_workbook(dir / "cells.ods");
  ASSERT_EQ(wb.sheet_count(), 2);
  expect_cells(wb, {{1, 1, 1, CellValue::number(1)},
                    {1, 1, 2, CellValue()},
                    {1, 1, 3, CellValue::text("c")},
                    {1, 1, 4, CellValue::number(7)},
                    {1, 1, 6, CellValue::number(7)},
                    {1, 2, 1, CellValue::number(0.5)},
                    {1, 3, 1, CellValue::number(0.5)},
                    {1, 4, 1, CellValue::text("a   b\tc\nd\ne")},
                    {1, 4, 2, CellValue::boolean(true)},
                    {1, 4, 3, CellValue::date("01:05:00")},
                    {1, 4, 4, CellValue::date("2012-03-23 10:30:00")},
                    {1, 4, 5, CellValue::number(3.25)},
                    {1, 4, 6, CellValue::no_result()},
                    {1, 4, 7, CellValue::text("s")},
                    {2, 1, 1, CellValue::number(2)}});
  EXPECT_EQ(wb.sheet(1).cell_count(), 14u);
  EXPECT_EQ(wb.sheet(1).used_rows(), 4);
}

}  // namespace
}  // namespace zelmar
