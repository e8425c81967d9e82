#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "cli/cli_messages.h"
#include "core/base/error.h"

namespace zelmar {
namespace {

/// The subcommand of that name; null when there is none.
CLI::App* subcommand(CLI::App& app, const std::string& name) {
  for (CLI::App* sub : app.get_subcommands({}))
    if (sub->get_name() == name) return sub;
  return nullptr;
}

/// "未知选项“--workbok”，是否要用“--workbook”？" for the first word of the command line that
/// looks like an option its subcommand does not have; empty when there is none.
std::string unknown_option(CLI::App& app, const std::string& command, const std::vector<std::string>& args) {
  CLI::App* sub = command.empty() ? &app : subcommand(app, command);
  if (!sub) return {};
  std::vector<std::string> names;
  for (const CLI::Option* opt : sub->get_options())
    for (const std::string& name : opt->get_lnames()) names.push_back("--" + name);
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (!arg.starts_with("--")) continue;
    const std::string name = arg.substr(0, arg.find('='));
    if (std::find(names.begin(), names.end(), name) == names.end()) return unknown_name_message("选项", name, names);
  }
  return {};
}

}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CliContext ctx{out, err};
  if (!args.empty() && !args.front().starts_with('-')) ctx.only = args.front();
  CLI::App app{"Zelmar：由钻孔工作簿和对话框数据生成钻孔综合柱状图的点、线交换文件", "zelmar-cli"};
  app.formatter(chinese_help());
  app.require_subcommand(1);
  app.set_help_flag("-h,--help", "显示帮助");
  app.set_version_flag("--version", std::string("zelmar-cli ") + ZELMAR_VERSION, "显示版本");
  add_chart_commands(app, ctx);
  add_check_command(app, ctx);
  add_cells_command(app, ctx);
  add_preview_command(app, ctx);
  add_lint_command(app, ctx);
  add_batch_command(app, ctx);
  add_patterns_command(app, ctx);
  add_database_commands(app, ctx);
  name_groups_in_chinese(app);

  // a command or an option that does not exist is named, with the one nearest to it
  if (!ctx.only.empty() && !subcommand(app, ctx.only)) {
    std::vector<std::string> names;
    for (const CLI::App* sub : app.get_subcommands({})) names.push_back(sub->get_name());
    err << "命令行有误：" << unknown_name_message("命令", ctx.only, names) << "\n用 zelmar-cli --help 查看用法\n";
    return kExitUsage;
  }

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    const std::string option = unknown_option(app, ctx.only, args);
    err << "命令行有误：" << (option.empty() ? usage_message(e) : option) << "\n"
        << "用 zelmar-cli " << (ctx.only.empty() ? "" : ctx.only + " ") << "--help 查看用法\n";
    return kExitUsage;
  } catch (const Error& e) {
    // a subcommand failed: its message says what and where, and it changed no file
    err << e.what() << "\n";
    return kExitFailure;
  }
  return ctx.status;
}

}  // namespace zelmar
