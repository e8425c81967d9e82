#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/exchange/open_folder.h"
#include "core/exchange/output_interface.h"
#include "core/platform/file_system.h"

namespace zelmar {

class TempFile;

/// New contents written under temporary names beside their targets, not yet in place: stage
/// every file of every folder first, then publish them all with renames. Each replaced file
/// keeps a second name until the last rename, so a failed rename puts back the ones done
/// before it. Whatever is dropped unpublished is removed again, so a failure changes no target.
class StagedFiles {
 public:
  explicit StagedFiles(platform::FileSystem& fs = platform::native_file_system()) : fs_(fs) {}
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  /// Opens the folder `dir`, checks the targets there and writes the temporary files; throws
  /// Error.
  void stage(const std::filesystem::path& dir, const std::vector<PendingFile>& files);
  /// A file staged already.
  void add(std::shared_ptr<TempFile> file);
  /// A file the publishing removes, with the renames: put back when they fail.
  void remove(std::shared_ptr<OpenFolder> folder, std::string name);
  /// Renames every staged file over its target; throws Error. With `journal_folder`, a journal
  /// there names the replaced files and their old copies while the renames go on; every file
  /// is then in that folder.
  void publish(const OpenFolder* journal_folder = nullptr);

 private:
  struct Removal {
    std::shared_ptr<OpenFolder> folder;
    std::string name;
    std::string old_copy;  // empty when it was not there
  };

  void keep_old_copies();
  /// Undoes the first `done` renames; false when one of them could not be undone.
  bool roll_back(std::size_t done);
  /// Undoes the first `done` renames and throws the failure of `file`.
  [[noreturn]] void fail_rename(std::size_t done, const std::filesystem::path& file, std::error_code ec,
                                const OpenFolder* journal_folder);

  platform::FileSystem& fs_;
  std::vector<std::shared_ptr<TempFile>> files_;
  std::vector<std::string> old_copies_;  // one per file, empty when it is new
  std::vector<Removal> removals_;
  bool keep_journal_files_ = false;  // a journal names the old copies: leave them
};

}  // namespace zelmar
