#include "core/base/path_name.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "core/base/path_text.h"
#include "core/base/utf8.h"
#include "core/base/error.h"
#include "core/platform/file_system.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// The longest component a file system takes, on every platform: bytes of UTF-8 (ext4 and the
/// like) and UTF-16 units (NTFS).
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxNameUnits = 255;

/// The names Windows keeps for its devices, upper case; the superscript digits in UTF-8.
constexpr std::array<std::string_view, 30> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM1", "COM2", "COM3", "COM4",
    "COM5", "COM6", "COM7", "COM8", "COM9",   "LPT1",    "LPT2", "LPT3", "LPT4", "LPT5",
    "LPT6", "LPT7", "LPT8", "LPT9", "COM\u00B9", "COM\u00B2", "COM\u00B3", "LPT\u00B9", "LPT\u00B2", "LPT\u00B3"};

/// The characters Windows refuses in a name besides the control characters, with what each
/// means to it.
struct Forbidden {
  char c;
  const char* why;
};
constexpr Forbidden kForbidden[] = {
    {'/', "Linux 和 Windows 都用它分隔文件夹"},
    {'\\', "Windows 用它分隔文件夹"},
    {':', "Windows 用它标明盘符和文件的数据流"},
    {'*', "Windows 的文件名不能含有 < > : \" / \\ | ? *"},
    {'?', "Windows 的文件名不能含有 < > : \" / \\ | ? *"},
    {'"', "Windows 的文件名不能含有 < > : \" / \\ | ? *"},
    {'<', "Windows 的文件名不能含有 < > : \" / \\ | ? *"},
    {'>', "Windows 的文件名不能含有 < > : \" / \\ | ? *"},
    {'|', "Windows 的文件名不能含有 < > : \" / \\ | ? *"},
};

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string code_point_text(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string byte_text(unsigned char b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

/// The device that the name stands for on Windows, as git's checks read it: a device name in any
/// case, then nothing, or blanks and a dot and anything ("con.txt", "NUL .tar.gz").
std::optional<std::string_view> device_of(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (std::string_view device : kDeviceNames)
    if (stem == device) return device;
  return std::nullopt;
}

/// A utf8proc mapping of the name; the name itself when it is no UTF-8.
std::string mapped(std::string_view name, int options) {
  utf8proc_uint8_t* out = nullptr;
  const utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(name.data()),
                                          static_cast<utf8proc_ssize_t>(name.size()), &out,
                                          static_cast<utf8proc_option_t>(options));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
  if (n < 0) return std::string(name);
  return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
}

}  // namespace

std::string shown_name(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const auto [c, n] = utf8_char_at(name, i);
    if (n == 0) {
      out += "<" + byte_text(static_cast<unsigned char>(name[i])) + ">";
      ++i;
      continue;
    }
    if (is_control(c))
      out += "<" + code_point_text(c) + ">";
    else
      out.append(name.substr(i, n));
    i += n;
  }
  return out;
}

std::optional<std::string> name_fault(std::string_view name) {
  if (name.empty()) return "名字是空的";
  const std::string shown = "“" + shown_name(name) + "”";
  if (name == ".") return "“.” 指文件夹本身";
  if (name == "..") return "“..” 指上一级文件夹";
  std::size_t units = 0;
  for (std::size_t i = 0; i < name.size();) {
    const auto [c, n] = utf8_char_at(name, i);
    if (n == 0) return "含有不是 UTF-8 文字的字节 " + byte_text(static_cast<unsigned char>(name[i]));
    if (is_control(c)) return std::string(c == 0 ? "含有空字符 " : "含有控制字符 ") + code_point_text(c);
    for (const Forbidden& f : kForbidden)
      if (c == static_cast<unsigned char>(f.c)) return "含有“" + std::string(1, f.c) + "”：" + f.why;
    units += c >= 0x10000 ? 2 : 1;
    i += n;
  }
  if (name.back() == '.') return shown + " 以“.”结尾：Windows 会去掉名字结尾的点";
  if (name.back() == ' ') return shown + " 以空格结尾：Windows 会去掉名字结尾的空格";
  if (const auto device = device_of(name)) {
    if (name.size() == device->size()) return shown + " 是 Windows 的设备名";
    return shown + " 的“.”前是 Windows 的设备名 " + std::string(*device) + "，带扩展名也指那个设备";
  }
  if (name.size() > kMaxNameBytes)
    return "长 " + std::to_string(name.size()) + " 字节，超过文件名的上限 " + std::to_string(kMaxNameBytes) + " 字节（UTF-8）";
  if (units > kMaxNameUnits)
    return "长 " + std::to_string(units) + " 个 UTF-16 单位，超过 Windows 文件名的上限 " + std::to_string(kMaxNameUnits);
  return std::nullopt;
}

fs::path path_component(std::string_view name, const NameOrigin& origin, NameUse use) {
  if (const auto fault = name_fault(name))
    throw Error("钻孔 " + shown_name(origin.hole) + " 的" + std::string(origin.field) + "不能用作" +
                (use == NameUse::Folder ? "文件夹名" : "文件名") + "：" + *fault);
  return utf8_path(std::string(name));
}

std::optional<std::string> path_room_fault(const fs::path& folder, std::size_t longest_name) {
  const platform::NameLimits limits = platform::name_limits();
  std::error_code ec;
  const fs::path whole = fs::absolute(folder, ec);
  const fs::path& p = ec ? folder : whole;
#ifdef _WIN32
  // as the file system layer passes it: "\\?\C:\…", "\\?\UNC\server\…"
  const std::wstring w = p.wstring();
  const std::size_t prefix = w.rfind(L"\\\\?\\", 0) == 0 ? 0 : w.rfind(L"\\\\", 0) == 0 ? 6 : 4;
  const std::size_t length = prefix + w.size() + 1 + longest_name;
  const std::string unit = " 个字符", system = "Windows";
#else
  const std::size_t length = p.native().size() + 1 + longest_name;
  const std::string unit = " 字节", system = "本系统";
#endif
  if (length <= limits.path) return std::nullopt;
  return "路径太长：连同其中最长的文件名（" + std::to_string(longest_name) + unit.substr(1) + "）共 " +
         std::to_string(length) + unit + "，超过 " + system + " 路径的上限 " + std::to_string(limits.path) + unit;
}

fs::path named_folder(const fs::path& parent, std::string_view name, const NameOrigin& origin,
                      std::size_t longest_name) {
  const fs::path folder = parent / path_component(name, origin, NameUse::Folder);
  if (const auto fault = path_room_fault(folder, std::max(longest_name, kLongestScratchName)))
    throw Error("钻孔 " + shown_name(origin.hole) + " 的文件夹 " + path_utf8(folder) + " 不能使用：" + *fault);
  return folder;
}

std::string folder_name_key(std::string_view name) {
  return mapped(name, UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE | UTF8PROC_STABLE);
}

bool same_composed(std::string_view a, std::string_view b) {
  return mapped(a, UTF8PROC_COMPOSE | UTF8PROC_STABLE) == mapped(b, UTF8PROC_COMPOSE | UTF8PROC_STABLE);
}

}  // namespace zelmar
