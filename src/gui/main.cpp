#include <QApplication>

#include "core/workbook/isolation/load_workbook.h"

#include "gui/shell/app_icon.h"
#include "gui/shell/chart_windows.h"
#include "gui/shell/main_window.h"
#include "gui/shell/message_boxes.h"
#include "gui/shell/qt_translation.h"
#include "gui/shell/system_desktop.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Zelmar"));
  QApplication::setApplicationName(QStringLiteral("zelmar"));
  QApplication::setApplicationVersion(QStringLiteral(ZELMAR_VERSION));
  QApplication::setWindowIcon(zelmar::gui::app_icon());
  zelmar::gui::install_qt_translation(app);
  zelmar::gui::MessageBoxes messages;
  zelmar::gui::SystemDesktop desktop;
  zelmar::gui::MainWindow window(zelmar::gui::ShellServices::standard(messages, desktop));
  zelmar::gui::add_chart_windows(window);
  window.show();
  return QApplication::exec();
}
