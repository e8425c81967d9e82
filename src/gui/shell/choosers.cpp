#include "gui/shell/choosers.h"

#include <QFileDialog>

#include "core/workbook/read_workbook.h"

namespace zelmar::gui {

QString workbook_filter() {
  return QString::fromStdString(workbook_file_filter());
}

QString FileDialogs::workbook(QWidget* parent, const QString& current) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("打开钻孔工作簿"), current, workbook_filter());
}

QStringList FileDialogs::workbooks(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("选择钻孔工作簿"), folder, workbook_filter());
}

QString FileDialogs::folder(QWidget* parent, const QString& current, const QString& caption) {
  return QFileDialog::getExistingDirectory(parent, caption, current);
}

}  // namespace zelmar::gui
