#include "core/batch/hole_job.h"

#include <new>
#include <optional>
#include <system_error>

#include "core/check/finding.h"
#include "core/run/run.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace fs = std::filesystem;

HoleResult make_hole(const BatchJob& job, std::size_t index, const std::string& name, const fs::path& folder) {
  const fs::path& path = job.workbooks[index];
  HoleResult result{.name = name, .workbook = path, .folder = folder};
  std::error_code ec;
  const bool existed = fs::exists(result.folder, ec);
  Run run;
  run.all = true;
  run.inputs = job.inputs;
  run.inputs.workbook_path = path;
  // a hole of a drillhole database is made from the tables the batch read once
  std::optional<Workbook> hole;
  if (job.load) {
    try {
      run.inputs.workbook = &hole.emplace(job.load(index));
    } catch (const Error& e) {
      result.status = HoleStatus::Failed;
      result.message = e.what();
      return result;
    } catch (const std::bad_alloc&) {
      result.status = HoleStatus::Failed;
      result.message = "内存不足，没有文件被改动";
      return result;
    }
    run.database_hole = name;
  }
  run.out = result.folder;
  run.create_out = true;
  run.out_named_from_data = true;
  run.check_first = job.check;
  run.check_counts = true;  // the summary gives the check's counts of every hole
  run.afresh = true;        // nothing is appended to an earlier batch's files, nothing of them is left
  run.inputs.one_thread = true;  // the batch makes its holes on threads of their own
  if (job.fields) run.fields = [&job](const Workbook* workbook) { return job.fields(*workbook); };
  if (job.pictures) run.extra_files = [&](const OutputFolder& files) { return job.pictures(files, result.name); };
  const RunResult r = carry_out(run);
  result.runs = r.runs;
  result.layers = r.layers;
  result.samples = r.samples;
  result.depth = r.depth;
  if (r.checked) {
    const FindingCounts counts = count_findings(r.findings);
    result.errors = counts.errors;
    result.warnings = counts.warnings;
  }
  if (r.failure) {
    result.status = HoleStatus::Failed;
    result.message = r.failure->what();
  } else if (r.check_failed) {
    result.status = HoleStatus::CheckErrors;
    result.message = kCheckFailedMessage;
  } else {
    result.status = r.any_blocked() ? HoleStatus::Blocked : HoleStatus::Made;
    std::string skipped;
    for (const auto& step : r.steps) {
      if (step.outcome == StepOutcome::Skipped)
        skipped += (skipped.empty() ? "" : "、") + std::string(step.command->caption);
      if (step.outcome == StepOutcome::Blocked) result.message += (result.message.empty() ? "" : "；") + step.text;
    }
    if (!skipped.empty())
      result.message += (result.message.empty() ? "" : "；") + skipped + "未生成：工作簿没有所需的列";
    // what the run said beside its files: a text it changed, a column too full for its texts
    for (const std::string& notice : r.notices) result.message += (result.message.empty() ? "" : "；") + notice;
  }
  if (!r.ok() && !existed) fs::remove(result.folder, ec);  // only when nothing was left in it
  return result;
}

}  // namespace zelmar
