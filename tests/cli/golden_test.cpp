#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"
#include "core/base/path_text.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

/// `all` on a workbook, with extra options, must give the golden folder byte for byte. The first
/// folders were written once by the first complete release and hold its charts at 1:200, every
/// text at its depth: with --texts-at-depth the files are still theirs. The folders "…-at-1-N"
/// hold the charts as they are drawn by default, texts clear of each other and leaders to them,
/// at each scale: written by `all` of this release and read in their pictures.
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
const std::vector<std::string> kRelease = {"--depth", "500", "--texts-at-depth"};

std::vector<std::string> with(std::vector<std::string> options, std::initializer_list<std::string> more) {
  options.insert(options.end(), more);
  return options;
}

const GoldenCase kCases[] = {
    {"edge-cells", "edge-cells.xls", kRelease},
    {"edge-cells.xlwt", "edge-cells.xlwt.xls", kRelease},
    {"header-only", "header-only.xls", kRelease},
    {"header-only.xlwt", "header-only.xlwt.xls", kRelease},
    {"sample-hole", "sample-hole.xls", kRelease},
    {"sample-hole.xlwt", "sample-hole.xlwt.xls", kRelease},
    {"sample-hole-options", "sample-hole.xls", with(kSampleHoleOptions, {"--texts-at-depth"})},
    {"defects", "check/defects.xls", kRelease},
    {"warnings-only", "check/warnings-only.xls", kRelease},
    // by default: the sample hole's short samples move clear of each other; the short runs and
    // samples of short-runs.xls shrink at 1:200 and leave texts out at 1:500
    {"sample-hole-at-1-100", "sample-hole.xls", with(kSampleHoleOptions, {"--depth-scale", "1:100"})},
    {"sample-hole-at-1-200", "sample-hole.xls", kSampleHoleOptions},
    {"sample-hole-at-1-500", "sample-hole.xls", with(kSampleHoleOptions, {"--depth-scale", "1:500"})},
    {"short-runs-at-1-100", "short-runs.xls", {"--depth-scale", "1:100"}},
    {"short-runs-at-1-200", "short-runs.xls", {}},
    {"short-runs-at-1-500", "short-runs.xls", {"--depth-scale", "1:500"}},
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
