/*
 * Runs the real program inside the test process and works it as a user would, with pointer and key
 * events on a private X server. The session seeds a practice folder, starts the server and runs
 * the program on the calling thread, while the script runs on a second thread through the driver.
 * The script thread reads widgets by posting a call to the program's thread and waiting for it,
 * and sends its input through the X connection. Flags under one mutex tell it whether the
 * application is up or gone, and an atomic flag whether the event loop sleeps. A step normally
 * waits for a widget, acts on it, and lets the program fall idle before the next reading is
 * trusted. The end holds free helpers for screenshots, layout checks and PDF output.
 */
#include "acceptance/window_driver_qt.h"

#include "acceptance/x_input.h"

#include <execinfo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app_state.h"
#include "frame/command_line.h"
#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"
#include "program_connections_qt.h"
#include "program_qt.h"
#include "support/sample_practice.h"

extern char** environ;
// Weak, so the program links without a sanitizer runtime; the address is then null, and the signal
// handler tests it before the call.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace acceptance {

namespace fs = std::filesystem;

namespace {

// The program's thread, for the watchdog's stack.
pthread_t programThread;
// Its id in the kernel, for its run state in /proc.
pid_t programTid = 0;
// Whether the program's event loop sleeps for want of events. A thread asleep elsewhere (on
// the X server's reply while it shows a window, on a disk sync) is not waiting for its user,
// though the kernel shows it asleep too: on a loaded machine that stretch can outlast the
// quiet time, and a form shown before its question would be taken for a form that waits.
std::atomic<bool> programLoopBlocked{false};

// pthread_kill aims the signal at the program's thread, so this handler runs on that thread and
// the stack it prints is the stuck one, not that of the script.
void PrintStackOnSignal(int) {
  // The size less one leaves the terminating zero out of the output.
  static const char head[] = "\n=== stack of the program's thread ===\n";
  (void)!write(2, head, sizeof head - 1);
  if (__sanitizer_print_stack_trace) {
    __sanitizer_print_stack_trace();
  } else {
    void* frames[64];
    const int n = backtrace(frames, 64);
    // Writes the frames straight to descriptor 2; backtrace_symbols would allocate memory, which
    // can block when the thread was stopped inside the allocator.
    backtrace_symbols_fd(frames, n, 2);
  }
}

// Whether the program's application object is up and taking posted calls. Set and cleared on
// the program's thread; read under the lock by the script before it posts.
std::mutex appMutex;
// Notified whenever one of the two flags below turns true. appUp stays true after the end, so a
// reader has to test appGone as well.
std::condition_variable appChanged;
bool appUp = false;
bool appGone = false;

// Brings a caption to the form in which captions are compared: mnemonic marks go, outer blanks go
// and inner runs of blanks become one, so " &Print  by Category" becomes "Print by Category".
QString Plain(QString s) {
  s.remove(QLatin1Char('&'));
  return s.simplified();
}

// Both sides pass through Plain, so a script may give a caption with or without its "&", in any
// letter case. The whole caption must agree, not a part of it.
bool SameCaption(const QString& shown, const std::string& wanted) {
  return Plain(shown).compare(Plain(QString::fromStdString(wanted)), Qt::CaseInsensitive) == 0;
}

// A menu item by its control name, for the items whose caption follows the chosen slot.
bool NamedAction(QAction* a, const std::string& name) {
  // An item that opens a submenu may carry the name on its QMenu instead of on the action, so
  // either one counts. Unlike captions, names are compared with their letter case.
  const QString n = QString::fromStdString(name);
  return a->objectName() == n || (a->menu() && a->menu()->objectName() == n);
}

QWidget* CalendarWindowWidget() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("calendar") && w->isVisible()) return w;
  return nullptr;
}

// The question on top: the newest visible window that asks.
Question ReadQuestion() {
  // The active modal window is the first candidate, so its question wins over one in another
  // visible window. When no candidate asks, the result keeps the kind it was built with, and
  // callers test that against kNone. It touches widgets, so it has to run on the program's thread.
  Question q;
  QWidget* top = QApplication::activeModalWidget();
  std::vector<QWidget*> candidates;
  if (top) candidates.push_back(top);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != top) candidates.push_back(w);
  for (QWidget* w : candidates) {
    if (w->objectName() == QLatin1String("dialogf")) {
      q.kind = Question::Kind::kDialogBox;
      q.title = w->windowTitle();
      QStringList blocks;
      // The text can be spread over three labels. Hidden and empty ones are skipped, so with only
      // Label1 and Label3 filled the result is two lines without a blank one between them.
      for (int i = 1; i <= 3; ++i)
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("Label%1").arg(i)); l && l->isVisible() && !l->text().isEmpty())
          blocks << l->text();
      q.text = blocks.join(QLatin1Char('\n'));
      // Asking for the buttons by number keeps them in number order, whatever order the children
      // have, and a missing or hidden number leaves no gap in the list.
      for (int i = 0; i < 40; ++i)
        if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("butarray%1").arg(i)); b && b->isVisible())
          q.buttons << Plain(b->text());
      auto* t = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
      q.answerBox = t && t->isVisible();
      q.windowName = w->objectName();
      return q;
    }
    // This form counts as a question only while it is the active modal window; merely visible, it
    // falls through to the checks below, which look for other kinds of window.
    if (w == top && w->objectName() == QLatin1String("Kevra")) {
      // The full-screen form asks on its headline and answers with its own buttons.
      q.kind = Question::Kind::kOther;
      q.title = w->windowTitle();
      // The headline comes first; Label1 is used only when the headline is absent, hidden or
      // empty, because q.text is then still empty.
      for (const char* name : {"headline", "Label1"})
        if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(name)); l && l->isVisible() && q.text.isEmpty())
          q.text = l->text();
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty()) q.buttons << Plain(b->text());
      q.windowName = w->objectName();
      return q;
    }
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
      q.kind = Question::Kind::kMessageBox;
      q.title = m->windowTitle();
      q.text = m->text();
      for (QAbstractButton* b : m->buttons()) q.buttons << Plain(b->text());
      q.windowName = QStringLiteral("QMessageBox");
      return q;
    }
    if (auto* d = qobject_cast<QInputDialog*>(w)) {
      q.kind = Question::Kind::kInputBox;
      q.title = d->windowTitle();
      q.text = d->labelText();
      q.answerBox = true;
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisible()) q.buttons << Plain(b->text());
      q.windowName = QStringLiteral("QInputDialog");
      return q;
    }
  }
  return q;
}

