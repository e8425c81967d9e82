/*
 * Reads damaged .xls files and checks the exact message for each. Files made to break a reader go
 * through read_bounded, which where fork exists reads them in a child process with limited memory,
 * so that a crash or runaway allocation ends the child and not the test program.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/base/error.h"
#include "core/workbook/workbook_readers.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using testing::data;

std::string failure(const std::string& file) {
  try {
    // Messages quote the name given here and not the path, so the expected texts do not depend on
    // where the test data lies.
    read_xls(std::filesystem::path(data(file)), "bb.xls");
  } catch (const Error& e) {
    return e.what();
  }
  return "(read without an error)";
}

TEST(XlsDamaged, EachFileFailsWithWhatIsWrong) {
  // A damaged structure gives a general reason in brackets and then the exact finding after 详情.
  // Files that are whole but protected or in another format give only a reason, with what to do
  // about it where there is a remedy.
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"looping-chain.xls", "文件不完整或已损坏（内部结构首尾相接成环）；详情：Workbook 流的扇区链循环"},
      {"chain-past-end.xls", "文件不完整或已损坏（内部结构指向文件末尾之外）；详情：Workbook 流的扇区链超出文件末尾"},
      {"chain-too-long.xls", "文件不完整或已损坏（内部结构前后矛盾）；详情：Workbook 流的扇区链比其大小所需的长"},
      {"stream-larger-than-file.xls", "文件不完整或已损坏（内部结构指向文件末尾之外）；详情：Workbook 流的大小（10000000 字节）超过文件本身（9216 字节）"},
      {"truncated-sst.xls", "文件不完整或已损坏（内容在中途断开）；详情：共享字符串表被截断"},
      {"split-character.xls", "文件不完整或已损坏（内容有无法识别的部分）；详情：共享字符串表中有一个字符串在字符中间被 CONTINUE 记录分开"},
      {"bad-string-index.xls",
       "文件不完整或已损坏（内容有无法识别的部分）；详情：第1个工作表（回次）中偏移 243 处的记录（类型 0x00FD）的共享字符串序号 7 超出共享字符串表（2 个）"},
      {"password.xls", "工作簿有密码保护，请先取消密码"},
      {"encrypted-package.xls", "工作簿有密码保护，请先取消密码"},
      {"excel95.xls", "Excel 5.0/95 工作簿，请另存为 .xls（97-2003）或 .xlsx"},
      {"no-workbook-stream.xls", "不是 Excel 97-2003 工作簿（.xls），或文件已损坏"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure(std::string("xls-damaged/") + c.file), std::string("无法打开钻孔工作簿 bb.xls：") + c.reason);
}

#ifdef _WIN32
/// Windows has no fork: the file is read in this process, without a memory limit.
void read_bounded(const std::string& file) {
  // A file that is read without an error passes as well; only a message with another beginning, or
  // another exception, fails.
  try {
    read_xls(std::filesystem::path(data(file)), "bb.xls");
  } catch (const Error& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("无法打开钻孔工作簿 bb.xls：")) << file << ": " << e.what();
  }
}
#else
/// Reads the file in a child process whose address space is limited to 512 MB: it must end
/// normally, having read the file or refused it with a message.
void read_bounded(const std::string& file) {
  // The limit set below cannot simply be taken back and would bind all later tests, so it is set
  // in a child.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    // (the address sanitizer reserves terabytes of address space: there the sanitizer watches)
    rlimit limit{512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &limit);
#endif
    int status = 0;
    try {
      read_xls(std::filesystem::path(data(file)), "bb.xls");
    } catch (const Error& e) {
      // The exit code is all that the parent learns: 0 for a file read or properly refused, 2 for
      // an Error with another beginning, 3 for another exception, such as std::bad_alloc at the
      // limit.
      status = std::string(e.what()).starts_with("无法打开钻孔工作簿 bb.xls：") ? 0 : 2;
    } catch (...) {
      status = 3;
    }
    // _exit ends the child at once. Returning would let it run the remaining tests as a second
    // copy of the program, and exit would flush output buffers copied from the parent.
    _exit(status);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // The exit code means something only if the child ended by itself, so this is asserted first.
  ASSERT_TRUE(WIFEXITED(wstatus)) << file << " ended by signal " << WTERMSIG(wstatus);
  EXPECT_EQ(WEXITSTATUS(wstatus), 0) << file;
}
#endif

TEST(XlsDamaged, FilesMadeToBreakReadersEndCleanlyInBoundedMemory) {
  for (const char* file : {"bad-cell-record.xls", "looping-fat-chain.xls", "claims-65536-rows.xls"})
    read_bounded(std::string("hostile/") + file);
  // read_bounded also accepts a file that is read without an error. These two must be refused, so
  // their messages are checked here; claims-65536-rows.xls may go either way.
  EXPECT_NE(failure("hostile/looping-fat-chain.xls").find("文件不完整或已损坏（"), std::string::npos);
  EXPECT_NE(failure("hostile/bad-cell-record.xls").find("文件不完整或已损坏（"), std::string::npos);
}

}  // namespace
}  // namespace zelmar
