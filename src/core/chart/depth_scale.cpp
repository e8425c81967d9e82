#include "core/chart/depth_scale.h"

namespace zelmar {
namespace {

constexpr DepthScale kScales[] = {
    {100, 10, "1:100", "1：100"},
    {200, 5, "1:200", "1：200"},
    {500, 2, "1:500", "1：500"},
};

}  // namespace

std::span<const DepthScale> depth_scales() { return kScales; }

const DepthScale& default_depth_scale() { return kScales[1]; }

std::optional<DepthScale> find_depth_scale(std::string_view label) {
  for (const DepthScale& s : kScales)
    if (label == s.label || label == s.sign_off) return s;
  return std::nullopt;
}

}  // namespace zelmar
