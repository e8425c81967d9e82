#pragma once

#include <vector>

#include "core/chart/depth_scale.h"
#include "core/lithology/pattern_library.h"

namespace zelmar {

class OutputBatch;
class Workbook;
class ResolvedColumns;

/// One segment of the chart, in drawing units (y up, the collar at 0).
struct PatternSegment {
  double x1, y1, x2, y2;
};

/// A pattern's tiles over the rectangle from x `left` to `right` and y `top` down to `bottom`
/// (top > bottom), anchored at (anchor_x, 0) so that the same rock runs on unbroken across two
/// rectangles; every segment clipped exactly to the rectangle.
std::vector<PatternSegment> pattern_segments(const LithologyPattern& pattern, double anchor_x, double left, double right,
                                           double top, double bottom);

/// "岩性花纹.wal": each layer's pattern over column 12, from the previous layer's depth (the
/// collar for the first) to its own. A name no pattern fits draws nothing. Throws Error when the
/// workbook has no lithology column.
void render_lithology(const Workbook& workbook, const ResolvedColumns& columns, const PatternLibrary& library,
                      const DepthScale& scale, OutputBatch& batch);

}  // namespace zelmar
