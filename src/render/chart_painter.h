#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <unordered_map>

#include "drawing/chart_scene.h"

class QPainter;

namespace zelmar {

/// What a chart is drawn onto: pixels (an image, a widget), a PDF, or an SVG, which must
/// keep the characters as text.
enum class ChartDevice { Raster, Pdf, Svg };

/// Draws a chart scene with QPainter onto any device: an image, an SVG or PDF generator, a
/// widget. Needs a QGuiApplication. Segments are drawn with their pen widths; on raster
/// devices a horizontal or vertical segment (every segment of the system) is a rectangle of
/// whole pixels, at least one pixel wide, that takes in its end points. Each character is
/// drawn into its cell (text_cells.h) at the record's height and width, its em box filling
/// the cell's height and centred in the cell's width.
class ChartPainter {
 public:
  ChartPainter();

  /// Draws the part of the scene inside `window` (drawing units) into `target` (the
  /// painter's coordinates), scaled uniformly to the target's width, y turned downwards, and
  /// clipped to the target. On a raster device a text smaller than two pixels is shown as a
  /// grey box.
  void paint(QPainter& painter, const ChartScene& scene, const ChartBox& window, const QRectF& target,
             ChartDevice device);

  /// The share of the em box below the baseline (ideographic em box of Noto CJK).
  static constexpr double kEmDescent = kTextEmDescent;

 private:
  struct Glyph {
    QString text;
    qreal advance;   // at kFontPixels
    quint32 index;   // in the raw font; 0 when the font lacks it
  };
  struct Mapping;
  const Glyph& glyph(char32_t ch);
  void paint_segments(QPainter& painter, const Mapping& map, bool raster);
  void paint_texts(QPainter& painter, const Mapping& map, ChartDevice device);

  static constexpr int kFontPixels = 100;
  QFont font_;
  QFontMetricsF metrics_;
  QRawFont raw_font_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<const ChartSegment*> segments_;  // what the window shows, kept for the next paint
  std::vector<const ChartText*> texts_;
  QList<quint32> glyph_indexes_;
  QList<QPointF> glyph_positions_;
};

}  // namespace zelmar
