#include "gui/preview/chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zelmar::gui {

ChartView::ChartView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setCursor(Qt::OpenHandCursor);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ChartView::set_scene(ChartScene scene) {
  scene_ = std::move(scene);
  if (fit_width_) {
    fit_width();
  } else {
    update_scroll_bars();
    viewport()->update();
  }
}

void ChartView::fit_width() {
  fit_width_ = true;
  const int width = viewport()->width();
  zoom_ = std::clamp(width / scene_.extent().width(), kMinZoom, kMaxZoom);
  update_scroll_bars();
  viewport()->update();
}

void ChartView::show_top_left() {
  fit_width_ = false;
  zoom_ = std::clamp(logicalDpiX() / 25.4, kMinZoom, kMaxZoom);
  update_scroll_bars();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void ChartView::show_y(double y) {
  const double from_top = (scene_.extent().top - y) * zoom_;
  verticalScrollBar()->setValue(static_cast<int>(std::lround(from_top - kShownAbove)));
  viewport()->update();
}

void ChartView::actual_size() { zoom_to(logicalDpiX() / 25.4, QPointF(viewport()->width() / 2.0, 0)); }

void ChartView::zoom_in() { zoom_to(zoom_ * kZoomStep, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0)); }

void ChartView::zoom_out() { zoom_to(zoom_ / kZoomStep, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0)); }

void ChartView::zoom_to(double zoom, QPointF at) {
  fit_width_ = false;
  const double ux = (horizontalScrollBar()->value() + at.x()) / zoom_;  // units from the extent's corner
  const double uy = (verticalScrollBar()->value() + at.y()) / zoom_;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  update_scroll_bars();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(ux * zoom_ - at.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(uy * zoom_ - at.y())));
  viewport()->update();
}

void ChartView::update_scroll_bars() {
  const ChartBox extent = scene_.extent();
  const QSize view = viewport()->size();
  const auto range = [](QScrollBar* bar, double content, int page) {
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(content)) - page));
    bar->setPageStep(page);
    bar->setSingleStep(std::max(1, page / 20));
  };
  range(horizontalScrollBar(), extent.width() * zoom_, view.width());
  range(verticalScrollBar(), extent.height() * zoom_, view.height());
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QRectF target(viewport()->rect());
  painter.fillRect(target, Qt::white);
  const ChartBox extent = scene_.extent();
  const double left = extent.left + horizontalScrollBar()->value() / zoom_;
  const double top = extent.top - verticalScrollBar()->value() / zoom_;
  const ChartBox window{left, top - target.height() / zoom_, left + target.width() / zoom_, top};
  painter_.paint(painter, scene_, window, target, ChartDevice::Raster);
}

void ChartView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (fit_width_) {
    fit_width();
  } else {
    update_scroll_bars();
  }
}

void ChartView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);  // scrolls
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) zoom_to(zoom_ * std::pow(kZoomStep, notches), event->position());
  event->accept();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  dragging_ = true;
  drag_from_ = event->position().toPoint();
  viewport()->setCursor(Qt::ClosedHandCursor);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint now = event->position().toPoint();
  const QPoint moved = now - drag_from_;
  drag_from_ = now;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  viewport()->setCursor(Qt::OpenHandCursor);
}

void ChartView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace zelmar::gui
