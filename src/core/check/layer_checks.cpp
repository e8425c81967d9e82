#include <cmath>
#include <string>

#include "core/base/tolerances.h"
#include "core/check/finding_list.h"
#include "core/check/interval_checks.h"
#include "core/workbook/cell_origins.h"

namespace zelmar::check {

using namespace layers;

void check_layers(const std::vector<SheetRow>& rows, std::optional<RunEnd> end, FindingList& findings) {
  const SheetRow* above = nullptr;
  for (const SheetRow& layer : rows) {
    const auto depth = layer[kDepth];
    std::optional<double> thickness;
    if (depth && !above) {
      thickness = *depth;
      check_length(findings, kSheet, layer, kThickness, *thickness, "孔深，第一层从孔口算起");
    } else if (depth && (*above)[kDepth]) {
      const double above_depth = *(*above)[kDepth];
      if (*depth > above_depth + kRoundingSlack) {
        thickness = *depth - above_depth;
        check_length(findings, kSheet, layer, kThickness, *thickness, "孔深 − 上一层孔深");
      } else {
        findings.error(kSheet, layer.row, kDepth,
                       "孔深应大于上一层（" + row_named(findings.workbook(), kSheet, above->row) + "）的孔深 " +
                           figure(above_depth));
      }
    }
    check_core(findings, kSheet, layer, kThickness, thickness, kCore, kRecovery);
    above = &layer;
  }
  if (rows.empty() || !end) return;
  const SheetRow& last = rows.back();
  if (last[kDepth] && std::abs(*last[kDepth] - end->depth) > kJoinTolerance + kRoundingSlack)
    findings.error(kSheet, last.row, kDepth,
                   "最后一层的孔深应等于最后一个回次的至（" + row_place(findings.workbook(), runs::kSheet, end->row) + "，" +
                       figure(end->depth) + "）");
}

}  // namespace zelmar::check
