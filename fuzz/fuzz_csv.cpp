// The text tables' reader on any bytes: a sheet or an Error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/error.h"
#include "core/workbook/csv/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const zelmar::Sheet sheet =
        zelmar::read_csv_sheet(std::string(reinterpret_cast<const char*>(data), size), "fuzz", "fuzz.csv");
    for (const auto& e : sheet.entries()) (void)sheet.value_of(e).shown();
  } catch (const zelmar::Error&) {
  }
  return 0;
}