// Processor time used by the thread so far, not time passed: a sleeping thread adds nothing to it.
// Without a clock for the thread the answer is 0, so a load worked out from two such readings is 0
// too.
double ThreadSeconds(pthread_t thread) {
  clockid_t id;
  if (pthread_getcpuclockid(thread, &id) != 0) return 0;
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

// --- Folder snapshots ---

FolderSnapshot SnapshotFolder(const std::string& folder) {
  // The keys are paths relative to the folder and the values are whole file contents, so two
  // snapshots can be compared by key alone. An error of the walk ends it and what was read until
  // then is returned; a missing folder gives an empty snapshot.
  FolderSnapshot snap;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string rel = fs::relative(it->path(), folder, ec).string();
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    snap[rel] = bytes.str();
  }
  return snap;
}

// With a and b before, and b with other bytes and c after, the list is "a (removed)", "b
// (changed)", "c (added)". Additions come after the rest, since they are found in a second pass
// over the later snapshot.
std::vector<std::string> ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it == after.end()) out.push_back(name + " (removed)");
    else if (it->second != bytes) out.push_back(name + " (changed)");
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) out.push_back(name + " (added)");
  return out;
}

// --- The driver ---

struct Driver::Impl {
  // Held behind the pointer so that the header needs no X types.
  XInput input;
};

// A display that does not open is recorded as a test failure here; the constructor itself still
// completes.
Driver::Driver(const std::string& programFolder) : impl_(std::make_unique<Impl>()), folder_(programFolder) {
  if (!impl_->input.Open()) ADD_FAILURE() << "the X display cannot be opened for input";
}

// Defined here because the unique_ptr needs the complete Impl to destroy it, and that type is
// known only in this source.
Driver::~Driver() = default;

// Runs f on the program's thread and returns once it has run, so f may fill the caller's locals by
// reference. If the application is gone or does not come up in time, f is not run; callers
// therefore give their results a starting value first. It must be called from the script's thread:
// on the program's own thread it would wait for an event that this very wait keeps from being
// handled.
void Driver::OnGui(const std::function<void()>& f) {
  struct Call {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
  };
  // Shared with the posted call, so the mutex and the condition variable still exist for that call
  // if this function returns early because the program ended.
  auto call = std::make_shared<Call>();
  {
    std::unique_lock<std::mutex> lock(appMutex);
    // The script's thread starts before the application exists, so the first call usually waits
    // here. The flags are tested and the call is posted under one lock, so appGone cannot be set
    // between the two.
    if (!appChanged.wait_for(lock, std::chrono::seconds(kWaitSeconds), [] { return appUp || appGone; }) || appGone)
      return;
    // Queued to the application object, which lives on the program's thread. The call is taken by
    // whichever event loop runs there, the nested loop of a modal dialog included, so widgets can
    // be read while a question is up.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [call, f] {
          f();
          std::lock_guard<std::mutex> g(call->m);
          call->done = true;
          call->cv.notify_all();
        },
        Qt::QueuedConnection);
  }
  std::unique_lock<std::mutex> lock(call->m);
  // Waits in steps of one second so that the end of the program is noticed between them: a call
  // still queued when the application goes away would never set done.
  for (int waited = 0; !call->done; ++waited) {
    if (call->cv.wait_for(lock, std::chrono::seconds(1), [&call] { return call->done; })) break;
    {
      std::lock_guard<std::mutex> g(appMutex);
      if (appGone) return;
    }
    if (waited >= kWaitSeconds) {
      // The program's thread has handled no event for a minute: a hang, never a wait for the
      // user. Its stack says where.
      std::fprintf(stderr, "\nThe program's thread has not handled events for %d s: it hangs.\n", kWaitSeconds);
      pthread_kill(programThread, SIGUSR2);
      // The signal handler writes on the other thread; this pause gives it time to finish before
      // the process ends.
      std::this_thread::sleep_for(std::chrono::seconds(2));
      std::fflush(stderr);
      ADD_FAILURE() << "the program hung (its stack is printed above)";
      // Ends the whole test process at once, without destructors and without joining a thread that
      // does not return. Buffered output is not written by this call, hence the flush above.
      std::_Exit(3);
    }
  }
}

// Popup menus are left out, and a window without an object name goes by its class name. The
// entries are copies, so the script's thread can read them without touching a widget.
std::vector<ShownWindow> Driver::Windows() {
  std::vector<ShownWindow> out;
  OnGui([&out] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
      ShownWindow s;
      s.className = QString::fromLatin1(w->metaObject()->className());
      s.name = w->objectName().isEmpty() ? s.className : w->objectName();
      s.title = w->windowTitle();
      s.geometry = w->frameGeometry();
      s.modal = w->isModal() || w->windowModality() != Qt::NonModal;
      // True for each window other than the active modal one while there is such a window.
      s.blocked = QApplication::activeModalWidget() && QApplication::activeModalWidget() != w;
      out.push_back(s);
    }
  });
  return out;
}

Question Driver::CurrentQuestion() {
  Question q;
  OnGui([&q] { q = ReadQuestion(); });
  return q;
}

// Text for failure messages. The windows, the controls and the question are read in separate trips
// to the program's thread, so on a busy program they can show slightly different moments.
std::string Driver::Describe() {
  std::ostringstream out;
  for (const ShownWindow& w : Windows())
    out << "  window " << w.name.toStdString() << " (" << w.className.toStdString() << ") \""
        << w.title.toStdString() << "\"" << (w.modal ? " modal" : "") << "\n";
  // What the window on top shows, control by control.
  OnGui([&out] {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) return;
    for (QWidget* c : top->findChildren<QWidget*>()) {
      if (!c->isVisible()) continue;
      QString text;
      if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
      else if (auto* e = qobject_cast<QLineEdit*>(c)) text = e->text();
      const QRect g = c->geometry();
      out << "    " << c->objectName().toStdString() << " (" << c->metaObject()->className() << ") at " << g.x() << ","
          << g.y() << " " << g.width() << "x" << g.height() << " \"" << text.left(80).toStdString() << "\"\n";
    }
  });
  const Question q = CurrentQuestion();
  if (q.kind != Question::Kind::kNone)
    out << "  question: \"" << q.text.toStdString() << "\" buttons [" << q.buttons.join(QStringLiteral("|")).toStdString()
        << "]\n";
  return out.str();
}

