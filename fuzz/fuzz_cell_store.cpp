// The cell store as a reader process might send it: a workbook, the reader's Error or a
// malformed store; a workbook encodes back to what it was decoded from, a failure keeps its
// message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/error.h"
#include "core/workbook/isolation/cell_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    // once decoded and encoded, a store stays the same
    const std::string once = zelmar::encode_cell_store(zelmar::decode_cell_store(bytes, "fuzz"));
    if (zelmar::encode_cell_store(zelmar::decode_cell_store(once, "fuzz")) != once) __builtin_trap();
  } catch (const zelmar::Error& e) {
    // the message as sent, up to a NUL byte it may hold
    const std::string_view message = e.what();
    if (bytes.substr(12, message.size()) != message) __builtin_trap();
  } catch (const zelmar::MalformedCellStore&) {
  }
  return 0;
}
