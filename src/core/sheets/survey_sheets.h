#pragma once

#include <optional>
#include <vector>

#include "core/sheets/sheet_table.h"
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
  int check_sheet = 0;  // 0 when the workbook has no such sheet
  int deviation_sheet = 0;
  std::vector<int> check_rows;  // the data rows, in order
  std::vector<int> deviation_rows;
};

inline constexpr std::size_t kSurveyColumns = 10;

/// The depth checks of a "孔深检查" sheet into `out`: a depth that is no number, or that the
/// survey rules (survey_rules.h) refuse, goes to the sink.
void read_depth_checks(const SheetTable& table, const IssueSink& sink, SurveySheets& out);

/// The surveys of a "测斜" sheet into `out`: every 孔深, 倾角 and 方位角 is ruled by the survey
/// rules, the depths in sheet order and against `final_depth`; what they refuse or warn about
/// goes to the sink. An azimuth of 360 is written 0.
void read_deviations(const SheetTable& table, std::optional<double> final_depth, const IssueSink& sink,
                     SurveySheets& out);

/// Both sheets, as the commands read them. Nothing when the workbook has neither sheet. A sheet
/// without one of its required columns throws Error naming it.
std::optional<SurveySheets> read_survey_sheets(const Workbook& workbook, std::optional<double> final_depth,
                                               const IssueSink& sink);

}  // namespace zelmar
