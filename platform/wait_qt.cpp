#include "platform/wait_qt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

void Yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WaitSteps(int ms) {
  if (ms <= 0 || !QCoreApplication::instance()) {
    Yield();
    return;
  }
  // The timer guarantees an event within `ms`; WaitForMoreEvents sleeps until the first
  // event (a key, a click, or the timer) and handles it.
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  timer.stop();
}

}  // namespace platform
