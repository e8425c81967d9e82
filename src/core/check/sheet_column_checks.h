#pragma once

namespace zelmar {
class Workbook;
}

namespace zelmar::check {

class FindingList;

/// Columns 14 and 28 to 32 and the survey sheets: every doubtful cell the readers of the named
/// sheets and of the remark and richness columns find, against the workbook's final depth; a
/// named sheet without any of its columns (a survey sheet without one of them); a specimen
/// interval that spans two drilled diameters; the surveys beyond the ten the grids hold.
void check_sheet_columns(const Workbook& workbook, FindingList& findings);

}  // namespace zelmar::check
