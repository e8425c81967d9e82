#include "core/workbook/default_paths.h"

#include <string>
#include <system_error>

#include "core/platform/places.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;
using platform::scratch_folder;

fs::path default_workbook_path() {
  // bb.xls, or bb with the first other suffix of a workbook that one exists with
  const std::vector<std::string_view> suffixes = workbook_suffixes();
  std::error_code ec;
  for (const std::string_view suffix : suffixes)
    if (const fs::path p = scratch_folder() / ("bb" + std::string(suffix)); fs::exists(p, ec)) return p;
  return scratch_folder() / ("bb" + std::string(suffixes.front()));
}
fs::path default_marker_path() { return scratch_folder() / "excel.bz"; }

bool marker_present(const fs::path& marker) {
  std::error_code ec;
  return fs::is_regular_file(marker, ec);
}

}  // namespace zelmar
