#pragma once

#include <QMainWindow>

#include <map>
#include <memory>

#include "gui/shell/command_runner.h"
#include "gui/shell/shell_services.h"
#include "gui/shell/window_slot.h"

class QMenu;

namespace zelmar::gui {

/// The main window Form2: a thin strip under the menu bar through which every command is
/// reached. It holds no data; its menu runs the workbook commands at once and shows the
/// dialogs and the About box, each at most once.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(const ShellServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  /// Adds an item at the end of the 柱状图 menu that shows a window made by `factory`, at most
  /// one at a time (see WindowSlot). The action gets `name` as its object name.
  QAction* addChartWindow(const QString& name, const QString& caption, WindowSlot::Factory factory);

  const ShellServices& services() const { return services_; }
  CommandRunner& runner() { return runner_; }

 signals:
  /// A command, from the menu or from a dialog, has written these files into `folder`.
  void filesWritten(const QString& folder, const QStringList& names);

 private:
  void buildMenus();
  QAction* addWindowItem(QMenu* menu, const QString& name, const QString& caption, WindowSlot::Factory factory);
  void runWorkbookCommand(const Command& command);
  void openReadme();

  ShellServices services_;
  CommandRunner runner_;
  QMenu* chart_menu_ = nullptr;
  std::map<QString, std::unique_ptr<WindowSlot>> windows_;
};

}  // namespace zelmar::gui
