#pragma once

#include <vector>

#include "core/chart/chart_layout.h"
#include "drawing/chart_box.h"

namespace zelmar {

enum class Paper { Roll, A4, A3 };

/// One piece of the chart on a page: the window of drawing units and where its upper-left
/// corner goes on the page, in millimetres from the page's upper-left corner.
struct PagePart {
  ChartBox window;
  double left_mm;
  double top_mm;
};

/// How a chart goes onto PDF pages. On a roll the chart is at true size (a drawing unit is a
/// millimetre) on one page as long as the chart. On A4 or A3 (portrait, 10 mm margins) it is
/// scaled to the paper's width and cut into pages; every page after the first starts with the
/// heading block (y 0 to 40) again, so each page shows what its columns are.
struct PdfLayout {
  double page_width_mm = 0;
  double page_height_mm = 0;
  double mm_per_unit = 1;
  std::vector<std::vector<PagePart>> pages;
};

/// Throws Error when the chart would need more than kMaxPages pages.
PdfLayout pdf_layout(const ChartBox& extent, Paper paper);

inline constexpr double kPaperMargin = 10;  // mm, on A4 and A3
/// The heading block with half a millimetre for its rules.
inline constexpr double kHeadingBottom = -0.5;
inline constexpr double kPagedHeadingTop = kHeadingTop + 0.5;
inline constexpr int kMaxPages = 2000;

}  // namespace zelmar
