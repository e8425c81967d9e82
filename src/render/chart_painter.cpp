#include "render/chart_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>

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

ChartPainter::ChartPainter()
    : font_(chart_font(kFontPixels)), metrics_(font_), raw_font_(QRawFont::fromFont(font_)) {}

const ChartPainter::Glyph& ChartPainter::glyph(char32_t ch) {
  auto it = glyphs_.find(ch);
  if (it == glyphs_.end()) {
    const QString text = QString::fromUcs4(&ch, 1);
    const QList<quint32> indexes = raw_font_.isValid() ? raw_font_.glyphIndexesForString(text) : QList<quint32>();
    const quint32 index = indexes.size() == 1 ? indexes[0] : 0;  // 0: not in the font, Qt finds another
    it = glyphs_.emplace(ch, Glyph{text, metrics_.horizontalAdvance(text), index}).first;
  }
  return it->second;
}

void ChartPainter::paint(QPainter& painter, const ChartScene& scene, const ChartBox& window, const QRectF& target,
                         ChartDevice device) {
  const Mapping map{window, target, target.width() / window.width()};
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  scene.visible(window, segments_, texts_);
  paint_segments(painter, map, device == ChartDevice::Raster);
  paint_texts(painter, map, device);
  painter.restore();
}

namespace {

/// The first of `thickness` pixels centred on coordinate c.
int pixel_start(double c, int thickness) { return static_cast<int>(std::floor(c - thickness / 2.0 + 0.5)); }

}  // namespace

void ChartPainter::paint_segments(QPainter& painter, const Mapping& map, bool raster) {
  painter.setRenderHint(QPainter::Antialiasing, !raster);
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  double pen_width = -1;
  for (const ChartSegment* segment : segments_) {
    const ChartSegment& s = *segment;
    const QPointF a(map.x(s.x1), map.y(s.y1)), b(map.x(s.x2), map.y(s.y2));
    if (raster && (a.x() == b.x() || a.y() == b.y())) {
      // whole pixels, ends included, so that rules meet at the corners
      const int t = std::max(1, static_cast<int>(std::lround(s.pen * map.scale)));
      const int left = pixel_start(std::min(a.x(), b.x()), t), right = pixel_start(std::max(a.x(), b.x()), t) + t;
      const int top = pixel_start(std::min(a.y(), b.y()), t), bottom = pixel_start(std::max(a.y(), b.y()), t) + t;
      painter.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
      continue;
    }
    double width = s.pen * map.scale;
    if (raster) width = std::max(width, 1.0);
    if (width != pen_width) {
      pen_width = width;
      pen.setWidthF(width);
      painter.setPen(pen);
    }
    painter.drawLine(a, b);
  }
}

void ChartPainter::paint_texts(QPainter& painter, const Mapping& map, ChartDevice device) {
  const bool raster = device == ChartDevice::Raster;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(font_);
  painter.setPen(Qt::black);
  const QTransform base = painter.transform();
  const QColor grey(160, 160, 160);
  for (const ChartText* text : texts_) {
    const ChartText& t = *text;
    if (raster && t.height * map.scale < 2) {  // too small to read: a grey box, whole pixels
      painter.fillRect(map.rect(t.box).toAlignedRect(), grey);
      continue;
    }
    const std::vector<CharCell> cells = t.cells();
    // The text's own coordinates: font pixels from its anchor, y downwards.
    const double units_per_font_pixel_x = t.width / kFontPixels;
    const double units_per_font_pixel_y = t.height / kFontPixels;
    painter.setTransform(QTransform(units_per_font_pixel_x * map.scale, 0, 0, units_per_font_pixel_y * map.scale,
                                    map.x(t.x), map.y(t.y)) *
                         base);
    glyph_indexes_.clear();
    glyph_positions_.clear();
    for (const CharCell& c : cells) {
      if (c.ch == U' ' || !c.box.intersects(map.window)) continue;
      const Glyph& g = glyph(c.ch);
      const double left = (c.box.left - t.x) / units_per_font_pixel_x;
      const double cell = c.box.width() / units_per_font_pixel_x;
      const double baseline = (c.box.bottom + kEmDescent * t.height - t.y) / units_per_font_pixel_y;
      const QPointF at(left + (cell - g.advance) / 2, -baseline);
      if (device != ChartDevice::Svg && g.index != 0) {  // straight from the font, no layout of a string
        glyph_indexes_.push_back(g.index);
        glyph_positions_.push_back(at);
      } else {
        painter.drawText(at, g.text);
      }
    }
    if (!glyph_indexes_.empty()) {
      QGlyphRun run;
      run.setRawFont(raw_font_);
      run.setGlyphIndexes(glyph_indexes_);
      run.setPositions(glyph_positions_);
      painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.setTransform(base);
  }
}

}  // namespace zelmar
