#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelmar {

/// The depth scale of the chart: how many drawing units (millimetres of the printed chart) a
/// metre of hole takes. A depth of d metres lies at y = -units_per_metre x d.
struct DepthScale {
  int denominator;             // 200 for 1:200
  double units_per_metre;      // 5 at 1:200
  std::string_view label;      // "1:200", as the command line takes it and the frame shows it
  std::string_view sign_off;   // "1：200", the sign-off block's default
  /// y of a depth in metres.
  double y(double depth) const { return -units_per_metre * depth; }
  bool operator==(const DepthScale& o) const { return denominator == o.denominator; }
};

/// A final hole depth typed into a dialog field, read as metres whose y at the scale lies within
/// the drawing's range (kDrawingLimit): anything else throws Error naming the field and what it
/// holds (终孔孔深 "abc" 不是数字; 终孔孔深 "1e308" 太大，图上无法画出).
double read_depth_field(std::string_view field, std::string_view text, const DepthScale& scale);

/// 1:100, 1:200 and 1:500.
std::span<const DepthScale> depth_scales();
/// 1:200, the scale of the chart unless another is chosen.
const DepthScale& default_depth_scale();
/// The scales' labels as a sentence names them: "1:100、1:200 或 1:500".
std::string depth_scale_names();
/// The scale named "1:500" (or "1：500"); nothing for any other text.
std::optional<DepthScale> find_depth_scale(std::string_view label);

}  // namespace zelmar
