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

/// The full hole with every command, and survey values in the depth tables: the files of the
/// optional columns too.
const MemoryFolder& full_chart() {
  static const MemoryFolder folder = [] {
    MemoryFolder f;
    const Workbook workbook = read_workbook(std::string(ZELMAR_TEST_DATA) + "/full-hole.xls");
    CommandInputs inputs;
    inputs.workbook = &workbook;
    inputs.marker = "/nonexistent-zelmar-folder/excel.bz";
    inputs.depth_tables.grid.emplace();
    inputs.depth_tables.grid->checks[0][0] = "50.03";
    inputs.depth_tables.grid->method = "罗盘仪, \"XJL-42\"";
    inputs.skip_missing_columns = true;  // it has no sheets of columns 14 and 28 to 32
    std::vector<const Command*> list;
    for (const Command& c : commands()) list.push_back(&c);
    run_commands(list, inputs, f);
    return f;
  }();
  return folder;
}

class OptionalRoundTrip : public ::testing::TestWithParam<ExchangeFile> {};

TEST_P(OptionalRoundTrip, ReadsBackToTheRecordsTheGeneratorWrote) {
  const ExchangeFile& file = GetParam();
  ASSERT_EQ(file.mode, OpenMode::Replace);
  const std::string& bytes = full_chart().files.at(std::string(file.name));
  const ExchangeContent content = read_exchange(file.name, bytes, file.layout);
  ASSERT_EQ(content.blocks.size(), 1u);
  EXPECT_FALSE(content.blocks[0].annotations.empty() && content.blocks[0].segments.empty());
  EXPECT_TRUE(testing::same_file(written_again(file, content), bytes));
}

INSTANTIATE_TEST_SUITE_P(OptionalFiles, OptionalRoundTrip, ::testing::ValuesIn(files::kOptional),
                         [](const auto& info) { return "file" + std::to_string(info.index); });

}  // namespace
}  // namespace zelmar
