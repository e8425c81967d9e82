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
/// ours (any of files::kTable) or the manifest.
bool chart_file_name(std::string_view name);

/// What a name in a chart's folder is kept for, as a refusal names it ("柱状图交换文件",
/// "输出文件夹的清单文件", …): an exchange file of ours (any of files::kTable, whether the folder
/// holds it or not), the manifest, the journal, the lock or a scratch file. Names are compared
/// as a file system that ignores case takes them, a trailing dot or blank dropped as Windows
/// drops it. Nothing for any other name: another file may take it.
std::optional<std::string_view> kept_name_use(std::string_view name);

/// A fresh name for a file of this process: ".zelmar-PID-N.tmp" for new content,
/// ".zelmar-PID-N.old" for a kept old copy.
std::string scratch_name(platform::FileSystem& fs, std::string_view suffix);

/// The process that made a scratch file, read from its name; nothing for any other name.
std::optional<int> scratch_owner(std::string_view name);

}  // namespace zelmar
