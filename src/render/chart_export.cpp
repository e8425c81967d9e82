#include "render/chart_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "core/base/error.h"
#include "render/chart_painter.h"

namespace zelmar {
namespace {

constexpr const char* kTitle = "钻孔综合柱状图";
constexpr int kPdfDpi = 1200;

std::string bytes_of(const QByteArray& a) { return std::string(a.constData(), static_cast<std::size_t>(a.size())); }

}  // namespace

QSize png_size(const ChartBox& extent, double scale) {
  const PixelSize size = png_pixels(extent, scale);
  return QSize(size.width, size.height);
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
  QImage marked = image;
  marked.setText(QStringLiteral("Software"), QStringLiteral("Zelmar"));
  marked.setText(QStringLiteral("Title"), QString::fromUtf8(kTitle));
  if (!marked.save(&buffer, "PNG")) throw Error("无法把图像编码为 PNG");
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
