#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "core/exchange/open_folder.h"
#include "core/exchange/output_interface.h"
#include "core/platform/file_error.h"
#include "core/platform/file_system.h"

namespace zelmar {

class FolderSession;

/// The new content of one file, written into a temporary file beside the file it will replace.
/// It is removed again unless it was put in place. A link, a folder, a pipe or a device where
/// the file should be is refused: nothing outside the folder is written through it.
class TempFile : public StagedFile {
 public:
  /// Checks the target `name` in `folder` and opens the temporary file, holding a copy of the
  /// current content when `append`. `session` (may be null) is kept until the file is gone.
  /// Throws Error.
  static std::shared_ptr<TempFile> stage(std::shared_ptr<OpenFolder> folder, const std::string& name, bool append,
                                         std::shared_ptr<FolderSession> session);
  ~TempFile() override;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::string_view bytes) override;
  void settle() override;
  std::string content() const override;
  /// Makes the content durable (what settle has not yet) with the old file's permission bits
  /// and closes it; throws Error.
  void finish();
  /// The temporary file has been renamed over the target: nothing to remove.
  void placed() { placed_ = true; }

  /// The path named in messages.
  const std::filesystem::path& shown() const { return shown_; }
  const std::shared_ptr<OpenFolder>& folder() const { return folder_; }
  /// The name of the file that is replaced, and of the temporary file, in the folder.
  const std::string& target() const { return target_; }
  const std::string& temp() const { return temp_; }
  /// Whether the target exists, so that its old content must be kept for a rollback.
  bool replaces() const { return replaces_; }

 private:
  TempFile(std::shared_ptr<OpenFolder> folder, std::shared_ptr<FolderSession> session);
  void copy_current_content();
  /// Waits for the syncs that settle began; the first failure, if any.
  std::error_code settled();
  [[noreturn]] void fail(std::error_code ec, platform::Access access) const;

  std::shared_ptr<OpenFolder> folder_;
  platform::FileSystem& fs_;
  std::shared_ptr<FolderSession> session_;
  std::filesystem::path shown_;
  std::string target_;
  std::string temp_;
  platform::FileHandle file_;
  bool replaces_ = false;
  std::uint64_t unsettled_ = 1;  // bytes written since the last sync began (1: a new file's entry)
  std::shared_future<std::error_code> settling_;  // the syncs begun, until they are waited for
  std::uint32_t permissions_ = 0;
  bool placed_ = false;
};

}  // namespace zelmar
