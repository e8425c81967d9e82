#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/workbook_schema.h"

namespace zelmar {

class Workbook;

/// A heading as it is compared: blanks trimmed and a unit in half- or full-width brackets at its
/// end dropped ("Mo(%)", " Mo（%） " -> "Mo").
std::string heading_key(std::string_view heading);

/// The most grade columns the chart has room for (columns 23 to 27).
inline constexpr std::size_t kMaxGrades = 5;

/// A column of the workbook found by its heading.
struct FoundColumn {
  int sheet = 0;
  int column = 0;        // 1 = A
  std::string heading;   // as compared: "Mo"
  Role role = Role::Grade;
};

/// The columns of a workbook that are found by their heading rather than by their letter,
/// resolved once from the heading row of the layers and samples sheets. Only columns right of a sheet's
/// fixed columns are searched.
class ResolvedColumns {
 public:
  ResolvedColumns() = default;
  /// Throws Error naming both columns when two of them have the same role.
  explicit ResolvedColumns(const Workbook& workbook);

  /// The column of a role (not Grade); null when the workbook has none.
  const FoundColumn* find(SheetKind sheet, Role role) const;
  /// The grade columns the chart draws, in sheet order, at most five.
  const std::vector<FoundColumn>& grades() const { return grades_; }
  /// The grade columns beyond the fifth, which are not drawn.
  const std::vector<FoundColumn>& extra_grades() const { return extra_grades_; }
  /// The sheet (1 = the first) found by one of the names of a named sheet, when row 1 holds any
  /// of its headings; 0 when there is none. A sheet of that name with none of them, a sheet of
  /// notes called 备注, is not one of ours.
  int named_sheet(NamedSheet id) const;

 private:
  std::vector<FoundColumn> named_;
  std::vector<FoundColumn> grades_;
  std::vector<FoundColumn> extra_grades_;
  std::vector<std::pair<NamedSheet, int>> named_sheets_;
};

/// The sheet of a workbook found by one of a named sheet's names (compared as headings are);
/// 0 when there is none.
int find_named_sheet(const Workbook& workbook, const NamedSheetRow& named);

}  // namespace zelmar
