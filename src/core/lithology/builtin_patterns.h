#pragma once

#include <span>
#include <string_view>

namespace zelmar {

/// One lithology of the pattern library: its name, its family (a class of the legend), the
/// other names it goes by (joined by "、"), its tile in millimetres, the tile's segments in the
/// notation of tile_notation.h, and where its drawing comes from: "common practice" for a motif
/// Chinese maps and logs use routinely, "choice" for one this library chose where practice varies
/// or was not confirmed.
struct BuiltinPattern {
  std::string_view name;
  std::string_view family;
  std::string_view synonyms;
  double width;
  double height;
  std::string_view segments;
  std::string_view source;
};

/// The built-in lithologies, modelled on the rock patterns of the national standard of
/// geological map legends and the soil legends of engineering geology, family by family.
std::span<const BuiltinPattern> builtin_patterns();

/// The families of the built-in lithologies, in the order of the legend.
std::span<const std::string_view> builtin_families();

}  // namespace zelmar
