/*
 * Reads and writes the JSON manifest that lists a folder's generated files, with the hole and
 * depth scale they were made for. Reading is strict: a Fault thrown at any depth ends it, and
 * decode_manifest turns that into a Damaged result with the fault's text. Encoding picks one of
 * two formats by whether every file has its stamp, and writes only members the reader accepts.
 * File names are the keys throughout, and a name counts only when some command lists it among its
 * files.
 */
#include "core/run/folder_manifest.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/output_interface.h"

namespace zelmar {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFirstFormat = "zelmar-folder-1";  // no stamps: written before they were kept
constexpr std::string_view kFormat = "zelmar-folder-2";

/// What is wrong with a manifest, thrown while it is read.
struct Fault {
  // A finished sentence for the user, passed on as the fault of the ManifestRead.
  std::string text;
};

/// The text member `key` of `object`, when it has one.
std::optional<std::string> text_member(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  // A member that is there with another type, null included, is a fault and not the same as a
  // missing one.
  if (!it->is_string()) throw Fault{where + "的 " + key + " 不是文本"};
  return it->get<std::string>();
}

/// The whole number member `key` of `object` in 0 … `most`, when it has one.
std::optional<std::uint64_t> count_member(const Json& object, const char* key, std::uint64_t most,
                                          const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  // The parser keeps whole numbers from 0 up as unsigned, so -1, 2.0 and anything too large for 64
  // bits are refused here along with values above the limit.
  if (!it->is_number_unsigned() || it->get<std::uint64_t>() > most)
    throw Fault{where + "的 " + key + " 不是 0 到 " + std::to_string(most) + " 之间的整数"};
  return it->get<std::uint64_t>();
}

// Refuses unknown members, so that nothing in a manifest is silently dropped when it is read and
// written again.
void only_members(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
  for (const auto& [key, value] : object.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) throw Fault{where + "含有不认识的项 " + key};
}

FolderManifest::File file_of(const Json& entry, bool stamped, const std::string& where) {
  if (!entry.is_object()) throw Fault{where + "不是一个文件的条目"};
  // The stamp members are known in the second format only; in a first-format entry a size is an
  // unknown member.
  if (stamped) only_members(entry, {"name", "command", "blocks", "scale", "size", "xxh3-128"}, where);
  else only_members(entry, {"name", "command", "blocks", "scale"}, where);
  FolderManifest::File f;
  const auto name = text_member(entry, "name", where);
  if (!name) throw Fault{where + "没有文件名"};
  // a plain name of one of our files, nothing else: the folder's other files and any path are
  // none of the manifest's business
  if (!writer_of(*name)) throw Fault{where + "的文件名“" + *name + "”不是本程序生成的文件"};
  f.name = *name;
  f.command = text_member(entry, "command", where).value_or("");
  // The limit of INT_MAX is what keeps this cast from changing the value.
  f.blocks = static_cast<int>(count_member(entry, "blocks", INT_MAX, where).value_or(0));
  f.scale = text_member(entry, "scale", where).value_or("");
  if (stamped) {
    const auto size = count_member(entry, "size", UINT64_MAX, where);
    const auto hash = text_member(entry, "xxh3-128", where);
    // Half a stamp is as bad as none: the size, the hash and the hash's form must all be right.
    if (!size || !hash || !is_stamp_hash(*hash)) throw Fault{where + "（" + f.name + "）没有完整的大小和校验值"};
    f.stamp = FileStamp{.size = *size, .hash = *hash};
  }
  return f;
}

// Serves both directions: kind_name writes from it and hole_of looks names up in it, so a new kind
// needs a row here.
constexpr std::pair<HoleSource::Kind, std::string_view> kKinds[] = {{HoleSource::Kind::Workbook, "workbook"},
                                                                     {HoleSource::Kind::Database, "database"}};

std::string_view kind_name(HoleSource::Kind kind) {
  for (const auto& [k, name] : kKinds)
    if (k == kind) return name;
  return {};
}

/// The hole the manifest names: its fields, or the sentence of an earlier release; none when
/// it names none.
std::optional<HoleSource> hole_of(const Json& j) {
  const auto shown = text_member(j, "workbook", "清单");
  const auto fields = j.find("hole");
  if (fields == j.end()) {
    // An empty workbook text names no hole, just as a missing one does.
    if (!shown || shown->empty()) return std::nullopt;
    return hole_from_shown(*shown);
  }
  // Either could name a different hole, so neither is preferred.
  if (shown) throw Fault{"清单同时有 workbook 和 hole 两项"};
  const std::string where = "清单的 hole ";
  if (!fields->is_object()) throw Fault{where + "不是一个钻孔的条目"};
  only_members(*fields, {"kind", "path", "id"}, where);
  HoleSource hole;
  // A missing kind becomes an empty text, which matches no row, and so ends in the same fault as
  // an unknown one.
  const std::string kind = text_member(*fields, "kind", where).value_or("");
  const auto known = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return k.second == kind; });
  if (known == std::end(kKinds)) throw Fault{where + "的 kind 不是 workbook 或 database"};
  hole.kind = known->first;
  hole.path = text_member(*fields, "path", where).value_or("");
  if (hole.path.empty()) throw Fault{where + "没有路径"};
  hole.id = text_member(*fields, "id", where).value_or("");
  // A workbook may go without an id, but a database path alone does not say which hole is meant.
  if (hole.kind == HoleSource::Kind::Database && hole.id.empty()) throw Fault{where + "是钻孔数据库的，却没有钻孔 id"};
  return hole;
}

