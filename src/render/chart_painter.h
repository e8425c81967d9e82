#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <unordered_map>

#include "render/chart_scene.h"

class QPainter;

namespace zelmar {

/// Draws a chart scene with QPainter onto any device: an image, an SVG or PDF generator, a
/// widget. Needs a QGuiApplication. Segments are drawn with their pen widths (on raster
/// devices at least one pixel wide, without antialiasing, since all are horizontal or
/// vertical); each character is drawn into its cell (text_cells.h) at the record's height
/// and width, its em box filling the cell's height and centred in the cell's width.
class ChartPainter {
 public:
  ChartPainter();

  /// Draws the part of the scene inside `window` (drawing units) into `target` (the
  /// painter's coordinates), scaled uniformly to the target's width, y turned downwards, and
  /// clipped to the target. On a raster device characters smaller than two pixels are shown
  /// as grey cells.
  void paint(QPainter& painter, const ChartScene& scene, const ChartBox& window, const QRectF& target,
             bool raster);

  /// The share of the em box below the baseline (ideographic em box of Noto CJK).
  static constexpr double kEmDescent = 0.12;

 private:
  struct Glyph {
    QString text;
    qreal advance;  // at kFontPixels
  };
  struct Mapping;
  const Glyph& glyph(char32_t ch);
  void paint_segments(QPainter& painter, const ChartScene& scene, const Mapping& map, bool raster);
  void paint_texts(QPainter& painter, const ChartScene& scene, const Mapping& map, bool raster);

  static constexpr int kFontPixels = 100;
  QFont font_;
  QFontMetricsF metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace zelmar
