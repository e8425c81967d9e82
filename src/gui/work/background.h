#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace zelmar::gui {

/// How long work goes on before its progress shows.
inline constexpr int kProgressDelayMs = 500;

/// Runs `work` on a thread of the pool while the UI thread waits for it in an event loop of its
/// own: the windows go on painting, resizing and running their timers, and what the work asks
/// of the UI thread (on_ui_thread) is done, but the user's input meanwhile (clicks, keys, menus,
/// closing a window) is held until the work is done, so that nothing is started twice. Once it
/// has gone on for kProgressDelayMs a progress dialog over `window` says `what`
/// ("正在读取钻孔数据库……"). An exception of `work` is thrown again here, on the UI thread.
/// The work touches no widget.
void run_in_background(QWidget* window, const QString& what, const std::function<void()>& work);

/// The same for work that gives a result.
template <typename Work>
auto in_background(QWidget* window, const QString& what, Work&& work) -> decltype(work()) {
  using Result = decltype(work());
  if constexpr (std::is_void_v<Result>) {
    run_in_background(window, what, work);
  } else {
    std::optional<Result> result;
    run_in_background(window, what, [&] { result.emplace(work()); });
    return std::move(*result);
  }
}

/// Whether the UI thread is waiting for work in the background now.
bool background_busy();

/// Calls `f` on the UI thread and waits for what it returns (an exception it throws is thrown
/// again here): what work in the background asks of the user or of a window. On the UI thread
/// it is called at once.
template <typename F>
auto on_ui_thread(F&& f) -> decltype(f()) {
  using Result = decltype(f());
  QCoreApplication* app = QCoreApplication::instance();
  if (QThread::currentThread() == app->thread()) return f();
  std::exception_ptr failure;
  std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
  QMetaObject::invokeMethod(
      app,
      [&] {
        try {
          if constexpr (std::is_void_v<Result>)
            f();
          else
            result.emplace(f());
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<Result>) return std::move(*result);
}

}  // namespace zelmar::gui
