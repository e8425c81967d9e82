#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/exchange/fixed_records.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {

/// The text of a heading record: a fixed string, or the depth scale in brackets ("（1:200）").
struct HeadingText {
  constexpr HeadingText(const char* fixed) : fixed(fixed) {}
  static constexpr HeadingText scale() { return HeadingText(nullptr); }
  std::string of(const DepthScale& scale) const {
    return fixed ? std::string(fixed) : "（" + std::string(scale.label) + "）";
  }
  const char* fixed;
};

/// One record of the heading block (y 0 to 40) of "图框.wat": a heading, a unit or a column
/// number.
using HeadingRecord = FrameTextRecord<HeadingText>;

/// Whose boundary lines cross a column: a run's, a layer's or a sample's.
enum class Band { None, Runs, Layers, Samples };

/// The figure a column shows for each row of its band's sheet, at x and the row's depth.
struct Figure {
  double x;                  // written as an integer when whole
  Role source;               // the workbook column, on the band's sheet
  double size = 3;           // the text's height and width
  bool single_y = false;     // y written in single precision
};

/// One of the 32 columns of the chart.
struct ChartColumn {
  int number;
  double left;
  double right;
  double rule_top;  // its left rule runs from here down to the chart bottom
  Band band;
  std::span<const HeadingRecord> headings;
  std::optional<Figure> figure;
};

/// The frame: x 0 to 540; the heading block from the collar (y 0) up to y 40, the column
/// numbers under the rule at y 5.
inline constexpr double kFrameLeft = 0;
inline constexpr double kFrameRight = 540;
inline constexpr double kHeadingTop = 40;
inline constexpr double kNumberRowTop = 5;

/// The 32 columns, left to right.
std::span<const ChartColumn> chart_columns();
const ChartColumn& chart_column(int number);
/// The sheet whose rows fill a band.
SheetKind sheet_of(Band band);
/// From the left of the first column of a band to the right of its last.
struct Span {
  double left;
  double right;
};
Span band_span(Band band);

}  // namespace zelmar
