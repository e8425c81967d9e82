#pragma once

#include <string_view>
#include <vector>

#include "drawing/chart_box.h"

namespace zelmar {

/// Where the characters of an annotation stand. A character that is one byte in GBK (ASCII)
/// is half as wide as the record's width, any other the full width; `spacing` is the gap
/// between two characters.
///
/// The anchor (x, y of the record) is the corner of the first character where the text
/// starts: for horizontal text (arrangement 0) the lower-left corner, the characters going
/// right; for vertical text (arrangement 1) the upper-left corner, the characters going down,
/// each centred in a column of the full width. This is how the frame's own positions are
/// meant: "地层层位及代号" at y 37.05 with height 3 and spacing 1.5 fills y 7.05 to 37.05 of
/// its column under the top border at 40, while the horizontal "化学分析结果" at y 32.96
/// with height 4 sits centred in its row from 30 to 40.
struct CharCell {
  char32_t ch;
  ChartBox box;
};

std::vector<CharCell> text_cells(std::string_view utf8, double x, double y, double height, double width,
                                 double spacing, bool vertical);

}  // namespace zelmar
