#pragma once

#include <array>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/chart/input_fields.h"

namespace zelmar {

class OutputBatch;

/// The responsibility dialog's 22 cells (Text1 to Text22, labels included) and its depth box
/// (Text23), with the dialog's defaults.
/// The cell of the sign-off block that shows the depth scale ("1：200").
inline constexpr int kScaleCell = 10;

struct SignOffBlock {
  std::array<std::string, 22> cells = {
      "*****有限公司", std::string(kDefaultTitle),
      "拟    编", "***", "资料来源", "实测",
      "审    核", "***", "比 例 尺", "1：200",
      "项目负责", "***", "日    期", "2012.5.13",
      "总工程师", "***", "图    号", "1",
      "总 经 理", "***", "顺 序 号", "1"};
  std::string depth{kDefaultDepth};

  /// Text1 .. Text22 by their number.
  std::string& cell(int n) { return cells.at(static_cast<std::size_t>(n - 1)); }
  const std::string& cell(int n) const { return cells.at(static_cast<std::size_t>(n - 1)); }
};

/// "责任表.wat" (appended) and "责任表.wal". A depth that is no number throws Error first.
void render_sign_off(const SignOffBlock& block, const DepthScale& scale, OutputBatch& batch);

/// The depth-check dialog's one input that is written: the final hole depth (Text93).
struct DepthTables {
  std::string depth{kDefaultDepth};
};

/// "孔深孔斜.wat" (appended) and "孔深孔斜.wal". A depth that is no number throws Error first.
void render_depth_tables(const DepthTables& tables, const DepthScale& scale, OutputBatch& batch);

}  // namespace zelmar
