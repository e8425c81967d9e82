#include <gtest/gtest.h>

#include <string>

#include "support/cli_run.h"

namespace zelmar::testing {
namespace {

TEST(CellsCommand, ListsWhatTheCommandsRead) {
  const CliRun r = cli({"cells", "--workbook", data("edge-cells.xls"), "--sheet", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "工作表\t名称\t单元格\t类型\t值");
  // the text depth "20" on row 5, the number 12.3456789 as it reads back
  EXPECT_NE(r.out.find("\tB5\t文本\t20\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\tB3\t数字\t12.3456789\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\n1\t"), std::string::npos) << "only sheet 2";
}

TEST(CellsCommand, FailuresAndUsageErrors) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"cells", "--workbook", data("edge-cells.xls"), "--sheet", "4"}, 1,
       "钻孔工作簿 " + data("edge-cells.xls") + " 只有 3 个工作表，缺少第4个工作表\n"},
      {{"cells", "--workbook", data("no-such.xls")}, 1, "无法打开钻孔工作簿 " + data("no-such.xls") + "：文件不存在\n"},
      {{"cells", "--workbook", data("edge-cells.xls"), "--format", "csv"}, 2, ""},
      {{"cells", "--workbook", data("edge-cells.xls"), "--sheet", "0"}, 2, ""},
  };
  for (const auto& c : cases) {
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    if (!c.err.empty()) EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace zelmar::testing
