#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/exchange/commit_journal.h"
#include "core/exchange/open_folder.h"

namespace zelmar {

/// One run's hold on an output folder: its exclusive lock, from the first file staged (an
/// appended file is read while staging it) until the last rename. Taking the lock first puts
/// back the files of a commit that was interrupted and removes the temporary files of runs
/// that died.
class FolderSession {
 public:
  /// Waits up to `wait` for another run to let go; throws Error. `notice` hears of a restore;
  /// `own` says which names an interrupted commit's journal may name.
  FolderSession(std::shared_ptr<OpenFolder> folder, std::chrono::milliseconds wait,
                const std::function<void(const std::string&)>& notice, const OwnNames& own);
  ~FolderSession();
  FolderSession(const FolderSession&) = delete;
  FolderSession& operator=(const FolderSession&) = delete;

  const std::shared_ptr<OpenFolder>& folder() const { return folder_; }

 private:
  void remove_stale_files();

  std::shared_ptr<OpenFolder> folder_;
  platform::FileHandle lock_;
};

}  // namespace zelmar
