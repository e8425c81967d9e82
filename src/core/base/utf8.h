#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar {

/// How many bytes UTF-8 takes for the code point `c` (below 0x110000).
inline constexpr std::size_t utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

/// Writes the code point `c` (below 0x110000) as UTF-8 at `at`, which has room for
/// utf8_length(c) bytes; returns the place after it.
inline char* encode_utf8(char32_t c, char* at) {
  if (c < 0x80) {
    *at++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *at++ = static_cast<char>(0xC0 | (c >> 6));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *at++ = static_cast<char>(0xE0 | (c >> 12));
    *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *at++ = static_cast<char>(0xF0 | (c >> 18));
    *at++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return at;
}

/// Appends the code point `c` (below 0x110000) to `out` as UTF-8.
inline void append_utf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, encode_utf8(c, bytes));
}

/// One character of UTF-8 text: its code point and how many bytes it takes.
struct Utf8Char {
  char32_t code;
  std::size_t length;  // 0 where the bytes are no UTF-8
};

/// The character that starts at `s[at]` (at < s.size()). Bytes that are no UTF-8 give a length
/// of 0: a stray continuation byte, a lead byte no character starts with (C0, C1, F5 to FF), a
/// sequence cut short, an overlong form, a surrogate, a code point beyond U+10FFFF. The one
/// decoder of UTF-8 of the program.
constexpr Utf8Char utf8_char_at(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t least = 0, code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, least = 0x80, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, least = 0x800, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, least = 0x10000, code = lead & 0x07;
  else return {0, 0};
  if (length > s.size() - at) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

/// The next code point of UTF-8 text from byte i (i < s.size()), which it moves on; bytes that
/// are no UTF-8 give U+FFFD for their first byte.
constexpr char32_t next_code_point(std::string_view s, std::size_t& i) {
  const Utf8Char c = utf8_char_at(s, i);
  if (c.length == 0) {
    ++i;
    return 0xFFFD;
  }
  i += c.length;
  return c.code;
}

/// Where `s` stops being UTF-8: the offset of the first byte that is none, or npos.
constexpr std::size_t first_non_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_char_at(s, i).length;
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

/// Whether all of `s` is UTF-8.
constexpr bool is_utf8(std::string_view s) { return first_non_utf8(s) == std::string_view::npos; }

}  // namespace zelmar
