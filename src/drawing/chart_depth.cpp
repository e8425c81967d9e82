#include "drawing/chart_depth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/exchange/exchange_files.h"

namespace zelmar {
namespace {

constexpr double kTolerance = 0.01;  // drawing units

std::optional<double> number_in(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !(v > 0)) return std::nullopt;
  return v;
}

/// "（1:200）" or "(1:200)" without its brackets.
std::string_view unbracketed(std::string_view text) {
  for (std::string_view open : {"（", "("})
    if (text.starts_with(open)) text.remove_prefix(open.size());
  for (std::string_view close : {"）", ")"})
    if (text.ends_with(close)) text.remove_suffix(close.size());
  return text;
}

}  // namespace

std::optional<std::uint16_t> frame_layer(const ChartScene& scene) {
  const std::string_view frame = files::kFramePoints.stem();
  const auto& layers = scene.layers();
  const auto layer = static_cast<std::uint16_t>(std::find(layers.begin(), layers.end(), frame) - layers.begin());
  if (layer == layers.size()) return std::nullopt;
  return layer;
}

std::optional<double> chart_bottom_rule(const ChartScene& scene) {
  const std::optional<std::uint16_t> layer = frame_layer(scene);
  if (!layer) return std::nullopt;
  std::optional<double> bottom;
  for (const ChartSegment& s : scene.segments())
    if (s.layer == *layer && s.y1 == s.y2 && std::abs(s.x2 - s.x1) >= kFrameRight - kFrameLeft - kTolerance && s.y1 < 0)
      bottom = std::min(bottom.value_or(s.y1), s.y1);
  return bottom;
}

std::optional<DepthScale> chart_depth_scale(const ChartScene& scene) {
  const std::optional<std::uint16_t> layer = frame_layer(scene);
  if (!layer) return std::nullopt;
  if (const std::optional<double> bottom = chart_bottom_rule(scene)) {
    for (const ChartText& t : scene.texts()) {
      const auto depth = t.layer == *layer && t.y > 0 ? number_in(t.text) : std::nullopt;
      if (!depth) continue;
      for (const DepthScale& scale : depth_scales())
        if (std::abs(scale.y(*depth) - *bottom) < kTolerance) return scale;
    }
  }
  for (const ChartText& t : scene.texts())
    if (t.layer == *layer)
      if (auto scale = find_depth_scale(unbracketed(t.text))) return scale;
  return std::nullopt;
}

}  // namespace zelmar
