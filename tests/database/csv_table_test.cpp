// The text tables of a drillhole database: what read_csv_sheet makes of a file's bytes, and
// that write_csv writes a sheet that reads back to the same cells.
#include <gtest/gtest.h>

#include <optional>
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
    // Columns count from 1 and become one letter, so column 3 of row 5 gives "C5="; past column 26
    // the letters run out, which bounds the tables used here.
    std::string place = std::string(1, static_cast<char>('A' + e.column - 1)) + std::to_string(e.row) + "=";
    // The kind is spelled out because the text 12 and the number 12 would otherwise compare equal.
    out.push_back(place + (v.holds_number() ? "number:" + v.shown() : "text:" + std::string(v.as_text())));
  }
  return out;
}

// The cells must stand in the order the sheet lists its entries. An empty field is stated by
// leaving it out, since the lists are compared whole: "a,,c" expects A1 and C1 and no B1.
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

/// How a case's text is written to its file.
enum class Encoding { Utf8, ByteOrderMark, Gbk };

struct DialectCase {
  const char* what;
  std::string text;  // UTF-8
  // Changes only the bytes handed to the reader; the sniffer is given the UTF-8 text in each case.
  Encoding encoding;
  // Left empty, the separator is worked out from the text; a value overrides it in both the
  // sniffer and the reader.
  std::optional<char> given;  // --separator
  // Separator, line the table starts on (counted from 1), and whether that line holds headings:
  // {';', 2, true} is a semicolon table under a one-line title.
  CsvDialect dialect;         // as sniffed from the text
  // An empty list means the cells are not compared, not that the sheet is empty.
  std::vector<std::string> cells;
};

