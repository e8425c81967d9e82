#include "core/workbook/default_paths.h"

#include <system_error>

#include "core/platform/places.h"

namespace zelmar {
namespace fs = std::filesystem;
using platform::scratch_folder;

fs::path default_workbook_path() {
  const fs::path xls = scratch_folder() / "bb.xls";
  std::error_code ec;
  if (fs::exists(xls, ec)) return xls;
  for (const char* other : {"bb.xlsx", "bb.ods"})
    if (fs::exists(scratch_folder() / other, ec)) return scratch_folder() / other;
  return xls;
}
fs::path default_marker_path() { return scratch_folder() / "excel.bz"; }

bool marker_present(const fs::path& marker) {
  std::error_code ec;
  return fs::is_regular_file(marker, ec);
}

}  // namespace zelmar
