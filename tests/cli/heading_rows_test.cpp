#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/check/workbook_check.h"
#include "core/workbook/read_workbook.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar::testing {
namespace {

/// The full hole under headings laid out as geologists keep them (tests/data/heading-rows, made
/// by make_heading_rows.py beside them), in each format.
constexpr const char* kFormats[] = {".xls", ".xlsx", ".ods"};

std::string workbook(const std::string& layout, const std::string& format) {
  return data("heading-rows/" + layout + format);
}

std::map<std::string, std::string> all_files(const std::string& path, const TempDir& out) {
  const CliRun run = cli({"all", "--workbook", path, "--marker", "/nonexistent/excel.bz", "--out", path_utf8(out.path())});
  EXPECT_EQ(run.status, 0) << path << ": " << run.err;
  return files_in(out.path());
}

class HeadingLayout : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(HeadingLayout, GivesTheFilesOfThePlainWorkbook) {
  const auto [layout, format] = GetParam();
  TempDir plain_out, out;
  const auto plain = all_files(workbook("plain", format), plain_out);
  const auto files = all_files(workbook(layout, format), out);
  ASSERT_EQ(files.size(), plain.size());
  for (const auto& [name, bytes] : plain) EXPECT_TRUE(files.at(name) == bytes) << layout << format << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, HeadingLayout,
                         ::testing::Combine(::testing::Values("plain", "title", "units", "title-units", "two-rows"),
                                            ::testing::ValuesIn(kFormats)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param)) + std::get<1>(info.param);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

/// The check says once per sheet what it skipped, and nothing else: the data are those of the
/// plain workbook, which passes.
TEST(HeadingLayout, TheCheckSaysOnceWhatItSkipped) {
  const struct {
    const char* layout;
    int heading_row;
    const char* note;
  } cases[] = {
      {"plain", 0, ""},
      {"title", 2, "第1行是标题，数据从第3行起"},
      {"units", 1, "第2行是单位，数据从第3行起"},
      {"title-units", 2, "第1行是标题，第3行是单位，数据从第4行起"},
      {"two-rows", 2, "第1–2行是两行表头，数据从第3行起"},
  };
  for (const auto& c : cases)
    for (const char* format : kFormats) {
      SCOPED_TRACE(std::string(c.layout) + format);
      const std::vector<Finding> findings = check_workbook(read_workbook(workbook(c.layout, format)));
      if (c.heading_row == 0) {
        EXPECT_TRUE(findings.empty());
        continue;
      }
      ASSERT_EQ(findings.size(), 3u);
      for (int sheet = 1; sheet <= 3; ++sheet) {
        const Finding& f = findings[static_cast<std::size_t>(sheet - 1)];
        EXPECT_EQ(f.sheet, sheet);
        EXPECT_EQ(f.row, c.heading_row);
        EXPECT_EQ(f.severity, Severity::Warning);
        EXPECT_EQ(f.message, c.note);
      }
    }
}

/// Without a heading row the check says so once a sheet, with what to do, instead of an error at
/// every cell; a command says it too.
TEST(HeadingLayout, NoHeadingRowIsSaidOnceWithTheFix) {
  for (const char* format : kFormats) {
    SCOPED_TRACE(format);
    const std::vector<Finding> findings = check_workbook(read_workbook(workbook("no-headings", format)));
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].message, "第2行起不是数据，也找不到表头：表头须在前十行内，包含“自”“至”等列名");
    EXPECT_EQ(findings[1].message, "第2行起不是数据，也找不到表头：表头须在前十行内，包含“孔深”“层厚度”等列名");
    EXPECT_EQ(findings[2].column, 3);
    for (const Finding& f : findings) EXPECT_EQ(f.severity, Severity::Error);
    TempDir out;
    const CliRun run =
        cli({"runs", "--workbook", workbook("no-headings", format), "--marker", "/nonexistent/excel.bz", "--out",
             path_utf8(out.path())});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("不是数字，无法确定深度；表头须在前十行内，包含“自”“至”等列名"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace zelmar::testing
