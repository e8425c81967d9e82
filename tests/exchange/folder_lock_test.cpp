/*
 * Sets two writers on one temporary folder and checks that the lock taken by staging a file keeps
 * them apart. In most tests a holder stages a block, signals that it has, sleeps and commits,
 * while the second writer either gives up with an Error after its lock_wait or gets its turn and
 * appends. The signal, a pipe between processes or a promise between threads, must come before the
 * second writer starts, or either of them could be first. Afterwards the file is read back to show
 * lost or misplaced blocks.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

#ifndef _WIN32  // other processes by fork
/// A child process that stages a file in `dir` (and so holds its lock), tells the parent, and
/// commits after `hold`.
pid_t holding_child(const TempDir& dir, std::chrono::milliseconds hold) {
  int ready[2];
  // -1 fails the caller's ASSERT_GT(child, 0), as does a failed fork, whose -1 is returned at the
  // end.
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    {
      DiskFolder folder(dir.path());
      OutputBatch batch(folder);
      batch.add_block("回次点.wat", true, "child\r\n");
      (void)!write(ready[1], "x", 1);
      usleep(static_cast<useconds_t>(std::chrono::microseconds(hold).count()));
      folder.commit(batch.files());
    }
    // _exit leaves without running the exit handlers copied from the parent's test runner. It
    // skips destructors too, so folder and batch live in a scope that has ended by now.
    _exit(0);
  }
  // With its own write end closed, the parent's read returns at end of file if the child dies
  // before writing; left open, it would block for good.
  close(ready[1]);
  char c;
  (void)!read(ready[0], &c, 1);
  close(ready[0]);
  return pid;
}

int exit_code(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, which no test takes for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLock, ASecondRunWaitsThenGivesUp) {
  TempDir dir;
  const pid_t child = holding_child(dir, 1500ms);
  ASSERT_GT(child, 0);
  // 300 ms runs out well inside the child's hold of 1500 ms, so the child is still asleep when
  // this side gives up.
  DiskFolder folder(dir.path(), {.lock_wait = 300ms});
  const auto start = std::chrono::steady_clock::now();
  try {
    OutputBatch batch(folder);
    batch.add_block("回次点.wat", true, "parent\r\n");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "输出文件夹 " + path_utf8(dir.path()) + " 正被另一个 Zelmar 使用，请稍后再试");
  }
  // Only a lower bound: an error before the 300 ms would mean the writer had not waited.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_EQ(exit_code(child), 0);
  EXPECT_EQ(dir.read("回次点.wat"), "child\r\n");
  // The exact list shows that neither run leaves a temporary or lock file behind.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"回次点.wat"});
}

TEST(FolderLock, ASecondRunThatWaitsLongEnoughAppendsAfterTheFirst) {
  TempDir dir;
  const pid_t child = holding_child(dir, 300ms);
  ASSERT_GT(child, 0);
  // Uses the default wait, which has to outlast the child's 300 ms.
  DiskFolder folder(dir.path());
  OutputBatch batch(folder);
  batch.add_block("回次点.wat", true, "parent\r\n");
  folder.commit(batch.files());
  EXPECT_EQ(exit_code(child), 0);
  EXPECT_EQ(dir.read("回次点.wat"), "child\r\nparent\r\n");
}

// Two processes appending a block at a time to one file: no block is lost.
TEST(FolderLock, ConcurrentRunsKeepEveryAppendedBlock) {
  TempDir dir;
  constexpr int kRounds = 25;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      for (int i = 0; i < kRounds; ++i) {
        // A new folder and batch each round take and give up the lock 25 times per child, so the
        // two can interleave. Their order is left open; only the counts of 'a' and 'b' are
        // checked.
        DiskFolder folder(dir.path(), {.lock_wait = 20s});
        OutputBatch batch(folder);
        batch.add_block("回次点.wat", true, std::string(1, static_cast<char>('a' + c)) + "\r\n");
        folder.commit(batch.files());
      }
      _exit(0);
    }
  }
  for (pid_t child : children) EXPECT_EQ(exit_code(child), 0);
  const std::string content = dir.read("回次点.wat");
  EXPECT_EQ(std::count(content.begin(), content.end(), 'a'), kRounds);
  EXPECT_EQ(std::count(content.begin(), content.end(), 'b'), kRounds);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"回次点.wat"});
}

#endif

// A second run in the same process takes the lock through a handle of its own, and so waits
// the same as one in another process: both builds, Windows' LockFileEx and POSIX's flock.
TEST(FolderLock, ARunOfAnotherThreadWaitsThenGivesUpThenAppends) {
  TempDir dir;
  std::promise<void> staged;
  std::thread first([&] {
    DiskFolder folder(dir.path());
    OutputBatch batch(folder);
    batch.add_block("回次点.wat", true, "first\r\n");
    // Signalled only after add_block, so the lock is already held when the main thread goes on.
    staged.set_value();
    std::this_thread::sleep_for(800ms);
    folder.commit(batch.files());
  });
  staged.get_future().wait();
  try {
    DiskFolder folder(dir.path(), {.lock_wait = 200ms});
    OutputBatch batch(folder);
    batch.add_block("回次点.wat", true, "second\r\n");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "输出文件夹 " + path_utf8(dir.path()) + " 正被另一个 Zelmar 使用，请稍后再试");
  }
  {
    // The first thread may still be asleep here, for 200 of its 800 ms went on the failed try; 20
    // s covers the rest.
    DiskFolder folder(dir.path(), {.lock_wait = 20s});
    OutputBatch batch(folder);
    batch.add_block("回次点.wat", true, "second\r\n");
    folder.commit(batch.files());
  }
  first.join();
  EXPECT_EQ(dir.read("回次点.wat"), "first\r\nsecond\r\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"回次点.wat"});
}

}  // namespace
}  // namespace zelmar
