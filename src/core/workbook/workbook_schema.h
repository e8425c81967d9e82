#pragma once

#include <string_view>

namespace zelmar {

/// The heading of a column of the three sheets: (2, 2) -> "孔深"; empty for other columns.
std::string_view column_heading(int sheet, int column);

}  // namespace zelmar
