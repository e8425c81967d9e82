#include "drawing/text_cells.h"

namespace zelmar {
namespace {

/// The next code point of UTF-8 text; a broken sequence gives U+FFFD for its first byte.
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

}  // namespace

std::vector<CharCell> text_cells(std::string_view utf8, double x, double y, double height, double width,
                                 double spacing, bool vertical) {
  std::vector<CharCell> cells;
  double cursor = vertical ? y : x;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t ch = next_code_point(utf8, i);
    const double w = ch < 0x80 ? width / 2 : width;
    if (vertical) {
      const double left = x + (width - w) / 2;
      cells.push_back({ch, {left, cursor - height, left + w, cursor}});
      cursor -= height + spacing;
    } else {
      cells.push_back({ch, {cursor, y, cursor + w, y + height}});
      cursor += w + spacing;
    }
  }
  return cells;
}

}  // namespace zelmar
