#include "core/platform/file_error.h"

#include <cerrno>

#include "core/platform/file_system.h"

namespace zelmar::platform {
namespace {

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

struct Wording {
  std::errc condition;
  const char* text;
};

// Permission, name length and quota are worded by the callers of this table.
constexpr Wording kWordings[] = {
    {std::errc::no_space_on_device, "磁盘空间不足"},
    {std::errc::read_only_file_system, "文件夹只读"},
    {std::errc::file_too_large, "文件超出允许的大小"},
    {std::errc::no_such_file_or_directory, "文件夹不存在"},
    {std::errc::not_a_directory, "路径中有一部分不是文件夹"},
    {std::errc::is_a_directory, "同名的文件夹已存在"},
    {std::errc::directory_not_empty, "同名的文件夹已存在且不为空"},
    {std::errc::file_exists, "同名的文件已存在"},
    {std::errc::too_many_symbolic_link_levels, "符号链接的层数太多"},
    {std::errc::too_many_files_open, "同时打开的文件太多"},
    {std::errc::too_many_files_open_in_system, "同时打开的文件太多"},
    {std::errc::io_error, "读写磁盘时出错"},
    {std::errc::device_or_resource_busy, "文件正被其他程序使用"},
    {std::errc::text_file_busy, "文件正被其他程序使用"},
    {std::errc::cross_device_link, "不在同一个磁盘上"},
    {std::errc::not_enough_memory, "内存不足"},
    {std::errc::interrupted, "操作被中断"},
    {std::errc::resource_unavailable_try_again, "文件正被其他程序锁定"},
    {std::errc::too_many_links, "文件的链接数太多"},
    {std::errc::operation_not_supported, "所在的文件系统不支持这一操作"},
    {std::errc::invalid_argument, "文件名不合法"},
    {std::errc::illegal_byte_sequence, "文件名中有无法使用的字符"},
};

bool is_quota(std::error_code ec) {
#ifdef EDQUOT
  if (ec.default_error_condition() == std::error_condition(EDQUOT, std::generic_category())) return true;
#endif
#ifdef _WIN32
  if (ec.category() == std::system_category() && ec.value() == 1295) return true;  // ERROR_DISK_QUOTA_EXCEEDED
#endif
  return false;
}

}  // namespace

std::string describe(std::error_code ec, Access access) {
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return access == Access::Read ? "没有读取权限" : "没有写入权限";
  if (ec == std::errc::filename_too_long) return "文件名或路径太长";
  if (is_quota(ec)) return "超出磁盘配额";
  for (const auto& w : kWordings)
    if (ec == w.condition) return w.text;
  return "系统错误（代码 " + std::to_string(ec.value()) + "）";
}

std::string describe(std::error_code ec, Access access, const std::filesystem::path& path) {
  if (ec == std::errc::filename_too_long) {
    const NameLimits limits = name_limits();
    for (const auto& part : path)
      if (part.native().size() > limits.name) return "文件名太长";
    return "路径太长";
  }
  return describe(ec, access);
}

std::string file_failure(const std::filesystem::path& path, const std::string& reason, Access access) {
  std::string message = access == Access::Read ? "无法读取文件 " : "无法写入文件 ";
  message += utf8_of(path);
  message += "：";
  message += reason;
  return message;
}

std::string file_failure(const std::filesystem::path& path, std::error_code ec, Access access) {
  return file_failure(path, describe(ec, access, path), access);
}

}  // namespace zelmar::platform
