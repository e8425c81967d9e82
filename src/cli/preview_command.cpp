#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "cli/cli.h"
#include "core/error.h"
#include "core/exchange/numbers.h"
#include "core/exchange/output_folder.h"
#include "render/chart_export.h"
#include "render/chart_font.h"
#include "drawing/chart_loader.h"
#include "drawing/dxf_drawing.h"
#include "render/gui_application.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

struct PreviewOptions {
  std::string out = ".";
  std::string svg;
  std::string png;
  std::string pdf;
  std::string dxf;
  double dpi = kDefaultPngScale * kMmPerInch;
  std::string paper;
};

/// Roll pages longer than this are beyond what common PDF readers show (14400 pt).
constexpr double kLongestReadablePageMm = 5080;

/// One output file, rendered whole before anything is written.
struct Output {
  fs::path path;
  std::string bytes;
  std::string report;
};

std::vector<Output> render_outputs(const PreviewOptions& opt, const ChartScene& scene) {
  std::vector<Output> outputs;
  if (!opt.svg.empty()) outputs.push_back({utf8_path(opt.svg), svg_bytes(scene), "已写出 SVG：" + opt.svg});
  if (!opt.png.empty()) {
    const double scale = opt.dpi / kMmPerInch;
    const QSize size = png_size(scene.extent(), scale);
    outputs.push_back({utf8_path(opt.png), png_bytes(scene, scale),
                       "已写出 PNG：" + opt.png + "（" + std::to_string(size.width()) + " × " +
                           std::to_string(size.height()) + " 像素，" + format_double(opt.dpi) + " dpi）"});
  }
  if (!opt.pdf.empty()) {
    const Paper paper = opt.paper == "A4" ? Paper::A4 : opt.paper == "A3" ? Paper::A3 : Paper::Roll;
    const PdfLayout layout = pdf_layout(scene.extent(), paper);
    std::string report = "已写出 PDF：" + opt.pdf + "（";
    if (paper == Paper::Roll) {
      report += "一页，实际尺寸 " + format_fixed(layout.page_width_mm, 0) + " × " +
                format_fixed(layout.page_height_mm, 0) + " 毫米）";
      if (layout.page_height_mm > kLongestReadablePageMm)
        report += "\n提示：页长超过 " + format_fixed(kLongestReadablePageMm, 0) +
                  " 毫米，部分 PDF 阅读器无法显示；可加 --paper A4 或 --paper A3 分页";
    } else {
      report += opt.paper + " 纸 " + std::to_string(layout.pages.size()) + " 页，比例缩放为原大的 " +
                format_fixed(layout.mm_per_unit * 100, 0) + "%）";
    }
    outputs.push_back({utf8_path(opt.pdf), pdf_bytes(scene, paper), report});
  }
  if (!opt.dxf.empty()) outputs.push_back({utf8_path(opt.dxf), dxf_bytes(scene), "已写出 DXF：" + opt.dxf});
  return outputs;
}

/// Writes every output through a temporary file and a rename: all are staged, in whatever
/// folders, before the first is put in place.
void write_outputs(const std::vector<Output>& outputs) {
  std::map<fs::path, std::vector<PendingFile>> by_folder;
  std::set<fs::path> paths;
  for (const auto& o : outputs) {
    if (!paths.insert(o.path.lexically_normal()).second) throw Error("输出文件 " + path_utf8(o.path) + " 指定了两次");
    fs::path folder = o.path.parent_path();
    if (folder.empty()) folder = ".";
    if (o.path.filename().empty()) throw Error("输出文件名 " + path_utf8(o.path) + " 不是文件");
    by_folder[folder].push_back({path_utf8(o.path.filename()), o.bytes});
  }
  for (const auto& [folder, files] : by_folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) throw Error("无法使用输出文件夹 " + path_utf8(folder) + "：无法创建");
  }
  StagedFiles staged;
  for (const auto& [folder, files] : by_folder) staged.stage(folder, files);
  staged.publish();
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

  if (opt.svg.empty() && opt.png.empty() && opt.pdf.empty() && opt.dxf.empty()) {
    ctx.out << "没有指定 --svg、--png、--pdf 或 --dxf：只读了文件，没有输出图\n";
    return kExitOk;
  }
  const bool painted = !opt.svg.empty() || !opt.png.empty() || !opt.pdf.empty();
  if (painted) ensure_gui_application();  // reading and DXF need none, painting text does
  if (painted && !cjk_font_installed())
    ctx.err << "提示：没有找到 Noto Sans CJK 或 Noto Serif CJK 字体（软件包 fonts-noto-cjk），汉字改用系统字体\n";
  const std::vector<Output> outputs = render_outputs(opt, chart.scene);
  write_outputs(outputs);
  for (const auto& o : outputs) ctx.out << o.report << "\n";
  return kExitOk;
}

}  // namespace

void add_preview_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<PreviewOptions>();
  CLI::App* sub = app.add_subcommand(
      "preview", "预览柱状图：读文件夹中的十二个交换文件，画成 SVG、PNG 或 PDF（不指定时只检查文件）");
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("--out", opt->out, "交换文件所在的文件夹")->capture_default_str();
  sub->add_option("--svg", opt->svg, "写出 SVG 图（实际尺寸，单位毫米）");
  CLI::Option* png = sub->add_option("--png", opt->png, "写出 PNG 图");
  CLI::Option* pdf = sub->add_option("--pdf", opt->pdf, "写出 PDF：默认实际尺寸的一整页（如卷筒绘图仪）");
  sub->add_option("--dxf", opt->dxf, "写出 DXF 图（AutoCAD 2000 格式，实际尺寸，单位毫米）");
  sub->add_option("--dpi", opt->dpi, "PNG 的分辨率：印出的图每英寸的像素数（默认每毫米 4 像素）")
      ->capture_default_str()
      ->check(CLI::PositiveNumber)
      ->needs(png);
  sub->add_option("--paper", opt->paper, "PDF 改用 A4 或 A3 纸：按纸宽缩放、分页，每页顶部重复表头")
      ->check(CLI::IsMember({"A4", "A3"}))
      ->needs(pdf);
  sub->callback([opt, &ctx] { ctx.status = run_preview(*opt, ctx); });
}

}  // namespace zelmar
