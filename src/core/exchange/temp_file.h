#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "core/exchange/output_interface.h"
#include "core/platform/file_error.h"
#include "core/platform/file_system.h"

namespace zelmar {

class FolderSession;

/// The new content of one file, written into a temporary file beside the file it will replace
/// (beside the target of a symbolic link: the link stays and leads to the new content). It is
/// removed again unless it was put in place.
class TempFile : public StagedFile {
 public:
  /// Checks the target `folder`/`name` and opens the temporary file, holding a copy of the
  /// current content when `append`. `session` (may be null) is kept until the file is gone.
  /// Throws Error.
  static std::shared_ptr<TempFile> stage(platform::FileSystem& fs, const std::filesystem::path& folder,
                                         const std::string& name, bool append,
                                         std::shared_ptr<FolderSession> session);
  ~TempFile() override;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::string_view bytes) override;
  void settle() override;
  /// Makes the content durable (what settle has not yet) with the old file's permission bits
  /// and closes it; throws Error.
  void finish();
  /// The temporary file has been renamed over the target: nothing to remove.
  void placed() { placed_ = true; }

  /// The path named in messages (the link, for a symbolic link).
  const std::filesystem::path& shown() const { return shown_; }
  /// The file that is replaced: the link's target for a symbolic link.
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temp() const { return temp_; }
  /// Whether the target exists, so that its old content must be kept for a rollback.
  bool replaces() const { return replaces_; }

 private:
  TempFile(platform::FileSystem& fs, std::shared_ptr<FolderSession> session);
  void resolve();
  void copy_current_content();
  /// Waits for the syncs that settle began; the first failure, if any.
  std::error_code settled();
  [[noreturn]] void fail(std::error_code ec, platform::Access access) const;

  platform::FileSystem& fs_;
  std::shared_ptr<FolderSession> session_;
  std::filesystem::path shown_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  platform::FileHandle file_;
  bool replaces_ = false;
  std::uint64_t unsettled_ = 1;  // bytes written since the last sync began (1: a new file's entry)
  std::shared_future<std::error_code> settling_;  // the syncs begun, until they are waited for
  std::uint32_t permissions_ = 0;
  bool placed_ = false;
};

}  // namespace zelmar
