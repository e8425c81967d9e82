#pragma once

#include <QAbstractScrollArea>
#include <QPoint>

#include "render/chart_painter.h"
#include "drawing/chart_scene.h"

namespace zelmar::gui {

/// The chart at a zoom, scrolled by its scroll bars, the wheel or by dragging it with the
/// mouse; Ctrl and the wheel zoom about the point under the cursor. It starts at true size
/// (1:1) at the top left; after fit_width the chart keeps to the width of the view, also when
/// the view is resized, until the user zooms.
class ChartView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  /// Shows another scene (after a refresh) at the same zoom and scroll position.
  void set_scene(ChartScene scene);
  const ChartScene& scene() const { return scene_; }

  /// Pixels per drawing unit.
  double zoom() const { return zoom_; }
  bool fits_width() const { return fit_width_; }

  static constexpr double kMinZoom = 0.05;
  static constexpr double kMaxZoom = 80;
  static constexpr double kZoomStep = 1.25;
  /// Pixels of chart that show_y leaves above the height it shows.
  static constexpr double kShownAbove = 40;

 public slots:
  void fit_width();
  /// True size: a drawing unit is a millimetre on the screen.
  void actual_size();
  void zoom_in();
  void zoom_out();
  /// True size, scrolled to the top left corner: the heading in view.
  void show_top_left();
  /// Scrolls so that the height `y` (drawing units) is near the top of the view.
  void show_y(double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  /// Zooms so that the chart point under `at` (viewport pixels) stays there.
  void zoom_to(double zoom, QPointF at);
  void update_scroll_bars();

  ChartScene scene_;
  ChartPainter painter_;
  double zoom_ = 1;
  bool fit_width_ = false;
  bool dragging_ = false;
  QPoint drag_from_;
};

}  // namespace zelmar::gui
