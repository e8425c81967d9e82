#pragma once

#include <cstddef>

namespace zelmar {

/// What a sheet read from a zip-based workbook may cost at most, whatever the file claims. A
/// repeat (ODS) or a reference to one shared string (xlsx) makes many cells from a few bytes:
/// these bounds keep such a file from filling the memory.
inline constexpr std::size_t kMaxSheetCells = std::size_t{1} << 24;       // a .xls holds 65,536 × 256
inline constexpr std::size_t kMaxSheetTextBytes = std::size_t{128} << 20;  // the texts of all cells
inline constexpr std::size_t kMaxCellTextBytes = std::size_t{1} << 20;     // one cell's text

}  // namespace zelmar
