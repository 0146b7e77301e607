/*
 * Puts the message box and the input box of frame::QtScreen on the screen through the real toolkit
 * and answers them from inside. Both calls block until their box closes, so each test first queues
 * a zero-delay timer. Its callback finds the active modal widget, notes what the test needs and
 * closes the box, and the notes are checked once the blocking call has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>

#include "frame/frame_state.h"
#include "frame/qt_screen_qt.h"
#include "handheld_link/hotsync_init.h"

namespace {

// The toolkit's message box offers the buttons asked for and answers with the one pressed.
TEST(QtScreenMessageBox, RetryAndCancelAnswerAsPressed) {
  struct Case {
    QMessageBox::StandardButton press;
    int want;
  };
  for (const Case& c : {Case{QMessageBox::Retry, frame::kAnswerRetry}, Case{QMessageBox::Cancel, frame::kAnswerCancel}}) {
    frame::FrameState st;
    frame::QtScreen screen(st);
    bool offered = false;
    // Queued before the blocking call, so it fires in the box's own event loop; queued after it,
    // nothing would press a button.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      offered = box->button(QMessageBox::Retry) && box->button(QMessageBox::Cancel);
      if (QAbstractButton* b = box->button(c.press)) b->click();
    });
    const int answer = screen.MessageBox("Path not Found!", "KEVRA",
                                         static_cast<int>(frame::kMbRetryCancel) + static_cast<int>(frame::kMbIconExclamation));
    EXPECT_TRUE(offered);
    EXPECT_EQ(answer, c.want);
  }
}

// The handheld's first question is a long prompt: its box wraps it and stays on the screen
// with its buttons.
TEST(QtScreenInputBox, ALongPromptFitsTheScreen) {
  frame::FrameState st;
  frame::QtScreen screen(st);
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QRect box, ok;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    box = dlg->frameGeometry();
    // Button sizes are local, so each corner is mapped to global coordinates to be comparable with
    // the screen's area; the union starts from a null rectangle.
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
      if (b->isVisible()) ok |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    dlg->accept();
  });
  // Starts as true, so the check below proves that accepting the box wrote false.
  bool cancelled = true;
  const std::string answer =
      screen.InputBox(handheld_link::kFirstNamePrompt, "Kevra", "Not interested in Hotsync Feature", -1, -1, &cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(answer, "Not interested in Hotsync Feature");
  ASSERT_TRUE(box.isValid()) << "no input box came up";
  EXPECT_LE(box.width(), avail.width()) << box.width() << " px on a " << avail.width() << " px screen";
  EXPECT_TRUE(avail.contains(box)) << "the box lies off the screen";
  EXPECT_TRUE(avail.contains(ok)) << "its buttons lie off the screen";
}

}  // namespace
