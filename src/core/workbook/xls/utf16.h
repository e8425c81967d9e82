#pragma once

#include <string>
#include <string_view>

namespace zelmar {

/// Appends UTF-16 code units as UTF-8: a surrogate pair as one character, a lone surrogate as
/// U+FFFD.
void append_utf8(std::string& out, std::u16string_view units);

}  // namespace zelmar
