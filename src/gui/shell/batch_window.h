#pragma once

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "core/batch/batch_run.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zelmar {
class DrillholeDatabase;
}  // namespace zelmar

namespace zelmar::gui {

class HoleCache;
struct ShellServices;

/// 文件 › 批量生成…: the workbooks (chosen one by one or a folder at a time), the output folder,
/// a progress bar with 取消, and the results, one row a hole; a double-click opens the hole's
/// folder. Cancelling lets the holes being made finish and starts no other, so every hole
/// listed as made is complete and no other has a folder.
class BatchWindow : public QWidget {
  Q_OBJECT
 public:
  using Fields = std::function<ChartFields(const Workbook&)>;
  /// A database is read through `holes` (the desktop's hole cache), in the background. Every
  /// hole's commands read `inputs` (the marker is the services') and the fields `fields` gives.
  BatchWindow(const ShellServices& services, HoleCache& holes, std::filesystem::path output_folder,
              CommandInputs inputs, Fields fields);
  ~BatchWindow() override;

  /// Adds workbooks (or the workbooks of folders); the holes of a database give way to them.
  void add_workbooks(const QStringList& paths);
  /// Offers the holes of a drillhole database instead of workbooks, each with a check box,
  /// all ticked; the batch makes those ticked.
  void set_database(const std::filesystem::path& database);
  void set_output_folder(const QString& folder);
  /// How many holes run at once; 0 (the default) for the number of cores.
  void set_jobs(int jobs) { jobs_ = jobs; }
  void start();
  void cancel();
  bool running() const { return worker_.joinable(); }
  /// The last batch's holes, in order.
  const BatchReport& report() const { return report_; }

 signals:
  void holeFinished(int done, int total);
  void batchFinished();

 private:
  void show_report();
  void finish(BatchReport report);
  void open_folder_of(int row);

  const ShellServices& services_;
  HoleCache& holes_;
  CommandInputs inputs_;
  Fields fields_;
  int jobs_ = 0;
  std::atomic<bool> cancel_ = false;
  std::jthread worker_;
  std::shared_ptr<const DrillholeDatabase> database_;
  BatchReport report_;
  QListWidget* list_;
  QLineEdit* folder_;
  QProgressBar* progress_;
  QPushButton* start_;
  QPushButton* cancel_button_;
  QLabel* status_;
  QTableWidget* results_;
};

}  // namespace zelmar::gui
