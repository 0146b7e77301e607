// An insurance check split on the deposit screen in its window off screen: 80 from @INSCO
// typed into the grid, the count answered 2, the two portions typed into the portion boxes
// and the name list, the deposit saved; the year's data file holds the crediting notes and
// the income report by client lists the two portions. The next label steps over a portion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/income_report.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "platform/files.h"
#include "record_editor/file_edit_screen.h"
#include "support/scripted_screen.h"
#include "deposits/check_split_window_qt.h"
#include "support/kevra_parts_of.h"

namespace {

using testing_support::Button;
using testing_support::Typed;
using namespace check_split;

// Plays the user from a timer while RunDepositMenu holds the test inside the menu. Each call of
// drive looks at the window and the state, does the one step that is due if the screen is ready
// for it, and sets the timer for the next call. What the steps read off the screen is kept in seen
// and compared once the menu has returned. The report is then made from the same state, without
// the window.
TEST(CheckSplitWindow, EightySplitFiftyAndThirtyIsSavedAndReported) {
  SplitWindow w;
  AppState& st = w.st;
  // Copied while the menu runs, because later steps change the same prompt and the same row text.
  struct Seen {
    std::string countLine4, firstPrompt, secondPrompt, split, afterPortion;
    bool labelsShown = false;
  } seen;
  // Captured by reference so that the function can hand itself to the timer. A call sets at most
  // one timer, and the last step sets none, so no call is left pending on these locals.
  std::function<void()> drive = [&] {
    deposits::KevraWindow* k = ShownWindow();
    deposits::KevraForm& f = st.kevra;
    const auto again = [&](int ms) { QTimer::singleShot(ms, drive); };
    // Waiting calls count as well as working ones. Call 601 presses Escape instead of waiting on,
    // and tries, then 601, fails the check against 600 below, which names the step that stuck.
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
      case 1:  // the amount of row 1
        if (!f.EdText.shown || f.scroll_entries.col != 1) return again(50);
        Type(k->EditBox(), "80");
        Key(k->EditBox(), Qt::Key_Return, "\r");
        ++w.step;
        return again(150);
      case 2:  // its payor, an insurance check: two portions, each confirmed
        if (f.scroll_entries.col != 2 || !f.EdText.shown) return again(50);
        // Queued before the click, which starts the questions: the count first, then one
        // confirmation for each portion.
        w.screen.dialogAnswers = {Typed("2"), Typed("\r"), Typed("\r")};
        Type(k->EditBox(), "insco");
        k->CheckType(2)->click();
        ++w.step;
        return again(150);
      case 3:  // the first portion on screen
        if (f.PortionShown != 1 || !w.Child<QLineEdit>(k, "InsAmts0")->isVisible()) return again(50);
        seen.countLine4 = w.screen.dialogsAsked.empty() ? "" : w.screen.dialogsAsked[0].line4;
        seen.firstPrompt = frame::FromQString(w.Child<QLabel>(k, "InsQues0")->text());
        seen.labelsShown = w.Child<QLabel>(k, "nextbutton")->isVisible() && w.Child<QLabel>(k, "cancelbutton")->isVisible();
        w.TypePortion(k, "50", "maple", "1/5/2004");
        ++w.step;
        return again(150);
      case 4:
        // PortionShown turns 2 once the first portion is credited, so the row's text is read here,
        // before the second is typed.
        if (f.PortionShown != 2) return again(50);
        seen.afterPortion = std::string(st.deposits.CheckTexts[1].view());
        seen.secondPrompt = frame::FromQString(w.Child<QLabel>(k, "InsQues0")->text());
        w.TypePortion(k, "30", "cedar", "1/7/2004");
        ++w.step;
        return again(150);
      case 5:  // the dialogue over: the row holds the notes; save the deposit
        if (f.cancelbutton.shown || st.deposits.CheckTexts[1].view().find("CEDAR") == std::string::npos)
          return again(50);
        seen.split = std::string(st.deposits.CheckTexts[1].view());
        // Binds s to the state, which outlives the menu, and not to locals of this call, so the
        // posted function may run after drive has returned.
        f.Post([&s = st] { deposits::DoneButtonClick(s.kevra, s.main, s); });
        ++w.step;
        return again(150);
      case 6:
        if (!k->MenuButton(6)->isVisible()) return again(50);
        w.screen.dialogAnswers = {Typed("03/01/2004")};
        k->MenuButton(6)->click();
        ++w.step;
        return again(300);
      case 7:
        // Leaves only when ChecksDirty is 0 again and the menu is back, as the data file is read
        // after the menu closes.
        if (!k->MenuButton(0)->isVisible() || st.main.ChecksDirty != 0) return again(50);
        Key(k->CheckType(6), Qt::Key_Escape);
        return;
    }
  };
  // Set before the menu starts, since the next line returns only when the menu is left.
  QTimer::singleShot(50, drive);
  deposits::RunDepositMenu(KevraPartsOf(st));

  // Each portion adds a colon, the client, the amount and its dates, so 1/5/2004 typed for MAPLE
  // becomes ":MAPLE=50: 01/05/2004".
  const std::string split = "@INSCO:MAPLE=50: 01/05/2004:CEDAR=30: 01/07/2004";
  EXPECT_EQ(seen.countLine4.substr(seen.countLine4.size() - 1), ":");
  EXPECT_EQ(seen.firstPrompt, "Amount, of     80.00, to be credited to Client # 1: ");
  EXPECT_TRUE(seen.labelsShown);
  EXPECT_EQ(seen.afterPortion, "@INSCO:MAPLE=50: 01/05/2004");
  EXPECT_EQ(seen.secondPrompt, "Last portion to be credited to Client # 2: ");
  EXPECT_EQ(seen.split, split);
  EXPECT_LT(w.tries, 600) << "stopped at step " << w.step;
  EXPECT_NE(testing_support::FileBytes(w.dir.path() + "checks04.dat").find(split), std::string::npos);

  w.screen.dialogAnswers = {Typed("2004"), Typed("1"), Typed("12"), Button(1), Button(1), Button(1)};
  int16_t result = -1;
  deposits::MakeIncomeReport(st, st.main, st.deposits, result);
  const std::string report = testing_support::FileBytes(w.dir.path() + "DEPOSITS.04");
  // 3/1/04 is the day of the deposit; 01/05/2004 is the date typed with the portion.
  EXPECT_NE(report.find("  3/1/04  for $     50.00    MAPLE   : 01/05/2004 FROM @INSCO"), std::string::npos) << report;
  EXPECT_NE(report.find("  3/1/04  for $     30.00    CEDAR   : 01/07/2004 FROM @INSCO"), std::string::npos) << report;
}

}  // namespace
