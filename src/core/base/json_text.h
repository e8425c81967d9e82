#pragma once

#include <string>
#include <string_view>

namespace zelmar {

/// A UTF-8 text as a JSON string, quotes included: quotes, backslashes and control characters
/// escaped.
std::string json_string(std::string_view text);

}  // namespace zelmar
