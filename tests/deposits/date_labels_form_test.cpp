// The date labels on the Kevra window: they show the month's deposit dates and a click on one
// answers the program's dialog box at once, while that box waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "app_state.h"
#include "base/text_tables.h"
#include "deposits/deposit_recall.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/kevra_parts_of.h"

namespace {

// Builds the window itself instead of running the deposit menu, and works the labels by hand. A
// saved deposit gives March 2005 one date, ShowMonthDepositDates puts it in the state, and the
// window's labels are read back. Presses are then sent to two labels and their answers read from
// DepositDateText.
TEST(DateLabelsWindow, ShowTheDatesAndAnswerAClickAtOnce) {
  testing_support::TempFolder dir;
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  st.settings.DataFolder = dir.path();
  base::InitTextTables(st.tables);
  st.deposits.CheckAmounts[1] = 40;
  st.deposits.CheckTexts[1] = "SMITH";
  int16_t year = 2005;
  ASSERT_TRUE(deposits::SaveDayBlock(st.deposits, screen, dir.path(), 1, 3, 15, year, 0, false).io);
  st.kevra.loaded = true;
  st.kevra.width = 15360;
  st.kevra.height = 11000;
  deposits::KevraWindow window(KevraPartsOf(st));
  // Lets changes to the form's state reach the widgets of this window.
  st.kevra.Refresh = [&window] { window.Mirror(); };
  window.show();
  st.kevra.CheckFieldText = "3/15/2005";
  deposits::ShowMonthDepositDates(st, st.kevra, st.deposits);
  QLabel* first = window.DateLabel(1);
  EXPECT_TRUE(first->isVisibleTo(&window));
  EXPECT_EQ(frame::FromQString(first->text()), "3/15/2005");
  EXPECT_FALSE(window.DateLabel(2)->isVisibleTo(&window));
  EXPECT_EQ(frame::FromQString(window.DateLabel(34)->text()), "Show Next Month");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), first->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the press before it returns, so the answer can be checked on the next line.
  QApplication::sendEvent(first, &press);
  EXPECT_EQ(st.dialog.DepositDateText, "3/15/2005");
  QMouseEvent next(QEvent::MouseButtonPress, QPointF(2, 2), window.DateLabel(34)->mapToGlobal(QPointF(2, 2)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.DateLabel(34), &next);
  // The month after March, with 0 in place of a day.
  EXPECT_EQ(st.dialog.DepositDateText, "4/0/2005");
  // The window is declared after st and so destroyed first; clearing the hook keeps st from
  // holding a reference to it.
  st.kevra.Refresh = nullptr;
}

}  // namespace
