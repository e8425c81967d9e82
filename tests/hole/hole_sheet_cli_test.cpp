#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/read_workbook.h"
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

/// A hole-sheet date is taken as its number format shows it (hole-dates/, made by
/// make_hole_dates.py beside them: each row labelled with its format, the .ods without the
/// built-in ones), while `cells` keeps the date's own text; the frame prints 开孔日期 so.
TEST(HoleSheetDates, ADateIsTakenAsItsFormatShowsIt) {
  const std::map<std::string, std::string> shown = {
      {"开孔日期", "2013年6月19日"},    {"yyyy-mm-dd", "2013-06-19"},   {"yyyy/m/d", "2013/6/19"},
      {"yyyy.m.d", "2013.6.19"},        {"m月d日", "6月19日"},          {"yyyy/mm/dd", "2013/06/19"},
      // other date formats: a month's or a weekday's name
      {"d-mmm-yy", "2013年6月19日"},    {"dddd", "2013年6月19日"},
      // a time, and a date with a time, as before
      {"h:mm", "12:00:00"},             {"yyyy-mm-dd h:mm", "2013-06-19 12:00:00"},
      // the built-in formats as a Chinese Excel shows them
      {"内置格式14", "2013/6/19"},      {"内置格式27", "2013年6月"},    {"内置格式28", "6月19日"},
      {"内置格式29", "6月19日"},        {"内置格式30", "6-19-13"},      {"内置格式31", "2013年6月19日"},
      {"内置格式36", "2013年6月"},      {"内置格式50", "2013年6月"},    {"内置格式51", "6月19日"},
      {"内置格式52", "2013年6月"},      {"内置格式53", "6月19日"},      {"内置格式54", "6月19日"},
      {"内置格式57", "2013年6月"},      {"内置格式58", "6月19日"},
  };
  for (const char* format : {".xls", ".xlsx", ".ods"}) {
    SCOPED_TRACE(format);
    const std::string path = data(std::string("hole-dates/hole-dates") + format);
    const Workbook workbook = read_workbook(path);
    std::size_t found = 0;
    for (const HoleSheetRow& r : hole_sheet_rows(workbook)) {
      ASSERT_TRUE(shown.contains(r.label)) << r.label;
      EXPECT_EQ(r.value, shown.at(r.label)) << r.label;
      const CellValue cell = workbook.hole_sheet()->cell(r.row, 2);
      EXPECT_EQ(cell.as_text().substr(0, 4), r.label.starts_with("h:") ? "12:0" : "2013") << r.label;
      ++found;
    }
    EXPECT_EQ(found, std::string(format) == ".ods" ? 10u : shown.size());

    const CliRun cells = cli({"cells", "--workbook", path});
    EXPECT_NE(cells.out.find("\t钻孔信息\tB1\t日期\t2013-06-19\n"), std::string::npos) << cells.out;
    TempDir out;
    ASSERT_EQ(cli({"frame", "--workbook", path, "--out", path_utf8(out.path())}).status, 0);
    EXPECT_NE(file_bytes(out.path() / utf8_path("图框.wat")).find(utf8_to_gbk("2013年6月19日")), std::string::npos);
  }
}

}  // namespace
}  // namespace zelmar::testing
