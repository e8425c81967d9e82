/*
 * Checks the text that the exchange writer produces, from single values through whole records up
 * to files committed to a folder. A writer is bound to a batch, opened on a file description,
 * given records and closed; the batch then holds the bytes that a commit hands to the folder. Most
 * tests stop at the batch's bytes over an in-memory folder, while the last ones commit and look at
 * the folder's files. The expected rows include the two header rows that opening a file puts
 * before its records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/base/error.h"

#include "core/exchange/exchange_writer.h"
#include "core/exchange/output_folder.h"
#include "support/memory_folder.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

using V = ExchangeValue;
using testing::MemoryFolder;

using testing::rows;

// Takes the records through the whole path of folder, batch and writer, and closes the writer
// before the batch's bytes are read. Only one file is opened, so it is entry 0; the result starts
// with the file's header rows.
std::string point_file(const ExchangeFile& file, std::initializer_list<AnnotationRecord> records) {
  MemoryFolder folder;
  OutputBatch batch(folder);
  ExchangeWriter w(batch);
  w.open(file);
  for (const auto& r : records) w.write_annotation(r);
  w.close();
  return batch.files().at(0).bytes;
}

TEST(ExchangeValue, WrittenByKind) {
  // An empty text and an empty value differ: the text is written as a pair of quotes, the value as
  // nothing at all. A single is written with the digits a float can hold, so -61.7283945f becomes
  // -61.72839.
  const struct {
    V value;
    const char* written;
  } cases[] = {
      {V::integer(-2500), "-2500"},   {V::integer(0), "0"},          {V::real(540), "540"},
      {V::real(-62.5), "-62.5"},      {V::single(-61.7283945f), "-61.72839"},
      {V::text("H16,a"), "\"H16,a\""}, {V::text(""), "\"\""},          {V::text("a\"b"), "\"a\"\"b\""},
      {V::empty(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.written(), c.written);
}

TEST(ExchangeWriter, PointFileRows) {
  // The first record gives no tail and so shows the defaults, 3,3,0 after the text; the other two
  // set their own. The tail's last member lands in the thirteenth column, 1 in the third record.
  // An empty text still keeps its place between two commas, so the row has 16 columns either way.
  const std::string bytes = point_file(
      files::kRunPoints,
      {annotation(V::real(2.7), V::real(-62.5), 1, V::text("1")),
       annotation(V::integer(290), V::integer(0), 1, V::empty(), {V::real(2.5), V::real(2.5), V::integer(0), 0}),
       annotation(V::real(3.5026), V::real(30.977), 1, V::text("H16,a"), {V::integer(3), V::integer(3), V::real(1.5), 1})});
  EXPECT_EQ(bytes, rows({"WMAP9022", "10000", "2.7,-62.5,1,0,\"1\",3,3,0,0,1,0,0,0,1,0,0",
                         "290,0,1,0,,2.5,2.5,0,0,1,0,0,0,1,0,0",
                         "3.5026,30.977,1,0,\"H16,a\",3,3,1.5,0,1,0,0,1,1,0,0"}));
}

TEST(ExchangeWriter, TextsAreGbkAndUnknownCharactersBecomeQuestionMarks) {
  // The last case passes its length, 9, because the string has a NUL inside and would otherwise
  // end there. Its control characters become one space apiece, so CR LF gives two spaces.
  const struct {
    std::string text;
    std::string bytes;  // as it stands between the commas
  } cases[] = {
      {"回次号", "\"\xBB\xD8\xB4\xCE\xBA\xC5\""},
      {"钻孔A", "\"\xD7\xEA\xBF\xD7" "A\""},
      {"x\xF0\x9F\x98\x80y", "\"x?y\""},  // an emoji has no GBK code
      {"a\xFFz", "\"a?z\""},              // a byte that is no UTF-8
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"岩\"石\"", "\"\xD1\xD2\"\"\xCA\xAF\"\"\""},  // a quote between characters that are recoded
      {std::string("a\r\nb\tc\0d\x7F", 9), "\"a  b c d \""},   // control characters would break the row
  };
  for (const auto& c : cases) {
    const std::string bytes = point_file(files::kFramePoints, {annotation(V::integer(0), V::integer(0), 1, V::text(c.text))});
    EXPECT_EQ(bytes, rows({"WMAP9022", "200", "0,0,1,0," + c.bytes + ",3,3,0,0,1,0,0,0,1,0,0"})) << c.text;
  }
}

// The length in the fifth row is the caller's last argument: from y 30 down to -2500 is 2530. The
// row holding 2 stands before the two end points.
TEST(ExchangeWriter, LineRecordIsFiveRows) {
  MemoryFolder folder;
  OutputBatch batch(folder);
  ExchangeWriter w(batch);
  w.open(files::kRunLines);
  w.write_segment(V::real(0.2), V::integer(0), V::real(-62.5), V::integer(60), V::real(-62.5), V::integer(60));
  w.write_segment(V::real(0.1), V::integer(20), V::real(30), V::integer(20), V::real(-2500), V::real(2530));
  w.close();
  EXPECT_EQ(batch.files().at(0).bytes,
            rows({"WMAP9021", "500", "1,0,1,0.2,10,10,0,0,0", "2", "0,-62.5", "60,-62.5", "1,60",
                  "1,0,1,0.1,10,10,0,0,0", "2", "20,30", "20,-2500", "1,2530"}));
}

// No number beyond the drawing's range (±10,000,000) reaches a file, whichever way the row is
// written; a number that stands as a record's text is no place and is written as it is.
TEST(ExchangeWriter, RefusesANumberBeyondTheDrawingNamingTheFileAndTheValue) {
  const auto refused = [](const std::string& value) {
    return "回次线.wal：图上的数值 " + value +
           " 超出绘图范围（±10000000）：深度或坐标太大，图上无法画出，没有文件被改动";
  };
  // Plain function pointers are enough here because these lambdas capture nothing and get the
  // writer as an argument.
  const struct {
    const char* what;
    void (*write)(ExchangeWriter&);
    std::string message;  // empty: written
  } cases[] = {
      {"a y at the limit",
       [](ExchangeWriter& w) {
         w.write_segment(V::real(0.2), V::integer(0), V::real(-1e7), V::integer(1), V::real(-1e7), V::integer(1));
       },
       ""},
      {"a y beyond it",
       [](ExchangeWriter& w) {
         w.write_segment(V::real(0.2), V::integer(0), V::real(-2.5e7), V::integer(1), V::real(0), V::integer(1));
       },
       refused("-25000000")},
      {"a length of 1e300",
       [](ExchangeWriter& w) {
         w.write_segment(V::real(0.2), V::integer(0), V::real(0), V::integer(1), V::real(0), V::real(1e300));
       },
       refused("1e+300")},
      {"a NaN",
       [](ExchangeWriter& w) {
         // NaN compares false with any limit, so a plain "greater than" test would let it through;
         // this case holds the check to refusing it.
         w.write_segment(V::real(std::nan("")), V::integer(0), V::real(0), V::integer(1), V::real(0), V::integer(1));
       },
       refused("NaN")},
      {"a single beyond it",
       [](ExchangeWriter& w) {
         w.write_segment(V::real(0.2), V::single(3e7f), V::real(0), V::integer(1), V::real(0), V::integer(1));
       },
       refused("30000000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new batch and writer per case keep a refused row from affecting the next one.
    MemoryFolder folder;
    OutputBatch batch(folder);
    ExchangeWriter w(batch);
    w.open(files::kRunLines);
    try {
      c.write(w);
      // Reached only when nothing was thrown, so a case that expects a message fails here. An
      // unexpected error in the case with an empty message fails in the handler instead.
      EXPECT_EQ(c.message, "");
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // a point record: its x and y, as values or as they stand in the row already; its text may be any number
  const auto point_refused = [](const std::string& value) {
    return "回次点.wat：图上的数值 " + value +
           " 超出绘图范围（±10000000）：深度或坐标太大，图上无法画出，没有文件被改动";
  };
  MemoryFolder folder;
  OutputBatch batch(folder);
  ExchangeWriter w(batch);
  w.open(files::kRunPoints);
  const RecordTail tail;
  EXPECT_NO_THROW(w.write_annotation(annotation(V::real(2.7), V::real(-62.5), 1, V::real(123456789012))));
  EXPECT_NO_THROW(w.write_annotation("2.7", "-9999999.99", 1, std::string_view("1"), tail));
  // 303 fives make about 5.56e302, still within a double, so the message can show the value,
  // shortened to 16 significant digits, instead of an infinity.
  const std::string far = "-" + std::string(303, '5');
  // These cases capture the one writer opened above, hence std::function. A refusal must leave
  // that writer able to judge the next record and name the new value.
  const struct {
    const char* what;
    std::function<void()> write;
    std::string message;
  } points[] = {
      {"x of a record", [&] { w.write_annotation(annotation(V::real(1.5e7), V::real(0), 1, V::text("1"))); },
       point_refused("15000000")},
      {"height of a record",
       [&] {
         w.write_annotation(
             annotation(V::real(0), V::real(0), 1, V::text("1"), {V::real(1e8), V::integer(3), V::integer(0), 0}));
       },
       point_refused("100000000")},
      {"y as it stands", [&] { w.write_annotation("2.7", "-10000000.5", 1, std::string_view("1"), tail); },
       point_refused("-10000000.5")},
      {"303 figures", [&] { w.write_annotation("2.7", far, 1, V::text("1"), tail); },
       point_refused("-5.555555555555556e+302")},
  };
  for (const auto& c : points) {
    SCOPED_TRACE(c.what);
    try {
      c.write();
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(OutputBatch, AppendKeepsOldContentAndReplaceDropsIt) {
  MemoryFolder folder;
  folder.files["回次点.wat"] = "OLD\r\n";
  folder.files["回次线.wal"] = "OLD\r\n";
  OutputBatch batch(folder);
  // No record is written, so what is compared is the headers alone; whether old content stays is
  // decided by the file description passed to open.
  for (const auto* f : {&files::kRunPoints, &files::kRunLines}) {
    ExchangeWriter w(batch);
    w.open(*f);
    w.close();
  }
  folder.commit(batch.files());
  EXPECT_EQ(folder.files["回次点.wat"], "OLD\r\n" + rows({"WMAP9022", "10000"}));
  EXPECT_EQ(folder.files["回次线.wal"], rows({"WMAP9021", "500"}));
}

TEST(OutputBatch, AppendingTwiceInOneBatchLeavesTwoBlocks) {
  MemoryFolder folder;
  OutputBatch batch(folder);
  for (int i = 0; i < 2; ++i) {
    ExchangeWriter w(batch);
    w.open(files::kSignOffPoints);
    w.close();
  }
  // An assertion that ends the test, since the next line indexes the first entry.
  ASSERT_EQ(batch.files().size(), 1u);
  EXPECT_EQ(batch.files()[0].bytes, rows({"WMAP9022", "200", "WMAP9022", "200"}));
}

// Two files open side by side, each far past the writer's buffer, on disk and in memory: each
// holds its own rows, in order, and the same bytes either way.
TEST(ExchangeWriter, FilesOpenSideBySideKeepTheirOwnRows) {
  // Runs the same steps on either kind of folder. Both writers are closed before the commit, so
  // that rows still buffered reach the batch.
  auto render = [](OutputFolder& folder) {
    OutputBatch batch(folder);
    ExchangeWriter points(batch), lines(batch);
    points.open(files::kRunPoints);
    lines.open(files::kRunLines);
    for (int i = 1; i <= 5000; ++i) {
      points.write_annotation(annotation(V::integer(i), V::integer(-i), i, V::text("回次")));
      lines.write_segment(V::real(0.2), V::integer(0), V::integer(-i), V::integer(60), V::integer(-i), V::integer(60));
    }
    points.close();
    lines.close();
    folder.commit(batch.files());
  };
  MemoryFolder memory;
  memory.files["回次点.wat"] = "OLD\r\n";
  render(memory);
  // The point file is appended to and keeps its OLD row in front; the line file starts directly
  // with its header.
  std::vector<std::string> point_rows{"OLD", "WMAP9022", "10000"}, line_rows{"WMAP9021", "500"};
  for (int i = 1; i <= 5000; ++i) {
    const std::string n = std::to_string(i);
    point_rows.push_back(n + ",-" + n + "," + n + ",0," + testing::rows_of(utf8_to_gbk("\"回次\""))[0] +
                         ",3,3,0,0,1,0,0,0,1,0,0");
    // One segment gives five rows; for i = 7 the end points are 0,-7 and 60,-7.
    for (const std::string& r : {std::string("1,0,1,0.2,10,10,0,0,0"), std::string("2"), "0,-" + n, "60,-" + n, std::string("1,60")})
      line_rows.push_back(r);
  }
  EXPECT_EQ(testing::rows_of(memory.files.at("回次点.wat")), point_rows);
  EXPECT_EQ(testing::rows_of(memory.files.at("回次线.wal")), line_rows);
  // Keeps the test meaningful: at roughly 50 bytes a segment, 5000 segments come to about 250,000
  // bytes, well over the 131,072 asked for.
  EXPECT_GT(memory.files.at("回次线.wal").size(), 2u * 64 * 1024);

  testing::TempDir dir;
  // The same old content as in memory, or the appended files could not match.
  dir.write("回次点.wat", "OLD\r\n");
  DiskFolder disk(dir.path());
  render(disk);
  // The in-memory files were checked row by row above, so equal bytes prove the disk files too,
  // line ends included.
  EXPECT_EQ(dir.read("回次点.wat"), memory.files.at("回次点.wat"));
  EXPECT_EQ(dir.read("回次线.wal"), memory.files.at("回次线.wal"));
}

}  // namespace
}  // namespace zelmar
