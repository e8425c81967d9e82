#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding_report.h"
#include "support/cli_run.h"

namespace zelmar::testing {
namespace {

/// A wrong command line is said in Chinese, whatever part of it is wrong; a command or an option
/// that does not exist is named with the nearest one, and the hint names the command's own help.
TEST(UsageErrors, AreSaidInChinese) {
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{}, "请指定一个命令"},
      {{"al"}, "未知命令“al”，是否要用“all”？"},
      {{"chek", "--workbook", "a.xls"}, "未知命令“chek”，是否要用“check”？"},
      {{"zzzz"}, "未知命令“zzzz”"},
      {{"all", "--workbok", "a.xls"}, "未知选项“--workbok”，是否要用“--workbook”？"},
      {{"frame", "--depht=3"}, "未知选项“--depht”，是否要用“--depth”？"},
      {{"frame", "--bogus"}, "未知选项“--bogus”"},
      {{"all", "extra", "more"}, "多余的参数：extra more"},
      {{"frame", "--depth"}, "选项 --depth 后面缺少值"},
      {{"cells", "--format", "csv"}, "选项 --format：应为 tsv 或 json，现为“csv”"},
      {{"cells", "--sheet", "0"}, "选项 --sheet：应为大于 0 的数，现为“0”"},
      {{"cells", "--sheet", "1.5"}, "选项 --sheet 的值 1.5 无法识别"},
      {{"preview", "--dpi", "3"}, "选项 --dpi 须与 --png 一起使用"},
      {{"preview", "--png", "a.png", "--dpi", "inf"}, "选项 --dpi：应为大于 0 的数，现为“inf”"},
      {{"frame", "--depth-scale", "1:3"}, "选项 --depth-scale：深度比例尺应为 1:100、1:200 或 1:500"},
      {{"depth-tables", "--survey", "11,50,88,12"},
       "选项 --survey：“11,50,88,12”应写作 N,孔深,倾角,方位角，N 为 1 到 10，其余为数字"},
      {{"depth-tables", "--depth-check", "1,50.03"},
       "选项 --depth-check：“1,50.03”应写作 N,记录孔深,验证孔深，N 为 1 到 10，其余为数字"},
      // each value of a column as the survey rules take it
      {{"depth-tables", "--survey", "2,100,95,10"}, "选项 --survey：“2,100,95,10”中，倾角 95 的大小超过 90 度"},
      {{"depth-tables", "--survey", "2,100,-120,10"}, "选项 --survey：“2,100,-120,10”中，倾角 -120 的大小超过 90 度"},
      {{"depth-tables", "--survey", "2,100,88,720"},
       "选项 --survey：“2,100,88,720”中，方位角 720 不在 0 至 360 度之间"},
      {{"depth-tables", "--survey", "2,-5,88,10"}, "选项 --survey：“2,-5,88,10”中，孔深 -5 小于 0"},
      {{"depth-tables", "--survey", "2,nan,88,10"},
       "选项 --survey：“2,nan,88,10”应写作 N,孔深,倾角,方位角，N 为 1 到 10，其余为数字"},
      {{"depth-tables", "--depth-check", "1,50.03,-1"}, "选项 --depth-check：“1,50.03,-1”中，验证孔深 -1 小于 0"},
      {{"patterns", "--match"}, "选项 --match 后面缺少值"},
      {{"lint"}, "缺少 DIR"},
      {{"lint", "a", "b"}, "多余的参数：b"},
      {{"patterns", "--match", "砂岩", "--names"}, "选项 --names 不能与 --match 同时使用"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    const bool known = !c.args.empty() && std::string(c.said).find("未知命令") == std::string::npos;
    const std::string help = known ? "zelmar-cli " + c.args[0] + " --help" : "zelmar-cli --help";
    EXPECT_EQ(r.err, std::string("命令行有误：") + c.said + "\n用 " + help + " 查看用法\n");
    EXPECT_EQ(r.out, "");
  }
}

TEST(Help, IsChineseThroughoutWithItsColumnsAlignedByDisplayWidth) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"all", "--help"}, {"frame", "--help"}}) {
    const CliRun r = cli(args);
    SCOPED_TRACE(r.out);
    EXPECT_EQ(r.status, 0);
    for (const char* english : {"Usage", "Options", "Subcommands", "OPTIONS", "SUBCOMMAND", "TEXT", "REQUIRED"})
      EXPECT_EQ(r.out.find(english), std::string::npos) << english;
    // every description starts in the same column, counted in cells of the terminal
    std::size_t column = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("  ")) continue;
      const auto gap = line.find("  ", 2);
      if (gap == std::string::npos) continue;
      const auto start = line.find_first_not_of(' ', gap);
      if (start == std::string::npos) continue;
      const std::size_t at = display_width(std::string_view(line).substr(0, start));
      if (column == 0) column = at;
      EXPECT_EQ(at, column) << line;
    }
    EXPECT_GT(column, 0u);
  }
  const CliRun all = cli({"all", "--help"});
  EXPECT_NE(all.out.find("用法：zelmar-cli all [选项]"), std::string::npos);
  EXPECT_NE(all.out.find("\n选项：\n"), std::string::npos);
  EXPECT_NE(all.out.find("图框：开孔日期"), std::string::npos);
  EXPECT_NE(all.out.find("  --depth 文本  "), std::string::npos);  // no "=500"
  EXPECT_NE(all.out.find("（默认：工作簿的终孔孔深，否则 500）"), std::string::npos);
  EXPECT_NE(cli({"--help"}).out.find("\n命令：\n"), std::string::npos);
}

TEST(Version, IsSaidAndExitsZero) {
  const CliRun r = cli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zelmar-cli " ZELMAR_VERSION "\n");
}

}  // namespace
}  // namespace zelmar::testing
