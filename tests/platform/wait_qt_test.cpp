// The one wait of the program, over the real event loop off screen: what wakes it, what ends
// it, and what it cleans up.
#include "platform/wait_qt.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/application_qt.h"

namespace {

// The toolkit's quit is final for the whole process; the application's own loop run once
// more sets it back, so the next test starts afresh.
void RestoreAfterApplicationQuit() {
  QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  platform::ClearQuitRequest();
}

struct WaitTest : ::testing::Test {
  void TearDown() override { platform::ClearQuitRequest(); }
};

TEST_F(WaitTest, WhatAlreadyHoldsEndsTheWaitWithoutSleeping) {
  int asked = 0;
  EXPECT_TRUE(platform::WaitUntil([&] { return ++asked > 0; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(platform::WaitDepth(), 0);
}

TEST_F(WaitTest, APostedEventWakesItAndIsHandledInOrder) {
  std::vector<int> seen;
  QObject context;
  QTimer::singleShot(0, &context, [&] { seen.push_back(1); });
  QTimer::singleShot(0, &context, [&] { seen.push_back(2); });
  int depthInside = -1;
  QTimer::singleShot(0, &context, [&] { depthInside = platform::WaitDepth(); });
  EXPECT_TRUE(platform::WaitUntil([&] { return seen.size() == 2 && depthInside >= 0; }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(depthInside, 1);
}

TEST_F(WaitTest, ItsTimeEndsItWhenNothingArrives) {
  EXPECT_FALSE(platform::WaitUntil([] { return false; }, 0));
  EXPECT_FALSE(platform::QuitRequested());
}

// Quitting from inside the innermost of two waits, by the flag or by the application's own
// exit: both waits end, later waits end at once, and once the flag is cleared waits wait again.
TEST_F(WaitTest, QuittingEndsEveryNestedWaitAndLaterOnesUntilCleared) {
  for (bool byApplication : {false, true}) {
    SCOPED_TRACE(byApplication ? "the application quits" : "quit flag");
    QObject context;
    bool innerResult = true, innerRan = false;
    QTimer::singleShot(0, &context, [&] {
      innerRan = true;
      QTimer::singleShot(0, &context, [byApplication] {
        if (byApplication) {
          QEvent quit(QEvent::Quit);
          QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        } else {
          platform::RequestQuit();
        }
      });
      innerResult = platform::WaitUntil([] { return false; });
    });
    EXPECT_FALSE(platform::WaitUntil([] { return false; }));
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(innerResult);
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(platform::WaitDepth(), 0);
    int asked = 0;
    EXPECT_FALSE(platform::WaitUntil([&] { return ++asked > 5; }));
    if (byApplication) RestoreAfterApplicationQuit();
    platform::ClearQuitRequest();
    bool later = false;
    QTimer::singleShot(0, &context, [&] { later = true; });
    EXPECT_TRUE(platform::WaitUntil([&] { return later; }));
  }
}

// Two waits that each take a posted request from one mailbox, as two nested readers of keys
// do: a request posted while the inner wait runs is the inner one's, and the outer one takes
// the next.
TEST_F(WaitTest, ARequestPostedDuringANestedWaitReachesTheInnerOne) {
  QObject context;
  int mailbox = 0;
  auto take = [&mailbox](int& into) {
    if (mailbox == 0) return false;
    into = mailbox;
    mailbox = 0;
    return true;
  };
  int innerTook = 0, outerTook = 0;
  bool innerResult = false;
  QTimer::singleShot(0, &context, [&] {
    QTimer::singleShot(0, &context, [&] { mailbox = 1; });
    // The time limit only keeps a broken wait from hanging the test.
    innerResult = platform::WaitUntil([&] { return take(innerTook); }, 5000);
    QTimer::singleShot(0, &context, [&] { mailbox = 2; });
  });
  EXPECT_TRUE(platform::WaitUntil([&] { return take(outerTook); }, 10000));
  EXPECT_TRUE(innerResult);
  EXPECT_EQ(innerTook, 1);
  EXPECT_EQ(outerTook, 2);
}

// A handler inside a wait opens a modal dialog (its own event loop, not a wait) after what
// the wait waits for already holds, as a menu command that wakes the calendar's loop and
// then asks for a name does. The dialog's loop must still sleep between its events: the
// wait, ending only once the dialog is closed, may not wake it again and again.
TEST_F(WaitTest, ADialogOpenedInsideAWaitThatHoldsStillSleeps) {
  QObject context;
  bool posted = false;
  int wakes = 0;
  bool dialogClosed = false;
  constexpr int kSpinning = 2000;
  QTimer::singleShot(0, &context, [&] {
    posted = true;  // what the wait waits for holds from now on
    QEventLoop dialog;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection count = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &dialog,
                                                           [&] {
                                                             // A loop that never sleeps ends here.
                                                             if (++wakes >= kSpinning) dialog.exit(1);
                                                           });
    // The user closes the dialog a while later; the time only bounds the test.
    QTimer::singleShot(300, &dialog, [&dialog] { dialog.exit(0); });
    const int how = dialog.exec();
    QObject::disconnect(count);
    dialogClosed = how == 0;
  });
  EXPECT_TRUE(platform::WaitUntil([&] { return posted; }, 10000));
  EXPECT_TRUE(dialogClosed) << "the dialog's loop woke " << wakes << " times without an event";
  EXPECT_LT(wakes, kSpinning);
  EXPECT_EQ(platform::WaitDepth(), 0);
}

TEST_F(WaitTest, ObjectsDeletedLaterInsideNestedWaitsAreGoneWhenTheyEnd) {
  QObject context;
  QPointer<QObject> innerObject, outerObject;
  bool innerGoneAtItsEnd = false, outerDone = false;
  QTimer::singleShot(0, &context, [&] {
    outerObject = new QObject;
    outerObject->deleteLater();
    bool innerDone = false;
    QTimer::singleShot(0, &context, [&] {
      innerObject = new QObject;
      innerObject->deleteLater();
      innerDone = true;
    });
    EXPECT_TRUE(platform::WaitUntil([&] { return innerDone; }));
    innerGoneAtItsEnd = innerObject.isNull();
    // The handler that runs the inner wait still holds its own object.
    EXPECT_FALSE(outerObject.isNull());
    outerDone = true;
  });
  EXPECT_TRUE(platform::WaitUntil([&] { return outerDone; }));
  EXPECT_TRUE(innerGoneAtItsEnd);
  EXPECT_TRUE(outerObject.isNull());
}

TEST_F(WaitTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  auto* app = dynamic_cast<frame::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  std::vector<std::string> shown;
  app->SetErrorReport([&](const std::string& m) { shown.push_back(m); });
  const int before = app->ErrorsStopped();
  QObject context;
  bool after = false;
  QTimer::singleShot(0, &context, [] { throw std::out_of_range("month grid: slot index out of range"); });
  QTimer::singleShot(0, &context, [] { throw 42; });
  QTimer::singleShot(0, &context, [&] { after = true; });
  EXPECT_TRUE(platform::WaitUntil([&] { return after; }));
  app->SetErrorReport({});
  EXPECT_EQ(app->ErrorsStopped() - before, 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("month grid: slot index out of range"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("unknown"), std::string::npos) << shown[1];
  EXPECT_FALSE(platform::QuitRequested());
}

}  // namespace
