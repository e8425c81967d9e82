#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/exchange/output_interface.h"
#include "core/workbook/default_paths.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zelmar {

class Workbook;

/// What `all` and `batch` take: everything any command needs.
inline constexpr unsigned kAllInputs =
    kNeedsWorkbook | kNeedsMarker | kNeedsFrame | kNeedsSignOff | kNeedsSurveyTables | kNeedsDepth;

/// An option that sets dialog fields: one value, every field of the subcommand that it names.
struct FieldOption {
  std::string value;
  CLI::Option* option = nullptr;
  std::vector<const InputField*> fields;
};

/// A hole of a drillhole database, as the options give it: --database and --hole, with
/// --separator for its table files; a table file given as --workbook stands for its folder's
/// database.
struct DatabaseSource {
  std::string database;
  std::string hole;
  std::string separator;  // as typed: ",", "\t"
  CLI::Option* hole_option = nullptr;
  CLI::Option* separator_option = nullptr;

  /// The database the command reads, `workbook` being its --workbook: --database, or the folder
  /// of a table file given as --workbook; nothing when it reads the workbook. Throws
  /// CLI::ValidationError for --hole or --separator without a database.
  std::optional<std::filesystem::path> path(const std::string& workbook) const;
  /// The separator of every table file; nothing when each file's is sniffed.
  std::optional<char> separator_char() const;
};

/// Everything one subcommand's options fill in; every field starts at its dialog default.
struct ChartOptions {
  std::string workbook = path_utf8(default_workbook_path());
  std::string out = ".";
  std::string marker = path_utf8(default_marker_path());
  std::string depth_scale{default_depth_scale().label};
  std::vector<std::unique_ptr<FieldOption>> fields;
  std::vector<std::string> cells;
  std::string analyses;              // --analyses Mo,WO3,Cu
  CLI::Option* analyses_option = nullptr;
  std::string patterns;              // --patterns FILE
  std::vector<std::string> depth_checks;  // --depth-check N,记录,验证
  std::vector<std::string> surveys;       // --survey N,孔深,倾角,方位角
  DatabaseSource source;              // --database PATH, --hole ID: the hole comes from a drillhole database
  CLI::Option* workbook_option = nullptr;
  CLI::Option* scale_option = nullptr;
  bool check = false;  // all --check: check the workbook first
  bool fit_figures = false;
  bool texts_at_depth = false;
  bool all = false;    // every command, as `all` and `batch` run them
  bool replace_appended = false;

  /// What the commands read besides the fields: the workbook (or database), the marker, the
  /// pattern file, --replace-appended, --fit-figures, and whether the survey sheets are taken.
  CommandInputs inputs() const;
  /// The dialogs as the options left them: their defaults, what the workbook says about the hole
  /// (when there is one), then the scale if given, each field option given, then every --cell in
  /// the order given; the survey grids' columns given by --depth-check and --survey, over the
  /// workbook's survey sheets when it has them.
  ChartFields chart_fields(const Workbook* read) const;
};

/// Adds the options of a subcommand that takes `needs`: --workbook, --database and --hole
/// (unless the subcommand names its workbooks otherwise), --out, --marker, --depth-scale, one option per field name,
/// --cell, --replace-appended.
void add_options(CLI::App& sub, ChartOptions& opt, unsigned needs, bool workbook_option = true);
/// --database PATH, --hole ID and --separator; empty helps for their own.
void add_database_options(CLI::App& sub, DatabaseSource& source, const std::string& database_help = {},
                          const std::string& hole_help = {});
/// The help of a --workbook that reads a workbook or a table file's database: "钻孔工作簿（.xls、…）；或…".
std::string workbook_help();
/// --separator alone, for a command with its own --database.
CLI::Option* add_separator_option(CLI::App& sub, std::string& separator);

}  // namespace zelmar
