#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/platform/file_system.h"

namespace zelmar::platform {

/// What a path given to be read turned out to be (a symbolic link counts as what it leads to).
enum class InputKind { Regular, Folder, Pipe, Device, Other };

/// Opens `path` for reading when it is a regular file, without ever waiting in the open: a path
/// that is no regular file by its status is not opened at all (opening some devices does
/// something), a regular one is opened non-blocking and asked again what it is, in case it was
/// swapped in between. `file` is open only when the result is no error and `kind` is Regular.
std::error_code open_input(const std::filesystem::path& path, FileHandle& file, InputKind& kind);

/// Why `path` cannot be read as a file, in the words that follow "无法打开… PATH：", or empty
/// when it is a regular file, then open in `file`. `what` is what the caller wanted it to be
/// ("工作簿", "数据表"): "文件不存在", "文件夹 D 不存在", "这是一个文件夹，不是工作簿",
/// "这是管道（FIFO），不是普通文件", "这是设备，不是普通文件", "文件无法读取（没有读取权限）".
std::string open_regular_file(const std::filesystem::path& path, std::string_view what, FileHandle& file);

/// The same, the file closed again at once: the check of a path before it is handed on to be
/// read (to a reader process, or read later by name).
std::string regular_file_refusal(const std::filesystem::path& path, std::string_view what);

/// Reads the whole regular file at `path` into `bytes`: empty when it did, else why not, in the
/// words of open_regular_file or "文件无法读取（…）" for a read that failed.
std::string read_regular_file(const std::filesystem::path& path, std::string_view what, std::string& bytes);

}  // namespace zelmar::platform
