#include "core/run/hole_source.h"

#include <cwctype>
#include <system_error>
#include <utility>

#include "core/base/path_text.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHoleOpen = "（钻孔 ";
constexpr std::string_view kHoleClose = "）";

fs::path normal(const fs::path& path) {
  fs::path p = path.lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();  // "DIR/": DIR, not the root
  return p;
}

/// The path as given, or absolute when it names nothing of its own ("." or "..": the name is
/// the current folder's or one above it).
std::string own_path(const fs::path& path) {
  const fs::path name = normal(path).filename();
  if (!name.empty() && name != "." && name != "..") return path_utf8(path);
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return path_utf8(ec ? path : normal(absolute));
}

}  // namespace

HoleSource HoleSource::workbook(const fs::path& path) { return {.kind = Kind::Workbook, .path = own_path(path), .id = {}}; }

HoleSource HoleSource::database(const fs::path& path, std::string id) {
  return {.kind = Kind::Database, .path = own_path(path), .id = std::move(id)};
}

fs::path normal_path(const HoleSource& source) { return normal(utf8_path(source.path)); }

bool same_hole(const HoleSource& a, const HoleSource& b) {
  if (a.kind != b.kind || a.id != b.id) return false;
  const fs::path x = normal_path(a).filename(), y = normal_path(b).filename();
#ifdef _WIN32
  auto lower = [](std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
  };
  return lower(x.wstring()) == lower(y.wstring());
#else
  return x == y;
#endif
}

std::string shown_hole(const HoleSource& source) {
  if (source.kind == HoleSource::Kind::Workbook) return source.path;
  return source.path + std::string(kHoleOpen) + source.id + std::string(kHoleClose);
}

HoleSource hole_from_shown(std::string_view text) {
  const std::size_t open = text.rfind(kHoleOpen);
  if (open != std::string_view::npos && open > 0 && text.ends_with(kHoleClose)) {
    const std::size_t id = open + kHoleOpen.size();
    if (text.size() - kHoleClose.size() > id)
      return {.kind = HoleSource::Kind::Database,
              .path = std::string(text.substr(0, open)),
              .id = std::string(text.substr(id, text.size() - kHoleClose.size() - id))};
  }
  return {.kind = HoleSource::Kind::Workbook, .path = std::string(text), .id = {}};
}

}  // namespace zelmar
