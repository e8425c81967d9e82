#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/platform/file_system.h"

namespace zelmar {

/// One run's hold on an output folder: its exclusive lock, from the first file staged (an
/// appended file is read while staging it) until the last rename. Taking the lock first puts
/// back the files of a commit that was interrupted and removes the temporary files of runs
/// that died.
class FolderSession {
 public:
  /// Waits up to `wait` for another run to let go; throws Error. `notice` hears of a restore.
  FolderSession(platform::FileSystem& fs, std::filesystem::path folder, std::chrono::milliseconds wait,
                const std::function<void(const std::string&)>& notice);
  ~FolderSession();
  FolderSession(const FolderSession&) = delete;
  FolderSession& operator=(const FolderSession&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  void remove_stale_files();
  std::filesystem::path lock_path() const;

  platform::FileSystem& fs_;
  std::filesystem::path folder_;
  platform::FileHandle lock_;
};

}  // namespace zelmar
