#include "core/chart/depth_scale.h"

#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/numbers.h"

namespace zelmar {
namespace {

constexpr DepthScale kScales[] = {
    {100, 10, "1:100", "1：100"},
    {200, 5, "1:200", "1：200"},
    {500, 2, "1:500", "1：500"},
};

}  // namespace

std::span<const DepthScale> depth_scales() { return kScales; }

double read_depth_field(std::string_view field, std::string_view text, const DepthScale& scale) {
  const double depth = read_depth_field(field, text);
  if (!(std::fabs(scale.y(depth)) <= kDrawingLimit))
    throw Error(std::string(field) + " \"" + std::string(text) + "\" 太大，图上无法画出", ErrorPlace::of_field(kDepthFieldKey));
  return depth;
}

const DepthScale& default_depth_scale() { return kScales[1]; }

std::string depth_scale_names() {
  std::string s;
  for (std::size_t i = 0; i < std::size(kScales); ++i)
    s += (i == 0 ? "" : i + 1 == std::size(kScales) ? " 或 " : "、") + std::string(kScales[i].label);
  return s;
}

std::optional<DepthScale> find_depth_scale(std::string_view label) {
  for (const DepthScale& s : kScales)
    if (label == s.label || label == s.sign_off) return s;
  return std::nullopt;
}

}  // namespace zelmar
