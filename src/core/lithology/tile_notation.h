#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

/// One segment of a pattern tile, in millimetres from the tile's top-left corner, y down.
struct TileSegment {
  double x1, y1, x2, y2;
  bool operator==(const TileSegment&) const = default;
};

/// Reads the segments of a tile `width` wide. Items are separated by ";" or blanks:
///   a,b-c,d           one segment
///   p a,b-c,d-e,f     a polyline
///   H(y)              a rule across the tile at y
///   d(x,y) m(x,y)     a fine and a medium dot (0.12 and 0.24 long)
///   D(x,y)            a coarse dot: two short strokes 0.16 apart
///   +(x,y,a) x(x,y,a) an upright and an oblique cross of half-arm a
///   V(x,y) L(x,y)     a v mark and an inverted one, 1.2 wide and 1 high
///   hex(x,y,r) oct(x,y,r)  a pebble: a closed polygon of 6 or 8 segments
///   tri(x,y,s) itri(x,y,s) a triangle of side s, apex up or down
///   box(x1,y1,x2,y2)  a rectangle
///   fill(x1,y1,x2,y2) a solid rectangle: rules 0.1 apart from y1 to y2 (at most 10 tall)
/// Returns the first item that cannot be read as the error.
struct TileParse {
  std::vector<TileSegment> segments;
  std::optional<std::string> bad_item;
};
TileParse parse_tile(std::string_view items, double width);

}  // namespace zelmar
