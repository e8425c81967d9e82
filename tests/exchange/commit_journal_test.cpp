#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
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

#ifndef _WIN32  // a child process ended at a chosen step: fork
/// Runs `body` in a child process that ends itself right after its `rename`-th rename; true
/// when it ended there.
template <typename Body>
bool killed_after_rename(int rename, Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    FailingFileSystem file_system;
    file_system.exit_after_rename = rename;
    try {
      body(file_system);
    } catch (...) {
      _exit(2);
    }
    _exit(3);  // it ran to the end: there were fewer renames
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif

class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    SampleCommit::seed(dir);
    before = TempDir::snapshot_of(dir.path());
  }

  /// A new run: it puts back the old files and says so.
  void expect_restored(const std::string& when) {
    std::vector<std::string> notices;
    DiskFolder folder(dir.path(), {.notice = [&](const std::string& n) { notices.push_back(n); }});
    folder.recover();
    EXPECT_EQ(TempDir::snapshot_of(dir.path()), before) << when;
    EXPECT_EQ(testing::permissions_of(dir / "图框.wat"), SampleCommit::kFramePermissions) << when;
    EXPECT_EQ(notices, std::vector<std::string>{"上次运行中断，已恢复输出文件夹 " + path_utf8(dir.path()) + " 中的原有文件"})
        << when;
  }

  TempDir dir;
  Snapshot before;
};

#ifndef _WIN32
// A commit killed after each of its renames (the journal's own first): the next run finds the
// journal and the folder is all old again, the dead run's temporary files gone.
TEST_F(Journal, AKillAfterEveryRenameIsUndoneByTheNextRun) {
  int renames = 0;
  {
    TempDir counted;
    SampleCommit::seed(counted);
    FailingFileSystem counting;
    DiskFolder folder(counted.path(), {.file_system = &counting});
    SampleCommit::run(folder);
    renames = counting.renames;
  }
  ASSERT_EQ(renames, 5);  // the journal, then the four files
  for (int k = 1; k <= renames; ++k) {
    const bool killed = killed_after_rename(k, [&](FailingFileSystem& file_system) {
      DiskFolder folder(dir.path(), {.file_system = &file_system});
      SampleCommit::run(folder);
    });
    ASSERT_TRUE(killed) << "rename " << k;
    EXPECT_TRUE(fs::exists(dir / ".zelmar-journal")) << "rename " << k;
    expect_restored("after rename " + std::to_string(k));
  }
}

// The restore itself killed after each of its renames: the run after it finishes the job.
TEST_F(Journal, AnInterruptedRestoreIsFinishedByTheNextRun) {
  for (int k = 1;; ++k) {
    ASSERT_TRUE(killed_after_rename(5, [&](FailingFileSystem& file_system) {
      DiskFolder folder(dir.path(), {.file_system = &file_system});
      SampleCommit::run(folder);
    }));
    const bool killed = killed_after_rename(k, [&](FailingFileSystem& file_system) {
      DiskFolder(dir.path(), {.file_system = &file_system}).recover();
    });
    if (!killed) {
      EXPECT_EQ(TempDir::snapshot_of(dir.path()), before);
      break;
    }
    expect_restored("restore killed after rename " + std::to_string(k));
    ASSERT_LT(k, 10);
  }
}

#endif

TEST_F(Journal, ACompleteCommitLeavesNoJournalAndNothingToRestore) {
  std::vector<std::string> notices;
  DiskFolder folder(dir.path(), {.notice = [&](const std::string& n) { notices.push_back(n); }});
  SampleCommit::run(folder);
  folder.recover();
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), SampleCommit::committed());
  EXPECT_TRUE(notices.empty());
}

TEST_F(Journal, ADamagedJournalIsAnErrorThatChangesNothing) {
  dir.write(".zelmar-journal", "zelmar commit journal 1\nR 3:abc\n");
  const Snapshot damaged = TempDir::snapshot_of(dir.path());
  DiskFolder folder(dir.path());
  try {
    SampleCommit::run(folder);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "输出文件夹 " + path_utf8(dir.path()) +
                                         " 中的提交记录 .zelmar-journal 已损坏（格式不对），没有改动任何文件：请检查文件夹中的文件后删除它");
  }
  EXPECT_EQ(TempDir::snapshot_of(dir.path()), damaged);
}

}  // namespace
}  // namespace zelmar
