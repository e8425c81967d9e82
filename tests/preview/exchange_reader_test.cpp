#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/exchange/exchange_reader.h"
#include "support/expected_files.h"

namespace zelmar {
namespace {

using V = ExchangeValue;

using testing::rows;

const std::string kRecordTail = ",3,3,0,0,1,0,0,0,1,0,0";  // the standard text style

/// The message of the error reading gives, or nothing when it reads.
std::string read_error(const std::string& bytes, Layout layout) {
  try {
    read_exchange("t", bytes, layout);
  } catch (const Error& e) {
    return e.what();
  }
  return {};
}

TEST(ExchangeReader, ValuesReadBackByHowTheyAreWritten) {
  const struct {
    std::string written;  // the fifth value of an annotation record, which may be of any kind
    V value;
  } cases[] = {
      {"60", V::integer(60)},
      {"-2500", V::integer(-2500)},
      {"-2147483648", V::integer(-2147483648)},
      {"-5000000000", V::real(-5e9)},  // a whole double beyond the integers, written without point
      {"-62.5", V::real(-62.5)},
      {"2.500000", V::real(2.5)},  // trailing zeros of another writer
      {"-0.1", V::real(-0.1)},
      {"\"1.82\"", V::text("1.82")},
      {"\"a,b\"", V::text("a,b")},
      {"\"say \"\"hi\"\"\"", V::text("say \"hi\"")},
      {"\"\"", V::text("")},
      {"", V::empty()},
      {"\"\xBB\xD8\xB4\xCE\xBA\xC5\"", V::text("回次号")},  // GBK
      {"\"ZK\xB7\xD6\xB2\xE3\"", V::text("ZK分层")},
  };
  for (const auto& c : cases) {
    const std::string bytes = rows({"WMAP9022", "10000", "2.7,-9.1,1,0," + c.written + kRecordTail});
    const ExchangeContent content = read_exchange("回次点.wat", bytes, Layout::Point);
    ASSERT_EQ(content.current().annotations.size(), 1u) << c.written;
    EXPECT_EQ(content.current().annotations[0][4], c.value) << c.written;
  }
}

TEST(ExchangeReader, AnnotationRecordAndItsNumbers) {
  const std::string bytes = rows({"WMAP9022", "200", "108.4098,65.0113,1,0,\"a\",16,16,1.5,0,1,0,0,1,1,0,0"});
  const AnnotationRecord r = read_exchange("图框.wat", bytes, Layout::Point).current().annotations.at(0);
  const AnnotationRecord expected = {V::real(108.4098), V::real(65.0113), V::integer(1), V::integer(0),
                                     V::text("a"),      V::integer(16),   V::integer(16), V::real(1.5),
                                     V::integer(0),     V::integer(1),    V::integer(0),  V::integer(0),
                                     V::integer(1),     V::integer(1),    V::integer(0),  V::integer(0)};
  EXPECT_EQ(r, expected);
}

TEST(ExchangeReader, LineRecords) {
  const std::string bytes = rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,-62.5", "60,-62.5", "1,60",
                                  "1,0,1,0.1,10,10,0,0,0", "2", "20,30", "20,-2500", "1,2530"});
  const ExchangeContent content = read_exchange("回次线.wal", bytes, Layout::Line);
  ASSERT_EQ(content.blocks.size(), 1u);
  EXPECT_EQ(content.current().count, 500);
  const std::vector<LineRecord> expected = {
      {V::real(0.2), V::integer(0), V::real(-62.5), V::integer(60), V::real(-62.5), V::integer(60)},
      {V::real(0.1), V::integer(20), V::integer(30), V::integer(20), V::integer(-2500), V::integer(2530)}};
  EXPECT_EQ(content.current().segments, expected);
}

TEST(ExchangeReader, LineEndsAndBlankLinesAtTheEnd) {
  const std::string record = "2.7,-9.1,1,0,\"1\"" + kRecordTail;
  const std::string forms[] = {
      "WMAP9022\r\n10000\r\n" + record + "\r\n",
      "WMAP9022\n10000\n" + record + "\n",
      "WMAP9022\n10000\r\n" + record,  // no line end after the last row, mixed ends
      "WMAP9022\r\n10000\r\n" + record + "\r\n\r\n\n\r\n",
  };
  for (const auto& bytes : forms) {
    const ExchangeContent content = read_exchange("回次点.wat", bytes, Layout::Point);
    ASSERT_EQ(content.current().annotations.size(), 1u) << bytes;
    EXPECT_EQ(content.current().annotations[0][1], V::real(-9.1));
    EXPECT_EQ(content.current().annotations[0][15], V::integer(0));
  }
}

