#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/chart_options.h"
#include "cli/cli.h"
#include "cli/cli_messages.h"
#include "core/base/path_text.h"
#include "core/batch/batch_run.h"
#include "core/batch/batch_summary.h"
#include "core/batch/database_holes.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/workbook/csv/csv_dialect.h"
#include "core/lithology/pattern_library.h"
#include "core/workbook/read_workbook.h"
#include "drawing/chart_loader.h"
#include "drawing/picture_exporters.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

struct BatchOptions {
  ChartOptions chart;
  std::vector<std::string> paths;
  std::string database;
  std::string separator;
  std::vector<std::string> holes;
  int jobs = 0;
  bool png = false;
  bool pdf = false;
};

/// The pictures of one hole's chart, drawn from its exchange files as `preview` draws them:
/// NAME.png at the preview's resolution, NAME.pdf on one page at true size. The painting is
/// done one picture at a time (the painter's fonts are shared); reading and loading are not.
std::vector<PendingFile> pictures(const OutputFolder& files, const std::string& hole, bool png, bool pdf,
                                  std::vector<std::string>& notes, std::mutex& painting) {
  const LoadedChart chart = load_chart(files);
  if (!chart.failed.empty()) throw Error("无法读取交换文件，没有画图：" + chart.failed.front().message);
  const PictureOptions options;
  std::vector<PendingFile> out;
  for (const auto& [wanted, id] : {std::pair{png, "png"}, std::pair{pdf, "pdf"}}) {
    if (!wanted) continue;
    const PictureExporter& exporter = *find_picture_exporter(id);
    exporter.detail(chart.scene, options);  // refuses a picture too large before it is drawn
    std::lock_guard lock(painting);
    out.push_back({hole + std::string(exporter.extension), exporter.write(chart.scene, options, notes)});
  }
  return out;
}

/// Whether the progress line goes to a terminal (not when the caller took the stream).
bool err_is_terminal(const CliContext& ctx) { return &ctx.err == &std::cerr && isatty(STDERR_FILENO); }

int run_batch_command(const BatchOptions& opt, CliContext& ctx) {
  std::vector<fs::path> paths;
  for (const auto& p : opt.paths) paths.push_back(utf8_path(p));
  BatchJob job;
  if (!opt.chart.patterns.empty()) PatternLibrary::require_file(utf8_path(opt.chart.patterns));
  if (!opt.database.empty()) {
    set_database_holes(job, std::make_shared<const DrillholeDatabase>(utf8_path(opt.database), csv_separator(opt.separator)),
                       opt.holes);
    if (job.names.empty()) throw Error("钻孔数据库 " + opt.database + " 的定位表中没有钻孔");
  } else {
    job.workbooks = batch_workbooks(paths);
    if (job.workbooks.empty()) throw Error("没有找到钻孔工作簿（" + workbook_suffix_names() + "）");
  }
  job.out = utf8_path(opt.chart.out);
  job.jobs = opt.jobs;
  job.check = opt.chart.check;
  const ChartOptions& chart = opt.chart;
  job.inputs = chart.inputs();
  job.fields = [&chart](const Workbook& workbook) { return chart.chart_fields(&workbook); };
  std::mutex painting;
  std::vector<std::string> notes;  // the painter's notes (a missing font), said once
  if (opt.png || opt.pdf)
    job.pictures = [&, png = opt.png, pdf = opt.pdf](const OutputFolder& files, const std::string& hole) {
      return pictures(files, hole, png, pdf, notes, painting);
    };
  BatchObserver observer;
  const bool progress = err_is_terminal(ctx);
  if (progress)
    observer.finished = [&ctx](const HoleResult& hole, int done, int total) {
      ctx.err << "\r\033[K[" << done << "/" << total << "] " << hole.name << " " << status_name(hole.status) << std::flush;
    };
  const BatchReport report = run_batch(job, observer);
  if (progress) ctx.err << "\n";
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  for (const auto& note : notes) ctx.err << "提示：" << note << "\n";
  ctx.out << summary_table(report);
  write_summary(report, job.out);
  ctx.out << "汇总表已写入 " << path_utf8(job.out / utf8_path(std::string(kSummaryFile))) << "\n";
  if (report.count(HoleStatus::Failed) > 0) return kExitFailure;
  // a hole written over data with errors is no success either, as a hole --check kept back
  if (report.count(HoleStatus::CheckErrors) > 0 || report.written_with_errors() > 0) return kExitCheckErrors;
  if (report.count(HoleStatus::Blocked) > 0) return kExitBlocked;
  return kExitOk;
}

}  // namespace

void add_batch_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<BatchOptions>();
  opt->chart.all = true;
  CLI::App* sub = app.add_subcommand(
      "batch", "批量生成：每个钻孔工作簿在 --out 下得到自己的文件夹，内容与 all 相同；某孔出错不影响其他孔");
  if (!ctx.builds("batch")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  CLI::Option* paths = sub->add_option("PATH", opt->paths, "钻孔工作簿，或放着工作簿的文件夹（不含子文件夹）")->type_name("路径");
  CLI::Option* database =
      sub->add_option("--database", opt->database, "钻孔数据库（文件夹或工作簿）：生成其中每个钻孔，文件夹以工程号命名")
          ->type_name("路径")
          ->excludes(paths);
  sub->add_option("--holes", opt->holes, "只生成数据库中的这些钻孔（工程号，用逗号分隔）")
      ->delimiter(',')
      ->type_name("工程号,…")
      ->needs(database);
  add_separator_option(*sub, opt->separator)->needs(database);
  add_options(*sub, opt->chart, kAllInputs, false);
  sub->get_option("--out")->required()->description("输出文件夹：每个钻孔一个子文件夹（工作簿名，不含扩展名），另有汇总.csv");
  sub->add_option("--jobs", opt->jobs, "同时生成几个钻孔（默认为处理器核数）")->check(CLI::PositiveNumber);
  sub->add_flag("--png", opt->png, "另画每孔的 PNG 图（孔名.png）");
  sub->add_flag("--pdf", opt->pdf, "另画每孔的 PDF 图（孔名.pdf，实际尺寸一整页）");
  sub->add_flag("--check", opt->chart.check, "先检查每个工作簿：有错误的孔不生成任何文件（退出码 4）");
  sub->callback([opt, &ctx] {
    if (opt->paths.empty() && opt->database.empty()) throw CLI::RequiredError("PATH 或 --database");
    ctx.status = run_batch_command(*opt, ctx);
  });
}

}  // namespace zelmar
