#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lithology/tile_notation.h"

namespace zelmar {

/// A lithology's pattern: a tile repeated over the lithological column from the chart's
/// anchor, in millimetres of the printed chart.
struct LithologyPattern {
  std::string name;
  /// The class of the legend it belongs to ("碎屑岩"); empty for a user's pattern.
  std::string family;
  /// Where its drawing comes from: "common practice" or "choice" (builtin_patterns.h).
  std::string source;
  std::vector<std::string> synonyms;
  double width = 0;
  double height = 0;
  std::vector<TileSegment> segments;
};

/// How a rock name found its pattern: as the pattern's name, as one of its other names, as
/// either once the words before it (colour, grain, structure, alteration, 含X, X质) or a
/// trailing word (层, 体) are read off, or by the family its ending names (…斑岩, …脉, …矿).
enum class MatchWay { None, Name, OtherName, Modifiers, Family };

/// A word read off a rock name and what kind of word it is: "灰白色" 颜色, "中粗粒" 粒度.
struct ReadOffWord {
  std::string word;
  std::string_view kind;
};

/// A rock name's pattern and why: the part of the name that decides (`key`), the name, other
/// name or ending that matched, and the words read off on the way.
struct PatternMatch {
  const LithologyPattern* pattern = nullptr;
  MatchWay way = MatchWay::None;
  std::string key;
  std::string matched;
  std::vector<ReadOffWord> read_off;
  /// When a grain word picked the tile ("细粒长石砂岩" -> 细粒砂岩): the word, and the name of
  /// the pattern the name itself matched (砂岩).
  std::string grain;
  std::string grain_of;
};

/// Why a name takes its pattern, in a sentence for the user: "读去“灰白色”（颜色）后按名称“花岗岩”".
std::string match_reason(const PatternMatch& match);

/// The lithologies the chart can draw: the built-in ones and, where the user has a pattern
/// file, the user's own, which win over built-in ones of the same name.
class PatternLibrary {
 public:
  /// The built-in patterns only.
  static const PatternLibrary& builtin();

  /// Adds the patterns of a user pattern file: one pattern a line, tab-separated: name, tile
  /// width, tile height, then the segments (each field one or more items of tile_notation.h,
  /// "0,0-5,0"). Blank lines and lines starting with "#" are skipped. A bad line throws Error
  /// naming the file, the line and the field; a path that is no regular file (a FIFO, a device,
  /// a folder) is refused before a byte of it is read.
  void add_file(const std::filesystem::path& file);
  /// Refuses, as add_file does, a pattern file that is no regular file, before a command reads it:
  /// a command given one refuses it at once, whether it draws a rock or not.
  static void require_file(const std::filesystem::path& file);
  /// Adds the patterns of a file's text; `file` names it in messages.
  void add_text(std::string_view text, std::string_view file);

  /// The pattern of a layer's rock name: trimmed, the part before "夹" (and 与, 和, 互层, 、,
  /// ，), then the longest known name or synonym it ends with ("灰白色细粒砂岩" -> 细粒砂岩,
  /// "凝灰质砂岩" -> 砂岩); failing that, the same without a trailing word ("砂岩层" -> 砂岩),
  /// then the family its ending names ("石英二长斑岩" -> 斑岩, "花岗岩脉" -> 脉体,
  /// "铅锌矿" -> 矿体), and last the part before a blank ("粉质黏土 可塑" -> 黏土). Null for a
  /// name no pattern fits.
  const LithologyPattern* match(std::string_view rock) const { return explain(rock).pattern; }
  /// The same, with how the name found its pattern. A grain word before a sandstone of no grain
  /// picks the sandstone of that grain, the last one of two ("中细粒长石砂岩" -> 细粒砂岩).
  PatternMatch explain(std::string_view rock) const;
  /// The names of the library closest in spelling to a rock name no pattern fits, closest
  /// first, at most `count`, none differing in more than half its characters: "花刚岩" -> 花岗岩.
  std::vector<std::string> nearest(std::string_view rock, std::size_t count) const;

  const std::vector<LithologyPattern>& patterns() const { return patterns_; }

 private:
  void add(LithologyPattern pattern);
  const LithologyPattern* find(std::string_view name) const;
  std::vector<LithologyPattern> patterns_;
};

/// The patterns of a hole's rock names, each name read once: a hole's layers repeat their rocks.
class RockMatches {
 public:
  explicit RockMatches(const PatternLibrary& library) : library_(library) {}
  const LithologyPattern* of(std::string_view rock);

 private:
  const PatternLibrary& library_;
  std::unordered_map<std::string, const LithologyPattern*> matched_;
};

/// The part of a rock name that decides its pattern, in the library's spelling: "粘土" -> "黏土",
/// "灰色砂岩夹泥岩" -> "灰色砂岩". A "、" or "，" after a run of descriptive words does not cut:
/// "硅化、绢云母化花岗闪长斑岩", "灰白、灰色砂岩".
std::string rock_key(std::string_view rock);

/// The descriptive words a rock name starts with, each with its kind: "灰白色中粗粒黑云母" ->
/// 灰白色 (颜色), 中粗粒 (粒度), 黑云母 (修饰语).
std::vector<ReadOffWord> read_off_words(std::string_view prefix);

}  // namespace zelmar