// Polls the condition on the program's thread about every 50 ms until it holds. The condition is
// tried at least once, even with a limit of zero seconds, and usually several times, so it must
// bear repetition. The end of the program and the time limit both record a test failure and return
// false; a caller needs no message of its own.
bool Driver::WaitFor(const std::string& what, const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    bool ok = false;
    OnGui([&ok, &done] { ok = done(); });
    if (ok) return true;
    {
      // Looked at after the condition: one that held before the program ended still counts, while
      // after the end OnGui runs nothing and ok stays false.
      std::lock_guard<std::mutex> g(appMutex);
      if (appGone) {
        ADD_FAILURE() << "the program ended while waiting for " << what;
        return false;
      }
    }
    if (std::chrono::steady_clock::now() > end) {
      // What the screen showed, for a person to look at.
      const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
      // Named after the running test, as in "Suite.Test-waited"; outside a test there is no test
      // info and the name is "run-waited". A second wait that fails in the same test overwrites
      // the picture.
      const std::string shot =
          (t ? std::string(t->test_suite_name()) + "." + t->name() : std::string("run")) + "-waited";
      OnGui([&shot] { SaveScreenshot(shot); });
      ADD_FAILURE() << "waited " << seconds << " s for " << what << "; on the screen:\n" << Describe();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Returns the question once its text contains the fragment in any letter case; an empty fragment
// takes whichever question is up. On failure the result still has the kind kNone, and the wait has
// already recorded why.
Question Driver::WaitForQuestion(const std::string& fragment) {
  Question found;
  WaitFor("a question saying \"" + fragment + "\"", [&found, &fragment] {
    Question q = ReadQuestion();
    if (q.kind == Question::Kind::kNone) return false;
    if (!fragment.empty() && !q.text.contains(QString::fromStdString(fragment), Qt::CaseInsensitive)) return false;
    // Only a question that takes input counts: the window is the top of the modal stack.
    found = q;
    return true;
  });
  if (found.kind == Question::Kind::kNone) return found;
  // A key typed now must reach the question: the program waits on it, and the pointer lies
  // over its window, where keys go without a window manager.
  if (!WaitIdle()) return found;
  // Button 0 only moves the pointer, so nothing in the window is pressed.
  ClickWidget("the question's window", [] { return QApplication::activeModalWidget(); }, 0);
  return found;
}

// The share of one processor the program's thread used while this one slept: 0.06 s of work in 300
// ms gives 0.06 * 1000 / 300 = 0.2.
double Driver::MainThreadLoad(int ms) {
  const double before = ThreadSeconds(programThread);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return (ThreadSeconds(programThread) - before) * 1000.0 / ms;
}

namespace {

// The program thread's run state as the kernel tells it: 'S' asleep in a wait, 'R' running or
// ready to run, 'D' in a disk wait (a file being synced), ...
char ProgramThreadState() {
  std::ifstream stat("/proc/self/task/" + std::to_string(programTid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The line reads like "41 (some name) S 7 ...". The name may itself hold blanks and parentheses,
  // so the state is found from the last ")": it stands two characters further on. A line that is
  // missing or too short gives "?", which WaitIdle does not take for sleep.
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

}  // namespace

// True means that the program waits for input or has ended; a caller to whom the difference
// matters asks ProgramEnded afterwards. False comes with a recorded failure.
bool Driver::WaitIdle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
  while (std::chrono::steady_clock::now() < end) {
    // Little processor time, and asleep before and after: a thread that waits for a disk or
    // for a processor on a busy machine uses little time too, but is not waiting for the user.
    // Once the program has ended its thread no longer runs an event loop: nothing is left
    // to wait for.
    if (ProgramEnded()) return true;
    // Both signs are needed: the kernel shows a thread asleep in other waits too, and the flag
    // alone does not tell that the thread has really gone to sleep.
    if (ProgramThreadState() != 'S' || !programLoopBlocked) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const auto quietFrom = std::chrono::steady_clock::now();
    // Below 0.25 means less than 75 ms of work within the 300 ms sample. State and flag are read
    // again after the sample because an event may have woken the thread in the meantime; then the
    // loop starts over.
    if (MainThreadLoad(300) < 0.25 && ProgramThreadState() == 'S' && programLoopBlocked) {
      // Adds up the time spent watching a program that was already quiet, so that it can be told
      // from the program's own time. Samples that found work going on are not added.
      quietSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - quietFrom).count();
      return true;
    }
  }
  ADD_FAILURE() << "the program's thread kept working for " << kWaitSeconds << " s; on the screen:\n" << Describe();
  return false;
}

// Takes screen coordinates, as mapToGlobal gives them. The pause leaves the move time to arrive
// before a button or key follows.
void Driver::MoveTo(QPoint p) {
  impl_->input.Move(p.x(), p.y());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

void Driver::ClickAt(QPoint p, int button) {
  MoveTo(p);
  impl_->input.Button(button, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  impl_->input.Button(button, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

// The key is sent to no window in particular: without a window manager it goes where the pointer
// lies, so callers first put the pointer over the window that should get it. An unknown key name
// becomes a test failure, not a return value.
void Driver::Key(const std::string& combo) {
  if (!impl_->input.Key(combo)) ADD_FAILURE() << "no key for " << combo;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

// Addresses the key to one window by its id, wherever the pointer lies. The id is read on the
// program's thread; 0 stands for no visible window of that name, and then nothing is sent.
bool Driver::SendKeyToWindow(const std::string& windowName, const std::string& keysym) {
  unsigned long id = 0;
  OnGui([&id, &windowName] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName().toStdString() == windowName) id = static_cast<unsigned long>(w->winId());
  });
  if (id == 0) return false;
  const bool sent = impl_->input.SendKeyToWindow(id, keysym);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  return sent;
}

// Asks the active modal window to close through its X window id. Without a modal window it returns
// false and sends nothing.
bool Driver::CloseQuestionWindow() {
  unsigned long id = 0;
  OnGui([&id] {
    if (QWidget* top = QApplication::activeModalWidget()) id = static_cast<unsigned long>(top->winId());
  });
  if (id == 0) return false;
  const bool sent = impl_->input.CloseWindow(id);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  return sent;
}

// Not every window closes on Escape, so the question is read before and after. If kind, text and
// window name are all unchanged it is taken to be still up, and its window is closed instead.
void Driver::EscapeOrClose() {
  const Question before = CurrentQuestion();
  ClickWidget("the question's window", [] { return QApplication::activeModalWidget(); }, 0);
  Key("Escape");
  if (!WaitIdle()) return;
  const Question after = CurrentQuestion();
  if (after.kind != Question::Kind::kNone && after.kind == before.kind && after.text == before.text &&
      after.windowName == before.windowName) {
    std::fprintf(stderr, "  (Escape left it up: its window closed)\n");
    CloseQuestionWindow();
  }
}

void Driver::Type(const std::string& text) {
  // Punctuation is sent by its X key name and any other character under itself, so "3/1" becomes
  // the keys "3", "slash" and "1".
  for (char c : text) {
    if (c == ' ') Key("space");
    else if (c == '/') Key("slash");
    else if (c == '.') Key("period");
    else if (c == ':') Key("colon");
    else if (c == '-') Key("minus");
    else if (c == '$') Key("dollar");
    else if (c == ',') Key("comma");
    else if (c == '_') Key("underscore");
    else Key(std::string(1, c));
  }
}

// The finder runs on the program's thread again and again until it yields a visible widget, so a
// widget that is still to come is waited for. The centre is worked out in that same call, as
// screen coordinates. Button 0 only moves the pointer there, which is how callers direct the keys
// that follow.
bool Driver::ClickWidget(const std::string& what, const std::function<QWidget*()>& find, int button) {
  QPoint centre;
  if (!WaitFor(what, [&find, &centre] {
        QWidget* w = find();
        if (!w || !w->isVisible()) return false;
        centre = w->mapToGlobal(w->rect().center());
        return true;
      }))
    return false;
  if (button == 0) MoveTo(centre);
  else ClickAt(centre, button);
  return true;
}

// Like ClickWidget, but at a point the caller picks in the widget's own coordinates. The wait goes
// on until that point lies in the visible region, so a spot that is clipped or covered is not
// clicked.
bool Driver::ClickInWidget(const std::string& what, const std::function<QWidget*()>& find,
                           const std::function<QPoint(QWidget*)>& at, int button) {
  QPoint point;
  if (!WaitFor(what, [&find, &at, &point] {
        QWidget* w = find();
        if (!w || !w->isVisible()) return false;
        const QPoint local = at(w);
        if (!w->visibleRegion().contains(local)) return false;
        point = w->mapToGlobal(local);
        return true;
      }))
    return false;
  ClickAt(point, button);
  return true;
}

// Passes over hidden windows and hidden children, so of several widgets with one name the first
// one on show is found. For calls on the program's thread.
QWidget* FindShownWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (top->objectName() == name) return top;
    for (QWidget* w : top->findChildren<QWidget*>(name))
      if (w->isVisible()) return w;
  }
  return nullptr;
}

// Takes a widget whether or not it is shown, which lets a check read the state of a hidden
// control; FindShownWidget is the one for widgets to be clicked.
QWidget* FindWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == name) return top;
    if (QWidget* w = top->findChild<QWidget*>(name)) return w;
  }
  return nullptr;
}

QString PlainCaption(QString caption) { return Plain(std::move(caption)); }

// Picks the item with two real clicks, one on the arrow and one on the item. In a box 120 wide and
// 24 high the first goes to the point (114, 12).
bool Driver::ChooseListItem(const std::string& comboName, const std::string& fragment) {
  const QString name = QString::fromStdString(comboName);
  const QString part = QString::fromStdString(fragment);
  // The arrow at the right end of the box opens its list.
  if (!ClickInWidget("the list " + comboName, [name] { return FindShownWidget(name); },
                     [](QWidget* w) { return QPoint(w->width() - 6, w->height() / 2); }))
    return false;
  QPoint item;
  if (!WaitFor("the item \"" + fragment + "\" in the open list " + comboName, [name, part, &item] {
        auto* box = qobject_cast<QComboBox*>(FindShownWidget(name));
        if (!box || !box->view() || !box->view()->isVisible()) return false;
        // The first item that contains the fragment, in any letter case; a fragment found in
        // several items picks the topmost.
        const int i = box->findText(part, Qt::MatchContains);
        if (i < 0) return false;
        QAbstractItemView* v = box->view();
        const QModelIndex at = v->model()->index(i, box->modelColumn(), v->rootIndex());
        // An item further down a long list has no place on the screen until it is scrolled into
        // view. If its centre is not inside the viewport afterwards, the poll tries again, so the
        // click below cannot land outside the list.
        v->scrollTo(at);
        const QRect r = v->visualRect(at);
        if (!r.isValid() || !v->viewport()->rect().contains(r.center())) return false;
        item = v->viewport()->mapToGlobal(r.center());
        return true;
      }))
    return false;
  ClickAt(item);
  return true;
}

// Looks in the active modal window first and then in the other visible dialogs. A button that is
// still disabled is waited for. The caption must match as a whole, apart from "&", blanks and
// letter case.
bool Driver::ClickAnswer(const std::string& caption) {
  return ClickWidget("the button \"" + caption + "\" of the question on top", [&caption]() -> QWidget* {
    QWidget* top = QApplication::activeModalWidget();
    std::vector<QWidget*> windows;
    if (top) windows.push_back(top);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != top && (w->objectName() == QLatin1String("dialogf") || qobject_cast<QDialog*>(w)))
        windows.push_back(w);
    for (QWidget* w : windows)
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && SameCaption(b->text(), caption)) return b;
    return nullptr;
  });
}

