#include <gtest/gtest.h>

#include <string>

#include "core/appended_files.h"
#include "core/base/path_text.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

TEST(AppendedFiles, ASecondRunSaysHowManyBlocksTheFileHoldsAndReplaceStartsAfresh) {
  TempDir out;
  const std::string dir = path_utf8(out.path());
  auto blocks = [&] { return exchange_block_count(file_bytes(out.path() / utf8_path("责任表.wat")), Layout::Point); };
  const CliRun first = cli({"signoff", "--out", dir, "--workbook", "/nonexistent/bb.xls"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "责任表生成完毕\n");
  const CliRun second = cli({"signoff", "--out", dir, "--workbook", "/nonexistent/bb.xls"});
  EXPECT_EQ(second.out, "责任表生成完毕\n提示：责任表.wat 原有 1 块，追加后共 2 块；导入后图中会重叠，如需重新生成请加 --replace-appended\n");
  EXPECT_EQ(blocks(), 2);
  const CliRun replaced = cli({"signoff", "--out", dir, "--workbook", "/nonexistent/bb.xls", "--replace-appended"});
  EXPECT_EQ(replaced.out, "责任表生成完毕\n");
  EXPECT_EQ(blocks(), 1);
}

TEST(AppendedFiles, BlocksAreCountedByTheirMagicLines) {
  const struct {
    std::string bytes;
    Layout layout;
    int blocks;
  } cases[] = {
      {"", Layout::Point, 0},
      {"WMAP9022\r\n200\r\n1,2\r\n", Layout::Point, 1},
      {"WMAP9022\r\n1\r\nWMAP9022\n2\nWMAP9022", Layout::Point, 3},
      {"WMAP9022\r\n\"WMAP9022\"\r\n", Layout::Point, 1},
      {"WMAP9022\r\n", Layout::Line, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(exchange_block_count(c.bytes, c.layout), c.blocks) << c.bytes;
}

}  // namespace
}  // namespace zelmar::testing
