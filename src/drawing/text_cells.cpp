#include "drawing/text_cells.h"

#include "core/base/utf8.h"
#include "core/chart/text_width.h"

namespace zelmar {

std::vector<CharCell> text_cells(std::string_view utf8, double x, double y, double height, double width,
                                 double spacing, bool vertical) {
  std::vector<CharCell> cells;
  double cursor = vertical ? y : x;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t ch = next_code_point(utf8, i);
    const double w = char_width(ch, width);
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