namespace {

// The button by which a waiting form is left as its user leaves it: its way back to the
// calendar first, then the captions that end a form; a command's own button (" Print by
// Category" on the deposit menu) is never taken for one.
std::string FormsWayOut(const QStringList& buttons) {
  // A caption that names the way back to the calendar, or Escape, wins before the list below is
  // looked at.
  for (const QString& b : buttons)
    if (b.contains(QLatin1String("Return to Calendar"), Qt::CaseInsensitive) ||
        b.contains(QLatin1String("(ESC)"), Qt::CaseInsensitive))
      return b.toStdString();
  // The captions form the outer loop, so their order decides and not that of the buttons: with
  // "Print" and "EXIT (Do not add)" on the form, "Exit" is tried first and the second button is
  // returned.
  for (const char* caption : {"Done", "Exit", "Close", "OK", "Print", "Cancel"}) {
    const QString c = QString::fromLatin1(caption);
    for (const QString& b : buttons) {
      // The caption itself, or the caption and what it says it does ("EXIT (Do not add...").
      if (b.compare(c, Qt::CaseInsensitive) == 0) return b.toStdString();
      // The blank after the caption keeps a longer word with the same beginning from matching.
      // "Print" is taken only when it stands alone, since words after it make it a command.
      if (b.startsWith(c + QLatin1Char(' '), Qt::CaseInsensitive) && c != QLatin1String("Print"))
        return b.toStdString();
    }
  }
  return {};
}

}  // namespace

std::vector<Question> Driver::AnswerUntilCalendar(const std::vector<Answer>& rules, int most) {
  // The empty name stands for the calendar itself.
  return AnswerUntilWindow("", rules, most);
}

namespace {

// Whether the window the answers lead back to is up with nothing over it: the calendar (no
// modal window at all), or the named form on top of the modal stack.
bool BackHome(const QString& home) {
  // Called afresh for each look, since a question can come up at any time. It reads widgets and so
  // belongs on the program's thread.
  QWidget* top = QApplication::activeModalWidget();
  const Question q = ReadQuestion();
  // The full-screen form reads as a question on its own headline; it is home all the same
  // when it is the form the answers lead back to and nothing stands over it.
  const bool homeForm = !home.isEmpty() && top && top->objectName() == home && q.windowName == home &&
                        q.kind == Question::Kind::kOther;
  if (q.kind != Question::Kind::kNone && !homeForm) return false;
  QWidget* c = CalendarWindowWidget();
  // A form that closed on the way leaves the calendar: the answers end there as well.
  if (!top) return c && c->isEnabled();
  // With a modal window up, only the named form counts as home; for an empty name any modal window
  // means that the way back is not finished.
  return !home.isEmpty() && top->objectName() == home;
}

}  // namespace

