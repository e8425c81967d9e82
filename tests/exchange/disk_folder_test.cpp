#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "exchange/sample_commit.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using testing::SampleCommit;
using testing::TempDir;

TEST(DiskFolder, CommitReplacesFilesAndLeavesNoTemporaries) {
  TempDir dir;
  dir.write("图框.wat", "old");
  DiskFolder folder(dir.path());
  folder.commit({{"图框.wat", "new\r\n"}, {"图框.wal", "lines\r\n"}});
  EXPECT_EQ(dir.read("图框.wat"), "new\r\n");
  EXPECT_EQ(dir.read("图框.wal"), "lines\r\n");
  EXPECT_EQ(folder.read("图框.wat").value(), "new\r\n");
  EXPECT_FALSE(folder.read("missing.wat").has_value());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"图框.wal", "图框.wat"}));
}

TEST(DiskFolder, FailedCommitChangesNothing) {
  TempDir dir;
  dir.write("图框.wat", "old");
  fs::create_directory(dir.path() / utf8_path("图框.wal"));  // a folder where a file must go
  DiskFolder folder(dir.path());
  try {
    folder.commit({{"图框.wat", "new"}, {"图框.wal", "lines"}});
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("图框.wal"), std::string::npos) << e.what();
  }
  EXPECT_EQ(dir.read("图框.wat"), "old");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"图框.wal", "图框.wat"}));
}

TEST(DiskFolder, MissingFolderIsAnError) {
  TempDir dir;
  DiskFolder folder(dir.path() / "nope");
  EXPECT_THROW(folder.commit({{"a.wat", "x"}}), Error);
}

// Permission bits, symbolic links (which need a privilege on Windows) and a size limit on the
// process are POSIX's.
#ifndef _WIN32
// Replaced and appended files keep their permission bits; a new one gets the usual ones.
TEST(DiskFolder, ReplacedFilesKeepTheirPermissionBits) {
  TempDir dir;
  SampleCommit::seed(dir);
  ::chmod((dir / "回次点.wat").c_str(), 0600);
  DiskFolder folder(dir.path());
  SampleCommit::run(folder);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(testing::permissions_of(dir / "图框.wat"), SampleCommit::kFramePermissions);
  EXPECT_EQ(testing::permissions_of(dir / "回次点.wat"), 0600u);
  EXPECT_EQ(testing::permissions_of(dir / "图框.wal"), 0666u & ~mask);
}

// A file over the process's size limit is an error with a message, not a signal that ends
// the process: the child sets the limit and leaves SIGXFSZ as it is.
TEST(DiskFolder, AFileOverTheSizeLimitIsAnError) {
  TempDir dir;
  SampleCommit::seed(dir);
  const auto before = TempDir::snapshot_of(dir.path());
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      DiskFolder folder(dir.path());
      OutputBatch batch(folder);
      SampleCommit::render(batch);
      batch.add_block("回次线.wal", false, std::string(100000, 'x'));
      folder.commit(batch.files());
    } catch (const Error& e) {
      const std::string expected =
          "无法写入文件 " + path_utf8(dir / "回次线.wal") + "：文件超出允许的大小（所有输出文件均未改动）";
      _exit(e.what() == expected ? 0 : 1);
    }
    _exit(2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
}
#endif

// Files larger than the writer's buffer, begun again in the same batch: the last content wins
// and only one temporary file per name is left until the commit.
TEST(DiskFolder, AFileBegunAgainInOneBatchStartsOver) {
  TempDir dir;
  dir.write("回次点.wat", "old\r\n");
  DiskFolder folder(dir.path());
  OutputBatch batch(folder);
  const std::string big(200000, 'x');
  batch.add_block("图框.wat", false, big);
  batch.add_block("图框.wat", false, "short\r\n");
  batch.add_block("回次点.wat", true, big);
  batch.add_block("回次点.wat", true, "more\r\n");
  EXPECT_EQ(TempDir::snapshot_of(dir.path()).size(), 1u + 2u + 1u);  // the old file, two staged, the lock
  folder.commit(batch.files());
  EXPECT_EQ(dir.read("图框.wat"), "short\r\n");
  EXPECT_EQ(dir.read("回次点.wat"), "old\r\n" + big + "more\r\n");
}

TEST(DiskFolder, ReadingAFolderNamedLikeAFileIsAnError) {
  TempDir dir;
  fs::create_directory(dir / "回次点.wat");
  DiskFolder folder(dir.path());
  try {
    folder.read("回次点.wat");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "无法读取文件 " + path_utf8(dir / "回次点.wat") + "：这是一个文件夹");
  }
}

}  // namespace
}  // namespace zelmar
