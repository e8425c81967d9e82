#include "gui/shell/system_desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelmar::gui {

void SystemDesktop::open(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace zelmar::gui
