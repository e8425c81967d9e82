#include "core/lithology/tile_notation.h"

#include <cmath>
#include <numbers>

#include "core/base/numbers.h"

namespace zelmar {
namespace {

struct Point {
  double x, y;
};

/// The rows of a solid rectangle: 0.1 mm apart, under the 0.15 mm pen; and its tallest size,
/// which keeps a tile's rows few.
constexpr double kFillPitch = 0.1;
constexpr double kMaxFill = 10;

bool is_separator(char c) { return c == ';' || c == ' ' || c == '\t'; }

/// Numbers separated by commas: "1.25,0.7" -> {1.25, 0.7}.
std::optional<std::vector<double>> numbers(std::string_view s) {
  std::vector<double> out;
  while (true) {
    const auto comma = s.find(',');
    const auto v = read_decimal(s.substr(0, comma));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    out.push_back(*v);
    if (comma == std::string_view::npos) return out;
    s.remove_prefix(comma + 1);
  }
}

/// "a,b-c,d-e,f" -> its points; the minus signs between points only.
std::optional<std::vector<Point>> points(std::string_view s) {
  std::vector<Point> out;
  while (!s.empty()) {
    const auto dash = s.find('-');
    const auto xy = numbers(s.substr(0, dash));
    if (!xy || xy->size() != 2) return std::nullopt;
    out.push_back({(*xy)[0], (*xy)[1]});
    if (dash == std::string_view::npos) break;
    s.remove_prefix(dash + 1);
    if (s.empty()) return std::nullopt;
  }
  if (out.size() < 2) return std::nullopt;
  return out;
}

void polyline(std::vector<TileSegment>& out, const std::vector<Point>& p, bool closed) {
  for (std::size_t i = 0; i + 1 < p.size(); ++i) out.push_back({p[i].x, p[i].y, p[i + 1].x, p[i + 1].y});
  if (closed) out.push_back({p.back().x, p.back().y, p.front().x, p.front().y});
}

std::vector<Point> polygon(double x, double y, double r, int sides) {
  std::vector<Point> p;
  for (int k = 0; k < sides; ++k) {
    const double a = 2 * std::numbers::pi * k / sides;
    p.push_back({x + r * std::cos(a), y + r * std::sin(a)});
  }
  return p;
}

/// A macro item "name(args)"; false when the name or the number of arguments is unknown.
bool macro(std::string_view name, const std::vector<double>& a, double width, std::vector<TileSegment>& out) {
  const auto arity = [&](std::size_t n) { return a.size() == n; };
  if (name == "H" && arity(1)) {
    out.push_back({0, a[0], width, a[0]});
  } else if ((name == "d" || name == "m") && arity(2)) {
    const double h = name == "d" ? 0.06 : 0.12;
    out.push_back({a[0] - h, a[1], a[0] + h, a[1]});
  } else if (name == "D" && arity(2)) {
    out.push_back({a[0] - 0.2, a[1] - 0.08, a[0] + 0.2, a[1] - 0.08});
    out.push_back({a[0] - 0.2, a[1] + 0.08, a[0] + 0.2, a[1] + 0.08});
  } else if (name == "+" && arity(3)) {
    out.push_back({a[0] - a[2], a[1], a[0] + a[2], a[1]});
    out.push_back({a[0], a[1] - a[2], a[0], a[1] + a[2]});
  } else if (name == "x" && arity(3)) {
    out.push_back({a[0] - a[2], a[1] - a[2], a[0] + a[2], a[1] + a[2]});
    out.push_back({a[0] - a[2], a[1] + a[2], a[0] + a[2], a[1] - a[2]});
  } else if ((name == "V" || name == "L") && arity(2)) {
    const double rim = name == "V" ? a[1] : a[1] + 1, tip = name == "V" ? a[1] + 1 : a[1];
    polyline(out, {{a[0] - 0.6, rim}, {a[0], tip}, {a[0] + 0.6, rim}}, false);
  } else if ((name == "hex" || name == "oct") && arity(3)) {
    polyline(out, polygon(a[0], a[1], a[2], name == "hex" ? 6 : 8), true);
  } else if ((name == "tri" || name == "itri") && arity(3)) {
    const double s = a[2], up = name == "tri" ? 1 : -1;
    polyline(out, {{a[0] - s / 2, a[1] + up * 0.29 * s}, {a[0] + s / 2, a[1] + up * 0.29 * s}, {a[0], a[1] - up * 0.58 * s}},
             true);
  } else if (name == "box" && arity(4)) {
    polyline(out, {{a[0], a[1]}, {a[2], a[1]}, {a[2], a[3]}, {a[0], a[3]}}, true);
  } else if (name == "fill" && arity(4) && a[3] >= a[1] && a[3] - a[1] <= kMaxFill) {
    // rows closer than a pen's width: the rectangle prints solid
    const int gaps = static_cast<int>(std::ceil((a[3] - a[1]) / kFillPitch - 1e-9));
    for (int k = 0; k <= gaps; ++k) {
      const double y = gaps == 0 ? a[1] : a[1] + (a[3] - a[1]) * k / gaps;
      out.push_back({a[0], y, a[2], y});
    }
  } else {
    return false;
  }
  return true;
}

bool item(std::string_view s, double width, std::vector<TileSegment>& out) {
  if (const auto open = s.find('('); open != std::string_view::npos) {
    if (!s.ends_with(")") || open == 0) return false;
    const auto args = numbers(s.substr(open + 1, s.size() - open - 2));
    return args && macro(s.substr(0, open), *args, width, out);
  }
  const auto p = points(s);
  if (!p) return false;
  polyline(out, *p, false);
  return true;
}

}  // namespace

TileParse parse_tile(std::string_view items, double width) {
  TileParse parse;
  std::size_t i = 0;
  while (i < items.size()) {
    while (i < items.size() && is_separator(items[i])) ++i;
    if (i >= items.size()) break;
    std::size_t end = i;
    // "p" starts a polyline whose points follow after a blank
    if (items.substr(i, 2) == "p ") end = i + 2;
    while (end < items.size() && !is_separator(items[end])) ++end;
    std::string_view text = items.substr(i, end - i);
    const bool is_polyline = text.starts_with("p ");
    if (!item(is_polyline ? text.substr(2) : text, width, parse.segments)) {
      parse.bad_item = std::string(text);
      return parse;
    }
    i = end;
  }
  return parse;
}

}  // namespace zelmar
