#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace zelmar::gui {

/// The tool's icon, from its 256-pixel picture: the main window's icon and the About box's
/// picture.
QIcon app_icon();
QPixmap app_pixmap(QSize size);

}  // namespace zelmar::gui
