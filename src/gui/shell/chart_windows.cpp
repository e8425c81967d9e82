#include "gui/shell/chart_windows.h"

#include <QAction>

#include <filesystem>

#include "gui/check/check_window.h"
#include "gui/preview/preview_window.h"
#include "gui/shell/main_window.h"

namespace zelmar::gui {

void add_chart_windows(MainWindow& window) {
  QAction* preview_item = window.add_chart_window(QStringLiteral("yulanzhuzhuangtu"), QStringLiteral("预览柱状图(&P)"), [&window] {
    auto* preview = new PreviewWindow(window.workspace().output_folder());
    QObject::connect(&window, &MainWindow::filesWritten, preview, &PreviewWindow::refresh);
    // the preview always shows the current output folder
    QObject::connect(&window.workspace(), &Workspace::outputFolderChanged, preview,
                     [&window, preview] { preview->set_folder(window.workspace().output_folder()); });
    return preview;
  });
  preview_item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  window.add_chart_window(QStringLiteral("jianchazuankongshuju"), QStringLiteral("检查钻孔数据(&C)"),
                        [&window] {
                          const Workspace& w = window.workspace();
                          auto* check = new CheckWindow(w.workbook(), w.database_hole(), nullptr, &window.holes());
                          QObject::connect(&w, &Workspace::workbookChanged, check,
                                           [&w, check] { check->set_workbook(w.workbook(), w.database_hole()); });
                          return check;
                        });
}

}  // namespace zelmar::gui
