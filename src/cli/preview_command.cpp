#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>
#include <memory>

#include "cli/cli.h"
#include "cli/cli_messages.h"
#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "drawing/chart_loader.h"
#include "drawing/picture_output.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

struct PreviewOptions {
  std::string out = ".";
  std::map<std::string_view, std::string> files;  // by exporter id
  double dpi = kDefaultPngScale * kMmPerInch;
  std::string paper;
};

/// Every format in the table: "--svg、--png、--pdf 或 --dxf", "SVG、PNG、PDF 或 DXF".
std::string every_format(bool as_options) {
  std::string s;
  const auto all = picture_exporters();
  for (std::size_t i = 0; i < all.size(); ++i)
    s += std::string(i == 0 ? "" : i + 1 == all.size() ? " 或 " : "、") +
         (as_options ? "--" + std::string(all[i].id) : std::string(all[i].name));
  return s;
}

int run_preview(const PreviewOptions& opt, CliContext& ctx) {
  const fs::path dir = utf8_path(opt.out);
  if (!fs::is_directory(dir)) throw Error("文件夹 " + opt.out + " 不存在");
  const LoadedChart chart = load_chart(DiskFolder(dir));
  ctx.out << "文件夹 " << opt.out << "：找到 " << chart.found.size() << " 个交换文件"
          << (chart.found.empty() ? "" : "：" + listed(chart.found)) << "\n";
  if (!chart.missing.empty()) ctx.out << "缺少 " << chart.missing.size() << " 个：" << listed(chart.missing) << "\n";
  for (const auto& f : chart.failed) ctx.err << "无法读取：" << f.message << "\n";
  if (!chart.failed.empty()) throw Error("有 " + std::to_string(chart.failed.size()) + " 个文件无法读取，没有输出图");
  if (chart.found.empty()) throw Error("文件夹中没有柱状图的交换文件，没有输出图");

  std::vector<PictureRequest> requests;
  for (const PictureExporter& e : picture_exporters()) {
    const auto it = opt.files.find(e.id);
    if (it != opt.files.end() && !it->second.empty()) requests.push_back({&e, it->second});
  }
  if (requests.empty()) {
    ctx.out << "没有指定 " << every_format(true) << "：只读了文件，没有输出图\n";
    return kExitOk;
  }
  PictureOptions options;
  options.png_scale = opt.dpi / kMmPerInch;
  options.paper = opt.paper == "A4" ? Paper::A4 : opt.paper == "A3" ? Paper::A3 : Paper::Roll;
  const PicturesWritten written = write_pictures(chart.scene, requests, options);
  for (const auto& note : written.notes) ctx.err << note << "\n";
  for (const auto& report : written.reports) ctx.out << report << "\n";
  return kExitOk;
}

}  // namespace

void add_preview_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<PreviewOptions>();
  CLI::App* sub = app.add_subcommand(
      "preview", "预览柱状图：读文件夹中的十二个交换文件，画成 " + every_format(false) + "（不指定时只检查文件）");
  if (!ctx.builds("preview")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("--out", opt->out, "交换文件所在的文件夹")->capture_default_str();
  std::map<std::string_view, CLI::Option*> options;
  for (const PictureExporter& e : picture_exporters())
    options[e.id] = sub->add_option("--" + std::string(e.id), opt->files[e.id], std::string(e.help))->type_name("FILE");
  sub->add_option("--dpi", opt->dpi, "PNG 的分辨率：印出的图每英寸的像素数（默认每毫米 4 像素）")
      ->capture_default_str()
      ->check(positive_number())
      ->needs(options.at("png"));
  sub->add_option("--paper", opt->paper, "PDF 改用 A4 或 A3 纸：按纸宽缩放、分页，每页顶部重复表头")
      ->check(one_of({"A4", "A3"}))
      ->needs(options.at("pdf"));
  sub->callback([opt, &ctx] { ctx.status = run_preview(*opt, ctx); });
}

}  // namespace zelmar