TEST(ExchangeReader, AppendedBlocksAreKeptAndTheLastIsCurrent) {
  const std::string bytes = rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"1\"" + kRecordTail, "2.7,-28.6,1,0,\"2\"" + kRecordTail,
                                  "WMAP9022", "10000", "WMAP9022", "10000", "2.7,-5,1,0,\"9\"" + kRecordTail});
  const ExchangeContent content = read_exchange("回次点.wat", bytes, Layout::Point);
  ASSERT_EQ(content.blocks.size(), 3u);
  EXPECT_EQ(content.blocks[0].line, 1);
  EXPECT_EQ(content.blocks[0].annotations.size(), 2u);
  EXPECT_EQ(content.blocks[1].line, 5);
  EXPECT_TRUE(content.blocks[1].annotations.empty());
  EXPECT_EQ(content.blocks[2].line, 7);
  ASSERT_EQ(content.current().annotations.size(), 1u);
  EXPECT_EQ(content.current().annotations[0][4], V::text("9"));
}

TEST(ExchangeReader, ALineBreakInsideATextKeepsTheLineNumbers) {
  const std::string bytes = rows({"WMAP9022", "200", "1,2,1,0,\"two\r\nlines\"" + kRecordTail, "1,2,1,0,\"x\",3"});
  EXPECT_EQ(read_error(bytes, Layout::Point), "t 第5行第7个值（字宽）：缺少此值：注释记录应有 16 个值，此行只有 6 个");
  const std::string good = rows({"WMAP9022", "200", "1,2,1,0,\"two\r\nlines\"" + kRecordTail});
  EXPECT_EQ(read_exchange("责任表.wat", good, Layout::Point).current().annotations.at(0)[4], V::text("two\r\nlines"));

  // each record is handed over with the line it starts on, as the messages about it name it
  std::vector<int> lines;
  const std::string two = rows({"WMAP9022", "200", "1,2,1,0,\"two\r\nlines\"" + kRecordTail, "1,2,1,0,\"x\"" + kRecordTail,
                                "WMAP9022", "200", "1,2,1,0,\"y\"" + kRecordTail});
  read_exchange("责任表.wat", two, Layout::Point,
                {[](int, int) {}, [&](const AnnotationRecord&, int line) { lines.push_back(line); }, {}});
  const std::string segments = rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,-62.5", "60,-62.5", "1,60",
                                     "1,0,1,0.1,10,10,0,0,0", "2", "20,30", "20,-2500", "1,2530"});
  read_exchange("回次线.wal", segments, Layout::Line, {[](int, int) {}, {}, [&](const LineRecord&, int line) { lines.push_back(line); }});
  EXPECT_EQ(lines, (std::vector<int>{3, 5, 8, 3, 8}));
}

