#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/exchange/commit_journal.h"
#include "core/exchange/open_folder.h"
#include "core/exchange/output_interface.h"
#include "core/platform/file_system.h"

namespace zelmar {

class FolderSession;

struct DiskFolderOptions {
  /// The machine's file system unless a test gives another.
  platform::FileSystem* file_system = nullptr;
  /// How long a run waits for another one to finish with the folder.
  std::chrono::milliseconds lock_wait{5000};
  /// Hears, in a sentence for the user, that the files of an interrupted run were put back.
  std::function<void(const std::string&)> notice;
  /// The names of the files committed here, which alone an interrupted commit's journal may
  /// name; the chart's files and the manifest unless given.
  OwnNames own;
  /// The folder's own name comes from data: it is opened inside its parent, never through a link
  /// of that name (the parent is the folder the user chose).
  bool named_from_data = false;
};

/// A folder on disk. Each file is written as it is rendered into a temporary file beside its
/// target, and all are renamed into place at the commit, under a journal that lets the next
/// run put the old files back after a crash.
///
/// The folder holds its lock itself, so every caller (the command line, the desktop
/// application, a batch) gets it without asking: it is taken when the first file is staged,
/// before an appended file is read, and let go when the commit and the batch are done.
/// Reading alone takes no lock.
///
/// The folder is opened once, at its first use, and every file is reached by its bare name
/// inside it, never through a link.
class DiskFolder : public OutputFolder {
 public:
  explicit DiskFolder(std::filesystem::path dir, DiskFolderOptions options = {});
  std::optional<std::string> read(const std::string& name) const override;
  std::shared_ptr<StagedFile> stage(const std::string& name, bool append) const override;
  std::shared_ptr<const void> hold() const override { return session(); }
  void commit(const std::vector<PendingFile>& files) override;
  /// Takes the lock once and lets it go: puts back the files of an interrupted commit and
  /// removes stale temporary files. Throws Error.
  void recover();
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::shared_ptr<FolderSession> session() const;
  std::shared_ptr<OpenFolder> opened() const;

  std::filesystem::path dir_;
  DiskFolderOptions options_;
  platform::FileSystem& fs_;
  mutable std::mutex session_mutex_;  // files may be staged from several threads
  mutable std::weak_ptr<FolderSession> session_;
  mutable std::shared_ptr<OpenFolder> opened_;
};

}  // namespace zelmar
