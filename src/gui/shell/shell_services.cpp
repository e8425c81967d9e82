#include "gui/shell/shell_services.h"

#include <QCoreApplication>

#include "core/workbook/default_paths.h"
#include "gui/shell/desktop.h"
#include "gui/shell/message_sink.h"

namespace zelmar::gui {

ShellServices ShellServices::standard(MessageSink& messages, Desktop& desktop) {
  ShellServices services;
  services.messages = &messages;
  services.desktop = &desktop;
  services.workbook = default_workbook_path();
  services.marker = default_marker_path();
  services.program_folder = QCoreApplication::applicationDirPath();
  return services;
}

bool open_address(const ShellServices& services, QWidget* window, const QUrl& url) {
  if (services.desktop->open(url)) return true;
  const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toString();
  services.messages->show(window, MessageSink::Kind::Failure,
                          QStringLiteral("无法打开 %1：系统没有能打开它的程序，或打开时出错").arg(shown));
  return false;
}

}  // namespace zelmar::gui
