#include "core/workbook/default_paths.h"

#include <cstdlib>
#include <system_error>

namespace zelmar {
namespace fs = std::filesystem;
namespace {

fs::path scratch_folder() {
#ifdef _WIN32
  return fs::path("D:\\temp");
#else
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / "temp";
#endif
}

}  // namespace

fs::path default_workbook_path() {
  const fs::path xls = scratch_folder() / "bb.xls";
  std::error_code ec;
  if (fs::exists(xls, ec)) return xls;
  for (const char* other : {"bb.xlsx", "bb.ods"})
    if (fs::exists(scratch_folder() / other, ec)) return scratch_folder() / other;
  return xls;
}
fs::path default_marker_path() { return scratch_folder() / "excel.bz"; }

fs::path user_config_folder() {
#ifdef _WIN32
  const char* appdata = std::getenv("APPDATA");
  return fs::path(appdata && *appdata ? appdata : ".") / "Zelmar";
#else
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "zelmar";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".config" / "zelmar";
#endif
}

bool marker_present(const fs::path& marker) {
  std::error_code ec;
  return fs::is_regular_file(marker, ec);
}

}  // namespace zelmar
