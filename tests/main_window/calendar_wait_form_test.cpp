// The calendar window's key wait over the real event loop, off screen: keys and clicks as the
// window system delivers them, closing the window and quitting during the wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <memory>
#include <string>

#include "app_state.h"
#include "main_window/calendar_window_form.h"
#include "main_window/key_reader.h"
#include "platform/wait_qt.h"
#include "support/scripted_screen.h"

namespace {

using main_window::CalendarWindow;

struct CalendarWait : ::testing::Test {
  AppState st;
  testing_support::ScriptedScreen screen;
  std::unique_ptr<CalendarWindow> w;
  std::string text;
  int code = -99;
  void SetUp() override {
    st.screen = &screen;
    w = std::make_unique<CalendarWindow>(st);
    w->show();
    w->activateWindow();
    st.window.EngineRanOnce = 1;
    w->Box(9)->setFocus();
    QApplication::processEvents();
    st.input.ClearPendingKey();
  }
  void TearDown() override { platform::ClearQuitRequest(); }
  void Read() {
    text.clear();
    code = -99;
    main_window::GetKey(st, st.main, st.window, st.clients, *w, text, code);
  }
  // A key press queued the way the window system delivers it: handled by the next wait.
  static void PostKey(Qt::Key key, const QString& typed = QString()) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, typed));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, typed));
  }
};

TEST_F(CalendarWait, TwoKeysPostedInOneStepAreBothReadInOrder) {
  PostKey(Qt::Key_PageDown);
  PostKey(Qt::Key_PageUp);
  Read();
  EXPECT_EQ(text, std::string(1, char(130)));
  Read();
  EXPECT_EQ(text, std::string(1, char(129)));
  EXPECT_FALSE(st.input.EndRequested);
  EXPECT_FALSE(st.input.HasKeys());
}

TEST_F(CalendarWait, AQuickClickOnAnotherBoxTakesWhatIsTypedNext) {
  w->Box(23)->setText(QString());
  QLineEdit* target = w->Box(23);
  const QPointF at(4, 4);
  // A quick click: the release is already queued when the press gives the box the focus
  // (the window system's press moves the focus first, then is delivered).
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, target->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  target->setFocus(Qt::MouseFocusReason);
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QApplication::processEvents();
  EXPECT_EQ(st.main.SelectedSlot, 23);
  EXPECT_EQ(w->Clients()->pos(), target->pos());
  EXPECT_TRUE(w->Clients()->isVisible());
  PostKey(Qt::Key_X, QStringLiteral("x"));
  PostKey(Qt::Key_Return, QStringLiteral("\r"));
  Read();
  EXPECT_EQ(text, "\r");
  EXPECT_EQ(w->Clients()->currentText(), QStringLiteral("x"));
  EXPECT_EQ(w->Clients()->pos(), target->pos());
}

TEST_F(CalendarWait, ClosingTheWindowOrQuittingEndsTheKeyWait) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "closed");
    QTimer::singleShot(0, w.get(), [this, quit] {
      if (quit) {
        platform::RequestQuit();
      } else {
        screen.dialogAnswers.push_back(testing_support::Button(1));  // EXIT program
        w->close();
      }
    });
    Read();
    EXPECT_TRUE(st.input.EndRequested);
    EXPECT_EQ(text, "");
    EXPECT_EQ(code, -99);
    // After the quit is over (a test only), the next wait reads its own key.
    platform::ClearQuitRequest();
    st.input.ClearEndRequest();
    w->show();
    w->activateWindow();
    w->Box(9)->setFocus();
    QApplication::processEvents();
    QTimer::singleShot(0, w.get(), [] { PostKey(Qt::Key_PageDown); });
    Read();
    EXPECT_EQ(text, std::string(1, char(130)));
    EXPECT_FALSE(st.input.EndRequested);
  }
}

}  // namespace
