#include "drawing/pdf_pages.h"

#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/numbers.h"

namespace zelmar {

PdfLayout pdf_layout(const ChartBox& extent, Paper paper) {
  PdfLayout layout;
  if (paper == Paper::Roll) {
    layout.page_width_mm = extent.width();
    layout.page_height_mm = extent.height();
    layout.pages.push_back({{extent, 0, 0}});
    return layout;
  }
  const bool a4 = paper == Paper::A4;
  layout.page_width_mm = a4 ? 210 : 297;
  layout.page_height_mm = a4 ? 297 : 420;
  layout.mm_per_unit = (layout.page_width_mm - 2 * kPaperMargin) / extent.width();
  const double page_units = (layout.page_height_mm - 2 * kPaperMargin) / layout.mm_per_unit;
  const double heading_units = kPagedHeadingTop - kHeadingBottom;
  const double body_units = page_units - heading_units;  // on the pages after the first

  const double needed = 1 + std::ceil(std::max(0.0, extent.height() - page_units) / body_units);
  if (needed > kMaxPages)
    throw Error("PDF 需要 " + std::to_string(static_cast<long long>(needed)) + " 页，超过上限 " +
                std::to_string(kMaxPages) + " 页");

  const auto window = [&](double top, double height) {
    return ChartBox{extent.left, std::max(extent.bottom, top - height), extent.right, top};
  };
  layout.pages.push_back({{window(extent.top, page_units), kPaperMargin, kPaperMargin}});
  double top = extent.top - page_units;
  while (top > extent.bottom + kRoundingSlack) {
    if (top > kHeadingBottom) {  // the first page ended inside the heading block or above it
      layout.pages.push_back({{window(top, page_units), kPaperMargin, kPaperMargin}});
      top -= page_units;
      continue;
    }
    const ChartBox heading{extent.left, kHeadingBottom, extent.right, kPagedHeadingTop};
    layout.pages.push_back({{heading, kPaperMargin, kPaperMargin},
                            {window(top, body_units), kPaperMargin, kPaperMargin + heading_units * layout.mm_per_unit}});
    top -= body_units;
  }
  return layout;
}

}  // namespace zelmar
