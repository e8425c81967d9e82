#pragma once

#include "drawing/chart_box.h"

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

/// The largest chart drawn as a picture or on the screen, in drawing units on either side: a
/// hole 200 km deep.
inline constexpr double kMaxChartUnits = 1e6;

/// A chart whose coordinates run beyond any paper (a file of another program, a typing error
/// in a depth) is refused before a page, picture or view of that size is made: throws Error
/// when `extent` is larger than kMaxChartUnits on a side.
void check_drawable(const ChartBox& extent);

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

/// The size of the image of `extent` at `scale` pixels per unit. Throws Error, saying which
/// scale would fit, when the image would be too large, and when the scale is not above 0.
PixelSize png_pixels(const ChartBox& extent, double scale);

}  // namespace zelmar
