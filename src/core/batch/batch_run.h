#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/exchange/output_interface.h"

namespace zelmar {

class Workbook;

/// How one hole of a batch ended.
enum class HoleStatus {
  Made,        // every file written
  Blocked,     // written, but the marker file kept the run and sample points back
  Failed,      // nothing written: the message says why (its folder's name refused, or the run failed)
  CheckErrors, // nothing written: the check found errors
  NotRun,      // nothing written: the batch was cancelled first
};

/// One hole of a batch: what its workbook holds and how its folder was made.
struct HoleResult {
  std::string name;                  // the workbook's name without its extension: the folder's name
  std::filesystem::path workbook;
  std::filesystem::path folder;      // DIR/<name>
  std::string depth;                 // the final hole depth drawn
  int runs = -1, layers = -1, samples = -1;  // data rows; -1 when the workbook was not read
  int errors = -1, warnings = -1;    // what the check found; -1 when it could not check
  HoleStatus status = HoleStatus::NotRun;
  std::string message;
};

/// A batch: the workbooks, where their folders go, and what every hole's run takes.
struct BatchJob {
  std::vector<std::filesystem::path> workbooks;
  /// Holes that are no workbook files of their own (the holes of a drillhole database): each
  /// hole's name, which names its folder, and how its workbook is made from the hole's index;
  /// `workbooks` then says where each comes from. Empty for workbooks read from their files.
  std::vector<std::string> names;
  std::function<Workbook(std::size_t hole)> load;
  std::filesystem::path out;
  /// How many holes run at once; 0 for the number of cores.
  int jobs = 0;
  /// Checks each workbook first and writes nothing for a hole whose check finds errors.
  bool check = false;
  /// What every hole's commands read besides its workbook and fields: the marker file (while it
  /// exists, no hole's run and sample points are written: Blocked), the pattern file, whether
  /// figures are fitted.
  CommandInputs inputs;
  /// The fields of a hole: the dialogs' defaults, its hole sheet, then what was typed for all.
  std::function<ChartFields(const Workbook&)> fields;
  /// Extra files made from a hole's exchange files (pictures of the chart), committed with
  /// them; none when empty. Runs on the batch's threads; throws Error.
  std::function<std::vector<PendingFile>(const OutputFolder& exchange_files, const std::string& hole)> pictures;
};

/// What a batch tells while it runs. Both are called on the batch's threads, one at a time.
struct BatchObserver {
  std::function<void(const HoleResult& hole, int done, int total)> finished;
  /// Set to stop starting holes: those running finish, the rest stay NotRun.
  const std::atomic<bool>* cancel = nullptr;
};

struct BatchReport {
  std::vector<HoleResult> holes;  // in the order of the workbooks
  int count(HoleStatus status) const;
  /// The holes written (Made or Blocked) whose check found errors: the summary's 检查 column
  /// names them, and the batch is no success for them.
  int written_with_errors() const;
};

/// The workbooks that paths name: a workbook itself, or every file with a workbook's suffix (workbook_suffixes()) of a
/// folder (not of its subfolders), by name; one that is no regular file (a FIFO, a link to a
/// device) among them too. A path that is neither is returned as it is, for its hole to fail
/// with a message.
std::vector<std::filesystem::path> batch_workbooks(std::span<const std::filesystem::path> paths);

/// Makes every hole of the job in DIR/<name>/, exactly as `all` makes one hole's files, each
/// all or nothing; a hole that fails does not stop the others. Before any hole runs, every
/// name is checked as a folder's name (named_folder(): the hole fails, naming the rule), the
/// later of two workbooks of one name fails, and so do all holes whose folders one disk that
/// ignores case would take for one ("ZK1", "zk1"; an NFC and an NFD name). At most `jobs`
/// workbooks are in memory at once. Throws Error only when DIR cannot be used.
BatchReport run_batch(const BatchJob& job, const BatchObserver& observer = {});

/// The status as the summary shows it: "已生成", "失败", …
std::string_view status_name(HoleStatus status);

}  // namespace zelmar
