#include <algorithm>

#include "core/commands.h"
#include "core/exchange/numbers.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/sheet_columns.h"

namespace zelmar {

double final_hole_depth(const CommandInputs& inputs, const Workbook& workbook) {
  const double typed = read_depth_field("终孔孔深", inputs.frame.depth);
  if (const auto given = workbook_depth(workbook)) return std::max(typed, read_depth_field("终孔孔深", given->depth));
  return typed;
}

}  // namespace zelmar
