#include "render/chart_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "core/error.h"
#include "core/exchange/numbers.h"
#include "render/chart_painter.h"

namespace zelmar {
namespace {

constexpr const char* kTitle = "钻孔综合柱状图";
constexpr double kSvgPixelsPerMm = 10;
constexpr int kPdfDpi = 1200;

std::string bytes_of(const QByteArray& a) { return std::string(a.constData(), static_cast<std::size_t>(a.size())); }

}  // namespace

void check_drawable(const ChartBox& extent) {
  if (extent.width() > kMaxChartUnits || extent.height() > kMaxChartUnits)
    throw Error("柱状图太大，无法绘制：范围为 " + format_fixed(extent.width(), 0) + " × " +
                format_fixed(extent.height(), 0) + " 单位，每边至多 " + format_fixed(kMaxChartUnits, 0) + " 单位（毫米）");
}

QSize png_size(const ChartBox& extent, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) throw Error("PNG 分辨率必须是大于 0 的数（dpi），现为 " + format_double(scale * kMmPerInch));
  const double w = std::ceil(extent.width() * scale);
  const double h = std::ceil(extent.height() * scale);
  if (w > kMaxPngSide || h > kMaxPngSide || w * h > kMaxPngPixels) {
    const double fit = std::min({kMaxPngSide / extent.width(), kMaxPngSide / extent.height(),
                                 std::sqrt(kMaxPngPixels / (extent.width() * extent.height()))});
    throw Error("PNG 图像太大：" + format_double(scale * kMmPerInch) + " dpi 时为 " + format_double(w) + " × " +
                format_double(h) + " 像素，上限为每边 " + std::to_string(kMaxPngSide) + " 像素、共 " +
                format_double(kMaxPngPixels / 1e8) + " 亿像素；" +
                "请把分辨率减到 " + format_fixed(std::floor(fit * kMmPerInch), 0) + " dpi 以下，或改用 SVG、PDF");
  }
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

QImage render_image(const ChartScene& scene, double scale) {
  const ChartBox extent = scene.extent();
  const QSize size = png_size(extent, scale);
  QImage image(size, QImage::Format_Grayscale8);
  if (image.isNull()) throw Error("内存不足，无法生成 " + std::to_string(size.width()) + " × " + std::to_string(size.height()) + " 像素的图像");
  image.fill(Qt::white);
  const int dots_per_metre = static_cast<int>(std::lround(scale * 1000));
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  QPainter painter(&image);
  ChartPainter().paint(painter, scene, extent, QRectF(0, 0, extent.width() * scale, extent.height() * scale),
                      ChartDevice::Raster);
  return image;
}

std::string png_bytes(const ChartScene& scene, double scale) {
  const QImage image = render_image(scene, scale);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw Error("无法把图像编码为 PNG");
  return bytes_of(bytes);
}

std::string svg_bytes(const ChartScene& scene) {
  const ChartBox extent = scene.extent();
  check_drawable(extent);
  const QSizeF size(extent.width() * kSvgPixelsPerMm, extent.height() * kSvgPixelsPerMm);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setTitle(QString::fromUtf8(kTitle));
  svg.setResolution(static_cast<int>(std::lround(kSvgPixelsPerMm * 25.4)));
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  QPainter painter(&svg);
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  ChartPainter().paint(painter, scene, extent, QRectF(QPointF(0, 0), size), ChartDevice::Svg);
  painter.end();
  return bytes_of(bytes);
}

std::string pdf_bytes(const ChartScene& scene, Paper paper) {
  check_drawable(scene.extent());
  const PdfLayout layout = pdf_layout(scene.extent(), paper);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setTitle(QString::fromUtf8(kTitle));
  pdf.setCreator(QStringLiteral("Zelmar"));
  pdf.setResolution(kPdfDpi);
  pdf.setPageSize(QPageSize(QSizeF(layout.page_width_mm, layout.page_height_mm), QPageSize::Millimeter, QString(),
                            QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  const double dots_per_mm = kPdfDpi / 25.4;
  QPainter painter(&pdf);
  ChartPainter chart;
  bool first = true;
  for (const auto& page : layout.pages) {
    if (!first) pdf.newPage();
    first = false;
    for (const PagePart& part : page) {
      const QRectF target(part.left_mm * dots_per_mm, part.top_mm * dots_per_mm,
                          part.window.width() * layout.mm_per_unit * dots_per_mm,
                          part.window.height() * layout.mm_per_unit * dots_per_mm);
      chart.paint(painter, scene, part.window, target, ChartDevice::Pdf);
    }
  }
  if (!painter.end()) throw Error("无法生成 PDF");
  return bytes_of(bytes);
}

}  // namespace zelmar
