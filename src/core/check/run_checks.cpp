#include <cmath>
#include <string>

#include "core/base/tolerances.h"
#include "core/check/finding_list.h"
#include "core/check/interval_checks.h"
#include "core/workbook/cell_origins.h"

namespace zelmar::check {

using namespace runs;

namespace {

/// A run starts where the one above it ended; the first at the collar.
void check_start(const SheetRow& run, const SheetRow* above, FindingList& findings) {
  const auto from = run[kFrom];
  if (!from) return;
  if (!above) {
    if (std::abs(*from) > kJoinTolerance + kRoundingSlack)
      findings.warning(kSheet, run.row, kFrom, "第一个回次不是从孔口（0 m）开始");
    return;
  }
  const auto above_to = (*above)[kTo];
  if (!above_to) return;
  const double gap = *from - *above_to;
  const std::string above_text = "上一回次（" + row_named(findings.workbook(), kSheet, above->row) + "，至 " + figure(*above_to) + "）";
  if (gap > kJoinTolerance + kRoundingSlack)
    findings.error(kSheet, run.row, kFrom, "与" + above_text + "之间有 " + figure(gap) + " m 没有回次");
  else if (gap < -kJoinTolerance - kRoundingSlack)
    findings.error(kSheet, run.row, kFrom, "与" + above_text + "重叠 " + figure(-gap) + " m");
}

void check_number(const SheetRow& run, const SheetRow* above, FindingList& findings) {
  if (!above || !run[kNumber] || !(*above)[kNumber]) return;
  if (std::abs(*run[kNumber] - (*(*above)[kNumber] + 1)) > kRoundingSlack)
    findings.warning(kSheet, run.row, kNumber,
                     "回次号不连续：上一回次（" + row_named(findings.workbook(), kSheet, above->row) + "）是 " +
                         figure(*(*above)[kNumber]));
}

}  // namespace

std::optional<RunEnd> check_runs(const std::vector<SheetRow>& rows, FindingList& findings) {
  const SheetRow* above = nullptr;
  for (const SheetRow& run : rows) {
    const auto from = run[kFrom];
    const auto to = run[kTo];
    std::optional<double> length;
    if (from && to) {
      if (*to > *from + kRoundingSlack)
        length = *to - *from;
      else
        findings.error(kSheet, run.row, kTo, "至应大于自（" + figure(*from) + "）");
    }
    check_start(run, above, findings);
    if (length) check_length(findings, kSheet, run, kFootage, *length, "至 − 自");
    check_core(findings, kSheet, run, kFootage, length, kCore, kRecovery);
    check_number(run, above, findings);
    above = &run;
  }
  if (rows.empty() || !rows.back()[kTo]) return std::nullopt;
  return RunEnd{rows.back().row, *rows.back()[kTo]};
}

}  // namespace zelmar::check
