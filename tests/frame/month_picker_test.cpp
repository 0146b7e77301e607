/*
 * Checks the month picker's logic without any widget: OpenMonthPicker fills a plain view with
 * captions and colours, Next and Prev page it, and a click writes the result into st.monthPick.
 * The 42 day cells form six weeks that begin on Monday, so a month's first filled cell is the
 * weekday of its 1st. Each test opens the picker before paging or clicking, since those steps work
 * on the view that opening filled.
 */
#include "frame/month_picker.h"

#include <gtest/gtest.h>

#include "app_state.h"

namespace {

struct PickerFixture : ::testing::Test {
  AppState st;
  frame::MonthPickerView view;
  // The text tables have to be filled before the picker is opened, because its month lengths come
  // from them.
  void SetUp() override { base::InitTextTables(st.tables); }
  void Show(int month, int year) {
    st.monthPick.month = static_cast<int16_t>(month);
    st.monthPick.year = static_cast<int16_t>(year);
    // Any mark day but 0 keeps the month passed in; with 0 the picker would start at the cursor
    // date instead.
    st.monthPick.markDay = 1;
    frame::OpenMonthPicker(st, view);
  }
  // Returns the index of the first day cell with text, or -1 when all 42 are empty. Headings lie
  // beyond the loop's range and are not seen.
  int FirstFilled() const {
    for (int i = 0; i < 42; ++i)
      if (!view.cells[static_cast<size_t>(i)].empty()) return i;
    return -1;
  }
  int LastFilled() const {
    for (int i = 41; i >= 0; --i)
      if (!view.cells[static_cast<size_t>(i)].empty()) return i;
    return -1;
  }
};

struct GridCase {
  int month, year;
  int firstCell, lastCell;
  const char* caption;
};

class MonthGridTable : public PickerFixture, public ::testing::WithParamInterface<GridCase> {};

// The last cell is the first one plus the month's length less one. December 2004 starts on a
// Wednesday, cell 2, and ends in 2 + 31 - 1 = 32; February 2004 starts in cell 6 and ends in 6 +
// 29 - 1 = 34.
TEST_P(MonthGridTable, PlacesTheDays) {
  const GridCase& c = GetParam();
  Show(c.month, c.year);
  EXPECT_EQ(view.caption, c.caption);
  EXPECT_EQ(FirstFilled(), c.firstCell);
  EXPECT_EQ(LastFilled(), c.lastCell);
  EXPECT_EQ(view.cells[static_cast<size_t>(c.firstCell)], " 1");
  EXPECT_EQ(st.tables.MonthDays[2], 28);  // February's entry is put back
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGridTable,
                         ::testing::Values(GridCase{3, 2004, 0, 30, "MAR, 2004"},    // first Monday the 1st
                                           GridCase{2, 2004, 6, 34, "FEB, 2004"},    // first Monday the 2nd
                                           GridCase{2, 2003, 5, 32, "FEB, 2003"},    // 28 days
                                           GridCase{2, 2100, 0, 28, "FEB, 2100"},    // 29 days: no century rule
                                           GridCase{8, 2004, 6, 36, "AUG, 2004"},    // Sunday the 1st
                                           GridCase{12, 2004, 2, 32, "DEC, 2004"}));

TEST_F(PickerFixture, DayCaptionsKeepOneLeadingBlankBelowTen) {
  Show(3, 2004);
  EXPECT_EQ(view.cells[8], " 9");
  EXPECT_EQ(view.cells[9], "10");
  EXPECT_EQ(view.cells[30], "31");
  // March 2004 ends in cell 30, so cell 31 is empty, yet it still carries the ordinary day colour.
  EXPECT_EQ(view.cellColours[31], frame::kDayCellColour);
}

TEST_F(PickerFixture, NextAndPrevCrossTheYear) {
  Show(12, 2004);
  frame::MonthPickerNext(st, view);
  EXPECT_EQ(view.caption, "JAN, 2005");
  frame::MonthPickerPrev(st, view);
  EXPECT_EQ(view.caption, "DEC, 2004");
  frame::MonthPickerPrev(st, view);
  EXPECT_EQ(view.caption, "NOV, 2004");
  int16_t m = 0, y = 0;
  // The month is read back from the view, which has been paged from December to November by now.
  frame::ShownMonthOf(st.tables, view, m, y);
  EXPECT_EQ(m, 11);
  EXPECT_EQ(y, 2004);
}

TEST_F(PickerFixture, MarkIgnoresTheYear) {
  st.monthPick.month = 3;
  st.monthPick.year = 2004;
  st.monthPick.markDay = 15;
  frame::OpenMonthPicker(st, view);
  EXPECT_EQ(view.cellColours[14], frame::kMarkedCellColour);
  EXPECT_EQ(view.cellColours[13], frame::kDayCellColour);
  // Twelve steps lead to the same month a year later, where the 15th is marked again: the mark
  // goes by day and month alone. One step further, in April, no cell may be marked.
  for (int i = 0; i < 12; ++i) frame::MonthPickerNext(st, view);
  ASSERT_EQ(view.caption, "MAR, 2005");
  // March 2005 begins on a Tuesday: the 15th is in cell 15.
  EXPECT_EQ(view.cells[15], "15");
  EXPECT_EQ(view.cellColours[15], frame::kMarkedCellColour);
  frame::MonthPickerNext(st, view);
  for (auto c : view.cellColours) EXPECT_EQ(c, frame::kDayCellColour);
}

TEST_F(PickerFixture, ClicksReturnTheDayOrNothing) {
  Show(2, 2004);
  // The field number belongs to the caller, and 77 must come through the paging and the click
  // unchanged.
  st.monthPick.field = 77;
  frame::MonthPickerNext(st, view);  // March 2004
  frame::MonthPickerClick(st, view, 4);
  EXPECT_EQ(st.monthPick.day, 5);
  EXPECT_EQ(st.monthPick.month, 3);
  EXPECT_EQ(st.monthPick.year, 2004);
  EXPECT_EQ(st.monthPick.done, 1);
  EXPECT_EQ(st.monthPick.field, 77);

  // The first click left done at 1, so it is cleared here to show that a click on an empty cell
  // sets it too.
  st.monthPick.done = 0;
  frame::MonthPickerClick(st, view, 40);  // an empty cell
  EXPECT_EQ(st.monthPick.day, 0);
  EXPECT_EQ(st.monthPick.done, 1);
  frame::MonthPickerClick(st, view, 45);  // a heading
  EXPECT_EQ(st.monthPick.day, 0);
}

TEST_F(PickerFixture, WithoutMarkDayStartsAtTheCursorDate) {
  st.main.ShownMonth = 12;
  st.main.ShownYear = 2004;
  st.main.NextMonth = 1;
  st.main.NextMonthYear = 2005;
  st.main.CursorDay = 34;  // past December's 31 days: January 3rd, 2005
  // Emptying monthPick makes the mark day 0, which sends the picker to the main window's cursor.
  // Day 34 less December's 31 gives the 3rd of the next month.
  st.monthPick = {};
  // Leftovers of an earlier pick. Opening has to clear both, or the old day and the finished flag
  // would pass for a new answer.
  st.monthPick.day = 9;
  st.monthPick.done = 1;
  frame::OpenMonthPicker(st, view);
  EXPECT_EQ(view.caption, "JAN, 2005");
  EXPECT_EQ(st.monthPick.markDay, 3);
  EXPECT_EQ(st.monthPick.month, 1);
  EXPECT_EQ(st.monthPick.day, 0);
  EXPECT_EQ(st.monthPick.done, 0);
  // January 2005 begins on a Saturday: the 3rd (Monday) is cell 7.
  EXPECT_EQ(view.cells[7], " 3");
  EXPECT_EQ(view.cellColours[7], frame::kMarkedCellColour);
}

}  // namespace
