#include "gui/shell/chart_windows.h"

#include <filesystem>

#include "gui/check/check_window.h"
#include "gui/preview/preview_window.h"
#include "gui/shell/main_window.h"

namespace zelmar::gui {

void add_chart_windows(MainWindow& window) {
  window.addChartWindow(QStringLiteral("yulanzhuzhuangtu"), QStringLiteral("预览柱状图"), [&window] {
    auto* preview = new PreviewWindow(std::filesystem::current_path());
    QObject::connect(&window, &MainWindow::filesWritten, preview, &PreviewWindow::refresh);
    return preview;
  });
  window.addChartWindow(QStringLiteral("jianchazuankongshuju"), QStringLiteral("检查钻孔数据"),
                        [&window] { return new CheckWindow(window.services().workbook); });
}

}  // namespace zelmar::gui
