#pragma once

#include <string>
#include <vector>

#include "core/exchange/exchange_reader.h"
#include "render/chart_box.h"
#include "render/text_cells.h"

namespace zelmar {

/// One segment of a line file, in drawing units.
struct ChartSegment {
  double pen;  // pen width in drawing units
  double x1, y1, x2, y2;
};

/// One annotation, laid out into its character cells.
struct ChartText {
  std::string text;  // UTF-8
  double x, y;       // the anchor
  double height;
  double width;
  bool vertical;
  std::vector<CharCell> cells;
  ChartBox box;  // around all cells
};

/// Everything one chart shows: the segments and texts of the current block of every file
/// added, in the order added.
class ChartScene {
 public:
  /// Adds the file's current block (the last one written).
  void add(const ExchangeContent& content);

  const std::vector<ChartSegment>& segments() const { return segments_; }
  const std::vector<ChartText>& texts() const { return texts_; }
  bool empty() const { return segments_.empty() && texts_.empty(); }

  /// The area to draw: around every item and the frame's width (x 0 to 540), with a margin
  /// of kMargin on each side.
  ChartBox extent() const;

  static constexpr double kMargin = 10;

 private:
  std::vector<ChartSegment> segments_;
  std::vector<ChartText> texts_;
  ChartBox bounds_{0, 0, 540, 40};
};

}  // namespace zelmar
