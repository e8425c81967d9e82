#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/platform/file_error.h"
#include "core/platform/file_system.h"

namespace zelmar {

/// A folder opened once, by the path the user gave. Every file of it is then made, read,
/// renamed and removed by its bare name relative to the open folder, never through a link, so
/// nothing outside the folder is reached however the folder's entries were planted.
class OpenFolder {
 public:
  /// Throws Error naming the folder when it cannot be opened.
  static std::shared_ptr<OpenFolder> open(platform::FileSystem& fs, const std::filesystem::path& path);
  /// The folder `path` opened inside its parent: a link of its name is refused.
  static std::shared_ptr<OpenFolder> open_inside(platform::FileSystem& fs, const std::filesystem::path& path);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  platform::FileSystem& fs() const { return fs_; }
  const platform::Folder& folder() const { return folder_; }
  const std::filesystem::path& path() const { return folder_.path; }
  /// The path of an entry, for messages.
  std::filesystem::path shown(std::string_view name) const;

  /// Throws Error unless the entry `name` is missing or a regular file: a symbolic link, a
  /// folder, a pipe or a device where a file of ours should be is named and refused before it
  /// is opened. True when a regular file is there.
  bool regular_or_missing(std::string_view name, platform::Access access, platform::FileStatus* status = nullptr) const;

 private:
  OpenFolder(platform::FileSystem& fs, platform::Folder folder) : fs_(fs), folder_(std::move(folder)) {}

  platform::FileSystem& fs_;
  platform::Folder folder_;
};

/// Why an entry of that kind is not used as a file of ours, in words for the user; empty for a
/// regular file or none.
std::string refused_kind(platform::FileKind kind);

}  // namespace zelmar
