#include "core/lithology/pattern_library.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include "core/base/path_text.h"
#include "core/error.h"
#include "core/base/numbers.h"
#include "core/lithology/builtin_patterns.h"
#include "core/exchange/output_folder.h"
#include "core/workbook/blanks.h"

namespace zelmar {
namespace {

/// Spellings that mean the same rock, and the one the library uses.
constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {
    {"粘", "黏"}, {"碳质", "炭质"}, {"夕卡岩", "矽卡岩"}, {"砂卡岩", "矽卡岩"}, {"石灰岩", "灰岩"}};

/// Where the part of a name that decides its pattern ends: "砂岩夹泥岩", "泥岩与砂岩互层".
constexpr std::string_view kCuts[] = {"夹", "与", "和", "互层", "、", "，", ",", "（", "("};

/// A tile's width and height in millimetres: small enough for any motif, large enough that a
/// column of 35 mm takes a bounded number of tiles.
constexpr double kMinTile = 0.1;
constexpr double kMaxTile = 1000;


void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::vector<std::string> split(std::string_view s, std::string_view by) {
  std::vector<std::string> out;
  while (!s.empty()) {
    const auto at = s.find(by);
    if (at != 0) out.emplace_back(s.substr(0, at));
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + by.size());
  }
  return out;
}

}  // namespace

std::string rock_key(std::string_view rock) {
  std::string s(trim_blanks(rock));
  for (const auto& [from, to] : kSpellings) replace_all(s, from, to);
  std::size_t cut = s.size();
  for (std::string_view c : kCuts)
    if (const auto at = s.find(c); at != std::string::npos && at > 0) cut = std::min(cut, at);
  return std::string(trim_blanks(std::string_view(s).substr(0, cut)));
}

const PatternLibrary& PatternLibrary::builtin() {
  static const PatternLibrary library = [] {
    PatternLibrary built;
    for (const BuiltinPattern& p : builtin_patterns()) {
      const TileParse parse = parse_tile(p.segments, p.width);
      if (parse.bad_item) throw std::logic_error("a built-in pattern cannot be read: " + *parse.bad_item);
      built.patterns_.push_back({std::string(p.name), split(p.synonyms, "、"), p.width, p.height, parse.segments});
    }
    return built;
  }();
  return library;
}

void PatternLibrary::add(LithologyPattern pattern) {
  for (auto& p : patterns_)
    if (p.name == pattern.name) {
      p = std::move(pattern);
      return;
    }
  // a user's pattern comes first, so that it wins over a built-in synonym of the same name
  patterns_.insert(patterns_.begin(), std::move(pattern));
}

void PatternLibrary::add_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("无法打开岩性花纹文件 " + path_utf8(file));
  std::ostringstream text;
  text << in.rdbuf();
  add_text(text.str(), path_utf8(file));
}

void PatternLibrary::add_text(std::string_view text, std::string_view file) {
  int line_number = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (trim_blanks(line).empty() || trim_blanks(line).starts_with("#")) continue;
    const std::string place = "岩性花纹文件 " + std::string(file) + "，第" + std::to_string(line_number) + "行";
    std::vector<std::string_view> fields;
    for (std::string_view l = line;;) {
      const auto tab = l.find('\t');
      fields.push_back(l.substr(0, tab));
      if (tab == std::string_view::npos) break;
      l.remove_prefix(tab + 1);
    }
    if (fields.size() < 4)
      throw Error(place + "：应有至少 4 项（名称、花纹宽、花纹高、线段），用制表符分隔，只有 " +
                  std::to_string(fields.size()) + " 项");
    LithologyPattern pattern;
    pattern.name = rock_key(fields[0]);
    if (pattern.name.empty()) throw Error(place + "，第1项（名称）：名称为空");
    const auto size = [&](std::size_t i, const char* what) {
      const auto v = read_decimal(fields[i]);
      if (!v || !(*v >= kMinTile) || *v > kMaxTile)
        throw Error(place + "，第" + std::to_string(i + 1) + "项（" + what + "）：“" + std::string(fields[i]) +
                    "”应为 0.1 到 1000 之间的数字（毫米）");
      return *v;
    };
    pattern.width = size(1, "花纹宽");
    pattern.height = size(2, "花纹高");
    for (std::size_t i = 3; i < fields.size(); ++i) {
      const TileParse parse = parse_tile(fields[i], pattern.width);
      if (parse.bad_item)
        throw Error(place + "，第" + std::to_string(i + 1) + "项（线段）：无法识别“" + *parse.bad_item +
                    "”，线段应写作 x1,y1-x2,y2");
      pattern.segments.insert(pattern.segments.end(), parse.segments.begin(), parse.segments.end());
    }
    add(std::move(pattern));
  }
}

const LithologyPattern* PatternLibrary::match(std::string_view rock) const {
  const std::string key = rock_key(rock);
  const LithologyPattern* best = nullptr;
  std::size_t best_length = 0;
  const auto consider = [&](const LithologyPattern& p, std::string_view name) {
    if (name.size() > best_length && std::string_view(key).ends_with(name)) {
      best = &p;
      best_length = name.size();
    }
  };
  for (const LithologyPattern& p : patterns_) {
    consider(p, p.name);
    for (const std::string& s : p.synonyms) consider(p, s);
  }
  return best;
}

}  // namespace zelmar
