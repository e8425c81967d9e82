#include "render/chart_scene.h"

#include <algorithm>

namespace zelmar {
namespace {

/// A record's text as the chart shows it: a number unquoted as it is written, empty as nothing.
std::string shown_text(const ExchangeValue& v) {
  switch (v.kind()) {
    case ExchangeValue::Kind::Text: return v.as_text();
    case ExchangeValue::Kind::Empty: return {};
    default: return v.written();
  }
}

}  // namespace

void ChartScene::add(const ExchangeContent& content) {
  const ExchangeBlock& block = content.current();
  for (const LineRecord& r : block.segments) {
    const ChartSegment s{r.pen.number(), r.x1.number(), r.y1.number(), r.x2.number(), r.y2.number()};
    segments_.push_back(s);
    bounds_ = bounds_.united({std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)});
  }
  for (const AnnotationRecord& r : block.annotations) {
    ChartText t{shown_text(r[4]), r[0].number(), r[1].number(), r[5].number(), r[6].number(),
                r[12].number() == 1, {}, {}};
    if (t.text.empty() || t.height <= 0 || t.width <= 0) continue;  // nothing to see
    t.cells = text_cells(t.text, t.x, t.y, t.height, t.width, r[7].number(), t.vertical);
    t.box = t.cells.front().box;
    for (const auto& c : t.cells) t.box = t.box.united(c.box);
    bounds_ = bounds_.united(t.box);
    texts_.push_back(std::move(t));
  }
}

ChartBox ChartScene::extent() const { return bounds_.grown(kMargin); }

}  // namespace zelmar
