#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/cli.h"
#include "core/column/drilling_workbook.h"
#include "core/commands.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// Options shared by the chart commands; one set per subcommand.
struct ChartOptions {
  std::string workbook = path_utf8(default_workbook_path());
  std::string out = ".";
  std::string marker = path_utf8(default_marker_path());
};

std::string files_list(const Command& c) {
  std::string s;
  for (const auto& f : c.files) s += (s.empty() ? "" : "、") + std::string(f.name);
  return s;
}

int run(std::span<const Command* const> list, const ChartOptions& opt, CliContext& ctx) {
  try {
    const fs::path out = utf8_path(opt.out);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!fs::is_directory(out))
      throw Error("无法使用输出文件夹 " + opt.out + "：" + (ec ? "无法创建" : "这不是一个文件夹"));
    XlsWorkbook workbook(utf8_path(opt.workbook));
    CommandInputs inputs;
    inputs.workbook = &workbook;
    inputs.marker = utf8_path(opt.marker);
    DiskFolder folder(out);
    const RunReport report = run_commands(list, inputs, folder);
    for (const auto& line : report.lines) (line.blocked ? ctx.err : ctx.out) << line.text << "\n";
    return report.any_blocked() ? kExitBlocked : kExitOk;
  } catch (const Error& e) {
    ctx.err << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace

void add_chart_commands(CLI::App& app, CliContext& ctx) {
  for (const Command& c : commands()) {
    auto opt = std::make_shared<ChartOptions>();
    CLI::App* sub = app.add_subcommand(std::string(c.id), std::string(c.caption) + "（" + files_list(c) + "）");
    sub->set_help_flag("-h,--help", "显示帮助");
    sub->add_option("--workbook", opt->workbook, "钻孔工作簿（.xls）")->capture_default_str();
    sub->add_option("--out", opt->out, "输出文件夹，不存在时创建")->capture_default_str();
    sub->add_option("--marker", opt->marker, "锁定文件：存在时不生成回次点和样品点文件")->capture_default_str();
    const Command* command = &c;
    sub->callback([opt, command, &ctx] {
      const Command* list[] = {command};
      ctx.status = run(list, *opt, ctx);
    });
  }
}

}  // namespace zelmar
