#pragma once

#include <QWidget>

#include <filesystem>
#include <optional>

#include "core/workbook/workbook.h"

class QLabel;
class QStandardItemModel;
class QTableView;

namespace zelmar::gui {

/// "检查钻孔数据": the findings of the check of the drilling workbook in a sortable table
/// (sheet, row, column, content, finding, error or warning) under a line of totals, and a
/// button that checks the workbook again as it is on disk now. A workbook that cannot be read
/// shows its message in place of the totals. "读到的内容" shows the cells of the selected
/// finding's row as they were read, with their headings.
class CheckWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CheckWindow(std::filesystem::path workbook, QWidget* parent = nullptr);

 public slots:
  void recheck();
  /// Checks another workbook from now on, at once.
  void set_workbook(const std::filesystem::path& workbook) {
    workbook_ = workbook;
    recheck();
  }
  /// The cells of the selected finding's row, in a window of their own.
  void showCells();

 private:
  std::optional<Workbook> read_;
  QTableView* table_;
  std::filesystem::path workbook_;
  QLabel* summary_;
  QStandardItemModel* findings_;
};

}  // namespace zelmar::gui
