#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/workbook/workbook.h"

class QLabel;
class QStandardItemModel;
class QTableView;

namespace zelmar::gui {

class HoleCache;

/// "检查钻孔数据": the findings of the check of the drilling workbook in a sortable table
/// (sheet, row, column, content, finding, error or warning) under a line of totals, and a
/// button that checks the workbook again as it is on disk now. As in the command line's table,
/// findings that differ only by their row are one line and a long cell is cut. A workbook that
/// cannot be read shows its message in place of the totals. "读到的内容" shows the cells of the
/// selected finding's (first) row as they were read, with their headings (so does Enter or a
/// double click on it). Esc closes.
class CheckWindow : public QWidget {
  Q_OBJECT

 public:
  /// The workbook, or with `database_hole` that hole of the database at `workbook`, read through
  /// `holes` (the desktop's; null: one of the window's own) in the background, as it is checked.
  explicit CheckWindow(std::filesystem::path workbook, std::optional<std::string> database_hole = {},
                       QWidget* parent = nullptr, HoleCache* holes = nullptr);
  ~CheckWindow() override;

 public slots:
  void recheck();
  /// Checks another workbook from now on, at once.
  void set_workbook(const std::filesystem::path& workbook, const std::optional<std::string>& database_hole = {}) {
    workbook_ = workbook;
    database_hole_ = database_hole;
    recheck();
  }
  /// The cells of the selected finding's row, in the one window of cells (shown again).
  void show_cells();

 private:
  std::unique_ptr<HoleCache> own_holes_;
  HoleCache* holes_;
  std::shared_ptr<const Workbook> read_;
  QTableView* table_;
  std::filesystem::path workbook_;
  std::optional<std::string> database_hole_;
  QLabel* summary_;
  QStandardItemModel* findings_;
  QWidget* cells_ = nullptr;
};

}  // namespace zelmar::gui
