#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/lithology/tile_notation.h"

namespace zelmar {

/// A lithology's pattern: a tile repeated over the lithological column from the chart's
/// anchor, in millimetres of the printed chart.
struct LithologyPattern {
  std::string name;
  std::vector<std::string> synonyms;
  double width = 0;
  double height = 0;
  std::vector<TileSegment> segments;
};

/// The lithologies the chart can draw: the built-in ones and, where the user has a pattern
/// file, the user's own, which win over built-in ones of the same name.
class PatternLibrary {
 public:
  /// The built-in patterns only.
  static const PatternLibrary& builtin();

  /// Adds the patterns of a user pattern file: one pattern a line, tab-separated: name, tile
  /// width, tile height, then the segments (each field one or more items of tile_notation.h,
  /// "0,0-5,0"). Blank lines and lines starting with "#" are skipped. A bad line throws Error
  /// naming the file, the line and the field.
  void add_file(const std::filesystem::path& file);
  /// Adds the patterns of a file's text; `file` names it in messages.
  void add_text(std::string_view text, std::string_view file);

  /// The pattern of a layer's rock name: trimmed, the part before "夹" (and 与, 和, 互层, 、,
  /// ，), then the longest known name or synonym it ends with ("灰白色细粒砂岩" -> 细粒砂岩,
  /// "凝灰质砂岩" -> 砂岩). Null for a name no pattern fits.
  const LithologyPattern* match(std::string_view rock) const;

  const std::vector<LithologyPattern>& patterns() const { return patterns_; }

 private:
  void add(LithologyPattern pattern);
  std::vector<LithologyPattern> patterns_;
};

/// The part of a rock name that decides its pattern, in the library's spelling: "粘土" -> "黏土",
/// "灰色砂岩夹泥岩" -> "灰色砂岩".
std::string rock_key(std::string_view rock);

}  // namespace zelmar
