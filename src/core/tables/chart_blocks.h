#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/chart/chart_defaults.h"

namespace zelmar {

class OutputBatch;

/// The responsibility dialog's 22 cells (Text1 to Text22, labels included) and its depth box
/// (Text23), with the dialog's defaults.
/// The cell of the sign-off block that shows the depth scale (the scale's sign_off, "1：200").
inline constexpr int kScaleCell = 10;

struct SignOffBlock {
  std::array<std::string, 22> cells = {
      "*****有限公司", std::string(kDefaultTitle),
      "拟    编", "***", "资料来源", "实测",
      "审    核", "***", "比 例 尺", std::string(default_depth_scale().sign_off),
      "项目负责", "***", "日    期", "2012.5.13",
      "总工程师", "***", "图    号", "1",
      "总 经 理", "***", "顺 序 号", "1"};
  std::string depth{kDefaultDepth};

  /// Text1 .. Text22 by their number.
  std::string& cell(int n) { return cells.at(static_cast<std::size_t>(n - 1)); }
  const std::string& cell(int n) const { return cells.at(static_cast<std::size_t>(n - 1)); }
};

/// The cells that belong to the organisation rather than to one hole: the company and the
/// names of 拟编, 资料来源, 审核, 项目负责, 总工程师 and 总经理.
inline constexpr int kOrganisationCells[] = {1, 4, 6, 8, 12, 16, 20};

/// "责任表.wat" (appended) and "责任表.wal". A depth that is no number throws Error first.
void render_sign_off(const SignOffBlock& block, const DepthScale& scale, OutputBatch& batch);

/// The values of the two survey grids under the chart, ten columns each, as texts.
struct SurveyGrid {
  /// 记录孔深, 验证孔深, 误差 of each depth check.
  std::array<std::array<std::string, 10>, 3> checks;
  /// 孔深, 倾角, 方位角 of each deviation survey.
  std::array<std::array<std::string, 10>, 3> deviations;
  /// 测量方法: the cell across the deviation grid's last row.
  std::string method;
};

/// The key of a value of the grids, as an error places itself at it and the desktop remembers
/// the grids: "grid.check.1.2" is 记录孔深 of the second check, "grid.deviation.2.3" 倾角 of the
/// third survey (rows and columns from 1).
std::string survey_grid_key(bool deviations, std::size_t row, std::size_t column);

/// Fills each empty 误差 of the depth checks whose 记录孔深 and 验证孔深 are both numbers with
/// their difference under "0.00", as the workbook's survey sheet without a 误差 column gives it.
void fill_check_errors(SurveyGrid& grid);

/// The depth-check dialog's inputs that are written: the final hole depth (Text93) and, when
/// the workbook has survey sheets (or the dialog shows their values), the grids' values.
struct DepthTables {
  std::string depth{kDefaultDepth};
  std::optional<SurveyGrid> grid;
};

/// "孔深孔斜.wat" (appended) and "孔深孔斜.wal"; with a grid also "孔深孔斜数据.wat", the row
/// labels and values centred in the grids' cells. A depth that is no number, or a grid that
/// checked_survey_grid refuses, throws Error first. The surveys may lie down to `hole_depth`, the
/// workbook's own final depth, when it is deeper than the tables' depth.
void render_depth_tables(const DepthTables& tables, const DepthScale& scale, OutputBatch& batch,
                         std::optional<double> hole_depth = std::nullopt);

/// The grid as the survey rules (survey_rules.h) take it: each value given of the depth checks
/// (记录孔深, 验证孔深) and of the surveys (孔深, 倾角, 方位角) is a number they accept, the
/// surveys' depths in order and down to `final_depth`. Anything else throws Error naming the
/// grid's column: "弯曲度测量表第3次测量：倾角 95 的大小超过 90 度". An azimuth of 360 becomes 0.
SurveyGrid checked_survey_grid(SurveyGrid grid, double final_depth);

}  // namespace zelmar

namespace zelmar {

/// "孔深孔斜数据.wat": the grids' titles, row labels, survey numbers and values, each centred
/// in its cell; y_e is the final hole depth at the depth scale.
void write_survey_grid(const SurveyGrid& grid, double y_e, OutputBatch& batch);

}  // namespace zelmar
