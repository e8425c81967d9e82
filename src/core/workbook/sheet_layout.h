#pragma once

#include <string>
#include <vector>

#include "core/workbook/workbook_schema.h"

namespace zelmar {

class Sheet;

/// Where the headings and the data of one of the three data sheets lie. Most sheets hold their
/// headings in row 1 and their data from row 2; a sheet kept otherwise (a title row above the
/// headings, a units row under them, headings in two rows under merged group cells) is read from
/// where its headings are found.
struct SheetLayout {
  int first_heading_row = 1;  // the upper row of headings in two rows, else heading_row
  int heading_row = 1;        // the row of headings (of two, the lower one)
  int first_data_row = kFirstDataRow;
  std::vector<int> title_rows;  // filled rows above the headings
  std::vector<int> unit_rows;   // rows right under the headings that hold only units
  /// Whether the rows under row 1 are no data and no heading row was found in the first ten.
  bool headings_missing = false;

  bool as_usual() const { return heading_row == 1 && first_data_row == 2 && !headings_missing; }
};

/// Where the headings of a sheet lie. Only a sheet whose row 2 holds no depth in its first depth
/// column (B, or C of the samples) is looked at; any other keeps row 1 and row 2, as does a
/// sheet whose row 1 holds the most headings and row 2 no units. The headings are the row (or
/// two rows) of the first ten holding most of the sheet's known headings, at least two (the
/// schema's and their usual variants: 从/到, 孔深自/孔深至, 岩心长 …, blanks and a unit in brackets
/// aside); filled rows above it are titles or group cells, rows right under it whose every
/// filled cell is a unit ("(m)", "米", "%") are skipped. Without such a row the headings are
/// missing when the depth column holds a text before its first number (where the commands stop).
SheetLayout find_layout(const Sheet& sheet, SheetKind kind);

/// The first fixed column of a sheet that holds a depth (B, or C of the samples): where a data
/// row shows itself.
int first_depth_column(SheetKind kind);

/// What the layout skipped, for the check: "第1行是标题，第3行是单位，数据从第4行起".
std::string layout_note(const SheetLayout& layout);

/// What to do when no heading row is found: "表头须在前十行内，包含“自”“至”等列名".
std::string missing_headings_note(SheetKind kind);

}  // namespace zelmar