TEST(ExchangeReader, ErrorsNameFileLineAndField) {
  const std::string record = "2.7,-9.1,1,0,\"1\"" + kRecordTail;
  const std::string segment = "1,0,1,0.2,10,10,0,0,0\r\n2\r\n0,-62.5\r\n60,-62.5\r\n1,60\r\n";
  const struct {
    const char* what;
    Layout layout;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty file", Layout::Point, "", "t 第1行：文件是空的，应以 WMAP9022 开头"},
      {"only blank lines", Layout::Line, "\r\n\r\n", "t 第1行：文件是空的，应以 WMAP9021 开头"},
      {"line file read as point file", Layout::Point, rows({"WMAP9021", "200"}),
       "t 第1行：文件标记是 WMAP9021（线文件），应为 WMAP9022（点文件）"},
      {"no magic line", Layout::Point, rows({"10000", record}), "t 第1行：应为文件标记 WMAP9022（点文件）"},
      {"magic line with a blank", Layout::Point, rows({"WMAP9022 ", "10000"}), "t 第1行：应为文件标记 WMAP9022（点文件）"},
      {"no count row", Layout::Point, rows({"WMAP9022"}), "t 第2行：缺少计数行（文件在此结束）"},
      {"count row no number", Layout::Point, rows({"WMAP9022", "abc"}), "t 第2行第1个值（计数）：\"abc\" 不是数字"},
      {"count row of two values", Layout::Point, rows({"WMAP9022", "200,1"}), "t 第2行：计数行应只有 1 个值，此行有 2 个"},
      {"truncated annotation", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"1\",3,3,0,0,1,0,0"}),
       "t 第3行第13个值（排列方式）：缺少此值：注释记录应有 16 个值，此行只有 12 个"},
      {"annotation of 17 values", Layout::Point, rows({"WMAP9022", "10000", record + ",0"}),
       "t 第3行：注释记录应有 16 个值，此行有 17 个"},
      {"x no number", Layout::Point, rows({"WMAP9022", "10000", "2.7a" + record.substr(3)}),
       "t 第3行第1个值（x）：\"2.7a\" 不是数字"},
      {"y no number", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1m,1,0,\"1\"" + kRecordTail}),
       "t 第3行第2个值（y）：\"-9.1m\" 不是数字"},
      {"y with an exponent", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9e1,1,0,\"1\"" + kRecordTail}),
       "t 第3行第2个值（y）：\"-9e1\" 不是数字"},
      {"x empty", Layout::Point, rows({"WMAP9022", "10000", ",-9.1,1,0,\"1\"" + kRecordTail}),
       "t 第3行第1个值（x）：缺少数字"},
      {"height as text", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"1\",\"3\",3,0,0,1,0,0,0,1,0,0"}),
       "t 第3行第6个值（字高）：\"3\" 不是数字"},
      {"arrangement with a point", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"1\",3,3,0,0,1,0,0,1.5,1,0,0"}),
       "t 第3行第13个值（排列方式）：\"1.5\" 不是整数"},
      {"ordinal beyond integers", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,99999999999,0,\"1\"" + kRecordTail}),
       "t 第3行第3个值（序号）：\"99999999999\" 超出整数范围"},
      {"unclosed quote", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"1,3,3,0,0,1,0,0,0,1,0,0"}),
       "t 第3行第5个值（文字）：引号没有闭合"},
      {"characters after the quote", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"1\"x" + kRecordTail}),
       "t 第3行第5个值（文字）：右引号后还有字符"},
      {"text no GBK", Layout::Point, rows({"WMAP9022", "10000", "2.7,-9.1,1,0,\"\x81\x20\"" + kRecordTail}),
       "t 第3行第5个值（文字）：文字不是有效的 GBK 编码"},
      {"blank line inside", Layout::Point, rows({"WMAP9022", "10000", record, "", record}), "t 第4行：空行"},
      {"error in the second block", Layout::Point, rows({"WMAP9022", "10000", record, "WMAP9022", "10000", "2.7"}),
       "t 第6行第2个值（y）：缺少此值：注释记录应有 16 个值，此行只有 1 个"},
      {"pen width as text", Layout::Line, rows({"WMAP9021", "500", "1,0,1,\"0.2\",10,10,0,0,0", "2", "0,0", "60,0", "1,60"}),
       "t 第3行第4个值（笔宽）：\"0.2\" 不是数字"},
      {"parameter row short", Layout::Line, rows({"WMAP9021", "500", "1,0,1,0.2,10", "2", "0,0", "60,0", "1,60"}),
       "t 第3行第6个值（参数行）：缺少此值：参数行应有 9 个值，此行只有 5 个"},
      {"vertex count not 2", Layout::Line, rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "3", "0,0", "60,0", "1,60"}),
       "t 第4行第1个值（顶点数）：应为 2（两点线段），此处为 3"},
      {"vertex no number", Layout::Line, rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,-62.5x", "60,0", "1,60"}),
       "t 第5行第2个值（第一端 y）：\"-62.5x\" 不是数字"},
      {"vertex of one value", Layout::Line, rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,0", "60", "1,60"}),
       "t 第6行第2个值（第二端 y）：缺少此值：顶点行应有 2 个值，此行只有 1 个"},
      {"more vertex rows than counted", Layout::Line,
       rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,0", "30,0", "60,0", "1,60"}),
       "t 第7行第1个值（闭合行标记）：应为 1，此处为 60：第4行的顶点数与顶点行数不符"},
      {"fewer vertex rows than counted", Layout::Line,
       "WMAP9021\r\n500\r\n1,0,1,0.2,10,10,0,0,0\r\n2\r\n0,0\r\n1,60\r\n" + segment,
       "t 第7行：应为闭合行（2 个值），此行有 9 个值：第4行的顶点数与顶点行数不符"},
      {"a vertex row too many before the next record", Layout::Line,
       "WMAP9021\r\n500\r\n1,0,1,0.2,10,10,0,0,0\r\n2\r\n1,0\r\n1,5\r\n1,6\r\n1,60\r\n" + segment,
       "t 第8行：应为线记录的参数行（9 个值），此行有 2 个值：上一条线记录的顶点数与顶点行数不符"},
      {"a vertex row where the first record starts", Layout::Line, rows({"WMAP9021", "500", "0,0", "60,0", "1,60"}),
       "t 第3行第3个值（参数行）：缺少此值：参数行应有 9 个值，此行只有 2 个"},
      {"record cut off at the end", Layout::Line, rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,0", "60,0"}),
       "t 第7行：线记录（从第3行起）不完整，缺少闭合行（文件在此结束）"},
      {"record cut off by a magic line", Layout::Line,
       rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "WMAP9021", "500"}),
       "t 第5行：线记录（从第3行起）不完整，缺少第一个顶点行（此行是文件标记）"},
      {"length no number", Layout::Line, rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,0", "60,0", "1,"}),
       "t 第7行第2个值（长度）：缺少数字"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_error(c.bytes, c.layout), c.message) << c.what;
}

}  // namespace
}  // namespace zelmar
