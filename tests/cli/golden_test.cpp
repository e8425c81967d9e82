#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"
#include "core/base/path_text.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

/// `all` on a workbook, with extra options, must give the golden folder byte for byte: these
/// folders were written once by the first complete release and hold its charts at 1:200.
struct GoldenCase {
  const char* golden;    // tests/data/expected/golden/NAME
  const char* workbook;  // under tests/data
  std::vector<std::string> options;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.golden; }

const std::vector<std::string> kSampleHoleOptions = {
    "--title", "青石岭矿区东矿段ZK1201钻孔综合柱状图", "--depth", "352.6", "--start-date", "2012年3月23日",
    "--end-date", "2012年4月5日", "--x", "3712458.20", "--y", "38512643.75", "--h", "1286.40"};

// That release always started from the final depth 500; the workbook now gives the depth when
// nothing is typed, so these cases type the 500 the release drew with.
const std::vector<std::string> kReleaseDepth = {"--depth", "500"};

const GoldenCase kCases[] = {
    {"edge-cells", "edge-cells.xls", kReleaseDepth},
    {"edge-cells.xlwt", "edge-cells.xlwt.xls", kReleaseDepth},
    {"header-only", "header-only.xls", kReleaseDepth},
    {"header-only.xlwt", "header-only.xlwt.xls", kReleaseDepth},
    {"sample-hole", "sample-hole.xls", kReleaseDepth},
    {"sample-hole.xlwt", "sample-hole.xlwt.xls", kReleaseDepth},
    {"sample-hole-options", "sample-hole.xls", kSampleHoleOptions},
    {"defects", "check/defects.xls", kReleaseDepth},
    {"warnings-only", "check/warnings-only.xls", kReleaseDepth},
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, AllGivesTheGoldenFolder) {
  const GoldenCase& c = GetParam();
  TempDir out;
  std::vector<std::string> args = {"all", "--workbook", data(c.workbook), "--marker", "/nonexistent/excel.bz",
                                   "--out", path_utf8(out.path())};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const CliRun run = cli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto expected = expected_files(std::string("golden/") + c.golden);
  const auto actual = files_in(out.path());
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(actual.count(name)) << name;
    EXPECT_TRUE(same_file(actual.at(name), bytes)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, Golden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return case_test_name(info.param.golden); });

}  // namespace
}  // namespace zelmar::testing
