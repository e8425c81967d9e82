#pragma once

#include "gui/shell/desktop.h"

namespace zelmar::gui {

/// The desktop's own handler for the address (xdg-open where there is one, else
/// QDesktopServices), through no shell; an address that the handler refuses, or a file that does
/// not exist, is not opened.
class SystemDesktop : public Desktop {
 public:
  bool open(const QUrl& url) override;
};

}  // namespace zelmar::gui