FolderManifest manifest_of(const Json& j) {
  if (!j.is_object()) throw Fault{"不是本程序的清单"};
  const auto format = text_member(j, "format", "清单");
  // A missing format equals neither name and fails here too. The check comes before the one for
  // unknown members, so a foreign JSON file is reported as such and not by its first odd member.
  if (format != kFormat && format != kFirstFormat) throw Fault{"不是本程序的清单（格式标记不符）"};
  only_members(j, {"format", "hole", "workbook", "scale", "files"}, "清单");
  FolderManifest m;
  m.hole = hole_of(j);
  m.scale = text_member(j, "scale", "清单").value_or("");
  if (const auto files = j.find("files"); files != j.end()) {
    if (!files->is_array()) throw Fault{"清单的 files 不是列表"};
    for (std::size_t i = 0; i < files->size(); ++i) {
      // Entries are counted from 1 in messages: index 0 is reported as item 1.
      FolderManifest::File f = file_of((*files)[i], format == kFormat, "files 的第 " + std::to_string(i + 1) + " 项");
      // Looks among the entries taken so far. Names must be unique, since find and set would reach
      // only the first of two.
      if (m.find(f.name)) throw Fault{"两次列出 " + f.name};
      m.files.push_back(std::move(f));
    }
  }
  return m;
}

}  // namespace

