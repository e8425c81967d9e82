#include "core/check/hole_sheet_checks.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/input_fields.h"
#include "core/base/tolerances.h"
#include "core/check/finding_list.h"
#include "core/check/interval_checks.h"
#include "core/base/numbers.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/workbook.h"

namespace zelmar::check {
namespace {

constexpr int kLabelColumn = 1, kValueColumn = 2;

void compare_depth(FindingList& findings, int row, double depth, std::optional<double> other,
                   std::string_view what) {
  if (!other || std::abs(depth - *other) <= kJoinTolerance + kRoundingSlack) return;
  findings.warning(kHoleSheet, row, kValueColumn,
                   "终孔孔深 " + figure(depth) + " 与" + std::string(what) + "（" + figure(*other) + "）不一致");
}

}  // namespace

void check_hole_sheet(const Workbook& workbook, FindingList& findings) {
  for (const HoleSheetRow& r : hole_sheet_rows(workbook)) {
    if (!r.problem.empty()) {
      findings.error(kHoleSheet, r.row, kValueColumn, r.label + "：" + r.problem);
      continue;
    }
    if (r.label == kDepthLabel) {
      if (r.value.empty()) continue;
      const auto depth = read_decimal(r.value);
      if (!depth) {
        findings.error(kHoleSheet, r.row, kValueColumn, "终孔孔深不是数字");
        continue;
      }
      if (!(std::fabs(*depth * 10) <= kDrawingLimit)) {  // at the largest scale, 10 units a metre
        findings.error(kHoleSheet, r.row, kValueColumn, "终孔孔深太大，图上无法画出");
        continue;
      }
      compare_depth(findings, r.row, *depth, last_run_depth(workbook), "最后一个回次的至");
      compare_depth(findings, r.row, *depth, last_layer_depth(workbook), "最后一层的孔深");
    } else if (r.label == kScaleLabel) {
      if (!r.value.empty() && !find_depth_scale(r.value))
        findings.error(kHoleSheet, r.row, kValueColumn, "比例尺应为 " + depth_scale_names());
    } else if (!is_hole_label(r.label)) {
      findings.warning(kHoleSheet, r.row, kLabelColumn, "“" + r.label + "”不是钻孔信息表的标签，本行不会用到");
    }
  }
}

}  // namespace zelmar::check