std::vector<Question> Driver::AnswerUntilWindow(const std::string& homeWindow, const std::vector<Answer>& rules,
                                                int most) {
  // Each round waits until the program sleeps, reads what is up, and either finds itself home or
  // records the question and answers it. The first rule that matches is used and may be used again
  // later; a question without a rule gets Return, and a form without a rule is left by its own
  // button. The questions seen so far are returned in order, also when the program ends, does not
  // fall idle or asks too much.
  const QString home = QString::fromStdString(homeWindow);
  std::vector<Question> seen;
  for (;;) {
    if (ProgramEnded()) return seen;
    // What is up once the program sleeps: a question, a form waiting, or the calendar.
    if (!WaitIdle()) return seen;
    Question q;
    QString waitingForm;
    bool calendarBack = false;
    OnGui([&q, &waitingForm, &calendarBack, &home] {
      q = ReadQuestion();
      QWidget* top = QApplication::activeModalWidget();
      // A modal window that reads as no question, or as one without text, is known as "window:"
      // and its name, for example "window:hcfa". Rules can match that text like any other.
      if (top && (q.kind == Question::Kind::kNone || q.text.isEmpty())) {
        waitingForm = top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->objectName();
        if (q.buttons.isEmpty())
          for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !b->text().isEmpty()) q.buttons << Plain(b->text());
      }
      // Read in the same call as the question, so both describe the same moment.
      calendarBack = BackHome(home);
    });
    if (ProgramEnded()) return seen;
    if (calendarBack) {
      // Idle twice over: a command that goes on after a pause is not over.
      const auto pauseFrom = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // This pause is the driver's own, so it counts as quiet time too.
      quietSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - pauseFrom).count();
      bool still = false;
      OnGui([&still, &home] { still = BackHome(home); });
      // Home must hold after the pause and again after a further idle wait. If something came up
      // in between, the loop goes round and reads it as a new question.
      if (still && WaitIdle()) {
        OnGui([&still, &home] { still = BackHome(home); });
        if (still) return seen;
      }
      continue;
    }
    // Tested before the question is recorded: with a limit of 5, five questions are answered and
    // the sixth is a failure. This ends a round of questions that keeps coming back.
    if (static_cast<int>(seen.size()) >= most) {
      ADD_FAILURE() << "more than " << most << " questions; on the screen:\n" << Describe();
      return seen;
    }
    // The text that rules are matched against. For a reading of kind kNone it is also put into the
    // recorded question, so the caller sees the form's name in the result.
    const std::string text = !q.text.isEmpty() ? q.text.toStdString() : "window:" + waitingForm.toStdString();
    if (q.kind == Question::Kind::kNone) {
      q.kind = Question::Kind::kOther;
      q.windowName = waitingForm;
      q.text = QString::fromStdString(text);
    }
    seen.push_back(q);
    {
      const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::string shot = (t ? std::string(t->test_suite_name()) + "." + t->name() : std::string("run")) + "-q" +
                               std::to_string(seen.size());
      OnGui([&shot] { SaveScreenshot(shot); });
    }
    // Runs on the program's thread for each question, before the answer can take its window away.
    if (watch_) OnGui(watch_);
    if (checkGeometry_) {
      std::vector<std::string> found;
      // Checks the window on top as it stands now. The same fault on a later visit to a form is
      // kept only once.
      OnGui([this, &found] { found = GeometryFaults(QApplication::activeModalWidget(), under_); });
      for (const std::string& f : found)
        if (std::find(faults_.begin(), faults_.end(), f) == faults_.end()) faults_.push_back(f);
    }
    const Answer* rule = nullptr;
    for (const Answer& r : rules) {
      const QString fragment = QString::fromStdString(r.fragment);
      // "button:Yes" matches a window that has a button with the whole caption "Yes", in any
      // letter case; the prefix is seven characters long. Other fragments match anywhere in the
      // text.
      const bool byButton = fragment.startsWith(QLatin1String("button:"));
      const bool matches = byButton ? q.buttons.contains(fragment.mid(7), Qt::CaseInsensitive)
                                    : QString::fromStdString(text).contains(fragment, Qt::CaseInsensitive);
      if (matches) {
        rule = &r;
        break;
      }
    }
    // Only for the log line below. The chain that acts tests menu, button, text and key in the
    // same order, so a rule that sets several of them uses the first.
    std::string how = "Enter";
    if (rule && !rule->menu.empty()) how = "menu " + rule->menu;
    else if (rule && !rule->button.empty()) how = "click " + rule->button;
    else if (rule && !rule->type.empty()) how = "type " + rule->type;
    else if (rule) how = rule->key;
    std::fprintf(stderr, "[question %zu] %s -> %s\n", seen.size(), text.c_str(), how.c_str());
    // The pointer over the question's window, where keys go without a window manager.
    ClickWidget("the question's window", [] { return QApplication::activeModalWidget(); }, 0);
    // By now a waiting form has the kind kOther, and the "window:" text tells it from a
    // full-screen form that does ask something. Message and input boxes without text keep their
    // own kind and get Return.
    if (!rule && q.kind == Question::Kind::kOther && text.rfind("window:", 0) == 0) {
      // A form that waits for its user: left as a user leaves it, by its own way out.
      std::string leave = FormsWayOut(q.buttons);
      std::fprintf(stderr, "  (form: %s)\n", leave.empty() ? "Escape" : leave.c_str());
      if (leave.empty()) Key("Escape");
      else ClickAnswer(leave);
    } else if (rule && !rule->menu.empty()) {
      // Split at the first ">": "File>Print" means the menu "File" and in it the item "Print".
      const size_t cut = rule->menu.find('>');
      const std::string window = q.windowName.isEmpty() ? waitingForm.toStdString() : q.windowName.toStdString();
      ChooseFormMenu(window, rule->menu.substr(0, cut), cut == std::string::npos ? "" : rule->menu.substr(cut + 1));
    } else if (rule && !rule->button.empty()) {
      ClickAnswer(rule->button);
    } else if (rule && !rule->type.empty()) {
      Type(rule->type);
      Key("Return");
    } else if (rule && rule->key == "Escape-or-close") {
      EscapeOrClose();
    } else {
      Key(rule && !rule->key.empty() ? rule->key : "Return");
    }
  }
}

