#include "render/chart_painter.h"

#include <QPainter>
#include <algorithm>

#include "render/chart_font.h"

namespace zelmar {

/// Drawing units to the painter's coordinates.
struct ChartPainter::Mapping {
  ChartBox window;
  QRectF target;
  double scale;
  double x(double ux) const { return target.left() + (ux - window.left) * scale; }
  double y(double uy) const { return target.top() + (window.top - uy) * scale; }
  QRectF rect(const ChartBox& b) const { return QRectF(QPointF(x(b.left), y(b.top)), QPointF(x(b.right), y(b.bottom))); }
};

ChartPainter::ChartPainter() : font_(chart_font(kFontPixels)), metrics_(font_) {}

const ChartPainter::Glyph& ChartPainter::glyph(char32_t ch) {
  auto it = glyphs_.find(ch);
  if (it == glyphs_.end()) {
    const QString text = QString::fromUcs4(&ch, 1);
    it = glyphs_.emplace(ch, Glyph{text, metrics_.horizontalAdvance(text)}).first;
  }
  return it->second;
}

void ChartPainter::paint(QPainter& painter, const ChartScene& scene, const ChartBox& window, const QRectF& target,
                         bool raster) {
  const Mapping map{window, target, target.width() / window.width()};
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  paint_segments(painter, scene, map, raster);
  paint_texts(painter, scene, map, raster);
  painter.restore();
}

void ChartPainter::paint_segments(QPainter& painter, const ChartScene& scene, const Mapping& map, bool raster) {
  painter.setRenderHint(QPainter::Antialiasing, !raster);
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  double pen_width = -1;
  for (const ChartSegment& s : scene.segments()) {
    const ChartBox box = ChartBox{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2),
                                  std::max(s.y1, s.y2)}.grown(s.pen);
    if (!box.intersects(map.window)) continue;
    double width = s.pen * map.scale;
    if (raster) width = std::max(width, 1.0);
    if (width != pen_width) {
      pen_width = width;
      pen.setWidthF(width);
      painter.setPen(pen);
    }
    painter.drawLine(QPointF(map.x(s.x1), map.y(s.y1)), QPointF(map.x(s.x2), map.y(s.y2)));
  }
}

void ChartPainter::paint_texts(QPainter& painter, const ChartScene& scene, const Mapping& map, bool raster) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(font_);
  painter.setPen(Qt::black);
  const QTransform base = painter.transform();
  const QColor grey(160, 160, 160);
  for (const ChartText& t : scene.texts()) {
    if (!t.box.intersects(map.window)) continue;
    if (raster && t.height * map.scale < 2) {  // too small to read: grey cells
      for (const CharCell& c : t.cells)
        if (c.ch != U' ') painter.fillRect(map.rect(c.box), grey);
      continue;
    }
    // The text's own coordinates: font pixels from its anchor, y downwards.
    const double units_per_font_pixel_x = t.width / kFontPixels;
    const double units_per_font_pixel_y = t.height / kFontPixels;
    painter.setTransform(QTransform(units_per_font_pixel_x * map.scale, 0, 0, units_per_font_pixel_y * map.scale,
                                    map.x(t.x), map.y(t.y)) *
                         base);
    for (const CharCell& c : t.cells) {
      if (c.ch == U' ' || !c.box.intersects(map.window)) continue;
      const Glyph& g = glyph(c.ch);
      const double left = (c.box.left - t.x) / units_per_font_pixel_x;
      const double cell = c.box.width() / units_per_font_pixel_x;
      const double baseline = (c.box.bottom + kEmDescent * t.height - t.y) / units_per_font_pixel_y;
      painter.drawText(QPointF(left + (cell - g.advance) / 2, -baseline), g.text);
    }
    painter.setTransform(base);
  }
}

}  // namespace zelmar
