#pragma once

namespace zelmar::gui {

class MainWindow;

/// Adds the preview ("预览柱状图") and the data check ("检查钻孔数据") at the end of the
/// 柱状图 menu. The preview shows the current folder and is drawn again whenever a command
/// has written files; the check reads the main window's workbook.
void add_chart_windows(MainWindow& window);

}  // namespace zelmar::gui
