#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar::testing {
namespace {

/// The sample hole's options of the golden case "sample-hole-options", given by the hole sheet
/// of hole-sheet.xls instead (its H is the number 1286.4), with a filled-in sign-off block.
class HoleSheetCli : public ::testing::Test {
 protected:
  CliRun run(const std::string& command, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {command, "--workbook", data("hole-sheet/hole-sheet.xls"), "--out", path_utf8(out.path())};
    args.insert(args.end(), options.begin(), options.end());
    return cli(args);
  }
  std::string file(const std::string& name) { return file_bytes(out.path() / utf8_path(name)); }
  TempDir out;
};

TEST_F(HoleSheetCli, FillsTheFrameAndTheSignOffBlock) {
  ASSERT_EQ(run("frame").status, 0);
  ASSERT_EQ(run("signoff").status, 0);
  const std::string golden = "golden/sample-hole-options";
  EXPECT_TRUE(same_file(file("图框.wat"), with_text(expected_file(golden, "图框.wat"), 116, "1286.4")));
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file(golden, "图框.wal")));
  std::string wat = expected_file(golden, "责任表.wat");
  const struct {
    int row;
    const char* written;
  } cells[] = {{3, "青石岭矿业有限公司"}, {10, "李明"}, {11, "王强"}, {12, "张伟"}, {13, "陈刚"},
               {14, "刘洋"},            {22, "2012.5.20"}, {23, "3"}, {24, "7"}};
  for (const auto& c : cells) wat = with_text(wat, c.row, utf8_to_gbk(c.written));
  EXPECT_TRUE(same_file(file("责任表.wat"), wat));
  EXPECT_TRUE(same_file(file("责任表.wal"), expected_file(golden, "责任表.wal")));
}

TEST_F(HoleSheetCli, TypedValuesComeBeforeTheHoleSheet) {
  ASSERT_EQ(run("frame", {"--depth", "123.5", "--h", "1286.40"}).status, 0);
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file("frame-123.5", "图框.wal")));
  EXPECT_TRUE(same_file(file("图框.wat"), with_text(expected_file("golden/sample-hole-options", "图框.wat"), 87, "123.5")));
}

TEST_F(HoleSheetCli, CellsListsTheHoleSheetLastAsSheetZero) {
  const CliRun r = cli({"cells", "--workbook", data("hole-sheet/hole-sheet.xls")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n0\t钻孔信息\tA4\t文本\t终孔孔深\n0\t钻孔信息\tB4\t数字\t352.6\n"), std::string::npos);
  EXPECT_EQ(r.out.find("\n1\t钻孔信息"), std::string::npos);
}

TEST(WorkbookDepth, NoCommandDrawsThePlaceholderDepthWhenTheWorkbookKnowsOne) {
  // the sample hole's last layer ends at 352.6, the depth of the golden case that types it
  TempDir out;
  const CliRun r = cli({"depth-tables", "--workbook", data("sample-hole.xls"), "--out", path_utf8(out.path())});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"孔深孔斜.wat", "孔深孔斜.wal"})
    EXPECT_TRUE(same_file(file_bytes(out.path() / utf8_path(name)), expected_file("golden/sample-hole-options", name)))
        << name;
}

}  // namespace
}  // namespace zelmar::testing
