#include <gtest/gtest.h>

#include <vector>

#include "core/exchange/exchange_reader.h"
#include "core/exchange/exchange_writer.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"
#include "preview/sample_hole.h"

namespace zelmar {

void PrintTo(const ExchangeFile& file, std::ostream* os) { *os << file.name; }

namespace {

using testing::MemoryFolder;

/// The sample hole's chart: all seven commands run twice into one folder, the second time
/// with texts that need quoting (comma, double quote) and Chinese, so that every appended
/// file holds two different blocks.
const MemoryFolder& sample_chart() {
  static const MemoryFolder folder = [] {
    MemoryFolder f;
    testing::SampleHole hole;
    hole.run(f);
    hole.inputs.frame.title = "东山矿区,\"北\"矿段ZK0701钻孔综合柱状图";
    hole.inputs.sign_off.cell(4) = "张三, \"李四\"";
    hole.inputs.sign_off.depth = "352.65";
    hole.run(f);
    return f;
  }();
  return folder;
}

/// The blocks written again, record by record, with the values as they were read.
std::string written_again(const ExchangeFile& file, const ExchangeContent& content) {
  MemoryFolder scratch;
  OutputBatch batch(scratch);
  for (const ExchangeBlock& block : content.blocks) {
    ExchangeFile f = file;
    f.mode = OpenMode::Append;
    f.count = block.count;
    ExchangeWriter writer(batch);
    writer.open(f);
    for (const auto& r : block.annotations) writer.write_annotation(r);
    for (const auto& s : block.segments) writer.write_segment(s.pen, s.x1, s.y1, s.x2, s.y2, s.length);
    writer.close();
  }
  return batch.files().at(0).bytes;
}

class RoundTrip : public ::testing::TestWithParam<ExchangeFile> {};

// The writer gives every value one written form, and the file holds nothing else: the records
// read back are those the generator passed exactly when writing them again gives the
// generator's bytes. (A double such as 540 reads back as the integer 540 and a single as a
// double, which write alike: the file does not tell them apart.)
TEST_P(RoundTrip, ReadsBackToTheRecordsTheGeneratorWrote) {
  const ExchangeFile& file = GetParam();
  const std::string& bytes = sample_chart().files.at(std::string(file.name));
  const ExchangeContent content = read_exchange(file.name, bytes, file.layout);
  ASSERT_EQ(content.blocks.size(), file.mode == OpenMode::Append ? 2u : 1u);
  for (const auto& block : content.blocks) {
    EXPECT_EQ(block.count, file.count);
    EXPECT_FALSE(block.annotations.empty() && block.segments.empty());
  }
  EXPECT_TRUE(testing::same_file(written_again(file, content), bytes));
}

INSTANTIATE_TEST_SUITE_P(TwelveFiles, RoundTrip, ::testing::ValuesIn(files::kAll), [](const auto& info) {
  return "file" + std::to_string(info.index);
});

}  // namespace
}  // namespace zelmar
