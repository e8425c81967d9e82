#include "drawing/chart_scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

ChartBox segment_box(const ChartSegment& s) {
  return ChartBox{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)}.grown(s.pen / 2);
}

void ChartScene::set_layer(std::string_view name) {
  const auto it = std::find(layers_.begin(), layers_.end(), name);
  layer_ = static_cast<std::uint16_t>(it - layers_.begin());
  if (it == layers_.end()) layers_.emplace_back(name);
}

void ChartScene::add(const LineRecord& r, int line) {
  const ChartSegment s{r.pen.number(), r.x1.number(), r.y1.number(), r.x2.number(), r.y2.number(), layer_, line};
  segments_.push_back(s);
  bounds_ = bounds_.united(segment_box({0, s.x1, s.y1, s.x2, s.y2}));  // the margin takes in the pen
  index_.reset();
}

namespace {

constexpr std::size_t kPoolBlock = 64 * 1024;

}  // namespace

std::string_view ChartScene::kept(std::string_view text) {
  if (text.size() > pool_free_) {
    const std::size_t size = std::max(kPoolBlock, text.size());
    pool_.push_back(std::make_unique<char[]>(size));
    pool_next_ = pool_.back().get();
    pool_free_ = size;
  }
  char* at = pool_next_;
  std::copy(text.begin(), text.end(), at);
  pool_next_ += text.size();
  pool_free_ -= text.size();
  return {at, text.size()};
}

void ChartScene::add(const AnnotationRecord& r, int line) {
  const std::string shown = shown_text(r[kTextField]);
  ChartText t{shown, r[0].number(), r[1].number(), r[5].number(), r[6].number(), r[7].number(),
              {}, static_cast<float>(r[8].number()), layer_, r[12].number() == 1, line};
  if (t.text.empty() || t.height <= 0 || t.width <= 0) return;  // nothing to see
  t.text = kept(shown);
  const auto cells = t.cells();
  t.box = cells.front().box;
  for (const auto& c : cells) t.box = t.box.united(c.box);
  bounds_ = bounds_.united(t.box);
  texts_.push_back(std::move(t));
  index_.reset();
}

void ChartScene::reserve(std::size_t segments, std::size_t texts) {
  segments_.reserve(segments_.size() + segments);
  texts_.reserve(texts_.size() + texts);
}

void ChartScene::truncate(Mark mark) {
  if (mark.segments >= segments_.size() && mark.texts >= texts_.size()) return;
  segments_.resize(std::min(mark.segments, segments_.size()));
  texts_.resize(std::min(mark.texts, texts_.size()));
  bounds_ = ChartBox{kFrameLeft, 0, kFrameRight, kHeadingTop};
  for (const ChartSegment& s : segments_) bounds_ = bounds_.united(segment_box({0, s.x1, s.y1, s.x2, s.y2}));
  for (const ChartText& t : texts_) bounds_ = bounds_.united(t.box);
  index_.reset();
}

ChartBox ChartScene::extent() const { return bounds_.grown(kMargin); }

namespace {

constexpr double kBand = 50;            // drawing units: a screen shows a few bands
constexpr double kMaxBands = 100000;

}  // namespace

std::size_t ChartScene::Index::band_of(double y) const {
  const double b = std::floor((top - y) / band);
  const double last = static_cast<double>(texts.size() - 1);
  return static_cast<std::size_t>(std::clamp(b, 0.0, last));
}

const ChartScene::Index& ChartScene::index() const {
  if (index_) return *index_;
  Index& ix = index_.emplace();
  ix.top = bounds_.top;
  ix.band = std::max(kBand, bounds_.height() / kMaxBands);
  const auto bands = static_cast<std::size_t>(std::floor(bounds_.height() / ix.band)) + 1;
  ix.texts.resize(bands);
  ix.segments.resize(bands);
  const auto file = [&](auto& by_band, const ChartBox& box, std::size_t i) {
    for (std::size_t b = ix.band_of(box.top), last = ix.band_of(box.bottom); b <= last; ++b)
      by_band[b].push_back(static_cast<std::uint32_t>(i));
  };
  for (std::size_t i = 0; i < segments_.size(); ++i) file(ix.segments, segment_box(segments_[i]), i);
  for (std::size_t i = 0; i < texts_.size(); ++i) file(ix.texts, texts_[i].box, i);
  return ix;
}

void ChartScene::visible(const ChartBox& window, std::vector<const ChartSegment*>& segments,
                         std::vector<const ChartText*>& texts) const {
  segments.clear();
  texts.clear();
  if (!window.intersects(bounds_)) return;
  const Index& ix = index();
  const std::size_t first = ix.band_of(window.top), last = ix.band_of(window.bottom);
  for (std::size_t b = first; b <= last; ++b) {
    // an item in several bands is taken in the first band of the window it lies in
    for (const std::uint32_t i : ix.segments[b]) {
      const ChartBox box = segment_box(segments_[i]);
      if ((b == first || ix.band_of(box.top) == b) && box.intersects(window)) segments.push_back(&segments_[i]);
    }
    for (const std::uint32_t i : ix.texts[b]) {
      const ChartBox& box = texts_[i].box;
      if ((b == first || ix.band_of(box.top) == b) && box.intersects(window)) texts.push_back(&texts_[i]);
    }
  }
}

}  // namespace zelmar
