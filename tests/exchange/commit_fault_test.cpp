#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "core/platform/file_system.h"
#include "exchange/sample_commit.h"
#include "support/failing_file_system.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using testing::FailingFileSystem;
using testing::SampleCommit;
using testing::TempDir;

using Snapshot = TempDir::Snapshot;

// The file system fails at operation 1, 2, 3, ... of a commit until one is past its end.
// After every failure the folder is as it was; after a success it holds the new files, and
// whatever a failed clean-up step left behind goes at the next run.
TEST(CommitFaults, EveryStepThatFailsLeavesTheFolderAsItWas) {
  int steps = 0;
  {
    TempDir dir;
    SampleCommit::seed(dir);
    FailingFileSystem counting;
    DiskFolder folder(dir.path(), {.file_system = &counting});
    SampleCommit::run(folder);
    steps = counting.operations;
  }
  ASSERT_GT(steps, 20);
  int failures = 0;
  for (int n = 1; n <= steps; ++n) {
    TempDir dir;
    SampleCommit::seed(dir);
    const Snapshot before = TempDir::snapshot_of(dir.path());
    FailingFileSystem failing;
    failing.fail_at = n;
    try {
      DiskFolder folder(dir.path(), {.file_system = &failing});
      SampleCommit::run(folder);
    } catch (const Error& e) {
      ++failures;
      EXPECT_EQ(TempDir::snapshot_of(dir.path()), before) << "step " << n << ": " << e.what();
      EXPECT_EQ(testing::permissions_of(dir / "图框.wat"), SampleCommit::kFramePermissions) << "step " << n;
      EXPECT_TRUE(testing::reason_in_chinese(e.what())) << e.what();
      EXPECT_NE(std::string(e.what()).find("读写磁盘时出错"), std::string::npos) << e.what();
      continue;
    }
    ASSERT_TRUE(failing.failed) << "step " << n;
    DiskFolder(dir.path()).recover();
    EXPECT_EQ(TempDir::snapshot_of(dir.path()), SampleCommit::committed()) << "step " << n;
  }
  EXPECT_GT(failures, steps / 2);
}

// A later command fails after an earlier one's files were staged: dropping the batch removes
// them and lets the folder go.
TEST(CommitFaults, ADroppedBatchLeavesNoTemporaryFileAndNoLock) {
  TempDir dir;
  SampleCommit::seed(dir);
  const Snapshot before = TempDir::snapshot_of(dir.path());
  DiskFolder folder(dir.path());
  {
    OutputBatch batch(folder);
    SampleCommit::render(batch);
    EXPECT_GT(TempDir::snapshot_of(dir.path()).size(), before.size());  // staged beside the targets
  }
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
  DiskFolder other(dir.path(), {.lock_wait = std::chrono::milliseconds(0)});
  SampleCommit::run(other);
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), SampleCommit::committed());
}

// A rename the system refuses, without chattr: a new file's name has become a folder with a
// file in it by the time of the commit. The renames done before it are undone.
TEST(CommitFaults, AFailedRenameUndoesTheRenamesBeforeIt) {
  TempDir dir;
  SampleCommit::seed(dir);
  fs::create_directory(dir / "分层点.wat");
  dir.write("分层点.wat/x", "x");
  const Snapshot before = TempDir::snapshot_of(dir.path());
  fs::remove_all(dir / "分层点.wat");
  {
    DiskFolder folder(dir.path());
    OutputBatch batch(folder);
    SampleCommit::render(batch);
    fs::create_directory(dir / "分层点.wat");
    dir.write("分层点.wat/x", "x");
    try {
      folder.commit(batch.files());
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "无法写入文件 " + path_utf8(dir / "分层点.wat") + "：同名的文件夹已存在（所有输出文件均未改动）");
    }
  }
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
  EXPECT_EQ(testing::permissions_of(dir / "图框.wat"), SampleCommit::kFramePermissions);
}

