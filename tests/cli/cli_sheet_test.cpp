#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/cli_run.h"
#include "support/expected_files.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

using testing::expected_file;
using testing::expected_files;
using testing::same_file;
using testing::TempDir;
using testing::with_text;
using Args = std::vector<std::string>;

using testing::CliRun;
using testing::data;

/// What `all` says of the commands of columns 14 and 28 to 32 on a workbook without their sheets.
std::string sheet_commands_skipped(const std::string& workbook) {
  return "标志面夹角文件未生成：" + workbook +
         "没有可识别的工作表“标志面夹角”：请加一个工作表，名为“标志面夹角”（或“岩芯夹角”“夹角”），第1行标题为“孔深”和“夹角”，可加“标志面”\n"
         "标本文件未生成：" + workbook +
         "没有可识别的工作表“标本”：请加一个工作表，名为“标本”（或“小体重样”“体重样”“标本及小体重样”），第1行标题为“样号”和“孔深”（或“自”和“至”）\n"
         "钻孔结构文件未生成：" + workbook +
         "没有可识别的工作表“钻孔结构”：请加一个工作表，名为“钻孔结构”（或“孔身结构”），第1行标题为“自”“至”和“孔径”，可加“类型”“止水”和“起拔”\n"
         "简易水文文件未生成：" + workbook +
         "没有可识别的工作表“简易水文”：请加一个工作表，名为“简易水文”（或“简易水文观测”“水文观测”），第1行标题为“孔深”（或“自”和“至”），可加“水位”“冲洗液消耗量”“现象”“水温”“初见水位”“稳定水位”和“漏失”\n"
         "富水性封孔文件未生成：" + workbook +
         "没有可识别的工作表“封孔”，第2个工作表（分层）没有富水性列：请在第1行 E列右侧加一列，标题为“富水性”或“岩层富水性”，或加一个工作表，名为“封孔”，第1行标题为“自”“至”和“材料”\n"
         "备注文件未生成：" + workbook +
         "没有可识别的工作表“备注”，第1个工作表（回次）没有备注列：请在第1行 F列右侧加一列，标题为“备注”，或加一个工作表，名为“备注”（或“孔内记事”），第1行标题为“孔深”（或“自”和“至”）和“内容”\n";
}

/// What `all` says of the three commands whose columns the sample hole lacks.
std::string skipped_optional_commands() {
  const std::string workbook = "钻孔工作簿 " + data("sample-hole.xls") + "：";
  return "岩性花纹文件未生成：" + workbook +
         "第2个工作表（分层）没有岩性列：请在第1行 E列右侧加一列，标题为“岩性”、“岩性名称”或“岩石名称”\n"
         "岩矿芯描述文件未生成：" + workbook +
         "第2个工作表（分层）没有岩矿芯描述列：请在第1行 E列右侧加一列，标题为“岩矿芯描述”、“岩芯描述”、“岩性描述”或“描述”\n"
         "分析结果文件未生成：" + workbook +
         "第3个工作表（样品）没有分析结果列：请在第1行 G列右侧加列，标题为“矿体编号”、“分析编号”或分析项目（如“Mo(%)”）\n" +
         sheet_commands_skipped(workbook);
}

/// zelmar-cli run in-process into a temporary output folder.
class CliSheet : public ::testing::Test {
 protected:
  CliRun cli(Args args) {
    args.insert(args.end(), {"--out", out});
    return testing::cli(args);
  }
  /// `all` on a workbook with no marker file, and more options.
  CliRun all(const std::string& workbook, Args more = {}) {
    Args args{"all", "--workbook", data(workbook), "--marker", (dir / "excel.bz").string()};
    args.insert(args.end(), more.begin(), more.end());
    return cli(args);
  }
  std::string file(const std::string& name) const { return dir.read("out/" + name); }
  TempDir::Snapshot snapshot() const { return TempDir::snapshot_of(dir / "out"); }
  /// The chart's files in the folder, without its bookkeeping.
  TempDir::Snapshot chart_files() const {
    const auto files = testing::files_in(dir / "out");
    return TempDir::Snapshot(files.begin(), files.end());
  }
  /// The written files must be those of the expected folder.
  void expect_files_of(const std::string& case_name) {
    for (const auto& [name, bytes] : expected_files(case_name))
      EXPECT_TRUE(same_file(file(name), bytes)) << case_name << "/" << name;
  }

  TempDir dir;
  std::string out = (dir / "out").string();
};