// The flag is written on the program's thread and read here on the script's, hence the lock.
bool Driver::ProgramEnded() const {
  std::lock_guard<std::mutex> g(appMutex);
  return appGone;
}

// The calendar must be enabled with no modal window over it; merely being visible is not enough
// for input to reach it.
bool Driver::WaitForCalendar() {
  return WaitFor("the calendar window", [] {
    QWidget* c = CalendarWindowWidget();
    return c && c->isEnabled() && !QApplication::activeModalWidget();
  });
}

// The steps build on one another, and the first that fails ends the chain: the menu command works
// on the appointment that was clicked just before. It begins at the opening screen, so it belongs
// at the start of a session.
bool Driver::OpenClaimWindow(const std::string& slotText) {
  return StartCalendar() && ClickAppointment(slotText) && ChooseMenu("CMS-1500", "Display/Edit CMS-1500 form") &&
         WaitFor("the claim form",
                 [] {
                   QWidget* top = QApplication::activeModalWidget();
                   return top && top->objectName() == QLatin1String("hcfa");
                 }) &&
         WaitIdle();
}

// Expects the opening screen. The last idle wait lets the calendar finish its start before a
// script goes on.
bool Driver::StartCalendar() {
  return ClickWidget("the opening screen's Run button", []() -> QWidget* {
           for (QWidget* w : QApplication::topLevelWidgets())
             if (w->isVisible() && w->objectName() == QLatin1String("op_scrn"))
               return w->findChild<QAbstractButton*>(QStringLiteral("Command1"));
           return nullptr;
         }) &&
         WaitForCalendar() && WaitIdle();
}

bool Driver::ChooseMenu(const std::string& menu, const std::string& item, const std::string& subItem) {
  return ChooseFormMenu("calendar", menu, item, subItem);
}

bool Driver::ChooseFormMenu(const std::string& window, const std::string& menu, const std::string& item,
                            const std::string& subItem) {
  // Works a menu by real clicks: the pointer goes over the window, then the title is clicked, then
  // the item and, if given, the item of its submenu. Title and items are found by caption or by
  // control name, the latter for captions that change while the program runs.
  const QString windowName = QString::fromStdString(window);
  auto findWindow = [windowName]() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == windowName && w->isVisible()) return w;
    return nullptr;
  };
  if (!ClickWidget("the window " + window, findWindow, 0)) return false;
  // The menu's title on the window's menu bar.
  QPoint title;
  if (!WaitFor("the menu title \"" + menu + "\"", [&menu, &title, &findWindow] {
        QWidget* w = findWindow();
        auto* main = qobject_cast<QMainWindow*>(w);
        // A main window hands out its own bar; in another window the bar is an ordinary child.
        // With neither there yet, the poll goes on.
        QMenuBar* bar = main ? main->menuBar() : (w ? w->findChild<QMenuBar*>() : nullptr);
        if (!bar) return false;
        for (QAction* a : bar->actions())
          if (a->isVisible() && a->isEnabled() && (SameCaption(a->text(), menu) || NamedAction(a, menu))) {
            const QRect r = bar->actionGeometry(a);
            if (!r.isValid()) return false;
            title = bar->mapToGlobal(r.center());
            return true;
          }
        return false;
      }))
    return false;
  ClickAt(title);
  auto clickInPopup = [this](const std::string& caption) {
    QPoint at;
    if (!WaitFor("the menu item \"" + caption + "\"", [&caption, &at] {
          // The active popup is the one opened last. For the sub-item that is the submenu once it
          // has opened; until then the item is not found and the wait continues.
          auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (!popup || !popup->isVisible()) return false;
          for (QAction* a : popup->actions())
            if (a->isVisible() && (SameCaption(a->text(), caption) || NamedAction(a, caption))) {
              const QRect r = popup->actionGeometry(a);
              if (!r.isValid()) return false;
              at = popup->mapToGlobal(r.center());
              return true;
            }
          return false;
        }))
      return false;
    ClickAt(at);
    return true;
  };
  if (!clickInPopup(item)) return false;
  if (!subItem.empty() && !clickInPopup(subItem)) return false;
  return true;
}

// Proves that keys arrive by turning one week forward and back again, and checks the heading each
// time. On success the calendar shows the week it showed before, so the check can stand between
// other steps.
bool Driver::CalendarTakesKeys() {
  if (!WaitForCalendar()) return false;
  if (!WaitIdle()) return false;
  auto heading = [this] {
    std::string text;
    OnGui([&text] {
      if (QWidget* c = CalendarWindowWidget())
        if (auto* l = c->findChild<QLabel*>(QStringLiteral("Weekday0"))) text = l->text().toStdString();
    });
    return text;
  };
  const std::string before = heading();
  // The pointer over the calendar, where keys go without a window manager.
  ClickWidget("the calendar's heading", [] {
    QWidget* c = CalendarWindowWidget();
    return c ? c->findChild<QLabel*>(QStringLiteral("Weekday0")) : nullptr;
  }, 0);
  // "Next" and "Prior" are the X names of PgDn and PgUp.
  Key("Next");
  const bool moved = WaitFor("the next week after PgDn (the calendar taking keys)", [&before] {
    QWidget* c = CalendarWindowWidget();
    auto* l = c ? c->findChild<QLabel*>(QStringLiteral("Weekday0")) : nullptr;
    return l && l->text().toStdString() != before && !QApplication::activeModalWidget();
  });
  if (!moved) return false;
  Key("Prior");
  return WaitFor("the week back after PgUp", [&before] {
    QWidget* c = CalendarWindowWidget();
    auto* l = c ? c->findChild<QLabel*>(QStringLiteral("Weekday0")) : nullptr;
    return l && l->text().toStdString() == before;
  });
}

// Takes the first visible box that contains the text, letter case included. An empty text is
// contained in every string, so it picks the first box on show.
bool Driver::ClickAppointment(const std::string& text) {
  return ClickWidget("the appointment box showing \"" + text + "\"", [&text]() -> QWidget* {
    QWidget* c = CalendarWindowWidget();
    if (!c) return nullptr;
    for (QWidget* box : c->findChildren<QWidget*>()) {
      if (!box->objectName().startsWith(QLatin1String("appt")) || !box->isVisible()) continue;
      QString shown;
      if (auto* e = qobject_cast<QLineEdit*>(box)) shown = e->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(box)) shown = b->text();
      else if (auto* l = qobject_cast<QLabel*>(box)) shown = l->text();
      if (shown.contains(QString::fromStdString(text))) return box;
    }
    return nullptr;
  });
}

// One line for each visible prompt label; empty when no calendar is up.
std::string Driver::CalendarPrompt() {
  std::string out;
  OnGui([&out] {
    QWidget* c = CalendarWindowWidget();
    if (!c) return;
    for (QLabel* l : c->findChildren<QLabel*>())
      if (l->isVisible() && l->objectName().startsWith(QLatin1String("dilabel"))) out += l->text().toStdString() + "\n";
  });
  return out;
}