// Failures of particular operations, each worded for what was being done.
TEST(CommitFaults, EachFailureNamesItsFileAndReason) {
  const struct {
    const char* kind;
    std::errc error;
    std::string message;  // after the folder's path and "/"
  } cases[] = {
      {"open_read", std::errc::permission_denied, "无法读取文件 DIR/回次点.wat：没有读取权限"},
      {"create_new", std::errc::permission_denied, "无法写入文件 DIR/图框.wat：没有写入权限（所有输出文件均未改动）"},
      {"write", std::errc::no_space_on_device, "无法写入文件 DIR/图框.wat：磁盘空间不足（所有输出文件均未改动）"},
      {"sync", std::errc::read_only_file_system, "无法写入文件 DIR/图框.wat：文件夹只读（所有输出文件均未改动）"},
      {"lock", std::errc::permission_denied, "无法使用输出文件夹 DIR：没有写入权限"},
      {"lock", std::errc::resource_unavailable_try_again, "输出文件夹 DIR 正被另一个 Zelmar 使用，请稍后再试"},
      {"rename", std::errc::device_or_resource_busy,
       "无法写入文件 DIR/.zelmar-journal：文件正被其他程序使用（所有输出文件均未改动）"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    SampleCommit::seed(dir);
    const Snapshot before = TempDir::snapshot_of(dir.path());
    FailingFileSystem failing;
    failing.fail_kind = c.kind;
    failing.fail_at = 1;
    failing.error = std::make_error_code(c.error);
    std::string message = c.message;
    if (message.find("DIR/") != std::string::npos) message.replace(message.find("DIR/"), 4, path_utf8(dir.path() / ""));
    else message.replace(message.find("DIR"), 3, path_utf8(dir.path()));
    try {
      DiskFolder folder(dir.path(), {.file_system = &failing});
      SampleCommit::run(folder);
      ADD_FAILURE() << c.kind << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), message) << c.kind;
    }
    EXPECT_EQ(TempDir::snapshot_of(dir.path()), before) << c.kind;
  }
}

// A file settled before the commit syncs beside the rendering; when that sync fails, the commit
// fails with it, worded as a sync of the commit's own, and changes nothing.
TEST(CommitFaults, ASyncThatFailsWhileTheFileSettlesFailsTheCommit) {
  TempDir dir;
  SampleCommit::seed(dir);
  const Snapshot before = TempDir::snapshot_of(dir.path());
  FailingFileSystem failing;
  failing.fail_kind = "sync";
  failing.fail_at = 1;
  failing.error = std::make_error_code(std::errc::no_space_on_device);
  try {
    DiskFolder folder(dir.path(), {.file_system = &failing});
    OutputBatch batch(folder);
    SampleCommit::render(batch);
    batch.settle(0);  // 图框.wat, the first file
    folder.commit(batch.files());
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "无法写入文件 " + path_utf8(dir / "图框.wat") + "：磁盘空间不足（所有输出文件均未改动）");
  }
  EXPECT_TRUE(failing.failed);
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
}

// Names the folder cannot take: each an error naming the file, no exception of the library.
TEST(CommitFaults, NamesTheFolderCannotTake) {
  TempDir dir;
  fs::create_directory(dir / "回次点.wat");
  const std::string long_name(300, 'x');
  fs::path deep = dir.path();
  while (deep.native().size() <= platform::name_limits().path) deep /= std::string(100, 'd');
  const struct {
    fs::path folder;
    std::string name;
    bool append;
    std::string message;
  } cases[] = {
      {dir.path(), "回次点.wat", true, "无法写入文件 " + path_utf8(dir / "回次点.wat") + "：同名的文件夹已存在（所有输出文件均未改动）"},
      {dir.path(), long_name + ".wat", false, "无法写入文件 " + path_utf8(dir / (long_name + ".wat")) + "：文件名太长（所有输出文件均未改动）"},
      {deep, "图框.wat", false, "无法使用输出文件夹 " + path_utf8(deep) + "：路径太长"},
  };
  for (const auto& c : cases) {
    DiskFolder folder(c.folder);
    try {
      OutputBatch batch(folder);
      batch.add_block(c.name, c.append, "x\r\n");
      folder.commit(batch.files());
      ADD_FAILURE() << c.message << ": no error";
    } catch (const Error& e) {
      EXPECT_TRUE(std::string(e.what()) == c.message) << e.what() << "\n" << c.message;
    }
  }
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), (Snapshot{{"回次点.wat", "<dir>"}}));
}

}  // namespace
}  // namespace zelmar
