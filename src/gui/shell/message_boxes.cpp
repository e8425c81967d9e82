#include "gui/shell/message_boxes.h"

#include <QMessageBox>

namespace zelmar::gui {

void MessageBoxes::show(QWidget* window, Kind kind, const QString& text) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if (kind == Kind::Notice) icon = QMessageBox::Information;
  if (kind == Kind::Failure) icon = QMessageBox::Warning;
  QMessageBox box(icon, QStringLiteral("Zelmar"), text, QMessageBox::Ok, window);
  box.exec();
}

}  // namespace zelmar::gui
