#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"

namespace zelmar::testing {
namespace {

/// A wrong command line is said in Chinese, whatever part of it is wrong.
TEST(UsageErrors, AreSaidInChinese) {
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{}, "请指定一个命令"},
      {{"frame", "--bogus"}, "多余的参数：--bogus"},
      {{"all", "extra", "more"}, "多余的参数：extra more"},
      {{"frame", "--depth"}, "选项 --depth 后面缺少值"},
      {{"cells", "--format", "csv"}, "选项 --format：应为 tsv 或 json，现为“csv”"},
      {{"cells", "--sheet", "0"}, "选项 --sheet：应为大于 0 的数，现为“0”"},
      {{"cells", "--sheet", "1.5"}, "选项 --sheet 的值 1.5 无法识别"},
      {{"preview", "--dpi", "3"}, "选项 --dpi 须与 --png 一起使用"},
      {{"preview", "--png", "a.png", "--dpi", "inf"}, "选项 --dpi：应为大于 0 的数，现为“inf”"},
      {{"frame", "--depth-scale", "1:3"}, "选项 --depth-scale：深度比例尺应为 1:100、1:200 或 1:500"},
      {{"patterns", "--match"}, "选项 --match 后面缺少值"},
      {{"patterns", "--match", "砂岩", "--names"}, "选项 --names 不能与 --match 同时使用"},
  };
  for (const auto& c : cases) {
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("命令行有误：") + c.said + "\n用 zelmar-cli --help 查看用法\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace zelmar::testing
