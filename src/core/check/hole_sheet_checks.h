#pragma once

namespace zelmar {
class Workbook;
}

namespace zelmar::check {

class FindingList;

/// The hole sheet: a label that names no field is worth a look; a 终孔孔深 that is no number or a
/// 比例尺 that is none of the chart's is an error; a 终孔孔深 that the last run or the last layer
/// contradicts by more than the join tolerance is worth a look.
void check_hole_sheet(const Workbook& workbook, FindingList& findings);

}  // namespace zelmar::check
