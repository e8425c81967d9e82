/*
 * Checks the Chinese wording of file errors by passing error codes straight to the functions that
 * word them, so no real disk failure is needed. describe gives only the reason, chosen by the
 * code, the kind of access and, where given, the path; file_failure puts the action and the path
 * in front of it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/platform/file_error.h"

namespace zelmar::platform {
namespace {

TEST(FileError, EveryCodeInChineseAndNoneInTheSystemsWords) {
  // EACCES appears twice because its words depend on the access. EOWNERDEAD stands for codes
  // without words of their own; its number is taken from the macro because errno values differ
  // between systems.
  const struct {
    int code;
    Access access;
    std::string words;
  } cases[] = {
      {EACCES, Access::Write, "没有写入权限"},
      {EACCES, Access::Read, "没有读取权限"},
      {EPERM, Access::Write, "没有写入权限"},
      {ENOSPC, Access::Write, "磁盘空间不足"},
#ifdef EDQUOT
      {EDQUOT, Access::Write, "超出磁盘配额"},
#endif
      {EROFS, Access::Write, "文件夹只读"},
      {EFBIG, Access::Write, "文件超出允许的大小"},
      {ENOENT, Access::Write, "文件夹不存在"},
      {ENOTDIR, Access::Write, "路径中有一部分不是文件夹"},
      {EISDIR, Access::Write, "同名的文件夹已存在"},
      {ENAMETOOLONG, Access::Write, "文件名或路径太长"},
      {EIO, Access::Read, "读写磁盘时出错"},
      {EOWNERDEAD, Access::Write, "系统错误（代码 " + std::to_string(EOWNERDEAD) + "）"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe({c.code, std::generic_category()}, c.access), c.words) << c.code;
}

TEST(FileError, ATooLongNameIsToldApartFromATooLongPath) {
  const std::error_code ec{ENAMETOOLONG, std::generic_category()};
  // One part of 300 characters puts the blame on the name; with only short parts it falls on the
  // path. Without a path, as in the table above, the words cover both.
  EXPECT_EQ(describe(ec, Access::Write, std::filesystem::path("/tmp") / std::string(300, 'x')), "文件名太长");
  EXPECT_EQ(describe(ec, Access::Write, "/tmp/a/b"), "路径太长");
  EXPECT_EQ(file_failure("/tmp/a", {ENOSPC, std::generic_category()}), "无法写入文件 /tmp/a：磁盘空间不足");
  EXPECT_EQ(file_failure("/tmp/a", {EACCES, std::generic_category()}, Access::Read), "无法读取文件 /tmp/a：没有读取权限");
}

#ifdef _WIN32
// The Windows file system gives Win32 codes: the same words as their POSIX counterparts.
TEST(FileError, Win32CodesInTheSameWords) {
  // The category matters as much as the number: 5 is access denied here but EIO among the generic
  // codes. No access is passed, so the words for writing apply.
  const struct {
    int code;
    const char* words;
  } cases[] = {
      {5, "没有写入权限"},           // ERROR_ACCESS_DENIED
      {112, "磁盘空间不足"},         // ERROR_DISK_FULL
      {39, "磁盘空间不足"},          // ERROR_HANDLE_DISK_FULL
      {1295, "超出磁盘配额"},        // ERROR_DISK_QUOTA_EXCEEDED
      {3, "文件夹不存在"},           // ERROR_PATH_NOT_FOUND
      {32, "文件正被其他程序使用"},  // ERROR_SHARING_VIOLATION
      {80, "同名的文件已存在"},      // ERROR_FILE_EXISTS
      {206, "文件名或路径太长"},     // ERROR_FILENAME_EXCED_RANGE
      {145, "同名的文件夹已存在且不为空"},  // ERROR_DIR_NOT_EMPTY
  };
  for (const auto& c : cases) EXPECT_EQ(describe({c.code, std::system_category()}), c.words) << c.code;
}
#endif

}  // namespace
}  // namespace zelmar::platform
