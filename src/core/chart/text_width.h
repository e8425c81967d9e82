#pragma once

#include <string_view>

namespace zelmar {

/// A character that is one byte in GBK (ASCII) is half as wide as the text's width; any other
/// takes the full width. The exchange files' viewer and the chart's wrapping both measure so.
constexpr bool is_half_width(char32_t ch) { return ch < 0x80; }
constexpr double char_width(char32_t ch, double width) { return is_half_width(ch) ? width / 2 : width; }

/// How wide a line of text is: its characters' widths and a spacing between each two.
double text_width(std::string_view utf8, double width, double spacing = 0);

}  // namespace zelmar
