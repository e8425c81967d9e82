#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/depth_scale.h"
#include "core/input_fields.h"
#include "core/exchange/exchange_files.h"
#include "core/frame/hole_header.h"
#include "core/tables/chart_blocks.h"
#include "core/workbook/resolved_columns.h"

namespace zelmar {

class Workbook;
class ResolvedColumns;
class OutputBatch;
class OutputFolder;

/// The dialogs' fields and the depth scale: what the user types (or a hole sheet fills), the
/// part of a run's inputs that the field table names.
struct ChartFields {
  HoleHeader frame;
  SignOffBlock sign_off;
  DepthTables depth_tables;
  DepthScale scale = default_depth_scale();
};

/// Everything a command may take: the workbook and marker for the workbook commands, the
/// dialogs' fields for the others. A run holds one (Run::inputs); the commands read it.
struct CommandInputs : ChartFields {
  /// The workbook, read once by run_commands when a command needs it...
  std::filesystem::path workbook_path;
  /// ...unless the caller has read it already (to check it first): then every command takes this.
  const Workbook* workbook = nullptr;
  /// While this file exists, the commands that draw the runs and samples write nothing.
  std::filesystem::path marker;
  /// The final depth the workbook itself gives (its hole sheet, last layer or last run), whatever
  /// was typed: the records of the named sheets may lie down to it when the frame is drawn
  /// shorter than the hole. Empty when it gives none.
  std::string hole_depth;
  /// The files the commands append to are replaced instead.
  bool replace_appended = false;
  /// A pattern file of the user's, beside the one in the configuration folder; empty for none.
  std::filesystem::path patterns;
  /// Commands whose columns the workbook lacks are skipped and said so, rather than failing.
  bool skip_missing_columns = false;
  /// The frame's grade headings come from the workbook's grade columns, when it has any.
  bool analyses_from_workbook = false;
  /// The survey grids' values come from the workbook's survey sheets, when it has any and the
  /// depth tables hold no grid of their own.
  bool survey_from_workbook = false;
  /// A figure wider than the room to its column's right rule is written narrower.
  bool fit_figures = false;
  /// Every text of the chart's body stands at its depth, as the charts of the first releases
  /// have them, whether or not it overprints another; no leaders are written. Otherwise the
  /// texts of a column stand clear of each other (core/layout), and "引线.wal" leads from each
  /// depth to the texts moved off it.
  bool texts_at_depth = false;
  /// The commands render one after another on the caller's thread, not each on a thread of
  /// its own (a batch already makes its holes on threads of their own).
  bool one_thread = false;
};

/// Sets the depth scale of a run; the sign-off block's scale cell (Text10) follows it unless
/// something else was typed there.
void set_depth_scale(ChartFields& fields, const DepthScale& scale);

/// The frame's grade headings as the workbook's grade columns name them (columns 23 to 27, in
/// sheet order); nothing when it has none.
std::optional<GradeHeadings> workbook_grade_headings(const ResolvedColumns& columns);

/// The depth the surveys may reach, as the named sheets' records may: the final depth typed
/// (the depth tables' field, --depth), or the workbook's own (`own`, as workbook_depth gives it)
/// when that lies deeper; nothing when neither is a number.
std::optional<double> survey_depth_limit(std::string_view typed, std::string_view own);

/// What a command takes, so that the command line offers its options, the desktop application
/// runs it at once or opens its dialog, and run_commands reads the workbook and tests the marker.
enum Needs : unsigned {
  kNeedsWorkbook = 1,  // the drilling workbook
  kNeedsMarker = 2,    // writes nothing while the marker file exists
  kNeedsFrame = 4,     // the frame dialog's fields
  kNeedsSignOff = 8,   // the responsibility dialog's cells
  kNeedsDepth = 16,    // the final hole depth
  kNeedsSurveyTables = 32,  // the depth-check dialog's fields
};

/// One command of the chart. The table of them drives the menu, the command line and its help.
struct Command {
  std::string_view id;              // command-line name: "lines"
  std::string_view caption;         // menu caption: "生成线文件"
  std::string_view completion;      // completion text: "线文件生成完毕"
  std::string_view blocked_notice;  // for marker-blocked commands, followed by the marker path and kMarkerMeaning
  std::span<const ExchangeFile> files;
  unsigned needs;
  int sheets;  // how many sheets the workbook must have
  /// Adds the command's files to the batch; `workbook` is the one read for the run and
  /// `columns` the columns found in it by heading, or both null when the command needs none.
  void (*render)(const CommandInputs&, const Workbook* workbook, const ResolvedColumns* columns, OutputBatch&);
  /// For a command that draws from columns found by their heading: whether the workbook has
  /// them, and what it says when it has not (after "钻孔工作簿 PATH："), built from the schema.
  bool (*has_columns)(const ResolvedColumns&) = nullptr;
  std::string (*missing_columns)(const Command&, const Workbook&) = nullptr;
  /// What the workbook lacks, for the line that removes the file of an earlier run: "岩性列".
  std::string_view lacks = {};
};

/// What the marker file means to the user, after its path in a notice.
inline constexpr std::string_view kMarkerMeaning = "：另一程序正在改写该工作簿，请关闭后再试";

/// The commands, in the order `all` runs them.
std::span<const Command> commands();
const Command* find_command(std::string_view id);

/// What a run of commands said: one line per command, its completion text or, when the marker
/// blocked it, its notice.
struct RunReport {
  struct Line {
    const Command* command;
    bool blocked;
    std::string text;
    bool skipped = false;  // the workbook lacks the command's columns
  };
  std::vector<Line> lines;
  /// A file this run appended to that held blocks already, with how many it held before.
  struct Appended {
    std::string name;
    int blocks;
  };
  std::vector<Appended> appended;
  /// What the commands said about their files (a column too full for its texts), each once.
  std::vector<std::string> notices;
  bool any_blocked() const;
};

/// Whether the marker holds the command back: it draws the runs or samples and the marker file
/// exists. The one test of the marker.
bool held_back(const Command& command, const CommandInputs& inputs);

/// The files the command appends to that hold blocks already in `folder`, each with how many.
std::vector<RunReport::Appended> appended_blocks(const Command& command, const OutputFolder& folder);

/// Renders every command in order, then commits all their files at once: when any command
/// fails (Error), no file changes. Commands that write files of their own render at once on
/// threads of their own; the report, the files and the failure (the first command's in list
/// order) are those of a run of one command after another. A command whose columns the workbook lacks fails, or is
/// skipped with a line saying so when the inputs ask for that.
RunReport run_commands(std::span<const Command* const> list, const CommandInputs& inputs,
                       OutputFolder& folder);
RunReport run_command(const Command& command, const CommandInputs& inputs, OutputFolder& folder);

}  // namespace zelmar