// Posted to the program's thread because exit has to act on the event loops there. Once the
// program is gone this does nothing, which lets Run call it again after a script that has already
// ended the program.
void Driver::EndProgram() {
  OnGui([] {
    platform::RequestQuit();
    QCoreApplication::exit(0);
  });
}

// --- The session ---

Session::Session(int width, int height) : temp_("kevra_window") {
  folder_ = temp_.path() + "practice/";
  fs::create_directories(folder_);
  testing_support::SeedSamplePractice(folder_);
  // The server reports its display number through this pipe. It picks a free number itself, so
  // sessions running side by side do not compete for one.
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp",
                                   "-noreset"};
  // The pointers lead into the strings of args, so args must not change from here until the server
  // has been started.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child has no use for the reading end; only the writing end, whose number stands in its
  // arguments, is left to it.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the writing end must go before the read below: if the server dies without
  // an answer, the read then meets the end of the pipe instead of waiting forever.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return;
  }
  serverPid_ = pid;
  // The server writes its number and a line end once it is ready, so reading "99" and a newline
  // also serves as the wait for its start and gives display ":99".
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // Without a number the session is not set up further; Run reports a display below zero as a
  // failure.
  if (number.empty()) return;
  display_ = std::stoi(number);
  // Set before Run builds the application, since Qt reads these when it chooses and opens its
  // display.
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const char* tmp = std::getenv("TMPDIR");
  // An empty string stands for a variable that was not set, and the destructor then removes it
  // again.
  oldTmp_ = tmp ? tmp : "";
  setenv("TMPDIR", temp_.path().c_str(), 1);
}

Session::~Session() {
  // The next session in this process makes its folders where this one's were not.
  if (oldTmp_.empty()) unsetenv("TMPDIR");
  else setenv("TMPDIR", oldTmp_.c_str(), 1);
  if (serverPid_ > 0) {
    kill(serverPid_, SIGTERM);
    int status = 0;
    // Collects the ended server, so no dead child process remains and the next session starts
    // after this server is gone.
    waitpid(serverPid_, &status, 0);
  }
}

std::string Session::ScreenshotFolder() {
  // An unset or empty variable falls back to the build folder. The result ends in "/", so a file
  // name can be appended directly: "shots" gives "shots/acceptance/".
  const char* dir = std::getenv("KEVRA_SCREENSHOT_DIR");
  std::string out = dir && *dir ? dir : std::string(KEVRA_BUILD_DIR) + "/screenshots";
  if (out.back() != '/') out += '/';
  std::error_code ec;
  fs::create_directories(out + "acceptance", ec);
  return out + "acceptance/";
}

// The calling thread becomes the program's thread and stays in RunProgram until the program ends;
// the script gets a thread of its own. Returns the program's exit code, or -1 when there is no
// display.
int Session::Run(const Script& script, const std::string& weekDate) {
  if (display_ < 0) {
    ADD_FAILURE() << "the X server (Xvfb) did not start";
    return -1;
  }
  // Both ids are stored before the script's thread is started, since that thread reads them
  // without a lock.
  programThread = pthread_self();
  programTid = static_cast<pid_t>(syscall(SYS_gettid));
  struct sigaction sa {};
  sa.sa_handler = PrintStackOnSignal;
  sigaction(SIGUSR2, &sa, nullptr);
  {
    std::lock_guard<std::mutex> g(appMutex);
    // The flags are shared by all sessions in the process; left from an earlier one, appGone would
    // make every OnGui call return at once.
    appUp = appGone = false;
  }
  std::vector<std::string> args = {"kevrac", "--program-folder", folder_};
  args.insert(args.end(), args_.begin(), args_.end());
  if (!weekDate.empty()) args.push_back(weekDate);
  // The parser gets the arguments without the program name, while argv below keeps it, as Qt
  // expects.
  const frame::StartOptions options = frame::ParseCommandLine(std::vector<std::string>(args.begin() + 1, args.end()));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(args.size());

  std::thread driverThread([this, &script] {
    Driver driver(folder_);
    script(driver);
    // A failed ASSERT leaves the script early, so the end is requested here in any case; otherwise
    // RunProgram would not return and the join below would wait.
    driver.EndProgram();
  });
  programLoopBlocked = false;
  const int code = program::RunProgram(argc, argv.data(), options, [](AppState& st) {
    ConnectSubsystems(st);
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
      // The dispatcher sends these signals on the program's thread just before it waits and after
      // it wakes, while WaitIdle reads the flag on the other thread; that is why it is atomic.
      QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] { programLoopBlocked = true; });
      QObject::connect(loop, &QAbstractEventDispatcher::awake, [] { programLoopBlocked = false; });
    } else {
      ADD_FAILURE() << "the program's thread has no event dispatcher to watch";
    }
    // Frame reaches the subsystems above it through its links: the running program's state
    // must set every one to its own parts.
    if (st.links.cursor == nullptr || st.links.clients == nullptr || st.links.viewer == nullptr ||
        st.links.session == nullptr || &st.links.clients->Items() != &st.clients.cboClients ||
        &st.links.viewer->EditPath() != &st.main.TextEditPath)
      ADD_FAILURE() << "the program's state left a frame link unset or reaching another state";
    // Marks the end as soon as the application object goes, which can be before RunProgram
    // returns, so that no further call is posted to it.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
      std::lock_guard<std::mutex> g(appMutex);
      appGone = true;
      appChanged.notify_all();
    });
    std::lock_guard<std::mutex> g(appMutex);
    // Set last, after the subsystems are connected, because a waiting script posts its first call
    // as soon as it sees this flag.
    appUp = true;
    appChanged.notify_all();
  });
  {
    std::lock_guard<std::mutex> g(appMutex);
    // Needed also when the program returns without ever calling the start function above: no
    // destroyed signal is then connected, and the script would wait out its time for an
    // application that does not come.
    appGone = true;
    appChanged.notify_all();
  }
  // The script's thread uses this function's arguments by reference, so it must end before the
  // return. The quit request is cleared only after that, for the next session in the process.
  driverThread.join();
  platform::ClearQuitRequest();
  return code;
}

void SaveScreenshot(const std::string& name, QWidget* window) {
  // With a window given, that part of the screen is taken, not the window alone, so whatever lies
  // over it is in the picture too. Needs the program's thread.
  QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QPixmap shot = window ? screen->grabWindow(0, window->frameGeometry().x(), window->frameGeometry().y(),
                                             window->frameGeometry().width(), window->frameGeometry().height())
                        : screen->grabWindow(0);
  // A parameterised test's name holds "/": one file in the folder all the same.
  std::string file = name;
  for (char& c : file)
    if (c == '/') c = '_';
  shot.save(QString::fromStdString(Session::ScreenshotFolder() + file + ".png"));
}

