#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/utf8.h"
#include "core/chart/text_width.h"

namespace zelmar::testing {

/// The segments and text boxes of a column's files as a reviewer measures them: a text's box
/// from its anchor at the lower left, as high as its height, an ASCII character half as wide
/// as its width value and any other as wide.

struct Segment {
  double pen, x1, y1, x2, y2;
};
struct TextBox {
  double left, right, bottom, top;
  std::string text;
};

/// The segments of a line file's UTF-8 rows (two rows of head, five rows a segment).
inline std::vector<Segment> segments_of(const std::vector<std::string>& rows) {
  std::vector<Segment> out;
  const auto point = [](const std::string& row, double& x, double& y) {
    const auto comma = row.find(',');
    x = std::stod(row.substr(0, comma));
    y = std::stod(row.substr(comma + 1));
  };
  for (std::size_t i = 2; i + 4 < rows.size(); i += 5) {
    Segment s{};
    s.pen = std::stod(rows[i].substr(6));  // after "1,0,1,"
    point(rows[i + 2], s.x1, s.y1);
    point(rows[i + 3], s.x2, s.y2);
    out.push_back(s);
  }
  return out;
}

/// The text boxes of a point file's UTF-8 rows.
inline std::vector<TextBox> boxes_of(const std::vector<std::string>& rows) {
  std::vector<TextBox> out;
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const std::string& row = rows[i];
    const auto open = row.find('"'), close = row.rfind('"');
    const double x = std::stod(row), y = std::stod(row.substr(row.find(',') + 1));
    const std::string after = row.substr(close + 2);  // height,width,…
    const double height = std::stod(after), width = std::stod(after.substr(after.find(',') + 1));
    TextBox box{x, x, y, y + height, row.substr(open + 1, close - open - 1)};
    for (std::size_t at = 0; at < box.text.size();) box.right += next_code_point(box.text, at) < 0x80 ? width / 2 : width;
    out.push_back(box);
  }
  return out;
}

/// Whether two boxes share more than an edge.
inline bool overlap(const TextBox& a, const TextBox& b) {
  constexpr double e = 1e-6;
  return a.left < b.right - e && b.left < a.right - e && a.bottom < b.top - e && b.bottom < a.top - e;
}

/// Whether a segment passes through the inside of a box (touching its edge is not crossing).
inline bool crosses(const Segment& s, const TextBox& b) {
  constexpr double e = 1e-6;
  double from = 0, to = 1;  // the part of the segment within the box, clipped axis by axis
  const auto clip = [&](double start, double delta, double low, double high) {
    if (delta == 0) return start > low && start < high;
    double a = (low - start) / delta, c = (high - start) / delta;
    if (a > c) std::swap(a, c);
    from = std::max(from, a);
    to = std::min(to, c);
    return from < to;
  };
  return clip(s.x1, s.x2 - s.x1, b.left + e, b.right - e) && clip(s.y1, s.y2 - s.y1, b.bottom + e, b.top - e);
}

}  // namespace zelmar::testing
