#include "core/lithology/pattern_library.h"

#include <algorithm>
#include <stdexcept>

#include "core/base/edit_distance.h"
#include "core/base/path_text.h"
#include "core/base/utf8.h"
#include "core/base/error.h"
#include "core/base/numbers.h"
#include "core/lithology/builtin_patterns.h"
#include "core/exchange/output_folder.h"
#include "core/platform/input_file.h"
#include "core/workbook/blanks.h"

namespace zelmar {
namespace {

/// Spellings that mean the same rock, and the one the library uses.
constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {
    {"粘", "黏"}, {"碳质", "炭质"}, {"夕卡岩", "矽卡岩"}, {"砂卡岩", "矽卡岩"}, {"石灰岩", "灰岩"}};

/// Where the part of a name that decides its pattern ends: "砂岩夹泥岩", "泥岩与砂岩互层".
constexpr std::string_view kCuts[] = {"夹", "与", "和", "互层", "、", "，", ",", "（", "("};

/// Cuts a descriptive word before them does not make: "硅化、绢云母化花岗闪长斑岩".
constexpr std::string_view kListCuts[] = {"、", "，", ","};

constexpr std::string_view kGrainKind = "粒度";

/// The last characters of the descriptive words a rock name starts with, and what each word is;
/// a word starting with 含 is a 含X modifier. The first ending that fits decides.
constexpr std::pair<std::string_view, std::string_view> kWordEnds[] = {
    {"风化", "风化"}, {"色", "颜色"}, {"粒", kGrainKind}, {"晶", kGrainKind}, {"状", "构造"},
    {"薄层", "构造"}, {"厚层", "构造"}, {"化", "蚀变"}, {"蚀变", "蚀变"}, {"质", "X质"},
};
constexpr std::string_view kStructure = "状";
constexpr std::string_view kContaining = "含";
/// A word before the rock that is none of these: "黑云母" in 黑云母花岗岩.
constexpr std::string_view kOtherWord = "修饰语";

/// The characters a colour is written with when it has no 色: "灰白、灰色砂岩".
constexpr std::string_view kColourCharacters = "灰白黑红黄绿褐紫棕青蓝肉杂橙深浅淡暗~～—－-至";

/// Words after a rock that do not change its pattern, and what of each is kept: "砂岩层",
/// "花岗岩体", "赤铁矿石" (-> 赤铁矿).
constexpr std::pair<std::string_view, std::string_view> kTrailingWords[] = {
    {"透镜体", ""}, {"层", ""}, {"体", ""}, {"带", ""}, {"段", ""}, {"块", ""}, {"矿石", "矿"},
};

/// Endings that name a family whose generic tile a rock of that family may take.
constexpr std::pair<std::string_view, std::string_view> kFamilyEndings[] = {
    {"斑岩", "斑岩"}, {"玢岩", "玢岩"}, {"脉岩", "脉体"}, {"脉", "脉体"}, {"矿石", "矿体"}, {"矿", "矿体"},
};

/// The sandstone a grain word picks for a sandstone of no grain.
constexpr std::string_view kSandstone = "砂岩";
constexpr std::pair<std::string_view, std::string_view> kGrainTiles[] = {
    {"粗粒", "粗粒砂岩"}, {"中粒", "中粒砂岩"}, {"细粒", "细粒砂岩"}};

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

/// The characters of UTF-8 text, each as its bytes.
std::vector<std::string_view> characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t from = i;
    next_code_point(s, i);
    out.push_back(s.substr(from, i - from));
  }
  return out;
}

bool is_colour_only(std::string_view s) {
  const auto chars = characters(s);
  return !chars.empty() && std::all_of(chars.begin(), chars.end(), [](std::string_view c) {
    return kColourCharacters.find(c) != std::string_view::npos;
  });
}

/// Text before a "、" that is a descriptive word, not a rock: "硅化", "灰白", "中" (in 中、粗砂).
bool is_descriptive(std::string_view before) {
  before = trim_blanks(before);
  for (std::string_view end : {"色", "粒", "状", "化", "质", "粗", "中", "细"})
    if (before.ends_with(end)) return true;
  return is_colour_only(before);
}

}  // namespace

std::string rock_key(std::string_view rock) {
  std::string s(trim_blanks(rock));
  for (const auto& [from, to] : kSpellings) replace_all(s, from, to);
  std::size_t cut = s.size();
  for (std::string_view c : kCuts)
    for (auto at = s.find(c); at != std::string::npos && at < cut; at = s.find(c, at + c.size())) {
      const bool list = std::find(std::begin(kListCuts), std::end(kListCuts), c) != std::end(kListCuts);
      if (at > 0 && !(list && is_descriptive(std::string_view(s).substr(0, at)))) {
        cut = at;
        break;
      }
    }
  return std::string(trim_blanks(std::string_view(s).substr(0, cut)));
}

