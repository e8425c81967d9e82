#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/chart/depth_scale.h"

namespace zelmar {

class OutputBatch;
class Workbook;
struct FoundColumn;

/// One line of a layer's description in column 13: its text and where it stands (the lower
/// left corner of its first character).
struct DescriptionLine {
  double x;
  double y;
  std::string text;
};

/// Lays the descriptions of all layers out in column 13, handing each line to `line` as it is
/// laid: wrapped within 1 unit of its rules in the standard text style, lines 4.5 apart, the
/// first 4 below the layer's top, but never above the last line of the layer before, so that a
/// description longer than its layer runs on below it. Returns the rows of the layers whose
/// description runs below their lower boundary.
std::vector<int> layout_descriptions(const Workbook& workbook, const FoundColumn& column, const DepthScale& scale,
                                     const std::function<void(const DescriptionLine&)>& line);

/// "岩矿芯描述.wat": one record a line of the layout.
void render_descriptions(const Workbook& workbook, const FoundColumn& column, const DepthScale& scale,
                         OutputBatch& batch);

}  // namespace zelmar