// Options not given keep the dialog defaults; --depth places the frame and both tables.
TEST_F(CliSheet, DialogCommandsWriteTheirFiles) {
  const struct {
    Args args;
    const char* completion;
    const char* expected;
  } cases[] = {
      {{"frame"}, "图框生成完毕\n", "frame-500"},
      {{"frame", "--depth", "123.5"}, "图框生成完毕\n", "frame-123.5"},
      {{"signoff", "--depth", "12.5"}, "责任表生成完毕\n", "signoff-12.5"},
      {{"depth-tables", "--depth", "0"}, "孔深及弯曲度表生成完毕\n", "depth-tables-0"},
  };
  for (const auto& c : cases) {
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.completion);
    EXPECT_EQ(r.err, "");
    expect_files_of(c.expected);
    std::filesystem::remove_all(dir / "out");
  }
}

TEST_F(CliSheet, FrameOptionsFillTheirRecords) {
  const CliRun r = cli({"frame", "--title", "T,\"😀", "--start-date", "S", "--end-date", "E", "--depth", "123.5",
                        "--azimuth", "A", "--dip", "D", "--x", "X1", "--y", "Y1", "--h", ""});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string wat = expected_file("frame-123.5", "图框.wat");
  const struct {
    int record;
    const char* written;
  } records[] = {{83, "S"}, {84, "E"}, {93, "D"}, {94, "A"}, {111, "T,\"\"?"}, {112, "X1"}, {113, "Y1"}, {114, ""}};
  for (const auto& rec : records) wat = with_text(wat, 2 + rec.record, rec.written);
  EXPECT_TRUE(same_file(file("图框.wat"), wat));
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file("frame-123.5", "图框.wal")));
}

