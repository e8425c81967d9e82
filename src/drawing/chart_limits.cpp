#include "drawing/chart_limits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/numbers.h"

namespace zelmar {

void check_drawable(const ChartBox& extent) {
  if (extent.width() > kMaxChartUnits || extent.height() > kMaxChartUnits)
    throw Error("柱状图太大，无法绘制：范围为 " + format_fixed(extent.width(), 0) + " × " +
                format_fixed(extent.height(), 0) + " 单位，每边至多 " + format_fixed(kMaxChartUnits, 0) + " 单位（毫米）");
}

PixelSize png_pixels(const ChartBox& extent, double scale) {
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
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace zelmar
