#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

/// Breaks text into lines no wider than `line_width`, each character measured by char_width at
/// `char_width`. A line may break between two CJK characters, between a CJK character and a
/// Latin word, and at the blanks between Latin words (the blank is dropped); never inside a Latin
/// word unless the word alone is wider than a line. No line begins with a closing punctuation
/// mark (，。、；：？！）」』% and their half-width forms): it goes with the character before it.
/// A line break in the text is kept; a blank line stays an empty line.
std::vector<std::string> wrap_text(std::string_view utf8, double line_width, double char_width);

/// A mark that may not begin a line.
bool is_closing_mark(char32_t ch);

}  // namespace zelmar
