#include "core/chart/text_width.h"

namespace zelmar {

char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t cp = lead & (0x3F >> extra);
  bool ok = lead >= 0xC0;
  for (std::size_t k = 1; ok && k <= extra; ++k) {
    ok = i + k < s.size() && (byte(i + k) & 0xC0) == 0x80;
    if (ok) cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (!ok) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return cp;
}

double text_width(std::string_view utf8, double width, double spacing) {
  double total = 0;
  int count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) total += char_width(next_code_point(utf8, i), width);
  return count > 0 ? total + spacing * (count - 1) : 0;
}

}  // namespace zelmar
