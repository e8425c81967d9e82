/*
 * Draws the frame of a group box as a two-tone etched line at the height of its caption's middle,
 * and leaves other controls to the base style. subControlRect raises the caption and sets the top
 * of the frame from it, and drawPrimitive paints the two lines inside the rectangle it is given.
 */
#include "gui/shell/frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>

namespace zelmar::gui {

FrameStyle* FrameStyle::instance() {
  static QPointer<FrameStyle> style;
  // The QPointer turns null when the application object deletes the style, so a later application
  // object gets a new instance instead of a dangling one.
  if (!style) {
    style = new FrameStyle;
    style->setParent(qApp);
  }
  return style;
}

QRect FrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
  if (control != CC_GroupBox || (part != SC_GroupBoxLabel && part != SC_GroupBoxFrame)) return rect;
  // The caption sits as high as its glyphs allow: fonts with a deep descent would otherwise
  // reach into the controls placed just under it.
  QRect caption = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
  // With a descent of 4, a caption 16 high at the top moves from rows 0..15 to -4..11. Its centre
  // is then 3, and the frame starts there; the max below keeps the top from going negative.
  caption.translate(4, -option->fontMetrics.descent());
  if (part == SC_GroupBoxLabel) return caption;
  if (caption.isValid()) rect.setTop(std::max(0, caption.center().y()));
  return rect;
}

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // A one-pixel pen draws one pixel beyond the width, and the light line is shifted by one more.
  // In a rectangle 100 wide the dark line spans columns 0 to 98 and the light one 1 to 99.
  const QRect outer = option->rect.adjusted(0, 0, -2, -2);
  painter->save();
  painter->setPen(option->palette.color(QPalette::Mid));
  painter->drawRect(outer);
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(outer.translated(1, 1));
  painter->restore();
}

}  // namespace zelmar::gui