// Null when the name is not listed. The pointer must not be kept across erase, which shifts the
// entries behind the removed one.
const FolderManifest::File* FolderManifest::find(std::string_view name) const {
  for (const File& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

FolderManifest::File* FolderManifest::find(std::string_view name) {
  for (File& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

// A known name has its whole entry replaced, stamp included, and keeps its place; a new name goes
// to the end.
void FolderManifest::set(const File& file) {
  if (File* f = find(file.name)) *f = file;
  else files.push_back(file);
}

void FolderManifest::erase(std::string_view name) {
  files.erase(std::remove_if(files.begin(), files.end(), [&](const File& f) { return f.name == name; }), files.end());
}

// With no files at all the test below holds, so an empty manifest gets the second format. With
// three files of which two are stamped, the first format is written and those two stamps are left
// out.
std::string encode_manifest(const FolderManifest& m) {
  // the second format when every file has its stamp; a manifest of the first format read and
  // not yet stamped stays one
  const bool stamped = std::all_of(m.files.begin(), m.files.end(), [](const auto& f) { return f.stamp.has_value(); });
  Json files = Json::array();
  for (const FolderManifest::File& f : m.files) {
    Json entry = {{"name", f.name}, {"command", f.command}, {"blocks", f.blocks}};
    // Left out when empty; file_of reads a missing scale back as empty.
    if (!f.scale.empty()) entry["scale"] = f.scale;
    if (stamped) {
      entry["size"] = f.stamp->size;
      entry["xxh3-128"] = f.stamp->hash;
    }
    files.push_back(std::move(entry));
  }
  // The ordered JSON type keeps members as inserted, so the format stands first in the text.
  Json j = {{"format", stamped ? kFormat : kFirstFormat}};
  if (m.hole) {
    Json hole = {{"kind", std::string(kind_name(m.hole->kind))}, {"path", m.hole->path}};
    if (!m.hole->id.empty()) hole["id"] = m.hole->id;
    j["hole"] = std::move(hole);
  }
  j["scale"] = m.scale;
  j["files"] = std::move(files);
  // a path of no valid UTF-8 (a Linux file name of another code page) is written as far as it goes
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

ManifestRead decode_manifest(std::string_view text) {
  // With exceptions turned off the parser returns a discarded value for broken text, which the
  // next line tests.
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return {.state = ManifestRead::State::Damaged, .manifest = {}, .fault = "不是完整的 JSON 文本"};
  try {
    return {.state = ManifestRead::State::Read, .manifest = manifest_of(j), .fault = {}};
  } catch (const Fault& f) {
    return {.state = ManifestRead::State::Damaged, .manifest = {}, .fault = f.text};
  }
}

ManifestRead read_manifest(const OutputFolder& folder) {
  std::optional<std::string> text;
  try {
    text = folder.read(std::string(kManifestFileName));
  } catch (const Error& e) {
    // Kept apart from Damaged: the read itself failed, so nothing is known about the content.
    return {.state = ManifestRead::State::Unreadable, .manifest = {}, .fault = e.what()};
  }
  // No text and no error: the result stays at its defaults, with nothing to decode.
  if (!text) return {};
  return decode_manifest(*text);
}

// The match is exact and on the whole text, so a name with a folder in front is not found unless a
// command lists it so. Null means no command writes such a file, which file_of treats as a fault.
const Command* writer_of(std::string_view file) {
  for (const Command& c : commands())
    for (const ExchangeFile& f : c.files)
      if (f.name == file) return &c;
  return nullptr;
}

// Groups the files by scale and returns a warning when there are two groups or more, else an empty
// text. Scales are compared as text, so two spellings of one scale count as different.
std::string mixed_scales(const FolderManifest& manifest) {
  std::vector<std::pair<std::string, std::vector<std::string>>> scales;  // in the order first met
  for (const FolderManifest::File& f : manifest.files) {
    // A file without a scale neither starts a group nor sets off the warning.
    if (f.scale.empty()) continue;
    auto it = std::find_if(scales.begin(), scales.end(), [&](const auto& s) { return s.first == f.scale; });
    // insert hands back an iterator to the new group, valid even if the vector had to move. The
    // name is added right after, so every group has a first name.
    if (it == scales.end()) it = scales.insert(scales.end(), {f.scale, {}});
    it->second.push_back(f.name);
  }
  if (scales.size() < 2) return {};
  std::string listed;
  for (const auto& [scale, names] : scales) {
    if (!listed.empty()) listed += "、";
    // Files A and B at 1:200 and C at 1:500 are listed as "1:200（A 等 2 个）、1:500（C）".
    listed += scale + "（" + names.front() + (names.size() > 1 ? " 等 " + std::to_string(names.size()) + " 个" : "") + "）";
  }
  return "交换文件按不同的深度比例尺绘制：" + listed + "；GIS 中各栏的深度会对不上，请按一种比例尺全部重新生成";
}

}  // namespace zelmar
