#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zelmar {
class Workbook;
}

namespace zelmar::check {

class FindingList;

/// The columns of the three sheets that the commands read.
namespace runs {
inline constexpr int kSheet = 1, kNumber = 1, kFrom = 2, kTo = 3, kFootage = 4, kCore = 5, kRecovery = 6;
}
namespace layers {
inline constexpr int kSheet = 2, kCode = 1, kDepth = 2, kThickness = 3, kCore = 4, kRecovery = 5;
}
namespace samples {
inline constexpr int kSheet = 3, kNumber = 2, kFrom = 3, kTo = 4, kLength = 5, kCore = 6, kRecovery = 7;
}

/// One data row that is not blank: the figures its cells hold, nothing where a cell holds none.
struct SheetRow {
  int row = 0;
  std::array<std::optional<double>, 8> figures;  // by column, A = 1
  std::string sample_number;                      // sheet 3: the number as a key for duplicates

  std::optional<double> operator[](int column) const { return figures[static_cast<std::size_t>(column)]; }
};

/// Reads rows 2 to the last row of column B of a sheet, as the commands do. What is wrong
/// within a single cell (empty, not a number, negative, out of range) and rows that are blank
/// are reported here; the other rows come back, in order, for the checks across rows.
std::vector<SheetRow> read_sheet(const Workbook& workbook, int sheet, FindingList& findings);

}  // namespace zelmar::check
