#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/check/finding.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/output_interface.h"
#include "core/run/folder_manifest.h"

namespace zelmar {

class Workbook;

/// What the folder holds that a run would change beyond its own files, asked of the user
/// before anything is written (the desktop asks; the command line refuses).
struct FolderQuestion {
  enum class Kind {
    OtherHole,   // the folder was made from another workbook, or its manifest is damaged
    OtherScale,  // the folder's files are drawn at another depth scale
    Appending,   // files this run appends to hold blocks already
  };
  Kind kind;
  std::string folder;                         // the folder, as the user reads it
  std::string was, now;                       // the holes (shown_hole()) or scales (OtherHole, OtherScale)
  /// OtherHole: why the folder's manifest cannot tell whose chart it holds ("输出文件夹 … 中的
  /// 清单文件 .zelmar-folder 已损坏（…）"); empty when it names another workbook.
  std::string damaged;
  std::vector<RunReport::Appended> appended;  // Appending: each file with its blocks
};

/// The answer to a FolderQuestion.
enum class FolderAnswer {
  Replace,  // appended files start afresh; for another hole or scale, the files the folder's
            // manifest names that this run does not write are removed too (none when it is damaged)
  Append,   // add to the files as the command line does (Appending only)
  Cancel,   // write nothing
};

/// One run of commands: what it asks. The command line, the desktop application and batch
/// each fill one in and show what carry_out() returns; what a run means is decided only there.
struct Run {
  /// The commands, in the order given...
  std::vector<const Command*> commands;
  /// ...or every command, as `all`: a command whose columns the workbook lacks is skipped and
  /// said (and its file of an earlier run removed), the frame takes its grade headings from the
  /// workbook's grade columns unless `grade_headings_given`, the survey grids come from the
  /// workbook's survey sheets.
  bool all = false;
  bool grade_headings_given = false;
  /// What the commands read. Its workbook is read (in the reader process) when a command draws
  /// it, when it is to be checked, or when it exists and may fill the dialogs' fields, unless
  /// the caller read it (`inputs.workbook`). With `replace_appended`, appended files start
  /// afresh; and when the folder holds another hole or another scale, the folder is made this
  /// run's: the files of ours it does not write are removed. Only a file the folder's manifest
  /// names, as the run that wrote it left it, is ever removed; any other file of our names is
  /// kept and said (`kept`). Its `hole_depth` and, under `all`, the flags that follow from it
  /// are the run's to set.
  CommandInputs inputs;
  /// How the run reads its hole when it reads one, in place of load_hole: the desktop's hole
  /// read once and kept until its files change. Empty: load_hole.
  std::function<std::shared_ptr<const Workbook>()> read_hole;
  /// Set when the workbook is a drillhole database (a folder of tables, or a workbook of them):
  /// the run's hole is the one of it this names (empty: its only hole), made from its tables,
  /// and always read. The folder's manifest names it as a hole of the database (HoleSource).
  std::optional<std::string> database_hole;
  /// The separator of the database's table files; nothing to sniff each file's.
  std::optional<char> separator;
  /// The dialogs' fields, given the workbook read for the run (null when none was read): its
  /// hole sheet fills what the user left. Empty: the fields of `inputs` as they stand.
  std::function<ChartFields(const Workbook* workbook)> fields;
  /// Where the files go; created when missing with `create_out`.
  std::filesystem::path out;
  bool create_out = false;
  /// The folder's own name comes from data (a batch's hole folder under its --out): it is made
  /// and opened inside its parent, never through a link standing under that name.
  bool out_named_from_data = false;
  /// The workbook is checked first and nothing is written when the check finds errors...
  bool check_first = false;
  /// ...or checked only to return its findings (a workbook the check cannot read is left to
  /// the commands).
  bool check_counts = false;
  /// The folder is made this run's whatever it held (a batch's hole folder).
  bool afresh = false;
  /// Asked before anything is written when the folder holds another hole, another scale, a
  /// damaged manifest or blocks this run would append to; without it, another hole, another
  /// scale or a damaged manifest fails the run (unless replace_appended) and appending goes
  /// ahead with a notice.
  std::function<FolderAnswer(const FolderQuestion&)> ask;
  /// Hears that the files of an interrupted run were put back.
  std::function<void(const std::string&)> notice;
  /// Files made from the run's exchange files as the folder will hold them (a batch's
  /// pictures), committed with them; none when empty.
  std::function<std::vector<PendingFile>(const OutputFolder& after_commit)> extra_files;
};

/// How one command of a run ended.
enum class StepOutcome { Written, Skipped, Blocked };

/// What came of a run.
struct RunResult {
  struct Step {
    const Command* command;
    StepOutcome outcome;
    std::string text;  // its completion text, why it was skipped, or the marker's notice
  };
  std::vector<Step> steps;
  /// The files written, in the order of the commands (UTF-8 names), and those removed: files of
  /// ours an earlier run left that would mix with this run's chart, each with why.
  std::vector<std::string> written;
  struct Removed {
    std::string name;
    std::string why;  // "本工作簿没有岩性列"
  };
  std::vector<Removed> removed;
  /// Files of our names that would have gone but are kept: no run of ours wrote them, or they
  /// changed since, or the folder's manifest was damaged and cannot tell.
  struct Kept {
    enum class Why { NotOurs, Changed, Unknown };
    std::string name;
    Why why;
  };
  std::vector<Kept> kept;
  /// Files that held blocks already and got one more.
  std::vector<RunReport::Appended> appended;
  /// A typed text the files cannot hold as it is, and what the commands said about their files
  /// (a column too full for its texts), for the user beside the steps.
  std::vector<std::string> notices;
  /// The check's findings when the run checked first; `check_failed` when they hold errors.
  std::vector<Finding> findings;
  bool checked = false;
  bool check_failed = false;
  /// The user answered Cancel (or 另选文件夹): nothing was written.
  bool cancelled = false;
  /// Why the run failed: nothing was written.
  std::optional<Error> failure;
  /// The workbook's name, when one was read; the final hole depth drawn.
  std::string workbook_name;
  std::string depth;
  /// Data rows of the three sheets of the workbook read; -1 when none was read.
  int runs = -1, layers = -1, samples = -1;

  bool ok() const { return !failure && !check_failed && !cancelled; }
  bool any_blocked() const;
};

/// Carries out a run and says what came of it. Never throws: every failure, running out of
/// memory included, is a Chinese sentence in `failure`, and then no file has changed.
RunResult carry_out(const Run& run);

/// "已删除上次留下的 岩性花纹.wal：本工作簿没有岩性列".
std::string removed_notice(const RunResult::Removed& file);

/// "备注.wat 不是本程序生成的，未删除".
std::string kept_notice(const RunResult::Kept& file);

/// "钻孔数据有错误，未生成任何文件".
extern const char* const kCheckFailedMessage;

/// The line that says a file now holds several blocks and what the GIS will do with them:
/// "回次点.wat 原有 1 块，追加后共 2 块；导入后图中会重叠，" followed by `remedy`.
std::string appended_notice(const RunReport::Appended& file, std::string_view remedy);

}  // namespace zelmar
