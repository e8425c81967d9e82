#include "gui/shell/window_slot.h"

namespace zelmar::gui {

QWidget* WindowSlot::show() {
  if (!window_) {
    window_ = factory_();
    window_->setAttribute(Qt::WA_DeleteOnClose);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_.data();
}

}  // namespace zelmar::gui
