#include <CLI/CLI.hpp>

#include <memory>

#include "cli/cli.h"
#include "cli/chart_options.h"
#include "cli/cli_messages.h"
#include "core/base/path_text.h"
#include "core/check/finding_report.h"
#include "core/database/database_check.h"
#include "core/database/drillhole_database.h"
#include "core/check/workbook_check.h"
#include "core/lithology/pattern_library.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/exchange/output_folder.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

struct CheckOptions {
  std::string workbook = path_utf8(default_workbook_path());
  std::string format = "table";
  std::string patterns;
  DatabaseSource source;
};

/// Every hole of the database (or the one of --hole), then the faults of its tables.
int check_database(const CheckOptions& opt, const std::filesystem::path& path, CliContext& ctx) {
  const DrillholeDatabase database(path, opt.source.separator_char());
  const fs::path patterns = opt.patterns.empty() ? fs::path() : utf8_path(opt.patterns);
  const bool json = opt.format == "json";
  bool errors = false;
  std::vector<std::string> holes_json;
  const std::string& hole = opt.source.hole;
  const std::vector<std::string> holes = hole.empty() ? database.holes() : std::vector<std::string>{hole};
  for (const std::string& id : holes) {
    if (!database.refusals(id).empty()) continue;  // a hole that cannot be made: the tables' faults below say why
    std::vector<DatabaseFault> values;  // among the faults of the tables, below
    const Workbook workbook = database.hole(id, &values);
    const std::vector<Finding> findings = check_workbook(workbook, patterns);
    errors = errors || has_errors(findings);
    if (json)
      holes_json.push_back(format_findings_json(workbook.name(), findings));
    else
      ctx.out << format_findings_table(workbook.name(), findings);
  }
  const std::vector<DatabaseFault> faults = database_faults(database);
  ctx.out << (json ? format_database_json(holes_json, faults) : format_database_faults(faults));
  return errors || !faults.empty() ? kExitCheckErrors : kExitOk;
}

int run_check(const CheckOptions& opt, CliContext& ctx) {
  if (!opt.patterns.empty()) PatternLibrary::require_file(utf8_path(opt.patterns));
  if (const auto database = opt.source.path(opt.workbook)) return check_database(opt, *database, ctx);
  const Workbook workbook = load_workbook(utf8_path(opt.workbook));
  const std::vector<Finding> findings =
      check_workbook(workbook, opt.patterns.empty() ? std::filesystem::path() : utf8_path(opt.patterns));
  ctx.out << (opt.format == "json" ? format_findings_json(workbook.name(), findings)
                                   : format_findings_table(workbook.name(), findings));
  return has_errors(findings) ? kExitCheckErrors : kExitOk;
}

}  // namespace

void add_check_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<CheckOptions>();
  CLI::App* sub = app.add_subcommand("check", "检查钻孔数据：列出工作簿中会画错或值得一看的单元格，不写任何文件");
  if (!ctx.builds("check")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("--workbook", opt->workbook, workbook_help())->capture_default_str();
  add_database_options(*sub, opt->source, "钻孔数据库（文件夹或工作簿）：检查每个钻孔，以及各表之间的问题",
                       "只检查数据库中的这个钻孔（工程号）");
  sub->add_option("--patterns", opt->patterns, "岩性花纹文件：其中的岩性名称也算作认得");
  sub->add_option("--format", opt->format, "输出格式：table（表格）或 json")
      ->check(one_of({"table", "json"}))
      ->capture_default_str();
  sub->callback([opt, &ctx] { ctx.status = run_check(*opt, ctx); });
}

}  // namespace zelmar
