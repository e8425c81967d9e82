#include "gui/shell/system_desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelmar::gui {

bool SystemDesktop::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace zelmar::gui
