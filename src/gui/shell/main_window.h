#pragma once

#include <QMainWindow>

#include <filesystem>
#include <map>
#include <memory>

#include "gui/shell/command_runner.h"
#include "gui/shell/shell_services.h"
#include "gui/shell/window_slot.h"
#include "gui/shell/workspace.h"
#include "gui/work/hole_cache.h"

class QLabel;
class QMenu;

namespace zelmar {
struct Command;
struct CommandInputs;
struct Run;
class Workbook;
}  // namespace zelmar

namespace zelmar::gui {

/// The main window Form2, where the work starts: the current workbook (or that none is chosen,
/// with a button that opens one), what it holds once read in the reader process, or why it
/// cannot be read, the output folder and 全部生成; under them a status line naming the workbook
/// and the output folder (both remembered).
/// Its menu runs the workbook commands at once and shows the dialogs, the batch window and
/// the About box, each at most once. A workbook dropped on it becomes the workbook. Reads, checks
/// and runs go on in the background while the window answers (run_in_background).
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(const ShellServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  /// Adds an item at the end of the 柱状图 menu that shows a window made by `factory`, at most
  /// one at a time (see WindowSlot). The action gets `name` as its object name.
  QAction* add_chart_window(const QString& name, const QString& caption, WindowSlot::Factory factory);

  const ShellServices& services() const { return services_; }
  CommandRunner& runner() { return runner_; }
  Workspace& workspace() { return workspace_; }
  /// The current hole as every window reads it: once, and again when its files change.
  HoleCache& holes() { return holes_; }

  /// Makes a workbook the one every command and dialog uses.
  void open_workbook(const QString& path);
  /// Opens a drillhole database (a workbook of tables, or a table file standing for its folder),
  /// asks which of its holes, and makes that hole the one every command and dialog uses.
  void open_database(const QString& path);
  /// 全部生成: every command, as `all` runs them, with the open dialogs' values and the others'
  /// starting values; with `afresh`, the folder is made this run's whatever it held. False when
  /// it failed or was cancelled.
  bool generate_all(bool afresh = false);
  /// The text of the status line.
  QString status_text() const;
  /// What the window knows of the workbook: none chosen (or it does not exist), read, or not
  /// readable.
  enum class WorkbookRead { None, Read, Broken };
  WorkbookRead workbook_read() const { return workbook_read_; }

 signals:
  /// A command, from the menu or from a dialog, has written these files into `folder`.
  void filesWritten(const QString& folder, const QStringList& names);

 protected:
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void build_client();
  void build_menus();
  bool has_workbook() const;
  /// Reads the workbook (in the background, through the cache) and shows its summary or its
  /// error; again only when what it reads has changed since it was shown.
  void read_current_workbook();
  /// Makes the window tall enough for the summary it shows.
  void fit_summary();
  /// True when the workbook exists; else says where to open one.
  bool workbook_needed();
  QAction* add_window_item(QMenu* menu, const QString& name, const QString& caption, WindowSlot::Factory factory);
  void run_workbook_command(const Command& command);
  /// The dialogs' fields for a run: the open dialogs', else as each would open for the workbook.
  CommandInputs inputs_for(const Workbook* workbook);
  /// A run of the current workbook with the dialogs' fields; its commands still to be named.
  Run desktop_run();
  void open_output_folder();
  void open_readme();
  void open_guide();
  void choose_workbook();
  void choose_database();
  bool choose_output_folder();
  void fill_recent_menu();
  void show_status();
  Choosers& choosers();

  ShellServices services_;
  Workspace workspace_;
  HoleCache holes_;
  CommandRunner runner_;
  QMenu* chart_menu_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* workbook_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* folder_ = nullptr;
  WorkbookRead workbook_read_ = WorkbookRead::None;
  std::shared_ptr<const Workbook> shown_;  // the hole whose summary is shown
  std::map<QString, std::unique_ptr<WindowSlot>> windows_;
};

}  // namespace zelmar::gui
