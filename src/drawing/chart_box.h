#pragma once

#include <algorithm>

namespace zelmar {

/// A rectangle in drawing units, y upwards.
struct ChartBox {
  double left = 0, bottom = 0, right = 0, top = 0;

  double width() const { return right - left; }
  double height() const { return top - bottom; }
  bool intersects(const ChartBox& o) const {
    return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
  }
  ChartBox united(const ChartBox& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
  }
  ChartBox grown(double by) const { return {left - by, bottom - by, right + by, top + by}; }
  bool operator==(const ChartBox&) const = default;
};

}  // namespace zelmar