// Returns one sentence for each layout fault, and nothing for a missing or hidden window. Only
// direct children are looked at: their geometries share the window's coordinates and can be
// compared with each other.
std::vector<std::string> GeometryFaults(QWidget* window, const QStringList& under) {
  std::vector<std::string> faults;
  if (!window || !window->isVisible()) return faults;
  const QString form = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                      : window->objectName();
  auto name = [](QWidget* w) {
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
        .toStdString();
  };
  if (QScreen* screen = window->screen()) {
    const QRect area = screen->geometry();
    if (!area.contains(window->frameGeometry()))
      faults.push_back(form.toStdString() + " lies partly off the screen");
  }
  // Captions a control has before the program fills it in; one still on show means that the text
  // was not set. A caption equal to the control's own name counts in the same way.
  static const QStringList kPlaceholders = {QStringLiteral("Label"), QStringLiteral("Text1"), QStringLiteral("Label1"),
                                            QStringLiteral("Command1"), QStringLiteral("Check1"), QStringLiteral("Combo1"),
                                            QStringLiteral("List1"), QStringLiteral("hcfa resp")};
  std::vector<QWidget*> controls;
  for (QWidget* c : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!c->isVisible() || c->isWindow() || c->width() <= 1 || c->height() <= 1) continue;
    // A control parked past the window's edge is out of the user's sight.
    if (!window->rect().intersects(c->geometry())) continue;
    QString text;
    bool wraps = false;
    if (auto* l = qobject_cast<QLabel*>(c)) {
      text = l->text();
      wraps = l->wordWrap();
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      text = b->text();
    } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
      text = e->text();
    }
    const QString plain = Plain(text);
    if (kPlaceholders.contains(plain) || (!plain.isEmpty() && plain == c->objectName()))
      faults.push_back(form.toStdString() + ": " + name(c) + " shows the placeholder \"" + plain.toStdString() + "\"");
    // An icon speaks for a button without text, and a flat button may be blank, so neither is
    // reported.
    if (auto* b = qobject_cast<QPushButton*>(c); b && text.isEmpty() && b->icon().isNull() && !b->isFlat())
      faults.push_back(form.toStdString() + ": " + name(c) + " shows an empty button");
    if (wraps && !text.isEmpty()) {
      // A wrapped caption must fit the label's height as well.
      auto* l = static_cast<QLabel*>(c);
      const int margins = l->contentsMargins().top() + l->contentsMargins().bottom() + 2 * l->margin();
      // The huge height leaves the width as the only limit, so the result is the height the
      // wrapped text would take. Text 45 px high with 4 px of margins needs 49 px, and a label of
      // 40 px is reported.
      const QRect lines = l->fontMetrics().boundingRect(QRect(0, 0, l->contentsRect().width() - 2 * l->margin(), 100000),
                                                        Qt::TextWordWrap | int(l->alignment()), text);
      if (lines.height() + margins > c->height())
        faults.push_back(form.toStdString() + ": the caption \"" + plain.toStdString() + "\" of " + name(c) +
                         " needs " + std::to_string(lines.height() + margins) + " px of height, its control has " +
                         std::to_string(c->height()));
    }
    if (!text.isEmpty() && !text.contains(QLatin1Char('\n')) && !wraps && !qobject_cast<QLineEdit*>(c)) {
      // A button needs room for its frame as well: a caption 60 px wide fits a label of 60 px but
      // needs a button of 68 px. Line edits are left out above, since their text can scroll.
      const int need = c->fontMetrics().horizontalAdvance(plain) + (qobject_cast<QAbstractButton*>(c) ? 8 : 0);
      if (need > c->width())
        faults.push_back(form.toStdString() + ": the caption \"" + plain.toStdString() + "\" of " + name(c) +
                         " needs " + std::to_string(need) + " px, its control is " + std::to_string(c->width()));
    }
    // Controls named in under still went through the caption checks; they are kept out of the
    // overlap check alone.
    if (!under.contains(c->objectName())) controls.push_back(c);
  }
  // "A:B" in `under` names a control A that the form lays over B on purpose (an editor over
  // the grid cell it edits); a plain name lies under every other.
  auto meant = [&under](QWidget* a, QWidget* b) {
    // The pair is looked up both ways round, since the order of the children decides which control
    // comes first in the loop.
    return under.contains(a->objectName() + QLatin1Char(':') + b->objectName()) ||
           under.contains(b->objectName() + QLatin1Char(':') + a->objectName());
  };
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (meant(controls[i], controls[j])) continue;
      const QRect overlap = controls[i]->geometry().intersected(controls[j]->geometry());
      // Frames that touch are no fault: an overlap of 40 by 2 px passes, one of 40 by 3 px is
      // reported.
      if (overlap.width() > 2 && overlap.height() > 2)
        faults.push_back(form.toStdString() + ": " + name(controls[i]) + " and " + name(controls[j]) + " overlap");
    }
  return faults;
}

// The text goes to a file beside the PDF, so "a.pdf" leaves "a.pdf.txt" in the folder. The layout
// option keeps words at their places on the page, columns included. If the tool fails the result
// is empty.
std::string PdfText(const std::string& path) {
  const std::string out = path + ".txt";
  const std::string cmd = "pdftotext -layout '" + path + "' '" + out + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return std::string();
  std::ifstream in(out, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int PdfPages(const std::string& path) {
  const std::string cmd = "pdfinfo '" + path + "' 2>/dev/null | awk '/^Pages:/ {print $2}'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  int pages = -1;
  // No number to read, as when the tool is missing or the file is no PDF, gives -1, which cannot
  // be mistaken for a count.
  if (std::fscanf(p, "%d", &pages) != 1) pages = -1;
  pclose(p);
  return pages;
}

std::string NewestPdf(const std::string& folder, long long since) {
  std::string best;
  long long bestTime = since - 1;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string ext = it->path().extension().string();
    // tolower is defined only for values an unsigned char can hold, hence the cast before it.
    // ".PDF" and ".pdf" are treated alike.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext != ".pdf" || !it->is_regular_file(ec)) continue;
    struct stat st {};
    if (stat(it->path().c_str(), &st) != 0) continue;
    // Files of zero bytes are passed over. File times count whole seconds here, and of two files
    // with the same time the one met later in the walk is returned. With no match the result is
    // empty.
    if (st.st_mtime >= bestTime && st.st_size > 0) {
      bestTime = st.st_mtime;
      best = it->path().string();
    }
  }
  return best;
}

}  // namespace acceptance
