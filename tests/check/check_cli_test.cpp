#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

using testing::TempDir;

using testing::cli;
using testing::CliRun;
using testing::data;

TEST(CheckCommand, ExitsByWhatItFound) {
  const struct {
    const char* workbook;
    int status;
  } cases[] = {
      {"sample-hole.xls", kExitOk},
      {"sample-hole.xlwt.xls", kExitOk},
      {"check/warnings-only.xls", kExitOk},
      {"check/defects.xls", kExitCheckErrors},
      {"edge-cells.xls", kExitCheckErrors},
      {"not-a-workbook.xls", kExitFailure},
      {"two-sheets.xls", kExitFailure},
      {"no-such.xls", kExitFailure},
  };
  for (const auto& c : cases)
    for (const char* format : {"table", "json"})
      EXPECT_EQ(cli({"check", "--workbook", data(c.workbook), "--format", format}).status, c.status)
          << c.workbook << " " << format;
}

TEST(CheckCommand, PrintsATableAndItsTotals) {
  const std::string workbook = data("check/defects.xls");
  const CliRun run = cli({"check", "--workbook", workbook});
  EXPECT_EQ(run.out,
            "工作表               行  列             内容   级别  问题\n"
            "第1个工作表（回次）  4   E（岩矿芯长）  3.9    错误  岩矿芯长大于进尺（3）\n"
            "第1个工作表（回次）  4   F（采取率）    130    错误  采取率应在 0 到 100 之间\n"
            "第3个工作表（样品）  3   B（样品编号）  \"H1\"   错误  样品编号与第2行重复\n"
            "第3个工作表（样品）  3   D（至）        \"5.5\"  警告  至是文本形式的数字，请改为数值\n"
            "钻孔工作簿 " + workbook + "：共发现 3 个错误、1 个警告\n");
  EXPECT_EQ(run.err, "");
}

TEST(CheckCommand, PrintsJson) {
  const std::string workbook = data("check/warnings-only.xls");
  const CliRun run = cli({"check", "--workbook", workbook, "--format", "json"});
  EXPECT_EQ(run.out, "{\n  \"workbook\": \"" + workbook + "\",\n  \"errors\": 0,\n  \"warnings\": 2,\n  \"findings\": [\n"
                     R"(    {"sheet": 1, "row": 3, "column": "F", "heading": "采取率", "content": "（空）", "severity": "warning", "message": "采取率为空"},)" "\n"
                     R"(    {"sheet": 2, "row": 3, "column": "B", "heading": "孔深", "content": "\"8\"", "severity": "warning", "message": "孔深是文本形式的数字，请改为数值"})" "\n"
                     "  ]\n}\n");
}

TEST(CheckCommand, UnreadableWorkbookIsReportedOnTheErrorStream) {
  const CliRun run = cli({"check", "--workbook", data("two-sheets.xls"), "--format", "json"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "钻孔工作簿 " + data("two-sheets.xls") + " 只有 2 个工作表，缺少第3个工作表（样品）\n");
}

TEST(CheckCommand, UnknownFormatIsAUsageError) {
  const CliRun run = cli({"check", "--workbook", data("sample-hole.xls"), "--format", "xml"});
  EXPECT_EQ(run.status, kExitUsage);
  EXPECT_EQ(run.out, "");
}

TEST(CheckCommand, WritesNoFile) {
  TempDir dir;
  std::filesystem::copy_file(data("check/defects.xls"), dir / "bb.xls");
  const auto before = TempDir::snapshot_of(dir.path());
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const CliRun run = cli({"check", "--workbook", "bb.xls"});
  std::filesystem::current_path(cwd);
  EXPECT_EQ(run.status, kExitCheckErrors);
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
}

}  // namespace
}  // namespace zelmar
