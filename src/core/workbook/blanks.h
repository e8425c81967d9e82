#pragma once

#include <string_view>

namespace zelmar {

/// A text without the blanks at its ends: spaces, tabs, line breaks and the full-width space.
inline std::string_view trim_blanks(std::string_view s) {
  constexpr std::string_view kBlanks[] = {" ", "\t", "\r", "\n", "\u3000"};
  for (bool again = true; again;) {
    again = false;
    for (std::string_view b : kBlanks) {
      if (s.starts_with(b)) s.remove_prefix(b.size()), again = true;
      if (s.ends_with(b)) s.remove_suffix(b.size()), again = true;
    }
  }
  return s;
}

}  // namespace zelmar
