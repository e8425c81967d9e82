#include "core/chart/input_fields.h"
#include "core/commands.h"
#include "core/exchange/numbers.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {

double final_hole_depth(const CommandInputs& inputs, const Workbook& workbook) {
  if (inputs.frame.depth == kDefaultDepth)
    if (const auto given = workbook_depth(workbook)) return read_depth_field("终孔孔深", given->depth);
  return read_depth_field("终孔孔深", inputs.frame.depth);
}

}  // namespace zelmar
