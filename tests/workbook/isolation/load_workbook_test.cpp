#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <string_view>

#include "cli/cli.h"
#include "core/base/error.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/wine.h"
#include "workbook/isolation/same_workbook.h"

namespace zelmar {
namespace {

using testing::data;
using testing::TempDir;
using namespace std::chrono_literals;

std::string error_of(auto&& read) {
  try {
    read();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

/// Every test starts with the real reader (this test program in its reader mode) and leaves it.
class ReaderProcess : public ::testing::Test {
 protected:
  void TearDown() override { set_workbook_reader({}); }
  TempDir dir;
};

TEST_F(ReaderProcess, GivesTheWorkbookThatReadingInProcessGives) {
  for (const char* name : {"full-hole.xls", "full-hole.xlsx", "full-hole.ods", "cell-kinds.xls", "cell-kinds.ods",
                           "formulas.xlsx", "edge-cells.xls"}) {
    SCOPED_TRACE(name);
    const Workbook loaded = load_workbook(data(name));
    EXPECT_EQ(loaded.name(), data(name));
    testing::expect_same_workbook(read_workbook(data(name)), loaded);
  }
}

TEST_F(ReaderProcess, AReaderThatRefusesAFileGivesItsOwnMessage) {
  dir.write("empty.xls", "");
  dir.write("notes.xls", "孔深,岩性\n12.5,粉质黏土\n");
  dir.write("bad.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\x07'));
  for (const char* name : {"empty.xls", "notes.xls", "bad.xls", "absent.xls", "folder/absent.xls"}) {
    const auto path = dir / name;
    const std::string in_process = error_of([&] { read_workbook(path); });
    EXPECT_TRUE(in_process.starts_with("无法打开钻孔工作簿 " + path.string())) << in_process;
    EXPECT_EQ(error_of([&] { load_workbook(path); }), in_process);
  }
}

#ifndef _WIN32  // a FIFO, /dev/zero
// A reader that cannot be started shows that none was: these are refused before anything opens.
TEST_F(ReaderProcess, NoRegularFileIsRefusedBeforeAReaderStarts) {
  set_workbook_reader(dir / "no-such-reader");
  ASSERT_EQ(::mkfifo((dir / "pipe.xls").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.xls");
  std::filesystem::create_symlink(dir / "pipe.xls", dir / "link.xls");
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {dir / "pipe.xls", "这是管道（FIFO），不是普通文件"},
      {dir / "link.xls", "这是管道（FIFO），不是普通文件"},
      {"/dev/zero", "这是设备，不是普通文件"},
      {dir / "folder.xls", "这是一个文件夹，不是工作簿"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(error_of([&] { load_workbook(c.path); }), "无法打开钻孔工作簿 " + c.path.string() + "：" + c.reason);
  dir.write("real.xls", "x");
  EXPECT_EQ(error_of([&] { load_workbook(dir / "real.xls"); }),
            "无法读取钻孔工作簿 " + (dir / "real.xls").string() + "：无法启动读取工作簿的进程");
}
#endif

/// Puts the stand-in reader in place, which does what the workbook's first word says, and gives
/// it small limits.
platform::ProcessLimits use_fake_reader() {
  set_workbook_reader(ZELMAR_FAKE_READER);
  platform::ProcessLimits limits;
  limits.address_space = 256 << 20;
  limits.cpu_time = 1s;
  limits.wall_time = 1s;
  limits.output_limit = 4 << 20;
  return limits;
}

const std::string damaged = "文件已损坏或格式异常";

TEST_F(ReaderProcess, AReaderThatCrashesOverrunsOrSendsNonsenseIsADamagedFile) {
  const platform::ProcessLimits limits = use_fake_reader();
  const struct {
    const char* what;
    std::string reason;
  } cases[] = {
      {"fault", damaged},     // a real memory fault
      {"segfault", damaged},  // a raised signal: on Windows the C run-time's exit code 3, as abort's
      {"abort", damaged},
      {"garbage", damaged},
      {"cut", damaged},
      {"longer", damaged},
      {"silent", damaged},
      {"exit", damaged},
      {"flood", damaged},
      {"sleep", "读取超过 1 秒仍未完成，" + damaged},
  };
  // only the sleeper meets the time limit: the others have room to spare on a loaded machine
  platform::ProcessLimits roomy = limits;
  roomy.wall_time = roomy.cpu_time = 20s;
  for (const auto& c : cases) {
    dir.write(c.what, c.what);
    const auto path = dir / c.what;
    const bool sleeper = std::string_view(c.what) == "sleep";
    EXPECT_EQ(error_of([&] { load_workbook(path, sleeper ? limits : roomy); }),
              "无法读取钻孔工作簿 " + path.string() + "：" + c.reason);
  }
  dir.write("refuse", "refuse");
  EXPECT_EQ(error_of([&] { load_workbook(dir / "refuse", limits); }), "无法打开钻孔工作簿 X：读者自己的话");
  dir.write("fine", "fine");
  EXPECT_EQ(load_workbook(dir / "fine", limits).cell(1, 2, 2), CellValue::number(12.5));
#ifndef _WIN32  // a store that cannot be copied out of the reader comes through the pipe
  dir.write("uncopyable", "uncopyable");
  EXPECT_EQ(load_workbook(dir / "uncopyable", limits).cell(1, 2, 2), CellValue::number(12.5));
#endif
}

TEST_F(ReaderProcess, AReaderOverItsMemoryOrProcessorTimeSaysWhich) {
  if (testing::under_wine())
    GTEST_SKIP() << "wine ignores a job object's limits of memory and processor time and counts no "
                    "processor time of another process";
  platform::ProcessLimits limits = use_fake_reader();
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers' shadow memory leaves no room for a limit
  dir.write("allocate", "allocate");
  EXPECT_EQ(error_of([&] { load_workbook(dir / "allocate", limits); }),
            "无法读取钻孔工作簿 " + (dir / "allocate").string() + "：读取所需的内存超过了 256 MB，" + damaged);
#endif
  dir.write("spin", "spin");
  limits.wall_time = 20s;
  EXPECT_EQ(error_of([&] { load_workbook(dir / "spin", limits); }),
            "无法读取钻孔工作簿 " + (dir / "spin").string() + "：读取用尽了 1 秒的处理器时间，" + damaged);
}

TEST_F(ReaderProcess, ACrashingReaderFailsEveryCommandAndChangesNoFile) {
  const std::string out = (dir / "out").string();
  const std::string marker = (dir / "excel.bz").string();
  ASSERT_EQ(testing::cli({"all", "--workbook", data("sample-hole.xls"), "--marker", marker, "--out", out}).status, 0);
  const auto before = TempDir::snapshot_of(dir / "out");

  set_workbook_reader(ZELMAR_FAKE_READER);
  dir.write("crash.xls", "segfault");
  const std::string workbook = (dir / "crash.xls").string();
  const std::string message = "无法读取钻孔工作簿 " + workbook + "：文件已损坏或格式异常\n";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"all", "--workbook", workbook, "--marker", marker, "--out", out},
           {"all", "--check", "--workbook", workbook, "--marker", marker, "--out", out},
           {"runs", "--workbook", workbook, "--marker", marker, "--out", out},
           {"check", "--workbook", workbook},
           {"cells", "--workbook", workbook}}) {
    const testing::CliRun r = testing::cli(args);
    EXPECT_EQ(r.status, kExitFailure) << args[0];
    EXPECT_EQ(r.err, message) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
  }
  EXPECT_EQ(TempDir::snapshot_of(dir / "out"), before);
}

}  // namespace
}  // namespace zelmar
