#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

namespace platform {
class FileSystem;
}

/// The files a commit makes beside the exchange files carry names no exchange file has, so
/// that a later run can tell them and their process apart.
inline constexpr std::string_view kLockFileName = ".zelmar-lock";
inline constexpr std::string_view kJournalFileName = ".zelmar-journal";
/// The file beside the exchange files that says what the folder holds.
inline constexpr std::string_view kManifestFileName = ".zelmar-folder";

/// Whether a name is one of the files a chart's run puts in its folder: an exchange file of
/// ours or the manifest.
bool chart_file_name(std::string_view name);

/// A fresh name for a file of this process: ".zelmar-PID-N.tmp" for new content,
/// ".zelmar-PID-N.old" for a kept old copy.
std::string scratch_name(platform::FileSystem& fs, std::string_view suffix);

/// The process that made a scratch file, read from its name; nothing for any other name.
std::optional<int> scratch_owner(std::string_view name);

}  // namespace zelmar
