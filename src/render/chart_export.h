#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "drawing/chart_scene.h"
#include "drawing/pdf_pages.h"

namespace zelmar {

/// PNG resolution when none is asked for: pixels per drawing unit (per millimetre of the
/// printed chart).
inline constexpr double kDefaultPngScale = 4;
/// A drawing unit is a millimetre of the printed chart: pixels per unit = dpi / 25.4.
inline constexpr double kMmPerInch = 25.4;
/// The largest image drawn: no side above 32767 pixels (what image viewers and Qt's raster
/// engine take) and at most 150 million pixels (150 MB in memory, grey).
inline constexpr int kMaxPngSide = 32767;
inline constexpr double kMaxPngPixels = 150e6;

/// The largest chart drawn as SVG or PDF or on the screen, in drawing units on either side: a
/// hole 200 km deep.
inline constexpr double kMaxChartUnits = 1e6;

/// A chart whose coordinates run beyond any paper (a file of another program, a typing error
/// in a depth) is refused before a page, picture or view of that size is made: throws Error
/// when `extent` is larger than kMaxChartUnits on a side.
void check_drawable(const ChartBox& extent);

/// The size of the image of `extent` at `scale` pixels per unit. Throws Error, saying which
/// scale would fit, when the image would be too large, and when the scale is not above 0.
QSize png_size(const ChartBox& extent, double scale);

/// The scene as a grey image on white, the extent's upper-left corner at pixel (0, 0):
/// the point (x, y) lies at ((x - left) * scale, (top - y) * scale).
QImage render_image(const ChartScene& scene, double scale);

/// The bytes of the three output formats. The PNG records its resolution (so that it prints
/// at true size); the SVG is as large as the printed chart, in millimetres; the PDF is laid
/// out by pdf_layout. A chart larger than kMaxChartUnits throws Error.
std::string png_bytes(const ChartScene& scene, double scale);
std::string svg_bytes(const ChartScene& scene);
std::string pdf_bytes(const ChartScene& scene, Paper paper);

}  // namespace zelmar
