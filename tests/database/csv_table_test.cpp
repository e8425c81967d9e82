// The text tables of a drillhole database: what read_csv_sheet makes of a file's bytes, and
// that write_csv writes a sheet that reads back to the same cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/gbk.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/csv/csv_writer.h"

namespace zelmar::testing {
namespace {

/// Every cell as "A1=number:1.5" or "B2=text:x", in row and column order.
std::vector<std::string> cells_of(const Sheet& sheet) {
  std::vector<std::string> out;
  for (const Sheet::Entry& e : sheet.entries()) {
    const CellValue v = sheet.value_of(e);
    std::string place = std::string(1, static_cast<char>('A' + e.column - 1)) + std::to_string(e.row) + "=";
    out.push_back(place + (v.holds_number() ? "number:" + v.shown() : "text:" + std::string(v.as_text())));
  }
  return out;
}

struct ReadCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> cells;
};

TEST(CsvTable, ReadsSeparatorsQuotesLinesAndKinds) {
  const ReadCase cases[] = {
      {"comma, CR LF", "a,b\r\n1,2.5\r\n", {"A1=text:a", "B1=text:b", "A2=number:1", "B2=number:2.5"}},
      {"tab, LF, no last line end", "a\tb\n1\t x \n3", {"A1=text:a", "B1=text:b", "A2=number:1", "B2=text:x", "A3=number:3"}},
      {"semicolon; the comma is no decimal mark", "a;b\n1,5;2\n", {"A1=text:a", "B1=text:b", "A2=text:1,5", "B2=number:2"}},
      {"most frequent separator of the first filled line", "\n\na,b;c,d\n", {"A3=text:a", "B3=text:b;c", "C3=text:d"}},
      {"quoted: separators, doubled quotes, a number kept as text", "\"x,y\",\"say \"\"hi\"\"\",\"12\"\n",
       {"A1=text:x,y", "B1=text:say \"hi\"", "C1=text:12"}},
      {"a line break inside quotes: the next record's row is its own line", "\"two\r\nlines\",1\n2,3\n",
       {"A1=text:two\nlines", "B1=number:1", "A3=number:2", "B3=number:3"}},
      {"empty lines and empty fields hold nothing", "a,,c\n\n\r\n,\nz\n", {"A1=text:a", "C1=text:c", "A5=text:z"}},
      {"leading zeros, signs, exponents", "007,-0.5,+2,1e3,0,12.\n",
       {"A1=text:007", "B1=number:-0.5", "C1=number:2", "D1=number:1000", "E1=number:0", "F1=text:12."}},
      {"byte-order mark", "\xEF\xBB\xBF工程号,孔深\n", {"A1=text:工程号", "B1=text:孔深"}},
      {"GBK", utf8_to_gbk("工程号,岩性\nZK1,花岗岩\n"), {"A1=text:工程号", "B1=text:岩性", "A2=text:ZK1", "B2=text:花岗岩"}},
  };
  for (const ReadCase& c : cases)
    EXPECT_EQ(cells_of(read_csv_sheet(c.bytes, "t", "t.csv")), c.cells) << c.what;
}

TEST(CsvTable, RefusesWhatCannotBeReadNamingTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"a,b\n1,\"open\n2,3\n", "t.csv 第2行：引号没有配对"},
      // the byte where the reading that went further stopped, by line and byte of the line
      {"a\n\xFF\xFE\xFD\n", "t.csv 第2行：第1个字节 0xFF 不是 UTF-8 或 GBK 文字"},
      {"工程号,岩性\nZK1,花岗岩\r\nZK2,\"两\n行\"\nZK3,\xFF\n", "t.csv 第5行：第5个字节 0xFF 不是 UTF-8 或 GBK 文字"},
      {utf8_to_gbk("工程号,岩性\nZK1,花岗岩\n") + "ZK2,\xFF\n", "t.csv 第3行：第5个字节 0xFF 不是 UTF-8 或 GBK 文字"},
  };
  for (const auto& [bytes, message] : cases) {
    try {
      read_csv_sheet(bytes, "t", "t.csv");
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST(CsvTable, WrittenSheetReadsBackToTheSameCells) {
  SheetBuilder b("t");
  b.add_row(1, {CellValue::text("工程号"), CellValue::text("自"), CellValue::text("备注")});
  b.add_row(2, {CellValue::text("ZK01"), CellValue::number(0.1 + 0.2), CellValue::text("a, \"b\"\nc")});
  b.add_row(3, {CellValue::text("12"), CellValue::number(3712458.2), CellValue::text(" padded ")});
  b.add(4, 3, CellValue::text("007"));
  b.add(5, 1, CellValue::text("1e3"));
  const Sheet sheet = std::move(b).finish();
  const std::string csv = write_csv(sheet);
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(csv.find("\r\n\"12\",3712458.2,\" padded \"\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("0.30000000000000004"), std::string::npos) << csv;  // exact, not 0.3
  // a file's rows are its lines: the cell of two lines moves the rows after it one down
  std::vector<std::string> moved = cells_of(sheet);
  for (std::string& cell : moved)
    if (cell[1] > '2') cell[1] = static_cast<char>(cell[1] + 1);
  EXPECT_EQ(cells_of(read_csv_sheet(csv, "t", "t.csv")), moved);
}

}  // namespace
}  // namespace zelmar::testing
