#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <sstream>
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

class CliWorkbook : public ::testing::Test {
 protected:
  TempDir dir;
  std::string out = (dir / "out").string();
  std::string no_marker = (dir / "excel.bz").string();

  CliRun command(const std::string& name, const std::string& workbook, std::vector<std::string> more = {}) {
    std::vector<std::string> args{name, "--workbook", workbook, "--out", out, "--marker", no_marker};
    args.insert(args.end(), more.begin(), more.end());
    return cli(args);
  }
  /// An output folder holding a good chart from earlier: a failed command must keep it.
  void seed() {
    for (const char* c : {"lines", "runs", "layers", "samples"}) ASSERT_EQ(command(c, data("sample-hole.xls")).status, 0);
  }
};

TEST_F(CliWorkbook, EachCommandWritesItsFilesAndSaysSo) {
  const struct {
    const char* command;
    const char* completion;
    std::vector<std::string> files;
  } cases[] = {
      // the lines and the leaders to the sample hole's short samples, which move clear of each other
      {"lines", "线文件生成完毕\n", {".zelmar-folder", "分层线.wal", "回次线.wal", "引线.wal", "样品线.wal"}},
      {"runs", "回次点文件生成完毕\n", {".zelmar-folder", "分层线.wal", "回次点.wat", "回次线.wal", "引线.wal", "样品线.wal"}},
      {"layers", "分层点文件生成完毕\n",
       {".zelmar-folder", "分层点.wat", "分层线.wal", "回次点.wat", "回次线.wal", "引线.wal", "样品线.wal"}},
      {"samples", "样品点生成完毕\n",
       {".zelmar-folder", "分层点.wat", "分层线.wal", "回次点.wat", "回次线.wal", "引线.wal", "样品点.wat", "样品线.wal"}},
  };
  for (const auto& c : cases) {
    const CliRun r = command(c.command, data("sample-hole.xls"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.completion);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : TempDir::snapshot_of(dir.path() / "out")) names.push_back(name);
    EXPECT_EQ(names, c.files) << c.command;
  }
}

// The leaders of a run that moved texts go when the texts stand at their depths again, and a run
// that moves them writes them anew.
TEST_F(CliWorkbook, TheLeadersOfAnEarlierRunGoWhenTheTextsStandAtTheirDepths) {
  ASSERT_EQ(command("lines", data("sample-hole.xls")).status, 0);
  const std::string leaders = dir.read("out/引线.wal");
  EXPECT_EQ(leaders.rfind("WMAP9021\r\n10000\r\n1,0,1,0.1,", 0), 0u) << leaders;
  const CliRun kept = command("lines", data("sample-hole.xls"), {"--texts-at-depth"});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "线文件生成完毕\n已删除上次留下的 引线.wal：本次没有它的内容\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "引线.wal"));
  ASSERT_EQ(command("lines", data("sample-hole.xls")).status, 0);
  EXPECT_EQ(dir.read("out/引线.wal"), leaders);
}

TEST_F(CliWorkbook, AppendedFileHoldsTwoCompleteBlocksAfterTwoRuns) {
  ASSERT_EQ(command("layers", data("header-only.xls")).status, 0);
  ASSERT_EQ(command("layers", data("header-only.xls")).status, 0);
  EXPECT_EQ(dir.read("out/分层点.wat"), "WMAP9022\r\n10000\r\nWMAP9022\r\n10000\r\n");
  ASSERT_EQ(command("lines", data("header-only.xls")).status, 0);
  ASSERT_EQ(command("lines", data("header-only.xls")).status, 0);
  EXPECT_EQ(dir.read("out/分层线.wal"), "WMAP9021\r\n200\r\n");
}

TEST_F(CliWorkbook, FailuresExitOneAndChangeNoFile) {
  seed();
  const auto before = TempDir::snapshot_of(dir.path() / "out");
  const struct {
    const char* command;
    std::string workbook;
    std::string message;
  } cases[] = {
      {"lines", data("bad-depth.xls"), "第2个工作表（分层），第6行，B列（孔深）：文本 \"12..5m\" 不是数字"},
      {"layers", data("bad-depth.xlwt.xls"), "第6行，B列（孔深）：文本 \"12..5m\" 不是数字"},
      {"samples", data("two-sheets.xls"), "只有 2 个工作表，缺少第3个工作表（样品）"},
      {"lines", data("two-sheets.xlwt.xls"), "缺少第3个工作表（样品）"},
      {"runs", data("not-a-workbook.xls"), "这是文本文件（可能是 CSV），不是钻孔工作簿"},
      {"layers", data("missing.xls"), "无法打开钻孔工作簿 " + data("missing.xls") + "：文件不存在"},
  };
  for (const auto& c : cases) {
    // another hole than the folder's: only --replace-appended lets it start, and then its own
    // fault stops it
    const CliRun r = command(c.command, c.workbook, {"--replace-appended"});
    EXPECT_EQ(r.status, 1) << c.command << " " << c.workbook;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(TempDir::snapshot_of(dir.path() / "out"), before) << c.workbook;
  }
}

TEST_F(CliWorkbook, OutputFolderThatCannotBeMade) {
  dir.write("file", "x");
  const CliRun r = cli({"lines", "--workbook", data("sample-hole.xls"), "--out", (dir / "file").string() + "/sub"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("无法使用输出文件夹"), std::string::npos) << r.err;
}

#ifndef _WIN32  // a size limit on a forked process
/// A disk that fills up half-way through a file: the process may write only a few kilobytes.
TEST_F(CliWorkbook, WriteFailingHalfWayChangesNoFile) {
  seed();
  const auto before = TempDir::snapshot_of(dir.path() / "out");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::ostringstream sout, err;
    const int status = run_cli({"lines", "--workbook", data("sample-hole.xls"), "--out", out}, sout, err);
    const bool named = err.str().find("无法写入文件") != std::string::npos && err.str().find("所有输出文件均未改动") != std::string::npos;
    _exit(status == 1 && named ? 0 : 10 + status);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  EXPECT_EQ(TempDir::snapshot_of(dir.path() / "out"), before);
}
#endif

TEST_F(CliWorkbook, MarkerBlocksWithExitThreeAndChangesNothing) {
  seed();
  dir.write("excel.bz", "");
  const auto before = TempDir::snapshot_of(dir.path() / "out");
  const struct {
    const char* command;
    const char* notice;
  } cases[] = {
      {"runs", "回次点文件未生成：存在锁定文件 "},
      {"samples", "样品点文件未生成：存在锁定文件 "},
  };
  for (const auto& c : cases) {
    const CliRun r = command(c.command, data("missing.xls"));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.notice + no_marker + "：另一程序正在改写该工作簿，请关闭后再试\n");
    EXPECT_EQ(TempDir::snapshot_of(dir.path() / "out"), before);
  }
  // the other commands do not look at the marker
  EXPECT_EQ(command("layers", data("sample-hole.xls")).status, 0);
}

TEST(CliUsage, HelpListsTheCommandsAndBadUsageExitsTwo) {
  const CliRun help = cli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* s : {"lines", "生成线文件", "runs", "回次点文件", "layers", "分层点文件", "samples", "样品点文件"})
    EXPECT_NE(help.out.find(s), std::string::npos) << s;
  EXPECT_EQ(cli({}).status, 2);
  EXPECT_EQ(cli({"nonsense"}).status, 2);
  EXPECT_EQ(cli({"lines", "--bogus"}).status, 2);
  EXPECT_NE(cli({"lines", "--bogus"}).err.find("命令行有误"), std::string::npos);
}

}  // namespace
}  // namespace zelmar