// A typed text the file cannot hold as it is: written all the same, and said.
TEST_F(CliSheet, TextsTheFileCannotHoldAreSaid) {
  const CliRun r = cli({"frame", "--title", "T😀", "--x", "3712\n458"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "提示：图框：柱状图标题含有 GBK 无法表示的字符，写入时改为“?”\n"
                   "提示：图框：孔口坐标 X含有控制字符（如换行），写入时改为空格\n");
}

// Named options fill the value cells, --title Text2, and every --cell comes last, in order.
TEST_F(CliSheet, SignOffOptionsFillTheirCells) {
  const CliRun r = cli({"signoff", "--depth", "100", "--company", "C1", "--title", "T,\"😀", "--compiler", "C4",
                        "--reviewer", "C8", "--leader", "C12", "--chief-engineer", "C16", "--manager", "C20",
                        "--source", "C6", "--scale-text", "C10", "--date", "C14", "--sheet-no", "C18", "--serial-no", "C22",
                        "--cell", "Text3=L=3", "--cell", "Text20=", "--cell", "Text1=first", "--cell", "Text1=last"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string wat = expected_file("signoff-100", "责任表.wat");
  const struct {
    int record;
    const char* written;
  } records[] = {{1, "last"}, {2, "T,\"\"?"}, {3, "L=3"}, {8, "C4"},   {9, "C8"},   {10, "C12"}, {11, "C16"},
                 {12, ""},    {18, "C6"},     {19, "C10"}, {20, "C14"}, {21, "C18"}, {22, "C22"}};
  for (const auto& rec : records) wat = with_text(wat, 2 + rec.record, rec.written);
  EXPECT_TRUE(same_file(file("责任表.wat"), wat));
  EXPECT_TRUE(same_file(file("责任表.wal"), expected_file("signoff-100", "责任表.wal")));
}

TEST_F(CliSheet, WrongOptionsAreUsageErrorsThatWriteNothing) {
  const Args cases[] = {
      {"signoff", "--cell", "Text23=x"}, {"signoff", "--cell", "Text0=x"}, {"signoff", "--cell", "Text01=x"},
      {"signoff", "--cell", "text1=x"},  {"signoff", "--cell", "Text1"},   {"frame", "--cell", "Text1=x"},
      {"depth-tables", "--title", "x"},  {"lines", "--depth", "100"},      {"frame", "--marker", "x.bz"},
  };
  for (const auto& args : cases) {
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, kExitUsage) << args[1] << " " << args[2];
    EXPECT_NE(r.err.find("命令行有误"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << args[1] << " " << args[2];
  }
  EXPECT_NE(cli({"signoff", "--cell", "Text23=x"}).err.find("“Text23=x”应写作 TextN=内容，N 为 1 到 22"),
            std::string::npos);
}

TEST_F(CliSheet, AllWritesTheTwelveFilesAsTheSevenCommandsDo) {
  const CliRun r = all("sample-hole.xls", {"--depth", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "线文件生成完毕\n回次点文件生成完毕\n分层点文件生成完毕\n样品点生成完毕\n" + skipped_optional_commands() +
                "图框生成完毕\n责任表生成完毕\n孔深及弯曲度表生成完毕\n");
  EXPECT_EQ(r.err, "");
  const auto written = chart_files();
  EXPECT_EQ(written.size(), 13u);  // and the leaders to the samples moved clear of each other
  expect_files_of("frame-0");
  expect_files_of("signoff-0");
  expect_files_of("depth-tables-0");

  // the workbook files are those of the four commands run one by one
  TempDir one_by_one;
  for (const char* c : {"lines", "runs", "layers", "samples"}) {
    const CliRun one = testing::cli({c, "--workbook", data("sample-hole.xls"), "--out", one_by_one.path().string(),
                                  "--marker", (dir / "excel.bz").string()});
    ASSERT_EQ(one.status, 0) << one.err;
  }
  for (const auto& [name, bytes] : testing::files_in(one_by_one.path())) {
    EXPECT_EQ(file(name), bytes) << name;
  }
}

TEST_F(CliSheet, AllTwiceLeavesTwoBlocksInEveryAppendedFile) {
  ASSERT_EQ(all("sample-hole.xls").status, 0);
  const auto first = chart_files();
  ASSERT_EQ(all("sample-hole.xls").status, 0);
  const auto second = chart_files();
  ASSERT_EQ(second.size(), first.size());
  int appended = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const auto& [name, bytes] = first[i];
    const bool append = name.ends_with(".wat") && name != "图框.wat";
    appended += append;
    EXPECT_EQ(second[i].second, append ? bytes + bytes : bytes) << name;
  }
  EXPECT_EQ(appended, 5);
}

TEST_F(CliSheet, AllSkipsWhatTheMarkerBlocksAndWritesTheRest) {
  dir.write("excel.bz", "");
  const CliRun r = all("sample-hole.xls");
  EXPECT_EQ(r.status, kExitBlocked);
  EXPECT_EQ(r.out, "线文件生成完毕\n分层点文件生成完毕\n" + skipped_optional_commands() +
                       "图框生成完毕\n责任表生成完毕\n孔深及弯曲度表生成完毕\n");
  const std::string marker = (dir / "excel.bz").string();
  const std::string meaning = "：另一程序正在改写该工作簿，请关闭后再试";
  EXPECT_EQ(r.err, "回次点文件未生成：存在锁定文件 " + marker + meaning + "\n样品点文件未生成：存在锁定文件 " + marker +
                       meaning + "\n");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : chart_files()) names.push_back(name);
  EXPECT_EQ(names.size(), 11u);  // ten of the twelve and the leaders
  EXPECT_EQ(std::count(names.begin(), names.end(), "回次点.wat") + std::count(names.begin(), names.end(), "样品点.wat"), 0);
}

// A failure in any part changes none of the twelve files, whether they exist or not.
TEST_F(CliSheet, AllThatFailsChangesNoFile) {
  const struct {
    const char* workbook;
    Args options;
    const char* message;
  } cases[] = {
      {"sample-hole.xls", {"--depth", "abc"}, "终孔孔深 \"abc\" 不是数字\n"},
      {"sample-hole.xls", {"--depth", ""}, "终孔孔深 \"\" 不是数字\n"},
      {"sample-hole.xls", {"--depth", "1e308"}, "终孔孔深 \"1e308\" 太大，图上无法画出\n"},
      {"bad-depth.xls", {}, nullptr},
  };
  for (const auto& c : cases) {
    for (bool seeded : {false, true}) {
      std::filesystem::remove_all(dir / "out");
      if (seeded) {
        ASSERT_EQ(all("sample-hole.xls", {"--depth", "100"}).status, 0);
      }
      const auto before = seeded ? snapshot() : decltype(snapshot()){};
      const CliRun r = all(c.workbook, c.options);
      EXPECT_EQ(r.status, kExitFailure) << c.workbook;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.message ? c.message : r.err);
      EXPECT_NE(r.err, "");
      EXPECT_EQ(snapshot(), before) << c.workbook << (seeded ? " over earlier files" : "");
    }
  }
}

// With --check, a workbook with errors is listed and nothing is written; a clean one is drawn.
TEST_F(CliSheet, AllWithCheckRefusesAWorkbookWithErrors) {
  ASSERT_EQ(all("sample-hole.xls", {"--depth", "100"}).status, 0);
  const auto before = snapshot();
  const CliRun bad = all("bad-depth.xls", {"--check"});
  EXPECT_EQ(bad.status, kExitCheckErrors);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("第2个工作表（分层）  6   B（孔深）  \"12..5m\"  错误"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.err.ends_with("钻孔数据有错误，未生成任何文件\n")) << bad.err;
  EXPECT_EQ(snapshot(), before);

  const CliRun good = all("sample-hole.xls", {"--check"});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(good.out.starts_with("钻孔工作簿 " + data("sample-hole.xls") + "：未发现问题\n线文件生成完毕\n")) << good.out;
}

}  // namespace
}  // namespace zelmar
