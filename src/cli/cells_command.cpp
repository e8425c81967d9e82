#include <CLI/CLI.hpp>

#include <memory>

#include "cli/cli.h"
#include "cli/cli_messages.h"
#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "cli/chart_options.h"
#include "core/database/drillhole_database.h"
#include "core/workbook/cell_listing.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

struct CellsOptions {
  std::string workbook = path_utf8(default_workbook_path());
  DatabaseSource source;
  int sheet = 0;
  std::string format = "tsv";
};

int run_cells(const CellsOptions& opt, CliContext& ctx) {
  const auto database = opt.source.path(opt.workbook);
  const Workbook workbook = database ? load_database_hole(*database, opt.source.hole, opt.source.separator_char())
                                     : load_workbook(utf8_path(opt.workbook));
  if (opt.sheet > workbook.sheet_count())
    throw Error(missing_sheet_message(workbook.name(), workbook.sheet_count(), opt.sheet));
  ctx.out << (opt.format == "json" ? cells_json(workbook, opt.sheet) : cells_tsv(workbook, opt.sheet));
  return kExitOk;
}

}  // namespace

void add_cells_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<CellsOptions>();
  CLI::App* sub = app.add_subcommand("cells", "显示 Zelmar 从工作簿读到的内容（用于查找数字为空或不对的原因）");
  if (!ctx.builds("cells")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("--workbook", opt->workbook, workbook_help())->capture_default_str();
  add_database_options(*sub, opt->source);
  sub->add_option("--sheet", opt->sheet, "只列第几个工作表（从 1 起）；不指定时列出全部")->check(positive_number());
  sub->add_option("--format", opt->format, "输出格式：tsv（制表符分隔）或 json")
      ->check(one_of({"tsv", "json"}))
      ->capture_default_str();
  sub->callback([opt, &ctx] { ctx.status = run_cells(*opt, ctx); });
}

}  // namespace zelmar
