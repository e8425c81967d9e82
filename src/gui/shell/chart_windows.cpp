#include "gui/shell/chart_windows.h"

#include <QAction>

#include <filesystem>

#include "gui/check/check_window.h"
#include "gui/preview/preview_window.h"
#include "gui/shell/main_window.h"

namespace zelmar::gui {

void add_chart_windows(MainWindow& window) {
  QAction* preview_item = window.addChartWindow(QStringLiteral("yulanzhuzhuangtu"), QStringLiteral("预览柱状图(&P)"), [&window] {
    auto* preview = new PreviewWindow(window.workspace().output_folder());
    QObject::connect(&window, &MainWindow::filesWritten, preview, &PreviewWindow::refresh);
    return preview;
  });
  preview_item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  window.addChartWindow(QStringLiteral("jianchazuankongshuju"), QStringLiteral("检查钻孔数据(&C)"),
                        [&window] { return new CheckWindow(window.workspace().workbook()); });
}

}  // namespace zelmar::gui
