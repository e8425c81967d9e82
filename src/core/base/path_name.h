#pragma once

// The one way from a name that comes from data or from a user (a hole's id, a workbook's file
// name, a name read from an output folder's own files) to a path: a single plain component that
// Linux and Windows both take as it is, or a refusal that says whose name it is, which field it
// comes from and what rule it breaks. The rules are the same on every platform, so that a
// folder that works on Linux works on Windows; only the length of a whole path is the platform's.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

/// Whose a name is and which field it comes from, for a refusal to say: {"ZK1", "工程号"} gives
/// "钻孔 ZK1 的工程号…".
struct NameOrigin {
  std::string_view hole;
  std::string_view field;
};

/// What the component names, for the refusal: "不能用作文件夹名" or "不能用作文件名".
enum class NameUse { Folder, File };

/// The longest name a commit puts into a folder of ours beside the files it names: a temporary
/// ".zelmar-PID-N.tmp" (or ".old") with a process id of 10 digits and a counter of 20.
inline constexpr std::size_t kLongestScratchName = 43;

/// Why `name` cannot be one plain component of a path, in Chinese ("“CON” 是 Windows 的设备名"),
/// or nothing when it can. Refused on every platform: an empty name; bytes that are no UTF-8;
/// "." and ".."; a control character (NUL among them); the separators `/` and `\`, `:` and the
/// other characters Windows forbids (`* ? " < > |`); a trailing dot or space (Windows drops
/// them); a Windows device name (CON, PRN, AUX, NUL, COM1–COM9, LPT1–LPT9, COM¹–COM³,
/// LPT¹–LPT³, CONIN$, CONOUT$), in any case, alone or before a dot ("con.txt"); more than 255
/// bytes of UTF-8 or 255 UTF-16 units.
std::optional<std::string> name_fault(std::string_view name);

/// The name as the user may read it in a message: every control character as "<U+0000>", a byte
/// that is no UTF-8 as "<0xFF>".
std::string shown_name(std::string_view name);

/// `name` as one component of a path; throws Error naming the hole, the field and the rule
/// otherwise: "钻孔 CON 的工程号不能用作文件夹名：“CON” 是 Windows 的设备名".
std::filesystem::path path_component(std::string_view name, const NameOrigin& origin, NameUse use = NameUse::Folder);

/// Why a folder holding names of up to `longest_name` characters would pass the platform's
/// limit of a whole path (platform::name_limits(), counted as the platform counts it: UTF-16
/// units of the long form "\\?\C:\…" on Windows, bytes of the absolute path elsewhere), or
/// nothing when it fits. The folder need not exist.
std::optional<std::string> path_room_fault(const std::filesystem::path& folder, std::size_t longest_name);

/// `parent / name` for a folder of ours named from data: the name as path_component() takes it,
/// and the folder within the platform's limit of a path with the longest name it will hold (a
/// commit's temporary files, or `longest_name` when that is longer). Throws Error naming the
/// hole and the field.
std::filesystem::path named_folder(const std::filesystem::path& parent, std::string_view name,
                                   const NameOrigin& origin, std::size_t longest_name = kLongestScratchName);

/// What two names share when a file system that ignores case and the ways of writing one
/// character (Windows, macOS) takes them for one folder: the name case folded and in NFC, with
/// utf8proc. For a name name_fault() passes; a name that is no UTF-8 is its own key.
std::string folder_name_key(std::string_view name);

/// Whether two names differ only in how their characters are composed (NFC and NFD), not in
/// case; for the refusal to say which of the two makes them one folder.
bool same_composed(std::string_view a, std::string_view b);

}  // namespace zelmar
