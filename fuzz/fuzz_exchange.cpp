// The exchange-file reader on any bytes, as a point file and as a line file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/error.h"
#include "core/exchange/exchange_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const zelmar::Layout layout : {zelmar::Layout::Point, zelmar::Layout::Line}) {
    try {
      (void)zelmar::read_exchange("fuzz", bytes, layout);
    } catch (const zelmar::Error&) {
    }
  }
  return 0;
}
