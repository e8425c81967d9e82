#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>

#include "cli/cli.h"
#include "core/base/path_text.h"
#include "core/check/finding_report.h"
#include "core/base/error.h"
#include "core/exchange/disk_folder.h"
#include "core/run/folder_manifest.h"
#include "drawing/chart_lint.h"
#include "drawing/chart_loader.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// What the lint goes by: "按 .zelmar-folder：比例尺 1:200，32 栏".
std::string frame_line(const LintFrame& frame) {
  if (frame.source == LintFrame::Source::None)
    return "没有 " + std::string(kManifestFileName) + "，也没有带底线和栏线的图框文件：只检查文字重叠";
  const std::string by = frame.source == LintFrame::Source::Manifest ? std::string(kManifestFileName) : "图框文件";
  return "按 " + by + "：比例尺 " + (frame.scale ? std::string(frame.scale->label) : "不明") + "，" +
         std::to_string(frame.columns.size()) + " 栏" + (frame.bottom ? "" : "，没有图框底线（不查底线）");
}

int run_lint(const std::string& folder, CliContext& ctx) {
  const fs::path dir = utf8_path(folder);
  if (!fs::is_directory(dir)) throw Error("文件夹 " + folder + " 不存在");
  const DiskFolder disk(dir);
  const ManifestRead manifest = read_manifest(disk);
  if (manifest.state == ManifestRead::State::Unreadable) throw Error(manifest.fault);
  if (manifest.state == ManifestRead::State::Damaged)
    ctx.err << "提示：" << kManifestFileName << " 不是本程序的记录（" << manifest.fault << "），改按图框文件检查\n";
  const LoadedChart chart = load_chart(disk);
  for (const auto& f : chart.failed) ctx.err << "无法读取：" << f.message << "\n";
  if (!chart.failed.empty()) throw Error("有 " + std::to_string(chart.failed.size()) + " 个文件无法读取，没有检查");
  if (chart.found.empty()) throw Error("文件夹 " + folder + " 中没有柱状图的交换文件");

  const LintFrame frame =
      lint_frame(chart.scene, manifest.state == ManifestRead::State::Read ? &manifest.manifest : nullptr);
  const std::vector<LintFinding> findings = lint_chart(chart.scene, frame);
  ctx.out << frame_line(frame) << "\n" << format_lint_table(folder, findings);
  return findings.empty() ? kExitOk : kExitCheckErrors;
}

/// The rules as the help lists them, one a line.
std::string rules_help() {
  std::vector<std::vector<std::string>> rows;
  for (const LintRuleRow& r : lint_rules()) rows.push_back({"  " + std::string(r.id), std::string(r.checks)});
  return "规则：\n" + aligned_table(rows) + "发现问题时退出状态为 4，未发现为 0，文件夹无法读取为 1。";
}

}  // namespace

void add_lint_command(CLI::App& app, CliContext& ctx) {
  auto folder = std::make_shared<std::string>();
  CLI::App* sub = app.add_subcommand(
      "lint", "审图：读文件夹中的交换文件，列出审核时会退回的文字和线（文件、记录行、文字），不改任何文件");
  if (!ctx.builds("lint")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("DIR", *folder, "交换文件所在的文件夹")->type_name("文件夹")->required();
  sub->footer(rules_help());
  sub->callback([folder, &ctx] { ctx.status = run_lint(*folder, ctx); });
}

}  // namespace zelmar
