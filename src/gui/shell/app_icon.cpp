#include "gui/shell/app_icon.h"

namespace zelmar::gui {

// The picture is a PNG made from zelmar.svg, so that no build needs QtSvg (Windows has none).
QPixmap app_pixmap(QSize size) {
  return QPixmap(QStringLiteral(":/zelmar/zelmar.png")).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon app_icon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(app_pixmap(QSize(side, side)));
  return icon;
}

}  // namespace zelmar::gui
