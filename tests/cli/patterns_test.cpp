#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zelmar::testing {
namespace {

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
  return out;
}

/// The rock names of real logs, as they were written, through `patterns --match`: nearly every
/// one takes a pattern, and each the pattern and family the table names.
TEST(PatternsMatch, TheNamesOfRealLogsTakeTheirPatterns) {
  struct Row {
    std::string rock, pattern, family;
  };
  std::vector<Row> rows;
  std::istringstream table(file_bytes(data("lithology/log-rock-names.tsv")));
  for (std::string line; std::getline(table, line);)
    if (!line.empty() && !line.starts_with("#")) {
      const auto f = fields(line);
      ASSERT_EQ(f.size(), 4u) << line;
      rows.push_back({f[0], f[1], f[2]});
    }
  ASSERT_GE(rows.size(), 300u);

  std::vector<std::string> args = {"patterns", "--match"};
  for (const Row& r : rows) args.push_back(r.rock);
  const CliRun run = cli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream out(run.out);
  std::string line;
  std::getline(out, line);
  EXPECT_EQ(line, "岩性\t花纹\t类别\t依据");
  std::size_t without = 0;
  for (const Row& r : rows) {
    ASSERT_TRUE(std::getline(out, line)) << r.rock;
    const auto f = fields(line);
    ASSERT_EQ(f.size(), 4u) << line;
    EXPECT_EQ(f[0], r.rock);
    EXPECT_EQ(f[1], r.pattern) << r.rock << ": " << f[3];
    EXPECT_EQ(f[2], r.family) << r.rock;
    without += f[1] == "—";
  }
  EXPECT_LE(without * 50, rows.size()) << without << " names without a pattern";
}

TEST(PatternsMatch, SaysWhyAndWhatToDo) {
  const CliRun run = cli({"patterns", "--match", "灰色砂岩夹泥岩", "石英钠长斑岩", "花刚岩"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string out = run.out;
  EXPECT_NE(out.find("灰色砂岩夹泥岩\t砂岩\t碎屑岩\t取“灰色砂岩”，读去“灰色”（颜色）后按名称“砂岩”\n"), std::string::npos) << out;
  EXPECT_NE(out.find("石英钠长斑岩\t斑岩\t斑岩及玢岩\t按结尾“斑岩”归入斑岩及玢岩，画斑岩的花纹\n"), std::string::npos) << out;
  EXPECT_NE(out.find("花刚岩\t—\t—\t没有对应的花纹。相近的有：花岗岩；要为它画花纹，在 "), std::string::npos) << out;
}

TEST(PatternsMatch, TheListNamesEachPatternsFamilyAndSource) {
  const CliRun run = cli({"patterns"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("名称\t类别\t花纹（宽 × 高，毫米）\t也认作\t画法来源\n")) << run.out.substr(0, 200);
  EXPECT_NE(run.out.find("\n砾岩\t碎屑岩\t7 × 5\t细砾岩、底砾岩\t通行画法；FGDC 601\n"), std::string::npos);
  EXPECT_NE(run.out.find("\n花岗闪长斑岩\t斑岩及玢岩\t"), std::string::npos);
}

#ifndef _WIN32  // a FIFO, /dev/zero
/// A pattern file that is no regular file is refused at once by every command that takes one,
/// whether it would draw a rock or not: never read until memory runs out, never waited on.
TEST(PatternFile, OneThatIsNoRegularFileIsRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = path_utf8(dir / "花纹.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string workbook = data("sample-hole.xls"), out = path_utf8(dir / "out");
  for (const auto& [file, why] : {std::pair<std::string, std::string>{fifo, "这是管道（FIFO），不是普通文件"},
                                  {"/dev/zero", "这是设备，不是普通文件"}}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"patterns", "--patterns", file},
          {"check", "--workbook", workbook, "--patterns", file},
          {"all", "--workbook", workbook, "--out", out, "--patterns", file, "--marker", "/nonexistent/excel.bz"},
          {"batch", workbook, "--out", out, "--patterns", file}}) {
      const CliRun r = cli(args);
      EXPECT_EQ(r.status, 1) << args[0] << " " << file;
      EXPECT_EQ(r.err, "无法打开岩性花纹文件 " + file + "：" + why + "\n") << args[0];
      EXPECT_EQ(r.out, "") << args[0];
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
#endif

}  // namespace
}  // namespace zelmar::testing
