/*
 * Drives the month picker as a real Qt widget, checking what its labels show and how its waiting
 * loop ends. The form works on the monthPick part of the application state: it takes the month to
 * show from there and leaves the picked day there. RunUntilDone blocks, so the tests queue their
 * clicks on timers before calling it.
 */
#include "frame/month_picker_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "app_state.h"

namespace {

struct PickerFormFixture : ::testing::Test {
  AppState st;
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.monthPick.month = 12;
    st.monthPick.year = 2004;
    // A mark day other than 0 makes the picker open on the month given here instead of on the main
    // window's cursor date.
    st.monthPick.markDay = 24;
  }
};

TEST_F(PickerFormFixture, ShowsTheMonthAndPagesOverTheYear) {
  frame::MonthPickerForm form(st);
  form.Start();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Click a date"));
  EXPECT_EQ(form.dateId()->text(), QStringLiteral("DEC, 2004"));
  EXPECT_EQ(form.cell(2)->text(), QStringLiteral(" 1"));  // Wednesday the 1st
  // The headings are numbered after the 42 day cells, and "M" has a higher number than "S"
  // although Monday is the leftmost column.
  EXPECT_EQ(form.cell(48)->text(), QStringLiteral("M"));
  EXPECT_EQ(form.cell(42)->text(), QStringLiteral("S"));
  form.nextButton()->click();
  EXPECT_EQ(form.dateId()->text(), QStringLiteral("JAN, 2005"));
  EXPECT_EQ(form.cell(5)->text(), QStringLiteral(" 1"));  // Saturday the 1st
  EXPECT_EQ(form.cell(0)->text(), QString());
  form.prevButton()->click();
  EXPECT_EQ(form.dateId()->text(), QStringLiteral("DEC, 2004"));
}

TEST_F(PickerFormFixture, ClickOnADayEndsTheWaitWithIt) {
  frame::MonthPickerForm form(st);
  // The zero timer fires only once RunUntilDone is processing events, so the click arrives while
  // the form is waiting.
  QTimer::singleShot(0, &form, [&] {
    form.nextButton()->click();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(form.cell(9), &press);  // January 2005, cell 9: the 5th
  });
  // Should the click be lost, end the wait as a claim-form click would, so the test fails
  // on its expectations instead of hanging.
  QTimer::singleShot(20000, &form, [&] { st.claimForm.HcfaClickX = 1; });
  form.RunUntilDone();
  EXPECT_EQ(st.monthPick.done, 1);
  EXPECT_EQ(st.monthPick.day, 5);
  EXPECT_EQ(st.monthPick.month, 1);
  EXPECT_EQ(st.monthPick.year, 2005);
}

TEST_F(PickerFormFixture, ClickOnTheClaimFormEndsItWithNothingPicked) {
  frame::MonthPickerForm form(st);
  // Any wait for a day ends here through the claim form's click position becoming nonzero; day
  // stays 0 to tell the caller that nothing was picked.
  QTimer::singleShot(0, &form, [&] { st.claimForm.HcfaClickX = 1200; });
  form.RunUntilDone();
  EXPECT_EQ(st.monthPick.done, 1);
  EXPECT_EQ(st.monthPick.day, 0);
}

}  // namespace
