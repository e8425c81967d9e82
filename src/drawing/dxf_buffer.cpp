#include "drawing/dxf_buffer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <algorithm>
#include <utility>

#include "core/base/gbk.h"
#include "core/base/utf8.h"

namespace zelmar {

// dxflib's writer opens the file it is given; an empty name opens nothing, and every write
// comes here instead.
DxfBuffer::DxfBuffer() : DL_WriterA("", DL_Codes::AC1015) {}

void DxfBuffer::code(int gc) const {
  // right-aligned in three places, as dxflib writes it
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, gc).ptr;
  for (auto n = end - digits; n < 3; ++n) bytes_ += ' ';
  bytes_.append(digits, end);
  bytes_ += '\n';
}

void DxfBuffer::dxfReal(int gc, double value) const {
  code(gc);
  if (value == 0 || !std::isfinite(value)) value = 0;  // no "-0", no "inf"
  char digits[64];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  std::string_view s(digits, ec == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
  bytes_ += s;
  if (s.find('.') == std::string_view::npos) bytes_ += ".0";
  bytes_ += '\n';
}

void DxfBuffer::dxfInt(int gc, int value) const {
  code(gc);
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  bytes_.append(digits, end);
  bytes_ += '\n';
}

void DxfBuffer::dxfHex(int gc, int value) const {
  code(gc);
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(value), 16).ptr;
  for (char* c = digits; c != end; ++c)
    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  bytes_.append(digits, end);
  bytes_ += '\n';
}

void DxfBuffer::dxfString(int gc, const char* value) const { dxfString(gc, std::string(value)); }

void DxfBuffer::dxfString(int gc, const std::string& value) const {
  code(gc);
  if (std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    bytes_ += value;
  } else {  // layer and style names come with every entity: each is recoded once
    auto it = recoded_.find(value);
    if (it == recoded_.end()) {
      if (recoded_.size() > kMostRecoded) recoded_.clear();
      it = recoded_.emplace(value, dxf_escaped(value)).first;
    }
    bytes_ += it->second;
  }
  bytes_ += '\n';
}

std::string dxf_escaped(std::string_view utf8) {
  const auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F; };
  if (std::all_of(utf8.begin(), utf8.end(), plain)) return std::string(utf8);
  const auto questions = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
  bool controls = false;
  for (const char c : utf8) controls = controls || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  if (!controls) {
    std::string gbk = utf8_to_gbk(utf8);
    if (questions(gbk) == questions(utf8)) return gbk;  // every character is in GBK
  }
  std::string out;
  out.reserve(utf8.size());
  const auto escape = [&](unsigned unit) {
    char hex[16];
    const int n = std::snprintf(hex, sizeof hex, "\\U+%04X", unit);
    out.append(hex, static_cast<std::size_t>(n));
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t ch = next_code_point(utf8, i);
    const std::string_view one = utf8.substr(start, i - start);
    if (ch < 0x80 && plain(static_cast<unsigned char>(ch))) {
      out += static_cast<char>(ch);
      continue;
    }
    if (ch >= 0x80 && ch != 0xFFFD) {
      const std::string gbk = utf8_to_gbk(one);
      if (gbk != "?") {
        out += gbk;
        continue;
      }
    }
    if (ch < 0x10000) {
      escape(ch);
    } else {
      escape(0xD800 + ((ch - 0x10000) >> 10));
      escape(0xDC00 + ((ch - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace zelmar
