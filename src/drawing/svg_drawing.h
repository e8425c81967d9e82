#pragma once

#include <string>

#include "drawing/chart_scene.h"

namespace zelmar {

/// The chart as an SVG drawing written from the scene, without a painter: as large as the
/// printed chart (a user unit is a millimetre, y downwards from the extent's top), the
/// segments of one pen width as one path, each text one <text> with a position for every
/// character (centred in its cell, on the baseline the preview uses), the texts of one
/// height and width in one group. A chart larger than kMaxChartUnits throws Error.
std::string svg_bytes(const ChartScene& scene);

}  // namespace zelmar
