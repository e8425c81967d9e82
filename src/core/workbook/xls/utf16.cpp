#include "core/workbook/xls/utf16.h"

#include <utility>

namespace zelmar {

void append_code_point(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

namespace {

/// The code point at units[i] and how many units it takes: a lone surrogate reads as U+FFFD.
std::pair<char32_t, std::size_t> code_point_at(std::u16string_view units, std::size_t i) {
  const char32_t u = units[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
    return {0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00), 2};
  if (u >= 0xD800 && u <= 0xDFFF) return {0xFFFD, 1};
  return {u, 1};
}

std::size_t utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

void append_utf8(std::string& out, std::u16string_view units) {
  // measured first, so that the text grows once
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < units.size();) {
    const auto [c, taken] = code_point_at(units, i);
    bytes += utf8_length(c);
    i += taken;
  }
  std::size_t at = out.size();
  out.resize(at + bytes);
  char* p = out.data();
  for (std::size_t i = 0; i < units.size();) {
    const auto [c, taken] = code_point_at(units, i);
    i += taken;
    if (c < 0x80) {
      p[at++] = static_cast<char>(c);
    } else if (c < 0x800) {
      p[at++] = static_cast<char>(0xC0 | (c >> 6));
      p[at++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      p[at++] = static_cast<char>(0xE0 | (c >> 12));
      p[at++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      p[at++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      p[at++] = static_cast<char>(0xF0 | (c >> 18));
      p[at++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      p[at++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      p[at++] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

}  // namespace zelmar
