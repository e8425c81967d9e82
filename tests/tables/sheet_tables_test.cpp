#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/tables/chart_blocks.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::expected_file;
using testing::expected_files;
using testing::MemoryFolder;
using testing::same_file;
using testing::with_text;

/// Either table generator, run with a final hole depth into an in-memory folder.
struct Table {
  const char* name;
  const char* points;
  const char* lines;
  std::function<void(const std::string& depth, OutputBatch&)> render;
};

const Table kSignOff{"signoff", "责任表.wat", "责任表.wal", [](const std::string& depth, OutputBatch& b) {
                       SignOffBlock sheet;
                       sheet.depth = depth;
                       render_sign_off(sheet, default_depth_scale(), b);
                     }};
const Table kSurveys{"depth-tables", "孔深孔斜.wat", "孔深孔斜.wal", [](const std::string& depth, OutputBatch& b) {
                       render_depth_tables(DepthTables{depth}, default_depth_scale(), b);
                     }};

void render_into(MemoryFolder& folder, const Table& table, const std::string& depth) {
  OutputBatch batch(folder);
  table.render(depth, batch);
  folder.commit(batch.files());
}

struct DepthCase {
  const Table* table;
  const char* depth;
  const char* expected;  // folder under tests/data/expected
};

class TableDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(TableDepth, WritesTheExpectedFiles) {
  MemoryFolder folder;
  render_into(folder, *GetParam().table, GetParam().depth);
  const auto expected = expected_files(GetParam().expected);
  ASSERT_EQ(folder.files.size(), expected.size());
  for (const auto& [name, bytes] : expected) EXPECT_TRUE(same_file(folder.files.at(name), bytes)) << name;
}

INSTANTIATE_TEST_SUITE_P(Depths, TableDepth,
                         ::testing::Values(DepthCase{&kSignOff, "100", "signoff-100"},
                                           DepthCase{&kSignOff, "0", "signoff-0"},
                                           DepthCase{&kSignOff, "12.5", "signoff-12.5"},
                                           DepthCase{&kSurveys, "100", "depth-tables-100"},
                                           DepthCase{&kSurveys, "0", "depth-tables-0"}),
                         [](const auto& info) { return testing::case_test_name(info.param.expected); });

class TableRuns : public ::testing::TestWithParam<const Table*> {};

// The point file is appended to, the line file replaced.
TEST_P(TableRuns, SecondRunAppendsASecondPointBlock) {
  const Table& t = *GetParam();
  MemoryFolder folder;
  render_into(folder, t, "100");
  render_into(folder, t, "100");
  const std::string expected = std::string(t.name) + "-100";
  EXPECT_TRUE(same_file(folder.files.at(t.points), expected_file(expected, t.points) + expected_file(expected, t.points)));
  EXPECT_TRUE(same_file(folder.files.at(t.lines), expected_file(expected, t.lines)));
}

TEST_P(TableRuns, DepthThatIsNoNumberThrowsBeforeAnyFileIsRendered) {
  for (const char* depth : {"abc", "", "12,5", "100m", "--1"}) {
    MemoryFolder folder;
    OutputBatch batch(folder);
    try {
      GetParam()->render(depth, batch);
      ADD_FAILURE() << "no error for \"" << depth << "\"";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "终孔孔深 \"" + std::string(depth) + "\" 不是数字");
    }
    EXPECT_TRUE(batch.files().empty()) << depth;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableRuns, ::testing::Values(&kSignOff, &kSurveys),
                         [](const auto& info) { return info.index == 0 ? "SignOff" : "Surveys"; });

// Every cell, labels included, is written into its own record as typed: a comma, a double
// quote and a character GBK lacks go through, an empty cell gives an empty text.
TEST(SignOff, EveryCellGoesUnchangedIntoItsRecord) {
  // the cell of each record: company, title, then the four columns of the grid from the top down
  constexpr int kCellOfRecord[] = {1, 2, 3, 7, 11, 15, 19, 4, 8, 12, 16, 20, 5, 9, 13, 17, 21, 6, 10, 14, 18, 22};
  SignOffBlock sheet;
  sheet.depth = "100";
  for (int n = 1; n <= 22; ++n) sheet.cell(n) = n == 18 ? "" : "T" + std::to_string(n) + ",\"😀";
  MemoryFolder folder;
  OutputBatch batch(folder);
  render_sign_off(sheet, default_depth_scale(), batch);
  folder.commit(batch.files());

  std::string expected = expected_file("signoff-100", "责任表.wat");
  for (int record = 1; record <= 22; ++record) {
    const int n = kCellOfRecord[record - 1];
    expected = with_text(expected, 2 + record, n == 18 ? "" : "T" + std::to_string(n) + ",\"\"?");
  }
  EXPECT_TRUE(same_file(folder.files.at("责任表.wat"), expected));
  EXPECT_TRUE(same_file(folder.files.at("责任表.wal"), expected_file("signoff-100", "责任表.wal")));
}

}  // namespace
}  // namespace zelmar
