#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/workbook/workbook_schema.h"

namespace zelmar {
class Workbook;
}

namespace zelmar::check {

class FindingList;

/// The columns of the three sheets that the checks across rows read, from the schema.
namespace runs {
inline const int kSheet = 1, kNumber = column_of(SheetKind::Runs, Role::Number),
                 kFrom = column_of(SheetKind::Runs, Role::From), kTo = column_of(SheetKind::Runs, Role::To),
                 kFootage = column_of(SheetKind::Runs, Role::Length),
                 kCore = column_of(SheetKind::Runs, Role::CoreLength),
                 kRecovery = column_of(SheetKind::Runs, Role::Recovery);
}
namespace layers {
inline const int kSheet = 2, kCode = column_of(SheetKind::Layers, Role::Code),
                 kDepth = column_of(SheetKind::Layers, Role::To),
                 kThickness = column_of(SheetKind::Layers, Role::Length),
                 kCore = column_of(SheetKind::Layers, Role::CoreLength),
                 kRecovery = column_of(SheetKind::Layers, Role::Recovery);
}
namespace samples {
inline const int kSheet = 3, kNumber = column_of(SheetKind::Samples, Role::Number),
                 kFrom = column_of(SheetKind::Samples, Role::From), kTo = column_of(SheetKind::Samples, Role::To),
                 kLength = column_of(SheetKind::Samples, Role::Length),
                 kCore = column_of(SheetKind::Samples, Role::CoreLength),
                 kRecovery = column_of(SheetKind::Samples, Role::Recovery);
}

/// One data row that is not blank: the figures its cells hold, nothing where a cell holds none.
struct SheetRow {
  int row = 0;
  std::vector<std::optional<double>> figures;  // by column, A = 1
  std::string sample_number;                   // sheet 3: the number as a key for duplicates

  std::optional<double> operator[](int column) const {
    return static_cast<std::size_t>(column) < figures.size() ? figures[static_cast<std::size_t>(column)] : std::nullopt;
  }
};

/// Reads the data rows of a sheet (from row 2, or where its headings put them) to the last row
/// of column B, as the commands do; headings found elsewhere than row 1 are said once, and
/// none found is said once instead of at every cell. What is wrong
/// within a single cell (empty, not a number, negative, out of range) and rows that are blank
/// are reported here; the other rows come back, in order, for the checks across rows.
std::vector<SheetRow> read_sheet(const Workbook& workbook, int sheet, FindingList& findings);

}  // namespace zelmar::check
