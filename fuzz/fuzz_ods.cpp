// The .ods reader on any bytes: a workbook or an Error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/error.h"
#include "core/workbook/workbook_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const zelmar::Workbook workbook = zelmar::read_ods(
        zelmar::WorkbookSource(std::string_view(reinterpret_cast<const char*>(data), size)), "fuzz.ods");
    for (int s = 1; s <= workbook.sheet_count(); ++s)
      for (const auto& e : workbook.sheet(s).entries()) (void)workbook.sheet(s).value_of(e).shown();
  } catch (const zelmar::Error&) {
  }
  return 0;
}
