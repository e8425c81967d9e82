#include "core/workbook/xls/utf16.h"

#include <utility>

#include "core/base/utf8.h"

namespace zelmar {

namespace {

/// The code point at units[i] and how many units it takes: a lone surrogate reads as U+FFFD.
std::pair<char32_t, std::size_t> code_point_at(std::u16string_view units, std::size_t i) {
  const char32_t u = units[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
    return {0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00), 2};
  if (u >= 0xD800 && u <= 0xDFFF) return {0xFFFD, 1};
  return {u, 1};
}

}  // namespace

void append_utf8(std::string& out, std::u16string_view units) {
  // measured first, so that the text grows once
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < units.size();) {
    const auto [c, taken] = code_point_at(units, i);
    bytes += utf8_length(c);
    i += taken;
  }
  const std::size_t at = out.size();
  out.resize(at + bytes);
  char* p = out.data() + at;
  for (std::size_t i = 0; i < units.size();) {
    const auto [c, taken] = code_point_at(units, i);
    i += taken;
    p = encode_utf8(c, p);
  }
}

}  // namespace zelmar
