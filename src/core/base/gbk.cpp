#include "core/base/gbk.h"

#include <algorithm>

#include "core/base/utf8.h"
#include "core/platform/code_page.h"

namespace zelmar {
namespace {

bool ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

/// Code page 936 gives the private-use area (U+E000 to U+F8FF) codes of its user-defined area,
/// glibc's GBK does not: refused on every system, so that each writes the same bytes.
bool private_use(char32_t code) { return code >= 0xE000 && code <= 0xF8FF; }

/// How many bytes a character that cannot be written takes: the whole of a sequence that looks
/// like UTF-8 (a character GBK has no code for, an overlong one, one cut short at the end), else
/// one byte.
std::size_t bad_length(std::string_view s, std::size_t i) {
  const unsigned char lead = byte_at(s, i);
  const std::size_t length = std::min<std::size_t>(s.size() - i, lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1);
  for (std::size_t k = 1; k < length; ++k)
    if ((byte_at(s, i + k) & 0xC0) != 0x80) return 1;
  return length;
}

/// The end of the run of valid UTF-8 from `i` on that holds no private-use character.
std::size_t clean_run_end(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    const Utf8Char c = utf8_char_at(s, i);
    if (c.length == 0 || private_use(c.code)) break;
    i += c.length;
  }
  return i;
}

/// Converts `utf8` while it can; returns where it stopped (utf8.size() when it converted all).
std::size_t encode_while_possible(std::string_view utf8, std::size_t from, std::string& out) {
  const std::size_t end = clean_run_end(utf8, from);
  return from + platform::encode_gbk(utf8.substr(from, end - from), out);
}

}  // namespace

std::string utf8_to_gbk(std::string_view utf8) {
  std::string out;
  append_gbk(out, utf8);
  return out;
}

void append_gbk(std::string& out, std::string_view utf8) {
  if (ascii(utf8)) {
    out += utf8;  // ASCII is the same in GBK
    return;
  }
  std::size_t at = 0;
  while (at < utf8.size()) {
    at = encode_while_possible(utf8, at, out);
    if (at == utf8.size()) break;
    at += bad_length(utf8, at);
    out.push_back('?');
  }
}

bool gbk_can_hold(std::string_view utf8) {
  if (ascii(utf8)) return true;
  std::string out;
  return encode_while_possible(utf8, 0, out) == utf8.size();
}

bool has_control_characters(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool gbk_to_utf8(std::string_view gbk, std::string& utf8) {
  utf8.clear();
  if (!platform::decode_gbk(gbk, utf8)) return false;
  return clean_run_end(utf8, 0) == utf8.size();
}

}  // namespace zelmar
