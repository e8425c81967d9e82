#include "render/gui_application.h"

#include <QGuiApplication>
#include <cstdlib>

#include "core/base/error.h"

namespace zelmar {

void prefer_offscreen_without_display() {
#if !defined(_WIN32) && !defined(__APPLE__)
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

namespace {

/// A command-line program shows its own messages only: Qt's notes (an unset runtime folder,
/// a missing font) are dropped, its critical errors still go to the default handler.
QtMessageHandler default_handler = nullptr;

void quiet_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) default_handler(type, context, message);
}

}  // namespace

void ensure_gui_application() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (QCoreApplication::instance()) throw Error("无法绘图：程序没有图形界面环境（QGuiApplication）");
  prefer_offscreen_without_display();
  default_handler = qInstallMessageHandler(quiet_handler);
  static int argc = 1;
  static char name[] = "zelmar";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* kept = nullptr;
  kept = new QGuiApplication(argc, argv);  // lives as long as the process
  Q_UNUSED(kept)
}

}  // namespace zelmar
