#pragma once

#include <QWidget>

#include <filesystem>

class QLabel;
class QStandardItemModel;

namespace zelmar::gui {

/// "检查钻孔数据": the findings of the check of the drilling workbook in a sortable table
/// (sheet, row, column, content, finding, error or warning) under a line of totals, and a
/// button that checks the workbook again as it is on disk now. A workbook that cannot be read
/// shows its message in place of the totals.
class CheckWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CheckWindow(std::filesystem::path workbook, QWidget* parent = nullptr);

 public slots:
  void recheck();

 private:
  std::filesystem::path workbook_;
  QLabel* summary_;
  QStandardItemModel* findings_;
};

}  // namespace zelmar::gui
