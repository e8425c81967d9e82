#pragma once

#include <span>
#include <string>

#include "core/workbook/workbook.h"

namespace zelmar {

/// The sheets as the bytes of an .xlsx workbook, in order, each under its name: numbers as
/// numbers, every other value as an inline text (a date as its text, a boolean as 1 or 0). Only
/// the parts a spreadsheet program needs: no styles, no shared strings. Throws Error when a
/// sheet name is no name a workbook may hold.
std::string xlsx_bytes(std::span<const Sheet> sheets);

}  // namespace zelmar