std::vector<ReadOffWord> read_off_words(std::string_view prefix) {
  std::vector<ReadOffWord> words;
  std::string word;
  const auto close = [&](std::string_view kind) {
    if (!word.empty()) words.push_back({word, word.starts_with(kContaining) ? "含X" : kind});
    word.clear();
  };
  const std::vector<std::string_view> chars = characters(prefix);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string_view c = chars[i];
    const bool separator = std::find(std::begin(kListCuts), std::end(kListCuts), c) != std::end(kListCuts) ||
                           trim_blanks(c).empty();
    if (separator && !is_colour_only(word)) {
      close(kOtherWord);
      continue;
    }
    word += c;
    if (i + 1 < chars.size() && chars[i + 1] == kStructure) continue;  // "中厚层状", "细粒状"
    for (const auto& [end, kind] : kWordEnds)
      if (word.ends_with(end) && !(end == "晶" && word.size() == end.size())) {
        close(kind);
        break;
      }
  }
  close(kOtherWord);
  return words;
}

const PatternLibrary& PatternLibrary::builtin() {
  static const PatternLibrary library = [] {
    PatternLibrary built;
    for (const BuiltinPattern& p : builtin_patterns()) {
      const TileParse parse = parse_tile(p.segments, p.width);
      if (parse.bad_item) throw std::logic_error("a built-in pattern cannot be read: " + *parse.bad_item);
      built.patterns_.push_back({std::string(p.name), std::string(p.family), std::string(p.source),
                                  split(p.synonyms, "、"), p.width, p.height, parse.segments});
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

namespace {

constexpr std::string_view kPatternFile = "岩性花纹文件";

Error refused_pattern_file(const std::filesystem::path& file, const std::string& why) {
  return Error("无法打开" + std::string(kPatternFile) + " " + path_utf8(file) + "：" + why);
}

}  // namespace

void PatternLibrary::add_file(const std::filesystem::path& file) {
  std::string text;
  if (const std::string why = platform::read_regular_file(file, kPatternFile, text); !why.empty())
    throw refused_pattern_file(file, why);
  add_text(text, path_utf8(file));
}

void PatternLibrary::require_file(const std::filesystem::path& file) {
  if (const std::string why = platform::regular_file_refusal(file, kPatternFile); !why.empty())
    throw refused_pattern_file(file, why);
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
    const auto at = [&](std::size_t item) { return ErrorPlace::of_file(std::string(file), line_number, static_cast<int>(item)); };
    std::vector<std::string_view> fields;
    for (std::string_view l = line;;) {
      const auto tab = l.find('\t');
      fields.push_back(l.substr(0, tab));
      if (tab == std::string_view::npos) break;
      l.remove_prefix(tab + 1);
    }
    if (fields.size() < 4)
      throw Error(place + "：应有至少 4 项（名称、花纹宽、花纹高、线段），用制表符分隔，只有 " +
                  std::to_string(fields.size()) + " 项",
                  at(0));
    LithologyPattern pattern;
    pattern.name = rock_key(fields[0]);
    if (pattern.name.empty()) throw Error(place + "，第1项（名称）：名称为空", at(1));
    const auto size = [&](std::size_t i, const char* what) {
      const auto v = read_decimal(fields[i]);
      if (!v || !(*v >= kMinTile) || *v > kMaxTile)
        throw Error(place + "，第" + std::to_string(i + 1) + "项（" + what + "）：“" + std::string(fields[i]) +
                    "”应为 0.1 到 1000 之间的数字（毫米）",
                    at(i + 1));
      return *v;
    };
    pattern.width = size(1, "花纹宽");
    pattern.height = size(2, "花纹高");
    for (std::size_t i = 3; i < fields.size(); ++i) {
      const TileParse parse = parse_tile(fields[i], pattern.width);
      if (parse.bad_item)
        throw Error(place + "，第" + std::to_string(i + 1) + "项（线段）：无法识别“" + *parse.bad_item +
                    "”，线段应写作 x1,y1-x2,y2",
                    at(i + 1));
      pattern.segments.insert(pattern.segments.end(), parse.segments.begin(), parse.segments.end());
    }
    add(std::move(pattern));
  }
}

PatternMatch PatternLibrary::explain(std::string_view rock) const {
  PatternMatch m;
  m.key = rock_key(rock);
  // the longest name or other name the text ends with
  const auto by_ending = [&](std::string_view text) {
    std::size_t best_length = 0;
    const auto consider = [&](const LithologyPattern& p, const std::string& name, MatchWay way) {
      if (name.size() > best_length && text.ends_with(name)) {
        m.pattern = &p;
        m.matched = name;
        m.way = text == name ? way : MatchWay::Modifiers;
        best_length = name.size();
      }
    };
    for (const LithologyPattern& p : patterns_) {
      consider(p, p.name, MatchWay::Name);
      for (const std::string& s : p.synonyms) consider(p, s, MatchWay::OtherName);
    }
    if (!m.pattern) return false;
    m.read_off = read_off_words(text.substr(0, text.size() - best_length));
    // "石英钠长斑岩": a rock of its own the library does not know, drawn as its family
    const bool generic = std::any_of(std::begin(kFamilyEndings), std::end(kFamilyEndings),
                                     [&](const auto& e) { return e.second == m.matched && e.first == m.matched; });
    if (generic && std::any_of(m.read_off.begin(), m.read_off.end(), [](const ReadOffWord& w) { return w.kind == kOtherWord; })) {
      m.way = MatchWay::Family;
      m.read_off.clear();
    }
    if (m.pattern->name == kSandstone)
      for (auto w = m.read_off.rbegin(); w != m.read_off.rend() && m.grain.empty(); ++w)
        for (const auto& [grain, tile] : kGrainTiles)
          if (w->kind == kGrainKind && w->word.ends_with(grain))
            if (const LithologyPattern* picked = find(tile)) {
              m.grain = w->word;
              m.grain_of = m.pattern->name;
              m.pattern = picked;
              break;
            }
    return true;
  };
  std::string_view text = m.key;
  if (by_ending(text)) return m;
  std::string trailing;
  for (const auto& [word, kept] : kTrailingWords)
    if (text.size() > word.size() && text.ends_with(word)) {
      trailing = word.substr(kept.size());
      text.remove_suffix(trailing.size());
      break;
    }
  if (!trailing.empty() && by_ending(text)) {
    m.way = MatchWay::Modifiers;
    m.read_off.push_back({trailing, kOtherWord});
    return m;
  }
  for (const auto& [ending, family] : kFamilyEndings)
    if (text.size() > ending.size() && text.ends_with(ending))
      if (const LithologyPattern* p = find(family)) {
        m.pattern = p;
        m.way = MatchWay::Family;
        m.matched = ending;
        return m;
      }
  // "粉质黏土 可塑": the words after a blank describe the rock the part before it names
  for (std::string_view blank : {" ", "\t", "\u3000"})
    if (const auto at = m.key.find(blank); at != std::string::npos && at > 0)
      if (PatternMatch before = explain(std::string_view(m.key).substr(0, at)); before.pattern) return before;
  return m;
}

const LithologyPattern* RockMatches::of(std::string_view rock) {
  const auto [at, fresh] = matched_.try_emplace(std::string(rock), nullptr);
  if (fresh) at->second = library_.match(rock);
  return at->second;
}

const LithologyPattern* PatternLibrary::find(std::string_view name) const {
  for (const LithologyPattern& p : patterns_)
    if (p.name == name) return &p;
  return nullptr;
}

std::string match_reason(const PatternMatch& m) {
  std::string words;
  for (const ReadOffWord& w : m.read_off)
    words += (words.empty() ? "“" : "、“") + w.word + "”（" + std::string(w.kind) + "）";
  const std::string of = m.grain.empty() ? (m.pattern ? m.pattern->name : "") : m.grain_of;
  const std::string name = m.matched != of ? "“" + m.matched + "”（" + of + "的另一名称）" : "名称“" + m.matched + "”";
  const std::string grain = m.grain.empty() ? "" : "，按粒度“" + m.grain + "”画" + m.pattern->name;
  switch (m.way) {
    case MatchWay::None: return "没有对应的花纹";
    case MatchWay::Name: return "名称相同";
    case MatchWay::OtherName: return "是" + m.pattern->name + "的另一名称";
    case MatchWay::Modifiers: return "读去" + words + "后按" + name + grain;
    case MatchWay::Family: return "按结尾“" + m.matched + "”归入" + m.pattern->family + "，画" + m.pattern->name + "的花纹";
  }
  return {};
}

std::vector<std::string> PatternLibrary::nearest(std::string_view rock, std::size_t count) const {
  const std::vector<ReadOffWord> words = read_off_words(rock_key(rock));
  if (words.empty()) return {};
  const auto core = characters(words.back().word);
  std::vector<std::pair<std::size_t, std::string>> scored;
  for (const LithologyPattern& p : patterns_) {
    std::size_t best = std::string::npos;
    const auto consider = [&](std::string_view name) {
      const auto other = characters(name);
      // the distance is at least the difference in length: a name so much shorter is never near
      if (core.size() > other.size() && 2 * (core.size() - other.size()) > core.size()) return;
      const std::size_t d = edit_distance(core, other);
      if (2 * d <= core.size()) best = std::min(best, d);
    };
    consider(p.name);
    for (const std::string& s : p.synonyms) consider(s);
    if (best != std::string::npos) scored.emplace_back(best, p.name);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [d, name] : scored)
    if (out.size() < count) out.push_back(name);
  return out;
}

}  // namespace zelmar
