#include <gtest/gtest.h>

#include <string>

#include "core/exchange/exchange_writer.h"
#include "core/exchange/output_folder.h"
#include "support/memory_folder.h"
#include "support/expected_files.h"

namespace zelmar {
namespace {

using V = ExchangeValue;
using testing::MemoryFolder;

using testing::rows;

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
  };
  for (const auto& c : cases) {
    const std::string bytes = point_file(files::kFramePoints, {annotation(V::integer(0), V::integer(0), 1, V::text(c.text))});
    EXPECT_EQ(bytes, rows({"WMAP9022", "200", "0,0,1,0," + c.bytes + ",3,3,0,0,1,0,0,0,1,0,0"})) << c.text;
  }
}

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

TEST(OutputBatch, AppendKeepsOldContentAndReplaceDropsIt) {
  MemoryFolder folder;
  folder.files["回次点.wat"] = "OLD\r\n";
  folder.files["回次线.wal"] = "OLD\r\n";
  OutputBatch batch(folder);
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
  ASSERT_EQ(batch.files().size(), 1u);
  EXPECT_EQ(batch.files()[0].bytes, rows({"WMAP9022", "200", "WMAP9022", "200"}));
}

}  // namespace
}  // namespace zelmar
