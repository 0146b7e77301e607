// The portion screen of an insurance check on a real X display: the amount and dates boxes,
// the name list and the next, back and cancel labels over the deposit's grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "deposits/check_split_window_qt.h"
#include "deposits/kevra_screen.h"
#include "frame/screen_text_qt.h"
#include "support/xvfb_shot_qt.h"
#include "support/kevra_parts_of.h"

namespace {

using namespace check_split;
using testing_support::Escape;
using testing_support::Typed;

// Drives the real window through one check of 80 split in two. Portion 1 (50, maple) is entered;
// portion 2 is typed but cancelled, so the stored text must hold the first note alone.
TEST(CheckPortionsOnDisplay, ThePortionScreenShowsItsBoxesAndLabels) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  SplitWindow w;
  AppState& st = w.st;
  QImage shot;
  bool boxesShown = false;
  std::string prompt;
  // Runs from Qt timers while RunDepositMenu holds the test's thread. Each pass either finds its
  // step's screen ready, acts and advances w.step, or tries the same step again 50 ms later.
  std::function<void()> drive = [&] {
    deposits::KevraWindow* k = ShownWindow();
    deposits::KevraForm& f = st.kevra;
    const auto again = [&](int ms) { QTimer::singleShot(ms, drive); };
    // A step that never becomes ready would keep the menu open forever. After 600 passes Escape is
    // sent to the window and no timer is set, and the check on w.tries below names the step
    // reached.
    if (++w.tries > 600) {
      if (k) Key(k->CheckType(6), Qt::Key_Escape);
      return;
    }
    if (!k) return again(50);
    switch (w.step) {
      case 0:
        if (!k->MenuButton(0)->isVisible()) return again(50);
        f.CheckFieldText = "03/01/2004";
        k->MenuButton(0)->click();
        ++w.step;
        return again(150);
      case 1:
        if (!f.EdText.shown || f.scroll_entries.col != 1) return again(50);
        Type(k->EditBox(), "80");
        Key(k->EditBox(), Qt::Key_Return, "\r");
        ++w.step;
        return again(150);
      case 2:
        if (f.scroll_entries.col != 2 || !f.EdText.shown) return again(50);
        // Queued before the click that starts the split: "2" answers the count question, Enter
        // confirms portion 1.
        w.screen.dialogAnswers = {Typed("2"), Typed("\r")};
        Type(k->EditBox(), "insco");
        k->CheckType(2)->click();
        ++w.step;
        return again(150);
      case 3:  // portion 1 recorded; portion 2 on screen with the first payor's notes kept
        if (f.PortionShown != 1 || !w.Child<QLineEdit>(k, "InsAmts0")->isVisible()) return again(50);
        w.TypePortion(k, "50", "maple", "1/5/2004");
        ++w.step;
        return again(150);
      case 4: {
        if (f.PortionShown != 2) return again(50);
        Type(w.Child<QComboBox>(k, "CboClients2")->lineEdit(), "cedar");
        Type(w.Child<QLineEdit>(k, "InsAmts1"), "1/7/2004");
        // Lets Qt deliver pending layout and paint events, so the visibility checks and the
        // screenshot see the finished screen.
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        boxesShown = w.Child<QLineEdit>(k, "InsAmts1")->isVisible() && w.Child<QLabel>(k, "backbutton")->isVisible() &&
                     w.Child<QComboBox>(k, "CboClients2")->isVisible();
        prompt = frame::FromQString(w.Child<QLabel>(k, "InsQues0")->text());
        shot = testing_support::ScreenshotFromDisplay(*k, "deposit_check_portions");
        // Cancel with 30 left: the count question again, escaped.
        w.screen.dialogAnswers = {Escape()};
        Click(w.Child<QLabel>(k, "cancelbutton"));
        ++w.step;
        return again(150);
      }
      case 5:
        // The cancel label stays shown until the cancelled portion has been wound up, so its
        // disappearance is the signal to go on.
        if (f.cancelbutton.shown) return again(50);
        f.Post([&s = st] { deposits::DoneButtonClick(s.kevra, s.main, s); });
        ++w.step;
        return again(150);
      case 6:
        if (!k->MenuButton(0)->isVisible()) return again(50);
        st.main.ChecksDirty = 0;
        Key(k->CheckType(6), Qt::Key_Escape);
        return;
    }
  };
  // Must be armed before the next call, which does not return until the menu is left.
  QTimer::singleShot(50, drive);
  deposits::RunDepositMenu(KevraPartsOf(st));

  EXPECT_LT(w.tries, 600) << "stopped at step " << w.step;
  EXPECT_TRUE(boxesShown);
  // With a count of 2, the second portion is also the last, hence this wording.
  EXPECT_EQ(prompt, "Last portion to be credited to Client # 2: ");
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 6);
  // The typed 1/5/2004 is stored with two-digit month and day, and no CEDAR note appears.
  EXPECT_EQ(st.deposits.CheckTexts[1], "@INSCO:MAPLE=50: 01/05/2004");
}

}  // namespace
