#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace zelmar {

/// Exit statuses of zelmar-cli.
enum ExitStatus : int {
  kExitOk = 0,
  kExitFailure = 1,     // the command failed; no file changed
  kExitUsage = 2,       // the command line is wrong
  kExitBlocked = 3,     // the marker file blocked a command
  kExitCheckErrors = 4  // the check found errors
};

/// What every subcommand writes to and sets.
struct CliContext {
  std::ostream& out;
  std::ostream& err;
  int status = kExitOk;
  /// The subcommand the command line starts with, when it starts with one: only it gets its
  /// options, the others are just named (for the list of --help and the messages of a typo).
  std::string only;

  bool builds(std::string_view name) const { return only.empty() || only == name; }
};

/// The whole command line: args without the program name.
int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Each group of subcommands registers itself on the app; its callbacks set ctx.status. A
/// callback that fails throws zelmar::Error: run_cli prints its message and exits 1.
void add_chart_commands(CLI::App& app, CliContext& ctx);
void add_check_command(CLI::App& app, CliContext& ctx);
void add_cells_command(CLI::App& app, CliContext& ctx);
void add_preview_command(CLI::App& app, CliContext& ctx);
void add_lint_command(CLI::App& app, CliContext& ctx);
void add_batch_command(CLI::App& app, CliContext& ctx);
void add_patterns_command(CLI::App& app, CliContext& ctx);
/// holes and database.
void add_database_commands(CLI::App& app, CliContext& ctx);

}  // namespace zelmar
