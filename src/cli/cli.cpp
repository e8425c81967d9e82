#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include "cli/cli_messages.h"
#include "core/error.h"

namespace zelmar {

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CliContext ctx{out, err};
  if (!args.empty() && !args.front().starts_with('-')) ctx.only = args.front();
  CLI::App app{"Zelmar：由钻孔工作簿和对话框数据生成钻孔综合柱状图的点、线交换文件", "zelmar-cli"};
  app.require_subcommand(1);
  app.set_help_flag("-h,--help", "显示帮助");
  add_chart_commands(app, ctx);
  add_check_command(app, ctx);
  add_cells_command(app, ctx);
  add_preview_command(app, ctx);
  add_batch_command(app, ctx);
  add_patterns_command(app, ctx);
  add_database_commands(app, ctx);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    err << "命令行有误：" << usage_message(e) << "\n" << "用 zelmar-cli --help 查看用法\n";
    return kExitUsage;
  } catch (const Error& e) {
    // a subcommand failed: its message says what and where, and it changed no file
    err << e.what() << "\n";
    return kExitFailure;
  }
  return ctx.status;
}

}  // namespace zelmar
