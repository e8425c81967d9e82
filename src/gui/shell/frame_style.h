#pragma once

#include <QProxyStyle>

namespace zelmar::gui {

/// The style of the frames: the application's style, but the frame is an etched line that runs
/// through the middle of its caption, so that the controls placed under the caption clear it.
class FrameStyle : public QProxyStyle {
  Q_OBJECT
 public:
  /// The one instance, owned by the application.
  static FrameStyle* instance();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace zelmar::gui
