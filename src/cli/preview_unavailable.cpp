#include <CLI/CLI.hpp>

#include "cli/cli.h"
#include "core/error.h"

namespace zelmar {

// A build without Qt draws no pictures: the command stays, so that its name is not taken for a
// typing error, and says so.
void add_preview_command(CLI::App& app, CliContext&) {
  CLI::App* sub = app.add_subcommand("preview", "预览柱状图（此版本不能绘图）");
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->allow_extras();
  sub->callback([] {
    throw Error("此版本的 zelmar-cli 构建时没有带 Qt，不能画 SVG、PNG 或 PDF 图；请用完整版本的 zelmar-cli 或桌面程序预览");
  });
}

}  // namespace zelmar
