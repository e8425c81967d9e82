#include "core/exchange/folder_session.h"

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/scratch_names.h"
#include "core/platform/file_error.h"

namespace zelmar {

FolderSession::FolderSession(std::shared_ptr<OpenFolder> folder, std::chrono::milliseconds wait,
                             const std::function<void(const std::string&)>& notice, const OwnNames& own)
    : folder_(std::move(folder)) {
  const std::string shown = path_utf8(folder_->path());
  platform::FileSystem& fs = folder_->fs();
  folder_->regular_or_missing(kLockFileName, platform::Access::Write);
  if (auto ec = fs.lock(folder_->folder(), kLockFileName, wait, lock_)) {
    if (ec == std::errc::resource_unavailable_try_again)
      throw Error("输出文件夹 " + shown + " 正被另一个 Zelmar 使用，请稍后再试", ErrorPlace::of_file(shown));
    throw Error("无法使用输出文件夹 " + shown + "：" +
                platform::describe(ec, platform::Access::Write, folder_->shown(kLockFileName)),
                ErrorPlace::of_file(shown));
  }
  try {
    if (CommitJournal(*folder_).restore(own) && notice)
      notice("上次运行中断，已恢复输出文件夹 " + shown + " 中的原有文件");
  } catch (...) {
    fs.unlock(folder_->folder(), kLockFileName, lock_);
    throw;
  }
  remove_stale_files();
}

FolderSession::~FolderSession() { folder_->fs().unlock(folder_->folder(), kLockFileName, lock_); }

// Under the lock no other run stages here, and this process stages nothing before the lock.
// Only regular files of our scratch names are removed.
void FolderSession::remove_stale_files() {
  platform::FileSystem& fs = folder_->fs();
  std::vector<std::string> names;
  if (fs.list(folder_->folder(), names)) return;
  const int self = fs.process_id();
  for (const auto& name : names) {
    const auto owner = scratch_owner(name);
    if (!owner || (*owner != self && fs.process_alive(*owner))) continue;
    platform::FileStatus st;
    if (!fs.status(folder_->folder(), name, st) && st.kind == platform::FileKind::Regular)
      fs.remove(folder_->folder(), name);
  }
}

}  // namespace zelmar
