#include "drawing/picture_exporters.h"

#include <array>

#include "core/base/numbers.h"
#include "drawing/dxf_drawing.h"
#include "drawing/painted_picture.h"
#include "drawing/svg_drawing.h"

namespace zelmar {
namespace {

constexpr std::string_view kTitle = "钻孔综合柱状图";
constexpr std::string_view kMaker = "Zelmar";

bool marked(std::string_view head) {
  return head.find(kMaker) != std::string_view::npos || head.find(kTitle) != std::string_view::npos;
}

std::string no_detail(const ChartScene& scene, const PictureOptions&) {
  check_drawable(scene.extent());
  return {};
}

std::string png_detail(const ChartScene& scene, const PictureOptions& o) {
  const PixelSize size = png_pixels(scene.extent(), o.png_scale);
  return "（" + std::to_string(size.width) + " × " + std::to_string(size.height) + " 像素，" +
         format_double(o.png_scale * kMmPerInch) + " dpi）";
}

std::string pdf_detail(const ChartScene& scene, const PictureOptions& o) {
  check_drawable(scene.extent());
  const PdfLayout layout = pdf_layout(scene.extent(), o.paper);
  if (o.paper != Paper::Roll)
    return "（" + std::string(o.paper == Paper::A4 ? "A4" : "A3") + " 纸 " + std::to_string(layout.pages.size()) +
           " 页，比例缩放为原大的 " + format_fixed(layout.mm_per_unit * 100, 0) + "%）";
  std::string s = "（一页，实际尺寸 " + format_fixed(layout.page_width_mm, 0) + " × " +
                  format_fixed(layout.page_height_mm, 0) + " 毫米）";
  if (layout.page_height_mm > kLongestReadablePageMm)
    s += "\n提示：页长超过 " + format_fixed(kLongestReadablePageMm, 0) +
         " 毫米，部分 PDF 阅读器无法显示；可加 --paper A4 或 --paper A3 分页";
  return s;
}

std::string write_svg(const ChartScene& scene, const PictureOptions&, std::vector<std::string>&) { return svg_bytes(scene); }
std::string write_dxf(const ChartScene& scene, const PictureOptions&, std::vector<std::string>&) { return dxf_bytes(scene); }
std::string write_png(const ChartScene& scene, const PictureOptions& o, std::vector<std::string>& notes) {
  return painted_picture("png", scene, o, notes);
}
std::string write_pdf(const ChartScene& scene, const PictureOptions& o, std::vector<std::string>& notes) {
  return painted_picture("pdf", scene, o, notes);
}

bool svg_ours(std::string_view head) {
  return (head.starts_with("<?xml") || head.starts_with("<svg")) && head.find("<svg") != std::string_view::npos &&
         marked(head);
}
bool png_ours(std::string_view head) { return head.starts_with("\x89PNG\r\n\x1a\n") && marked(head); }
bool pdf_ours(std::string_view head) {
  using namespace std::string_view_literals;
  // Qt writes the document information as UTF-16
  return head.starts_with("%PDF-") && (marked(head) || head.find("\0Z\0e\0l\0m\0a\0r"sv) != std::string_view::npos);
}
bool dxf_ours(std::string_view head) { return head.starts_with("999\n") && marked(head.substr(0, 64)); }

constexpr std::array kExporters{
    PictureExporter{"svg", "SVG", "SVG 图 (*.svg)", ".svg", "写出 SVG 图（实际尺寸，单位毫米）", false, false,
                    no_detail, write_svg, svg_ours},
    PictureExporter{"png", "PNG", "PNG 图 (*.png)", ".png", "写出 PNG 图", true, false, png_detail, write_png,
                    png_ours},
    PictureExporter{"pdf", "PDF", "PDF 文件 (*.pdf)", ".pdf", "写出 PDF：默认实际尺寸的一整页（如卷筒绘图仪）", true,
                    true, pdf_detail, write_pdf, pdf_ours},
    PictureExporter{"dxf", "DXF", "DXF 图 (*.dxf)", ".dxf",
                    "写出 DXF 图（AutoCAD 2000 格式，实际尺寸，单位毫米，每个交换文件一个图层）", false, false, no_detail,
                    write_dxf, dxf_ours},
};

}  // namespace

std::span<const PictureExporter> picture_exporters() { return kExporters; }

const PictureExporter* find_picture_exporter(std::string_view id) {
  for (const PictureExporter& e : kExporters)
    if (e.id == id) return &e;
  return nullptr;
}

bool is_our_picture(std::string_view head) {
  for (const PictureExporter& e : kExporters)
    if (e.ours(head)) return true;
  return false;
}

}  // namespace zelmar
