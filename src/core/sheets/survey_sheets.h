#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/tables/chart_blocks.h"
#include "core/workbook/workbook_schema.h"  // kCheckSheetNames, kDeviationSheetNames

namespace zelmar {

class Workbook;

/// The survey grids' values as the workbook's survey sheets give them: "孔深检查" (columns
/// 记录孔深, 验证孔深 and 误差 by their headings; without 误差 it is 记录孔深 − 验证孔深 under
/// "0.00") and "测斜" or "弯曲度" (孔深, 倾角, 方位角, and 测量方法 in the first data row),
/// found by sheet name anywhere in the workbook. The grids take the first ten surveys.
struct SurveySheets {
  SurveyGrid grid;
  int check_sheet = 0;      // 0 when the workbook has no such sheet
  int deviation_sheet = 0;
  std::vector<int> check_rows;  // the data rows, in order
  std::vector<int> deviation_rows;
};

inline constexpr std::size_t kSurveyColumns = 10;

/// Nothing when the workbook has neither sheet. A sheet without one of its required columns,
/// or a cell that is no number where one is needed to compute 误差, throws Error naming it.
std::optional<SurveySheets> read_survey_sheets(const Workbook& workbook);

}  // namespace zelmar
