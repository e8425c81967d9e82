#include <algorithm>

#include "core/chart/input_fields.h"
#include "core/commands.h"
#include "core/exchange/numbers.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {

double final_hole_depth(const CommandInputs& inputs, const Workbook& workbook) {
  const double typed = read_depth_field("终孔孔深", inputs.frame.depth);
  const auto given = workbook_depth(workbook);
  if (!given) return typed;
  const double own = read_depth_field("终孔孔深", given->depth);
  return inputs.frame.depth == kDefaultDepth ? own : std::max(typed, own);
}

}  // namespace zelmar
