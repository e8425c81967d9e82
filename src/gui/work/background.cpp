#include "gui/work/background.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

namespace zelmar::gui {
namespace {

int waiting = 0;  // the UI thread's waits in progress, one inside another

}  // namespace

bool background_busy() { return waiting > 0; }

void run_in_background(QWidget* window, const QString& what, const std::function<void()>& work) {
  // what the worker leaves for the UI thread; shared, as the worker is still about when it is read
  struct State {
    std::atomic<bool> done = false;
    std::exception_ptr failure;
  };
  auto state = std::make_shared<State>();
  ++waiting;
  QThreadPool::globalInstance()->start([state, &work] {
    try {
      work();
    } catch (...) {
      state->failure = std::current_exception();
    }
    state->done.store(true, std::memory_order_release);
    // the end of the work comes back to the UI thread as a queued call, which wakes it
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
  });
  std::unique_ptr<QProgressDialog> progress;
  QTimer later;
  later.setSingleShot(true);
  QObject::connect(&later, &QTimer::timeout, [&progress, &what, window = QPointer<QWidget>(window)] {
    progress = std::make_unique<QProgressDialog>(what, QString(), 0, 0, window);
    progress->setObjectName(QStringLiteral("jindu"));
    progress->setWindowTitle(QStringLiteral("请稍候"));
    progress->setCancelButton(nullptr);  // a read or a run is not broken off halfway
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->show();
  });
  later.start(kProgressDelayMs);
  // the user's input waits in the window system's queue until the work is done; painting,
  // resizing, timers and queued calls go on (windows closed meanwhile are deleted afterwards)
  while (!state->done.load(std::memory_order_acquire))
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  --waiting;
  if (state->failure) std::rethrow_exception(state->failure);
}

}  // namespace zelmar::gui
