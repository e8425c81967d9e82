#include "gui/shell/choosers.h"

#include <QFileDialog>
#include <QInputDialog>

#include "core/workbook/read_workbook.h"
#include "gui/shell/native_path.h"

namespace zelmar::gui {

std::filesystem::path database_path(const QString& chosen) {
  std::filesystem::path path = native_path(chosen);
  return is_table_file_name(path) ? path.parent_path() : path;
}

QString workbook_filter() {
  return QString::fromStdString(workbook_file_filter());
}

QString FileDialogs::workbook(QWidget* parent, const QString& current) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("打开钻孔工作簿"), current, workbook_filter());
}

QStringList FileDialogs::workbooks(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("选择钻孔工作簿"), folder, workbook_filter());
}

QString FileDialogs::database(QWidget* parent, const QString& current) {
  return QFileDialog::getOpenFileName(
      parent, QStringLiteral("打开钻孔数据库：选择数据表所在文件夹中的任一 CSV 文件，或以数据表为工作表的工作簿"), current,
      QString::fromStdString(database_file_filter()));
}

int FileDialogs::hole(QWidget* parent, const QString& database, const QStringList& holes) {
  bool ok = false;
  const QString chosen = QInputDialog::getItem(parent, QStringLiteral("选择钻孔"),
                                               QStringLiteral("钻孔数据库 %1 中的钻孔（工程号、终孔孔深、回次/分层/样品行数）：").arg(database),
                                               holes, 0, false, &ok);
  return ok ? static_cast<int>(holes.indexOf(chosen)) : -1;
}

QString FileDialogs::folder(QWidget* parent, const QString& current, const QString& caption) {
  return QFileDialog::getExistingDirectory(parent, caption, current);
}

}  // namespace zelmar::gui
