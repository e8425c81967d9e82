#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zelmar {

namespace platform {
class FileSystem;
}

/// The files a commit makes beside the exchange files carry names no exchange file has, so
/// that a later run can tell them and their process apart.
inline constexpr std::string_view kLockFileName = ".zelmar-lock";
inline constexpr std::string_view kJournalFileName = ".zelmar-journal";

/// A fresh name in `folder` for a file of this process: ".zelmar-PID-N.tmp" for new content,
/// ".zelmar-PID-N.old" for a kept old copy.
std::filesystem::path scratch_path(platform::FileSystem& fs, const std::filesystem::path& folder,
                                   std::string_view suffix);

/// The process that made a scratch file, read from its name; nothing for any other name.
std::optional<int> scratch_owner(const std::filesystem::path& name);

/// The folder a file is in, "." for a bare name.
std::filesystem::path folder_of(const std::filesystem::path& file);

}  // namespace zelmar
