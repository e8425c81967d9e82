#pragma once

#include "gui/shell/desktop.h"

namespace zelmar::gui {

/// The desktop's own handler for the address (QDesktopServices); no command line, no shell.
class SystemDesktop : public Desktop {
 public:
  bool open(const QUrl& url) override;
};

}  // namespace zelmar::gui
