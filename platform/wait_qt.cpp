#include "platform/wait_qt.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <vector>

namespace platform {

namespace {

bool quitFlag = false;

// The local loops of the running waits, innermost last, so the quit flag can end them all.
std::vector<QEventLoop*>& RunningLoops() {
  static std::vector<QEventLoop*> loops;
  return loops;
}

// The exit code a wait gives its own loop; any other return means someone else (the
// application's quit) ended the loop.
constexpr int kOwnExit = 0x4B57;

}  // namespace

void RequestQuit() {
  quitFlag = true;
  for (QEventLoop* loop : RunningLoops()) loop->exit(kOwnExit);
}

bool QuitRequested() { return quitFlag; }

void ClearQuitRequest() { quitFlag = false; }

int WaitDepth() { return static_cast<int>(RunningLoops().size()); }

bool WaitUntil(const std::function<bool()>& ready, int timeoutMs) {
  if (ready()) return true;
  if (quitFlag) return false;
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance() : nullptr;
  if (!dispatcher) return false;  // nothing can ever arrive without an event loop

  QEventLoop loop;
  bool timedOut = false;
  bool done = false;
  bool exitAsked = false;
  // The dispatcher is about to sleep: the events that arrived are handled, so this is when
  // what the wait waits for can have changed. `ready` is evaluated only here, and not again
  // once it held (it may take what it found, as a reader takes a posted request).
  QMetaObject::Connection check = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop,
                                                   [&loop, &ready, &done, &exitAsked] {
                                                     // Only the innermost wait looks: an outer
                                                     // one that takes what it finds would steal
                                                     // what the inner one waits for, and it
                                                     // looks again once the inner one ends.
                                                     if (exitAsked || RunningLoops().empty() ||
                                                         RunningLoops().back() != &loop)
                                                       return;
                                                     if (!done && !quitFlag) done = ready();
                                                     // Once is enough: a modal dialog's own
                                                     // loop (an input box opened by a handler
                                                     // inside this wait) keeps running until
                                                     // the dialog closes, and each exit wakes
                                                     // the dispatcher, so asking again at every
                                                     // sleep would keep that loop from ever
                                                     // sleeping or reading its keys.
                                                     if (done || quitFlag) {
                                                       exitAsked = true;
                                                       loop.exit(kOwnExit);
                                                     }
                                                   });
  QTimer timer;
  if (timeoutMs >= 0) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&loop, &timedOut] {
      timedOut = true;
      loop.exit(kOwnExit);
    });
    timer.start(timeoutMs);
  }
  RunningLoops().push_back(&loop);
  while (!done && !quitFlag && !timedOut) {
    exitAsked = false;
    const int code = loop.exec();
    if (code != kOwnExit) quitFlag = true;  // the application is quitting
  }
  RunningLoops().pop_back();
  QObject::disconnect(check);
  return done;
}

void Yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace platform
