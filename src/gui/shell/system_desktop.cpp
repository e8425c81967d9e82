#include "gui/shell/system_desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zelmar::gui {
namespace {

/// How long a handler may take to refuse the address before it counts as started.
constexpr int kRefusalMs = 1500;

}  // namespace

bool SystemDesktop::open(const QUrl& url) {
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // xdg-open starts the viewer and says whether one was found: QDesktopServices only says that
  // xdg-open itself started. It is given the address as one argument, through no shell.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
  process->start();
  if (!process->waitForStarted(kRefusalMs)) return false;
  // a handler that stays (a viewer started in its place) has taken the address
  if (!process->waitForFinished(kRefusalMs)) return true;
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
#else
  return QDesktopServices::openUrl(url);
#endif
}

}  // namespace zelmar::gui
