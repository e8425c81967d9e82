#include "drawing/svg_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "drawing/chart_limits.h"
#include "core/base/numbers.h"
#include "core/base/utf8.h"

namespace zelmar {
namespace {

constexpr std::size_t kSegmentsPerPath = 1000;
constexpr const char* kFonts = "'Noto Sans CJK SC','Noto Serif CJK SC',SimSun,sans-serif";

/// A coordinate to 0.0001 mm, without trailing zeros.
void number(std::string& out, double v) {
  v = to_tenth_micron(v);
  if (!std::isfinite(v)) v = 0;
  char digits[48];
  char* end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 4).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  out.append(digits, end);
}

/// A character as XML text: markup escaped, what XML 1.0 cannot hold dropped.
void character(std::string& out, char32_t c) {
  switch (c) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    default: break;
  }
  if ((c < 0x20 && c != U'\t') || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) return;
  append_utf8(out, c);
}

class SvgWriter {
 public:
  explicit SvgWriter(const ChartBox& extent) : extent_(extent) {}

  double x(double ux) const { return ux - extent_.left; }
  double y(double uy) const { return extent_.top - uy; }

  void segments(std::string& out, const std::vector<ChartSegment>& all) const {
    std::vector<std::pair<double, std::vector<const ChartSegment*>>> by_pen;  // in the order of first use
    std::size_t current = 0;
    for (const ChartSegment& s : all) {
      if (by_pen.empty() || by_pen[current].first != s.pen) {
        const auto it = std::find_if(by_pen.begin(), by_pen.end(), [&](const auto& p) { return p.first == s.pen; });
        current = static_cast<std::size_t>(it - by_pen.begin());
        if (it == by_pen.end()) by_pen.push_back({s.pen, {}});
      }
      by_pen[current].second.push_back(&s);
    }
    out += "<g fill=\"none\" stroke=\"#000\" stroke-linecap=\"butt\">\n";
    for (const auto& [pen, list] : by_pen) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i % kSegmentsPerPath == 0) {
          if (i > 0) out += "\"/>\n";
          out += "<path stroke-width=\"";
          number(out, pen);
          out += "\" d=\"";
        }
        const ChartSegment& s = *list[i];
        out += 'M';
        number(out, x(s.x1));
        out += ' ';
        number(out, y(s.y1));
        if (s.y1 == s.y2) {
          out += 'H';
          number(out, x(s.x2));
        } else if (s.x1 == s.x2) {
          out += 'V';
          number(out, y(s.y2));
        } else {
          out += 'L';
          number(out, x(s.x2));
          out += ' ';
          number(out, y(s.y2));
        }
      }
      out += "\"/>\n";
    }
    out += "</g>\n";
  }

  /// One <text>: the centre of every character's cell; characters of a line share their
  /// baseline, those of a column their centre. `sx` is the group's horizontal scale.
  void text(std::string& out, const ChartText& t, double sx) const {
    const std::vector<CharCell> cells = t.cells();
    std::vector<const CharCell*> shown;
    for (const CharCell& c : cells)
      if (c.ch != U' ') shown.push_back(&c);
    if (shown.empty()) return;
    const auto centre = [&](const CharCell* c) { return x((c->box.left + c->box.right) / 2) / sx; };
    const auto baseline = [&](const CharCell* c) { return y(c->box.bottom + kTextEmDescent * t.height); };
    out += "<text x=\"";
    for (std::size_t i = 0; i < (t.vertical ? 1 : shown.size()); ++i) {
      if (i > 0) out += ' ';
      number(out, centre(shown[i]));
    }
    out += "\" y=\"";
    for (std::size_t i = 0; i < (t.vertical ? shown.size() : 1); ++i) {
      if (i > 0) out += ' ';
      number(out, baseline(shown[i]));
    }
    out += "\">";
    for (const CharCell* c : shown) character(out, c->ch);
    out += "</text>\n";
  }

  void texts(std::string& out, const std::vector<ChartText>& all) const {
    std::map<std::pair<double, double>, std::vector<const ChartText*>> by_style;
    for (const ChartText& t : all) by_style[{t.height, t.width}].push_back(&t);
    out += "<g font-family=\"";
    out += kFonts;
    out += "\" text-anchor=\"middle\" fill=\"#000\">\n";
    for (const auto& [style, list] : by_style) {
      const auto [height, width] = style;
      const double sx = width / height;
      out += "<g font-size=\"";
      number(out, height);
      if (sx != 1) {
        out += "\" transform=\"scale(";
        out += std::to_string(sx);
        out += " 1)";
      }
      out += "\">\n";
      for (const ChartText* t : list) text(out, *t, sx);
      out += "</g>\n";
    }
    out += "</g>\n";
  }

 private:
  ChartBox extent_;
};

}  // namespace

std::string svg_bytes(const ChartScene& scene) {
  const ChartBox extent = scene.extent();
  check_drawable(extent);
  const SvgWriter writer(extent);
  std::string out;
  out.reserve(256 + scene.segments().size() * 24 + scene.texts().size() * 48);
  std::string w, h;
  number(w, extent.width());
  number(h, extent.height());
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  out += w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += "<title>钻孔综合柱状图</title>\n<desc>Zelmar</desc>\n";
  out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#fff\"/>\n";
  writer.segments(out, scene.segments());
  writer.texts(out, scene.texts());
  out += "</svg>\n";
  return out;
}

}  // namespace zelmar
