#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zelmar::gui {

/// A window that exists at most once. The first show creates it; showing it again while it is
/// open brings the same window, with whatever has been typed into it, to the front. Closing it
/// deletes it, so the next show creates it afresh with its defaults. The window has no owner:
/// it stays open when the main window closes.
class WindowSlot {
 public:
  using Factory = std::function<QWidget*()>;

  explicit WindowSlot(Factory factory) : factory_(std::move(factory)) {}
  /// Deletes the window if it is still open.
  ~WindowSlot() { delete window_.data(); }
  WindowSlot(const WindowSlot&) = delete;
  WindowSlot& operator=(const WindowSlot&) = delete;

  QWidget* show();
  /// The open window, or null.
  QWidget* window() const { return window_.data(); }

 private:
  Factory factory_;
  QPointer<QWidget> window_;
};

}  // namespace zelmar::gui
