#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zelmar::platform {

/// Which way a failed operation went; a missing permission is worded after it.
enum class Access { Read, Write };

/// A failure in words for the user, in Chinese: "磁盘空间不足", "没有写入权限". Never the
/// system's own (English) text: an unknown code is given by its number.
std::string describe(std::error_code ec, Access access = Access::Write);

/// `describe`, with a too long name told apart from a too long path by looking at `path`.
std::string describe(std::error_code ec, Access access, const std::filesystem::path& path);

/// "无法写入文件 PATH：REASON" (or 读取 for a read), the reason from the code or given in words.
std::string file_failure(const std::filesystem::path& path, std::error_code ec, Access access = Access::Write);
std::string file_failure(const std::filesystem::path& path, const std::string& reason, Access access = Access::Write);

}  // namespace zelmar::platform
