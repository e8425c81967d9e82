#include "core/chart/text_width.h"

#include "core/base/utf8.h"

namespace zelmar {

double text_width(std::string_view utf8, double width, double spacing) {
  double total = 0;
  int count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) total += char_width(next_code_point(utf8, i), width);
  return count > 0 ? total + spacing * (count - 1) : 0;
}

}  // namespace zelmar
