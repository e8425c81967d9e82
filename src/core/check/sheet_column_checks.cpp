/*
 * Runs the readers of the additional sheets for the problems they report, and drops most of what
 * they return. A shared sink turns each reported issue into a finding of the matching severity.
 * The final depth is worked out once and passed to the readers that take it. Some results are kept
 * for checks across sheets: the pipes for the specimens, and the surveys for the limit on columns.
 * Issues that another check already covers are filtered out before they reach the sink.
 */
#include "core/check/sheet_column_checks.h"

#include <optional>

#include "core/check/finding_list.h"
#include "core/base/error.h"
#include "core/base/numbers.h"
#include "core/hole/hole_sheet.h"
#include "core/sheets/diameter_sweeps.h"
#include "core/sheets/sheet_columns.h"
#include "core/sheets/survey_sheets.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/workbook.h"

namespace zelmar::check {
namespace {

/// The workbook's final depth as the dialogs take it; nothing when it gives none or no number.
std::optional<double> workbook_final_depth(const Workbook& workbook) {
  // A workbook whose depth can't be determined must not stop these checks, so an Error here counts
  // as no depth given.
  try {
    if (const auto depth = workbook_depth(workbook)) return read_decimal(depth->depth);
  } catch (const Error&) {
  }
  return std::nullopt;
}

/// A specimen taken over an interval lies within one drilled diameter.
void check_specimen_spans(const std::vector<Specimen>& specimens, const std::vector<Pipe>& pipes, int sheet,
                          int column, FindingList& findings) {
  // one finding a specimen, however many changes it spans: the first, and that there are more
  const std::vector<IndexPair> spans = diameter_changes_within(specimens, pipes, 2);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Specimen& s = specimens[spans[i].first];
    // For the pairs (0,1), (0,2), (3,4), the first sees specimen 0 again in the next pair, so its
    // message speaks of several changes and names the top of pipe 1. The second pair is then
    // skipped, and specimen 3 gets the message for a single change.
    const bool more = i + 1 < spans.size() && spans[i + 1].first == spans[i].first;
    findings.warning(sheet, s.row, column,
                     "标本 " + s.number + "（" + format_double(s.top) + " 至 " + format_double(s.bottom) + "）" +
                         (more ? "跨越多种孔径（" : "跨越两种孔径（") + format_double(pipes[spans[i].second].top) +
                         (more ? " 米等处换径）" : " 米处换径）") + "：标本不应跨径采取");
    if (more) ++i;
  }
}

/// The survey sheets: a sheet without its columns, every value the survey rules refuse or warn
/// about, and the surveys beyond the ten the grids hold.
void check_surveys(const Workbook& workbook, std::optional<double> final_depth, const IssueSink& sink,
                   FindingList& findings) {
  SurveySheets survey;
  for (const NamedSheet id : {NamedSheet::DepthChecks, NamedSheet::Deviations}) {
    // A missing sheet is no finding. A sheet with a problem is reported at its first cell and
    // skipped, while the other one is still read.
    const auto t = SheetTable::find(workbook, id);
    if (!t) continue;
    if (const std::string problem = t->problem(); !problem.empty()) {
      findings.error(t->sheet(), 1, 1, problem);
      continue;
    }
    if (id == NamedSheet::DepthChecks)
      read_depth_checks(*t, sink, survey);
    else
      read_deviations(*t, final_depth, sink, survey);
  }
  const auto beyond = [&](int sheet, const std::vector<int>& rows, std::string_view what) {
    // Starts at the first survey past the limit, so a list that fits adds nothing. The message
    // counts from one, hence i + 1.
    for (std::size_t i = kSurveyColumns; i < rows.size(); ++i)
      findings.warning(sheet, rows[i], 1,
                       "第" + std::to_string(i + 1) + "次" + std::string(what) + "不画出：表格只有十栏");
  };
  beyond(survey.check_sheet, survey.check_rows, kCheckSheetNames[0]);
  beyond(survey.deviation_sheet, survey.deviation_rows, kDeviationSheetNames[0]);
}

}  // namespace

void check_sheet_columns(const Workbook& workbook, FindingList& findings) {
  const ResolvedColumns columns(workbook);
  const std::optional<double> final_depth = workbook_final_depth(workbook);
  const IssueSink sink = [&](const CellIssue& issue) {
    if (issue.warning) findings.warning(issue.sheet, issue.row, issue.column, issue.message);
    else findings.error(issue.sheet, issue.row, issue.column, issue.message);
  };
  // Yields a table only when it is fit to be read. An absent sheet is passed over silently; one
  // without a recognised heading is a warning; one with another problem is an error. The headings
  // are tested first, so a sheet with none of them gets the warning alone.
  const auto table = [&](NamedSheet id) -> std::optional<SheetTable> {
    auto t = SheetTable::find(workbook, id);
    if (!t) return std::nullopt;
    if (!t->any_column()) {
      findings.warning(t->sheet(), 1, 1, sheet_named(workbook, t->sheet()) + (workbook.origins() ? " " : "") +
                                             "第1行没有任何可识别的标题：这个工作表不画出");
      return std::nullopt;
    }
    if (const std::string problem = t->problem(); !problem.empty()) {
      findings.error(t->sheet(), 1, 1, sheet_named(workbook, t->sheet()) + "：" + problem);
      return std::nullopt;
    }
    return t;
  };
  check_surveys(workbook, final_depth, sink, findings);
  if (const auto t = table(NamedSheet::MarkerAngles)) read_angles(*t, final_depth, sink);
  // Read before the specimens, which are compared with these pipes. Without a usable structure
  // sheet the list stays empty.
  std::vector<Pipe> pipes;
  if (const auto t = table(NamedSheet::HoleStructure)) pipes = read_structure(*t, final_depth, sink);
  if (const auto t = table(NamedSheet::Specimens))
    check_specimen_spans(read_specimens(*t, final_depth, sink), pipes, t->sheet(),
                         t->column(SheetRole::From) ? t->column(SheetRole::From) : t->column(SheetRole::Number),
                         findings);
  if (const auto t = table(NamedSheet::Hydrology)) read_hydrology(*t, final_depth, sink);
  if (const auto t = table(NamedSheet::Sealing)) read_sealing(*t, final_depth, sink);
  read_richness(workbook, columns, final_depth, [&](const CellIssue& issue) {
    if (issue.heading != "孔深") sink(issue);  // a layer's depth is the layers' check's
  });
  // Called for the findings it adds; the table it returns is not used.
  table(NamedSheet::Remarks);  // says what the sheet lacks
  read_remarks(workbook, columns, final_depth, [&](const CellIssue& issue) {
    if (issue.row == 0) return;  // the sheet's lack, said above
    if (issue.sheet == static_cast<int>(SheetKind::Runs) && issue.heading == "自") return;  // the runs' check's
    sink(issue);
  });
}

}  // namespace zelmar::check
