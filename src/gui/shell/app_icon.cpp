#include "gui/shell/app_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zelmar::gui {

QPixmap app_pixmap(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/zelmar/zelmar.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QIcon app_icon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(app_pixmap(QSize(side, side)));
  return icon;
}

}  // namespace zelmar::gui
