#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/base/tolerances.h"
#include "core/check/finding_list.h"
#include "core/check/interval_checks.h"
#include "core/workbook/cell_origins.h"

namespace zelmar::check {

using namespace samples;

namespace {

/// Samples may leave gaps between them, but no two may share a stretch of core. Walks the
/// samples by depth, holding the one that reaches deepest so far.
void check_overlaps(const std::vector<SheetRow>& rows, FindingList& findings) {
  std::vector<const SheetRow*> by_depth;
  for (const SheetRow& s : rows)
    if (s[kFrom] && s[kTo] && *s[kTo] > *s[kFrom]) by_depth.push_back(&s);
  std::stable_sort(by_depth.begin(), by_depth.end(),
                   [](const SheetRow* a, const SheetRow* b) { return *(*a)[kFrom] < *(*b)[kFrom]; });
  const SheetRow* deepest = nullptr;
  for (const SheetRow* s : by_depth) {
    if (deepest && *(*s)[kFrom] < *(*deepest)[kTo] - kJoinTolerance - kRoundingSlack)
      findings.error(kSheet, s->row, kFrom,
                     "与" + row_named(findings.workbook(), kSheet, deepest->row) + "的样品（" + figure(*(*deepest)[kFrom]) + "–" +
                         figure(*(*deepest)[kTo]) + "）重叠");
    if (!deepest || *(*s)[kTo] > *(*deepest)[kTo]) deepest = s;
  }
}

void check_numbers(const std::vector<SheetRow>& rows, FindingList& findings) {
  std::unordered_map<std::string_view, int> first_row;
  first_row.reserve(rows.size());
  for (const SheetRow& s : rows) {
    if (s.sample_number.empty()) continue;
    const auto [it, fresh] = first_row.try_emplace(s.sample_number, s.row);
    if (!fresh) findings.error(kSheet, s.row, kNumber, "样品编号与" + row_named(findings.workbook(), kSheet, it->second) + "重复");
  }
}

}  // namespace

void check_samples(const std::vector<SheetRow>& rows, std::optional<RunEnd> end, FindingList& findings) {
  for (const SheetRow& sample : rows) {
    const auto from = sample[kFrom];
    const auto to = sample[kTo];
    std::optional<double> length;
    if (from && to) {
      if (*to > *from + kRoundingSlack) {
        length = *to - *from;
        check_length(findings, kSheet, sample, kLength, *length, "至 − 自");
      } else {
        findings.error(kSheet, sample.row, kTo, "至应大于自（" + figure(*from) + "）");
      }
    }
    if (to && end && *to > end->depth + kJoinTolerance + kRoundingSlack)
      findings.error(kSheet, sample.row, kTo,
                     "至超出最后一个回次的至（" + row_place(findings.workbook(), runs::kSheet, end->row) + "，" + figure(end->depth) +
                         "）：样品画到了孔底以下");
    check_core(findings, kSheet, sample, kLength, length, kCore, kRecovery);
  }
  check_overlaps(rows, findings);
  check_numbers(rows, findings);
}

}  // namespace zelmar::check
