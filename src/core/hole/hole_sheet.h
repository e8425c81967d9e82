#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/chart/depth_scale.h"

namespace zelmar {

class Workbook;
struct ChartFields;
struct InputField;

/// One row of the hole sheet that holds a label: the label of column A and the value of
/// column B as text (a number as the shortest figure that reads back the same).
struct HoleSheetRow {
  int row;
  std::string label;
  std::string value;
  std::string problem;  // why no value comes from column B (a formula's error result); empty
};

/// The rows of the hole sheet whose column A holds a label, in order; none without the sheet.
std::vector<HoleSheetRow> hole_sheet_rows(const Workbook& workbook);

/// The hole's id as the hole sheet gives it (工程号, 孔号, 钻孔编号: any of hole_id_headings); empty
/// when it gives none.
std::string hole_sheet_id(const Workbook& workbook);

/// Where the final hole depth of a workbook comes from.
enum class DepthSource { HoleSheet, LastLayer, LastRun };

/// The final hole depth as the workbook gives it, and the cell that gives it.
struct WorkbookDepth {
  std::string depth;  // as the dialogs hold it: "352.6"
  DepthSource source;
  int sheet;
  int row;
  int column;
};

/// The hole sheet's 终孔孔深 when it holds one, else the 孔深 of the last layer (sheet 2, the
/// last row of column B), else the 至 of the last run (sheet 1); nothing when none holds a depth.
std::optional<WorkbookDepth> workbook_depth(const Workbook& workbook);

/// The depth of the last layer and of the last run as figures, for the check.
std::optional<double> last_layer_depth(const Workbook& workbook);
std::optional<double> last_run_depth(const Workbook& workbook);

/// What the workbook gives the dialogs: each field it fills with its value, and the depth scale
/// when the hole sheet names one.
struct WorkbookFields {
  std::vector<std::pair<const InputField*, std::string>> fields;
  std::optional<DepthScale> scale;
};

/// Every field whose hole-sheet label has a value and the three depths from workbook_depth; a
/// scale or a 终孔孔深 that is no such thing, or a used value cell whose formula has no result,
/// throws Error naming the cell.
WorkbookFields workbook_fields(const Workbook& workbook);

/// Fills the fields of the inputs that the workbook knows: every field whose hole-sheet label
/// has a value (比例尺 sets the depth scale) and the final hole depth from workbook_depth. A
/// scale the hole sheet names that is none of the chart's throws Error naming the cell. Typed
/// values are applied afterwards, over these.
void fill_from_workbook(ChartFields& inputs, const Workbook& workbook);

}  // namespace zelmar
