#pragma once

#include <optional>
#include <string>

#include "core/workbook/cell_value.h"

namespace zelmar {

/// A grade as the chart writes it: a number with as many decimals as it has, at most three,
/// rounded as the pattern "0.00" rounds (0.062 -> "0.062", 2 -> "2", 1.23456 -> "1.235"); a
/// text that reads as a number the same way; a usual mark ("<0.01", "—", "未检出") and an empty
/// cell as they are. Nothing for any other text, date or error value.
std::optional<std::string> grade_text(const CellValue& cell);

/// A number with as many decimals as it has, at most three.
std::string grade_number(double value);

}  // namespace zelmar
