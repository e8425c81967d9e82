#include "core/exchange/folder_session.h"

#include "core/base/path_text.h"
#include "core/error.h"
#include "core/exchange/commit_journal.h"
#include "core/exchange/output_interface.h"
#include "core/exchange/scratch_names.h"
#include "core/platform/file_error.h"

namespace zelmar {

FolderSession::FolderSession(platform::FileSystem& fs, std::filesystem::path folder, std::chrono::milliseconds wait,
                             const std::function<void(const std::string&)>& notice)
    : fs_(fs), folder_(std::move(folder)) {
  const std::string shown = path_utf8(folder_);
  if (auto ec = fs_.lock(lock_path(), wait, lock_)) {
    if (ec == std::errc::resource_unavailable_try_again)
      throw Error("输出文件夹 " + shown + " 正被另一个 Zelmar 使用，请稍后再试");
    throw Error("无法使用输出文件夹 " + shown + "：" + platform::describe(ec, platform::Access::Write, lock_path()));
  }
  try {
    if (CommitJournal(fs_, folder_).restore() && notice)
      notice("上次运行中断，已恢复输出文件夹 " + shown + " 中的原有文件");
  } catch (...) {
    fs_.unlock(lock_path(), lock_);
    throw;
  }
  remove_stale_files();
}

FolderSession::~FolderSession() { fs_.unlock(lock_path(), lock_); }

std::filesystem::path FolderSession::lock_path() const { return folder_ / std::filesystem::path(kLockFileName); }

// Under the lock no other run stages here, and this process stages nothing before the lock.
void FolderSession::remove_stale_files() {
  std::vector<std::filesystem::path> names;
  if (fs_.list(folder_, names)) return;
  const int self = fs_.process_id();
  for (const auto& name : names) {
    const auto owner = scratch_owner(name);
    if (owner && (*owner == self || !fs_.process_alive(*owner))) fs_.remove(folder_ / name);
  }
}

}  // namespace zelmar
