#include "core/run/folder_manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cwctype>
#include <filesystem>

#include "core/appended_files.h"
#include "core/base/json_text.h"
#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/error.h"
#include "core/exchange/output_interface.h"

namespace zelmar {
namespace {

constexpr std::string_view kFormat = "zelmar-folder-1";

/// Reads the manifest's own JSON: objects, arrays, strings, integers. Anything else, or any
/// text that is not ours, stops it.
class ManifestParser {
 public:
  explicit ManifestParser(std::string_view text) : s_(text) {}

  std::optional<FolderManifest> manifest() {
    FolderManifest m;
    std::string format;
    bool ok = object([&](const std::string& key) {
      if (key == "format") return string(format);
      if (key == "workbook") return string(m.workbook);
      if (key == "scale") return string(m.scale);
      if (key == "files")
        return array([&] {
          FolderManifest::File f;
          const bool read = object([&](const std::string& k) {
            if (k == "name") return string(f.name);
            if (k == "command") return string(f.command);
            if (k == "blocks") return integer(f.blocks);
            if (k == "scale") return string(f.scale);
            return false;
          });
          if (read) m.files.push_back(std::move(f));
          return read;
        });
      return false;
    });
    skip_blanks();
    if (!ok || i_ != s_.size() || format != kFormat) return std::nullopt;
    return m;
  }

 private:
  void skip_blanks() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  bool take(char c) {
    skip_blanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  template <typename Member>
  bool object(Member member) {
    if (!take('{')) return false;
    if (take('}')) return true;
    do {
      std::string key;
      if (!string(key) || !take(':') || !member(key)) return false;
    } while (take(','));
    return take('}');
  }
  template <typename Item>
  bool array(Item item) {
    if (!take('[')) return false;
    if (take(']')) return true;
    do {
      if (!item()) return false;
    } while (take(','));
    return take(']');
  }
  bool string(std::string& out) {
    if (!take('"')) return false;
    out.clear();
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c == '\\') {
        if (i_ >= s_.size()) return false;
        switch (const char e = s_[i_++]) {
          case '"':
          case '\\':
          case '/': c = e; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'n': c = '\n'; break;
          case 'r': c = '\r'; break;
          case 't': c = '\t'; break;
          case 'u': {  // we write \u only for control characters
            unsigned code = 0;
            if (i_ + 4 > s_.size()) return false;
            auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, code, 16);
            if (ec != std::errc() || end != s_.data() + i_ + 4 || code >= 0x80) return false;
            i_ += 4;
            c = static_cast<char>(code);
            break;
          }
          default: return false;
        }
      }
      out += c;
    }
    return take('"');
  }
  bool integer(int& out) {
    skip_blanks();
    auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + s_.size(), out);
    if (ec != std::errc() || out < 0) return false;
    i_ = static_cast<std::size_t>(end - s_.data());
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

const FolderManifest::File* FolderManifest::find(std::string_view name) const {
  for (const File& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

void FolderManifest::set(const File& file) {
  for (File& f : files)
    if (f.name == file.name) {
      f = file;
      return;
    }
  files.push_back(file);
}

void FolderManifest::erase(std::string_view name) {
  files.erase(std::remove_if(files.begin(), files.end(), [&](const File& f) { return f.name == name; }), files.end());
}

std::string encode_manifest(const FolderManifest& m) {
  std::string s = "{\n  \"format\": " + json_string(kFormat) + ",\n  \"workbook\": " + json_string(m.workbook) +
                  ",\n  \"scale\": " + json_string(m.scale) + ",\n  \"files\": [";
  for (std::size_t i = 0; i < m.files.size(); ++i)
    s += std::string(i ? "," : "") + "\n    {\"name\": " + json_string(m.files[i].name) +
         ", \"command\": " + json_string(m.files[i].command) + ", \"blocks\": " + std::to_string(m.files[i].blocks) +
         (m.files[i].scale.empty() ? "" : ", \"scale\": " + json_string(m.files[i].scale)) + "}";
  s += m.files.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return s;
}

std::optional<FolderManifest> decode_manifest(std::string_view text) { return ManifestParser(text).manifest(); }

FolderManifest read_manifest(const OutputFolder& folder) {
  std::optional<std::string> text;
  try {
    text = folder.read(std::string(kManifestFileName));
  } catch (const Error&) {
    // unreadable: rebuilt from the files below
  }
  if (text)
    if (auto m = decode_manifest(*text)) return *m;
  FolderManifest rebuilt;
  for (const Command& c : commands())
    for (const ExchangeFile& f : c.files) {
      if (rebuilt.find(f.name)) continue;
      std::optional<std::string> bytes;
      try {
        bytes = folder.read(std::string(f.name));
      } catch (const Error&) {
        continue;
      }
      if (bytes)
        rebuilt.files.push_back({std::string(f.name), std::string(c.id), exchange_block_count(*bytes, f.layout)});
    }
  return rebuilt;
}

std::string mixed_scales(const FolderManifest& manifest) {
  std::vector<std::pair<std::string, std::vector<std::string>>> scales;  // in the order first met
  for (const FolderManifest::File& f : manifest.files) {
    if (f.scale.empty()) continue;
    auto it = std::find_if(scales.begin(), scales.end(), [&](const auto& s) { return s.first == f.scale; });
    if (it == scales.end()) it = scales.insert(scales.end(), {f.scale, {}});
    it->second.push_back(f.name);
  }
  if (scales.size() < 2) return {};
  std::string listed;
  for (const auto& [scale, names] : scales) {
    if (!listed.empty()) listed += "、";
    listed += scale + "（" + names.front() + (names.size() > 1 ? " 等 " + std::to_string(names.size()) + " 个" : "") + "）";
  }
  return "交换文件按不同的深度比例尺绘制：" + listed + "；GIS 中各栏的深度会对不上，请按一种比例尺全部重新生成";
}

bool same_hole(const std::string& workbook, const std::string& other) {
  const std::filesystem::path a = utf8_path(workbook).filename(), b = utf8_path(other).filename();
#ifdef _WIN32
  auto lower = [](std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
  };
  return lower(a.wstring()) == lower(b.wstring());
#else
  return a == b;
#endif
}

}  // namespace zelmar
