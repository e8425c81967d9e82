#pragma once

#include <cstdint>
#include <optional>

#include "core/chart/depth_scale.h"
#include "drawing/chart_scene.h"

namespace zelmar {

/// The index of the frame's layer (图框.wat and 图框.wal) in the scene; nothing when it has none.
std::optional<std::uint16_t> frame_layer(const ChartScene& scene);

/// y of the frame's bottom rule: its lowest rule across the whole width, below the collar.
/// Nothing when the scene has no frame or the frame no such rule.
std::optional<double> chart_bottom_rule(const ChartScene& scene);

/// The depth scale a chart was drawn at, as its frame shows it: the bottom rule of the frame
/// (its lowest rule across the whole width) lies at the final depth written in the frame's
/// heading, at one of the depth scales; failing that, the scale written in the heading
/// ("（1:200）"). Nothing when the scene has no frame that says.
std::optional<DepthScale> chart_depth_scale(const ChartScene& scene);

}  // namespace zelmar
