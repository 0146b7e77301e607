#include "answer_with_enter_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <string>

#include "frame/dialog_form.h"
#include "frame/frame_state.h"
#include "frame/screen_text_qt.h"

namespace program {

namespace {

// What a box says, on one line, for the record of the run.
std::string OneLine(const QString& text) {
  std::string s = frame::FromQString(text.simplified());
  return s.size() > 100 ? s.substr(0, 100) : s;
}

void PressKey(QWidget* box, Qt::Key key) {
  QWidget* target = box->focusWidget() ? box->focusWidget() : box;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace

// A box is looked for every few milliseconds rather than when it is shown: the dialog box
// starts reading keys only once it waits, and during the demonstration the script answers
// it until a step hands it to the user.
namespace {
// The answerer of the start, until the program's own one takes over.
AnswerWithEnter* g_fromTheStart = nullptr;
}  // namespace

AnswerWithEnter::AnswerWithEnter(const frame::FrameState& st, int closeAfter) : st_(st), closeAfter_(closeAfter) {
  if (g_fromTheStart) {
    answers_ = g_fromTheStart->answers_;
    g_fromTheStart->timer_.stop();
    g_fromTheStart->deleteLater();
    g_fromTheStart = nullptr;
  }
  timer_.setInterval(20);
  connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
  timer_.start();
}

AnswerWithEnter::~AnswerWithEnter() {
  if (g_fromTheStart == this) g_fromTheStart = nullptr;
}

void AnswerFromTheStart(const frame::FrameState& st) {
  if (g_fromTheStart) return;
  auto* early = new AnswerWithEnter(st, 0);
  early->setParent(QCoreApplication::instance());
  g_fromTheStart = early;
}

void AnswerWithEnter::Look() {
  if (closeAfter_ > 0 && answers_ >= closeAfter_ && !closed_) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("calendar") && w->isVisible()) {
        closed_ = true;
        std::printf("kevrac: closing the calendar window after %d answers\n", answers_);
        std::fflush(stdout);
        w->close();
        return;
      }
    }
  }
  // A message or input box waits in its own modal loop, on top of whatever opened it (a
  // dialog box among them); the dialog box waits in the program's own wait, modal itself
  // or under none.
  QWidget* box = nullptr;
  std::string kind, text;
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    // Enter in a file dialog picks nothing that an unattended run could mean: it is closed
    // as the user's Cancel would close it.
    ++answers_;
    std::printf("kevrac: answered file dialog %d with Cancel: %s\n", answers_,
                OneLine(files->windowTitle()).c_str());
    std::fflush(stdout);
    files->reject();
    return;
  }
  if (auto* m = qobject_cast<QMessageBox*>(modal)) {
    box = m;
    kind = "message";
    text = OneLine(m->text());
  } else if (auto* in = qobject_cast<QInputDialog*>(modal)) {
    box = in;
    kind = "prompt";
    text = OneLine(in->labelText());
  } else if (!modal || qobject_cast<frame::DialogForm*>(modal)) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<frame::DialogForm*>(w);
      if (!d || !d->isVisible()) continue;
      // While the demonstration's script answers the box, a key would wait in the queue
      // for whatever reads keys next.
      if (st_.dialog.DemoMode == 1 || !st_.dialog.BoxRunning || st_.input.HasKeys()) continue;
      box = d;
      kind = "dialog box";
      text = d->Block(0) ? OneLine(d->Block(0)->text()) : std::string();
    }
  }
  if (!box) return;
  ++answers_;
  std::printf("kevrac: answered %s %d with Enter: %s\n", kind.c_str(), answers_, text.c_str());
  std::fflush(stdout);
  PressKey(box, Qt::Key_Return);
}

}  // namespace program
