#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zelmar {

/// Where a hole's chart comes from: a workbook of one hole, or one hole of a drillhole database
/// (a folder of tables, or a workbook of them). An output folder's manifest records it, and a
/// run into the folder is of the folder's hole when same_hole() says so.
struct HoleSource {
  enum class Kind { Workbook, Database };
  Kind kind = Kind::Workbook;
  /// UTF-8, as the user gave it (made absolute only when it names no file or folder of its own
  /// without the current folder: ".", ".."): what messages show.
  std::string path;
  /// The database's hole id; empty for a workbook, whose file is its one hole.
  std::string id;

  static HoleSource workbook(const std::filesystem::path& path);
  static HoleSource database(const std::filesystem::path& path, std::string id);

  bool operator==(const HoleSource&) const = default;
};

/// The path with `.` and `..` resolved and no trailing separator, lexically: "DIR/./" and
/// "X/../DIR" give "DIR". Its file name is the workbook's, or the database's own.
std::filesystem::path normal_path(const HoleSource& source);

/// Whether two are one hole: of one kind, the same file name of the workbook or of the database
/// (normal_path(); a copy or move under the same name stays the hole), compared as the file
/// system of the platform compares names, and the same hole id, exactly.
bool same_hole(const HoleSource& a, const HoleSource& b);

/// The hole as messages name it: "PATH" for a workbook, "PATH（钻孔 ID）" for a database's.
std::string shown_hole(const HoleSource& source);

/// The hole that a text of shown_hole()'s form names, as earlier manifests recorded it: a
/// database's for "PATH（钻孔 ID）", else the workbook at the text.
HoleSource hole_from_shown(std::string_view text);

}  // namespace zelmar
