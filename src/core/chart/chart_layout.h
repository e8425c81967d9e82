#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/exchange/fixed_records.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {

/// The grade headings of columns 23 to 27 as the frame's inputs give them.
using GradeHeadings = std::array<std::string, 5>;

/// The text of a heading record: a fixed string, the depth scale in brackets ("（1:200）"), or
/// the grade heading of column 22 + n.
struct HeadingText {
  constexpr HeadingText(const char* fixed) : fixed(fixed) {}
  static constexpr HeadingText scale() { return HeadingText(nullptr); }
  static constexpr HeadingText grade(int n) {
    HeadingText t(nullptr);
    t.grade_heading = n;
    return t;
  }
  std::string of(const DepthScale& scale, const GradeHeadings& grades) const {
    if (grade_heading > 0) return grades[static_cast<std::size_t>(grade_heading - 1)];
    return fixed ? std::string(fixed) : "（" + std::string(scale.label) + "）";
  }
  const char* fixed;
  int grade_heading = 0;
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
  int grade = 0;             // for Role::Grade: the workbook's first to fifth grade column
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

/// Where the grade heading of a column 25 to 27 stands when it is not empty: placed like those
/// of columns 23 and 24, 10 units further right per column.
struct GradeHeadingPlace {
  int grade;  // 3 to 5
  double x;
  double y;
};
std::span<const GradeHeadingPlace> extra_grade_headings();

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
