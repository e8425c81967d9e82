#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zelmar::testing {

/// The first line of a line file that runs through a text of a point file, as "x1,y1 x2,y2 ×
/// TEXT"; empty when every line stands clear of every text. A text's box is drawn as the viewer
/// draws it (an ASCII character half its width value, any other the whole), and tested at points
/// along each line, apart from the code that clears the lines.
inline std::string line_across_text(const std::vector<std::string>& lines, const std::vector<std::string>& points) {
  struct Box {
    double left, bottom, right, top;
    std::string text;
  };
  std::vector<Box> boxes;
  for (std::size_t i = 2; i < points.size(); ++i) {
    const std::string& r = points[i];
    const auto open = r.find('"'), close = r.rfind('"');
    const std::string text = r.substr(open + 1, close - open - 1);
    const double x = std::stod(r), y = std::stod(r.substr(r.find(',') + 1));
    const std::string tail = r.substr(close + 2);
    const double height = std::stod(tail), width = std::stod(tail.substr(tail.find(',') + 1));
    double wide = 0;
    for (const unsigned char c : text)
      if (c < 0x80) wide += width / 2;
      else if (c >= 0xC0) wide += width;
    boxes.push_back({x, y, x + wide, y + height, text});
  }
  for (std::size_t i = 2; i + 4 < lines.size(); i += 5) {
    const auto xy = [&](const std::string& row) {
      return std::pair{std::stod(row), std::stod(row.substr(row.find(',') + 1))};
    };
    const auto [x1, y1] = xy(lines[i + 2]);
    const auto [x2, y2] = xy(lines[i + 3]);
    for (int k = 0; k <= 100; ++k) {
      const double x = x1 + (x2 - x1) * k / 100, y = y1 + (y2 - y1) * k / 100;
      for (const Box& b : boxes)
        if (x > b.left && x < b.right && y > b.bottom && y < b.top)
          return lines[i + 2] + " " + lines[i + 3] + " × " + b.text;
    }
  }
  return {};
}

}  // namespace zelmar::testing
