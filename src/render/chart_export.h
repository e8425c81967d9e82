#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "drawing/chart_limits.h"
#include "drawing/chart_scene.h"
#include "drawing/pdf_pages.h"

namespace zelmar {

/// png_pixels as a QSize.
QSize png_size(const ChartBox& extent, double scale);

/// The scene as a grey image on white, the extent's upper-left corner at pixel (0, 0):
/// the point (x, y) lies at ((x - left) * scale, (top - y) * scale).
QImage render_image(const ChartScene& scene, double scale);

/// The bytes of the two painted formats. The PNG records its resolution (so that it prints
/// at true size); the PDF is laid out by pdf_layout. Both carry the program's name, which
/// tells a picture of ours from other files. A chart larger than kMaxChartUnits throws Error.
std::string png_bytes(const ChartScene& scene, double scale);
std::string pdf_bytes(const ChartScene& scene, Paper paper);

}  // namespace zelmar
