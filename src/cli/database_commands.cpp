#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/chart_options.h"
#include "cli/cli.h"
#include "core/base/path_text.h"
#include "core/batch/batch_run.h"
#include "core/database/database_writer.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/exchange/output_interface.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/csv/csv_dialect.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

struct HolesOptions {
  std::string database;
  std::string separator;
};

int run_holes(const HolesOptions& opt, CliContext& ctx) {
  const DrillholeDatabase database(utf8_path(opt.database), csv_separator(opt.separator));
  ctx.out << "工程号\t终孔孔深\t回次\t分层\t样品\n";
  const std::vector<HoleSummary> holes = hole_summaries(database);
  for (const HoleSummary& h : holes)
    ctx.out << h.id << "\t" << h.depth << "\t" << h.runs << "\t" << h.layers << "\t" << h.samples << "\n";
  ctx.out << "共 " << holes.size() << " 个钻孔\n";
  // the holes that cannot be made, and why: a hole without its collar row is no hole of the list
  const std::vector<DatabaseFault> refused = database.refusals();
  for (const DatabaseFault& f : refused) ctx.err << f.text() << "\n";
  return refused.empty() ? kExitOk : kExitFailure;
}

struct DatabaseOptions {
  std::vector<std::string> workbooks;
  std::string out;
  std::string xlsx;
};

int run_database(const DatabaseOptions& opt, CliContext& ctx) {
  std::vector<fs::path> paths;
  for (const auto& p : opt.workbooks) paths.push_back(utf8_path(p));
  DatabaseBuilder builder;
  int holes = 0;
  for (const fs::path& path : batch_workbooks(paths)) {
    const Workbook workbook = load_workbook(path);
    builder.add(workbook, workbook_hole_id(workbook, path));
    ++holes;
  }
  if (holes == 0) throw Error("没有找到钻孔工作簿（" + workbook_suffix_names() + "）");
  for (const std::string& notice : builder.notices()) ctx.err << "提示：" << notice << "\n";
  const std::vector<Sheet> tables = std::move(builder).finish();
  if (!opt.xlsx.empty()) {
    write_database_xlsx(tables, utf8_path(opt.xlsx));
    ctx.out << holes << " 个钻孔的 " << tables.size() << " 个数据表已写入工作簿 " << opt.xlsx << "\n";
  } else {
    write_database_csv(tables, utf8_path(opt.out));
    ctx.out << holes << " 个钻孔的 " << tables.size() << " 个数据表已写入文件夹 " << opt.out << "（";
    for (std::size_t i = 0; i < tables.size(); ++i) ctx.out << (i ? "、" : "") << tables[i].name() << ".csv";
    ctx.out << "）\n";
  }
  return kExitOk;
}

}  // namespace

void add_database_commands(CLI::App& app, CliContext& ctx) {
  auto holes = std::make_shared<HolesOptions>();
  CLI::App* sub = app.add_subcommand("holes", "列出钻孔数据库中的钻孔：工程号、终孔孔深和回次、分层、样品的行数");
  if (ctx.builds("holes")) {
    sub->set_help_flag("-h,--help", "显示帮助");
    sub->add_option("--database", holes->database, "钻孔数据库：放着 " + table_format_name() + "的文件夹，或一个工作簿")
        ->required()
        ->type_name("路径");
    add_separator_option(*sub, holes->separator);
    sub->callback([holes, &ctx] { ctx.status = run_holes(*holes, ctx); });
  }
  auto db = std::make_shared<DatabaseOptions>();
  sub = app.add_subcommand("database", "把单孔钻孔工作簿写成钻孔数据库：定位表、测斜表、回次表、岩性表、样品表等，以工程号为键");
  if (!ctx.builds("database")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("WORKBOOK", db->workbooks, "钻孔工作簿，或放着工作簿的文件夹")->required()->type_name("路径");
  CLI::Option* out = sub->add_option("--out", db->out, "输出文件夹：每个表一个 CSV 文件（UTF-8，带字节顺序标记）")->type_name("文件夹");
  sub->add_option("--xlsx", db->xlsx, "改为写成一个工作簿（.xlsx），每个表一个工作表")->type_name("文件")->excludes(out);
  sub->callback([db, &ctx] {
    if (db->out.empty() && db->xlsx.empty()) throw CLI::RequiredError("--out 或 --xlsx");
    ctx.status = run_database(*db, ctx);
  });
}

}  // namespace zelmar