/// A comma table of 100 KB whose descriptions hold the other separators, and a quoted one of two
/// lines across the end of the first 64 KB.
std::string long_table() {
  std::string text = "工程号,自,至,描述\n";
  for (int i = 0; text.size() < 100'000; ++i) {
    // True for exactly one row. Ordinary rows are far shorter than the 20,000 byte window, so one
    // of them must start inside it, and its 20,000 letters then carry the text past kSniffedBytes,
    // which ends the condition.
    const bool across = text.size() < kSniffedBytes && text.size() > kSniffedBytes - 20'000;
    // The sample's end falls among the x's, inside an open quote. The other separators appear once
    // each in a row against three commas, so commas win clearly.
    const std::string description = across ? "\"" + std::string(20'000, 'x') + "\n;|\t\"" : "x;|\t";
    text += "ZK1," + std::to_string(i) + "," + std::to_string(i + 1) + "," + description + "\n";
  }
  return text;
}

TEST(CsvTable, TheDialectIsSniffedFromTheFirstLinesAndASeparatorGivenIsTaken) {
  const std::string past_sample = long_table();
  const std::vector<DialectCase> cases = {
      {"commas", "工程号,自,至\nZK1,0,1.5\n", Encoding::Utf8, {}, {',', 1, true},
       {"A1=text:工程号", "B1=text:自", "C1=text:至", "A2=text:ZK1", "B2=number:0", "C2=number:1.5"}},
      {"semicolons, decimal commas in the fields", "工程号;自;至\nZK1;0;1,5\nZK1;1,5;3\n", Encoding::Utf8, {}, {';', 1, true},
       {"A1=text:工程号", "B1=text:自", "C1=text:至", "A2=text:ZK1", "B2=number:0", "C2=text:1,5", "A3=text:ZK1",
        "B3=text:1,5", "C3=number:3"}},
      {"tabs, commas in the texts", "工程号\t描述\nZK1\t灰色,坚硬\nZK2\t红色,松散,破碎\n", Encoding::Utf8, {}, {'\t', 1, true},
       {"A1=text:工程号", "B1=text:描述", "A2=text:ZK1", "B2=text:灰色,坚硬", "A3=text:ZK2", "B3=text:红色,松散,破碎"}},
      {"bars", "工程号|自|至\nZK1|0|1\n", Encoding::Utf8, {}, {'|', 1, true},
       {"A1=text:工程号", "B1=text:自", "C1=text:至", "A2=text:ZK1", "B2=number:0", "C2=number:1"}},
      {"separators and line breaks inside quotes count for nothing",
       "工程号,描述\nZK1,\"a;b;c|d\"\nZK2,\"x;\ny;z\"\nZK3,\"p\tq;r\"\n", Encoding::Utf8, {}, {',', 1, true},
       {"A1=text:工程号", "B1=text:描述", "A2=text:ZK1", "B2=text:a;b;c|d", "A3=text:ZK2", "B3=text:x;\ny;z", "A5=text:ZK3",
        "B5=text:p\tq;r"}},
      {"a byte-order mark", "工程号;孔深\nZK1;5\n", Encoding::ByteOrderMark, {}, {';', 1, true},
       {"A1=text:工程号", "B1=text:孔深", "A2=text:ZK1", "B2=number:5"}},
      {"GBK", "工程号|岩性\nZK1|花岗岩\n", Encoding::Gbk, {}, {'|', 1, true},
       {"A1=text:工程号", "B1=text:岩性", "A2=text:ZK1", "B2=text:花岗岩"}},
      {"a first line that misleads is a title above the table", "钻孔定位表（导出于 2024,1,5）\n工程号;X;Y\nZK1;1;2\nZK2;3;4\n",
       Encoding::Utf8, {}, {';', 2, true},
       {"A2=text:工程号", "B2=text:X", "C2=text:Y", "A3=text:ZK1", "B3=number:1", "C3=number:2", "A4=text:ZK2",
        "B4=number:3", "C4=number:4"}},
      {"a title of more commas than the table has columns", "说明,本表,由,软件,导出\n工程号\tX\nZK1\t1\nZK2\t2\n", Encoding::Utf8,
       {}, {'\t', 2, true}, {"A2=text:工程号", "B2=text:X", "A3=text:ZK1", "B3=number:1", "A4=text:ZK2", "B4=number:2"}},
      {"data with no headings", "ZK1,0,1\nZK1,1,2\n", Encoding::Utf8, {}, {',', 1, false}, {}},
      {"headings alone", "工程号,自,至\n", Encoding::Utf8, {}, {',', 1, true}, {}},
      {"a tie goes to the first of , ; tab |", "a;b,c\n1;2,3\n", Encoding::Utf8, {}, {',', 1, true},
       {"A1=text:a;b", "B1=text:c", "A2=text:1;2", "B2=number:3"}},
      {"a separator given is taken", "a;b,c\n1;2,3\n", Encoding::Utf8, ';', {';', 1, true},
       {"A1=text:a", "B1=text:b,c", "A2=number:1", "B2=text:2,3"}},
      {"a separator given that splits nothing", "工程号,自,至\nZK1,0,1\n", Encoding::Utf8, '\t', {'\t', 1, true},
       {"A1=text:工程号,自,至", "A2=text:ZK1,0,1"}},
      {"the first 64 KB are sniffed, the record they end inside left out", past_sample, Encoding::Utf8, {}, {',', 1, true}, {}},
  };
  for (const DialectCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CsvDialect d = sniff_csv_dialect(c.text, c.given);
    EXPECT_EQ(d.separator, c.dialect.separator);
    EXPECT_EQ(d.first_line, c.dialect.first_line);
    EXPECT_EQ(d.headings, c.dialect.headings);
    const std::string bytes = c.encoding == Encoding::Gbk ? utf8_to_gbk(c.text)
                              : c.encoding == Encoding::ByteOrderMark ? "\xEF\xBB\xBF" + c.text
                                                                      : c.text;
    const Sheet sheet = read_csv_sheet(bytes, "t", "t.csv", c.given);
    if (!c.cells.empty()) {
      EXPECT_EQ(cells_of(sheet), c.cells);
    }
    // The reader's own result must agree with the sniffer's about headings. The first entry gives
    // the row the table starts on, so each case needs at least one filled cell.
    EXPECT_EQ(holds_headings(sheet, static_cast<int>(sheet.entries().front().row)), c.dialect.headings);
  }
  // past the sample, the lines are read as the sample says: the other separators stay in their fields
  const Sheet whole = read_csv_sheet(past_sample, "t", "t.csv");
  const int last = whole.used_rows();
  EXPECT_EQ(whole.cell(last, 4).as_text(), "x;|");  // trimmed of its tab
  // A fifth column would be filled if one of the other separators had split the description.
  EXPECT_EQ(whole.cell(last, 5).as_text(), "");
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
      // Reached only if nothing was thrown.
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      // Compares the start of the message only, so more text may follow it.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST(CsvTable, WrittenSheetReadsBackToTheSameCells) {
  SheetBuilder b("t");
  b.add_row(1, {CellValue::text("工程号"), CellValue::text("自"), CellValue::text("备注")});
  // The last text holds a comma, quotes and a line break, each of which would break the record if
  // written bare.
  b.add_row(2, {CellValue::text("ZK01"), CellValue::number(0.1 + 0.2), CellValue::text("a, \"b\"\nc")});
  b.add_row(3, {CellValue::text("12"), CellValue::number(3712458.2), CellValue::text(" padded ")});
  // Rows 4 and 5 fill one column each, so the gaps must survive the round trip as well.
  b.add(4, 3, CellValue::text("007"));
  b.add(5, 1, CellValue::text("1e3"));
  const Sheet sheet = std::move(b).finish();
  const std::string csv = write_csv(sheet);
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  // Quotes keep "12" from being read as a number and the outer spaces from being trimmed; the real
  // number is written without them.
  EXPECT_NE(csv.find("\r\n\"12\",3712458.2,\" padded \"\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("0.30000000000000004"), std::string::npos) << csv;  // exact, not 0.3
  // a file's rows are its lines: the cell of two lines moves the rows after it one down
  std::vector<std::string> moved = cells_of(sheet);
  // The row is the single character after the column letter, which holds only for rows up to 9.
  // Row 2 has the two-line cell and stays, while "A3=text:12" becomes "A4=text:12".
  for (std::string& cell : moved)
    if (cell[1] > '2') cell[1] = static_cast<char>(cell[1] + 1);
  EXPECT_EQ(cells_of(read_csv_sheet(csv, "t", "t.csv")), moved);
}

}  // namespace
}  // namespace zelmar::testing
