// The check of a workbook decoded from the bytes: findings or an Error (a missing sheet).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/check/workbook_check.h"
#include "core/base/error.h"
#include "core/workbook/isolation/cell_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const zelmar::Workbook workbook =
        zelmar::decode_cell_store(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)zelmar::check_workbook(workbook);
  } catch (const zelmar::Error&) {
  } catch (const zelmar::MalformedCellStore&) {
  }
  return 0;
}
