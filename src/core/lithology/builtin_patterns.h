#pragma once

#include <span>
#include <string_view>

namespace zelmar {

/// One lithology of the pattern library: its name, the other names it goes by (joined by "、"),
/// its tile in millimetres and the tile's segments in the notation of tile_notation.h.
struct BuiltinPattern {
  std::string_view name;
  std::string_view synonyms;
  double width;
  double height;
  std::string_view segments;
};

/// The built-in lithologies, modelled on the rock patterns of the national standard of
/// geological map legends.
std::span<const BuiltinPattern> builtin_patterns();

}  // namespace zelmar
