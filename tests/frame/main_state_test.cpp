// The main window state's own steps: the resident months and the week across year ends, the
// cursor taken from the selected box and the week, and a drag's press and release.
#include <gtest/gtest.h>

#include "frame/main_state.h"

namespace {

// Each row is checked in both directions: FollowShownMonth derives the next month from the shown
// one, and PrecedeNextMonth derives the shown month from the next one. From 12/2024 the first
// gives 1/2025, and from 1/2025 the second must come back to 12/2024.
TEST(MainStateMonths, TheMonthsBesideEachOtherCrossTheYearEnd) {
  struct Case { int shownMonth, shownYear, nextMonth, nextYear; };
  const Case kCases[] = {{1, 2024, 2, 2024}, {11, 2024, 12, 2024}, {12, 2024, 1, 2025}};
  for (const Case& c : kCases) {
    frame::WeekView w;
    w.HoldShownMonth(c.shownMonth, c.shownYear);
    w.FollowShownMonth();
    EXPECT_EQ(w.NextMonth, c.nextMonth) << c.shownMonth;
    EXPECT_EQ(w.NextMonthYear, c.nextYear) << c.shownMonth;

    frame::WeekView back;
    back.HoldNextMonth(c.nextMonth, c.nextYear);
    back.PrecedeNextMonth();
    EXPECT_EQ(back.ShownMonth, c.shownMonth) << c.nextMonth;
    EXPECT_EQ(back.ShownYear, c.shownYear) << c.nextMonth;
  }
}

// The next month's number and its year each follow the shown month on their own: the other
// one stays as it was.
TEST(MainStateMonths, TheNextMonthsNumberAndYearFollowTheShownMonthApart) {
  struct Case { int shownMonth, shownYear, nextMonth, nextYear; };
  // Month 0 is stepped like an ordinary number and gives 1 in the same year. Of these rows only 12
  // wraps to 1 and moves the year on.
  const Case kCases[] = {{0, 2024, 1, 2024}, {1, 2024, 2, 2024}, {11, 2024, 12, 2024}, {12, 2024, 1, 2025}};
  for (const Case& c : kCases) {
    frame::WeekView number;
    number.HoldShownMonth(c.shownMonth, c.shownYear);
    // July 1999 is the result of no row, so whichever half still holds its 7 or 1999 afterwards
    // was left alone by the step.
    number.HoldNextMonth(7, 1999);
    number.NextMonthFollowsShown();
    EXPECT_EQ(number.NextMonth, c.nextMonth) << c.shownMonth;
    EXPECT_EQ(number.NextMonthYear, 1999) << c.shownMonth;

    frame::WeekView year;
    year.HoldShownMonth(c.shownMonth, c.shownYear);
    year.HoldNextMonth(7, 1999);
    year.NextMonthYearFollowsShown();
    EXPECT_EQ(year.NextMonth, 7) << c.shownMonth;
    EXPECT_EQ(year.NextMonthYear, c.nextYear) << c.shownMonth;
  }
}

TEST(MainStateMonths, AdvancingAndRetreatingLeaveTheOtherHalfEmpty) {
  frame::WeekView w;
  w.HoldShownMonth(12, 2024);
  w.HoldNextMonth(1, 2025);
  // Advancing moves the next month, 1/2025, into the shown place and leaves zeros behind, so the
  // caller still has to supply a new next month.
  w.AdvanceResidentMonths();
  EXPECT_EQ(w.ShownMonth, 1);
  EXPECT_EQ(w.ShownYear, 2025);
  EXPECT_EQ(w.NextMonth, 0);
  EXPECT_EQ(w.NextMonthYear, 0);

  // Retreating is the mirror image: the shown 1/2025 becomes the next month again and the shown
  // place is zeroed. It does not bring back 12/2024.
  w.RetreatResidentMonths();
  EXPECT_EQ(w.NextMonth, 1);
  EXPECT_EQ(w.NextMonthYear, 2025);
  EXPECT_EQ(w.ShownMonth, 0);
  EXPECT_EQ(w.ShownYear, 0);
}

TEST(MainStateWeek, TheWeeksMonthStepsAcrossTheYearEnd) {
  // The newYear column is what WeekMonthAhead returns: true when the step went from December into
  // January, as 12/2025 to 1/2026 does.
  struct Case { int month, year, backMonth, backYear, aheadMonth, aheadYear; bool newYear; };
  const Case kCases[] = {
      {1, 2025, 12, 2024, 2, 2025, false},
      {6, 2025, 5, 2025, 7, 2025, false},
      {12, 2025, 11, 2025, 1, 2026, true},
  };
  for (const Case& c : kCases) {
    frame::WeekView back;
    back.PlaceWeek(3, c.month, c.year);
    back.WeekMonthBack();
    EXPECT_EQ(back.WeekMonth, c.backMonth) << c.month;
    EXPECT_EQ(back.WeekYear, c.backYear) << c.month;

    frame::WeekView ahead;
    ahead.PlaceWeek(3, c.month, c.year);
    EXPECT_EQ(ahead.WeekMonthAhead(), c.newYear) << c.month;
    EXPECT_EQ(ahead.WeekMonth, c.aheadMonth) << c.month;
    EXPECT_EQ(ahead.WeekYear, c.aheadYear) << c.month;
    EXPECT_EQ(ahead.WeekStartDay, 3) << "the Monday's day is the caller's to move";
  }
}

TEST(MainStateCursor, TheCursorFollowsTheSelectedBoxAndTheWeek) {
  struct Case { int box, row, column; };
  // Boxes run seven to a row, with rows counted from 0 and columns from 1. Box 118 is 16 * 7 + 6,
  // so it lies in row 16, column 7.
  const Case kCases[] = {{0, 0, 1}, {6, 0, 7}, {7, 1, 1}, {118, 16, 7}};
  for (const Case& c : kCases) {
    frame::MainState m;
    m.SelectBox(c.box);
    m.PlaceCursorOnSelectedBox();
    EXPECT_EQ(m.CursorSlot, c.row) << c.box;
    EXPECT_EQ(m.CursorColumn, c.column) << c.box;
  }

  frame::MainState m;
  // The week starts on day 28, and column 3 is two days later, day 30. The 31 days of the month
  // before are then added, giving 61, because the cursor's day is counted from the start of the
  // grid.
  m.StartWeekOnDay(28);
  m.PlaceCursorInColumn(3, 5);
  frame::PlaceCursorInWeek(m, 31);  // the grid starts with a 31-day month before the shown one
  EXPECT_EQ(m.CursorDay, 28 + 3 - 1 + 31);
  EXPECT_EQ(m.CursorSlot, 5);
}

TEST(MainStateDrag, APressStartsADragOnlyWhenAllowedAndNoneIsUnderWay) {
  struct Case { const char* what; int sourceBefore; bool allowed; int box; int started, source; };
  // A source of -1 stands for no drag. A source of 0 does not block a press either, so 9 takes its
  // place. With source 4, a press on 9 starts nothing and drops the source to -1, while a press on
  // the source 9 itself keeps it.
  const Case kCases[] = {
      {"allowed, none under way", -1, true, 9, 1, 9},
      {"not allowed", -1, false, 9, 0, -1},
      {"the first box as the source", 0, true, 9, 1, 9},
      {"a drag from another box under way", 4, true, 9, 0, -1},
      {"the source itself pressed again", 9, true, 9, 0, 9},
  };
  for (const Case& c : kCases) {
    frame::DragState d;
    d.DragSourceBox = static_cast<int16_t>(c.sourceBefore);
    d.PressForDrag(c.box, c.allowed);
    EXPECT_EQ(d.DragStarted, c.started) << c.what;
    EXPECT_EQ(d.DragSourceBox, c.source) << c.what;
  }

  frame::DragState d;
  d.StartDrag(5);
  d.ReleaseDragButton();
  EXPECT_EQ(d.DragStarted, 0);
  EXPECT_EQ(d.DragSourceBox, 5) << "the source stays until the drag ends";
  d.EndDrag();
  EXPECT_EQ(d.DragSourceBox, -1);

  d.ApptMouseMoves = 30999;
  // The first call brings 30999 to 31000 and the second must leave it there.
  d.CountMouseMove();
  d.CountMouseMove();
  EXPECT_EQ(d.ApptMouseMoves, 31000) << "the count stops short of overflowing";
}

TEST(MainStateRequests, ARedisplayRequestIsTakenOnce) {
  frame::MainState m;
  // A new state holds no request. Taking one also clears it, so the second take after a single
  // request must return false.
  EXPECT_FALSE(frame::TakeWeekRedisplayRequest(m));
  frame::RequestWeekRedisplay(m);
  EXPECT_TRUE(frame::TakeWeekRedisplayRequest(m));
  EXPECT_FALSE(frame::TakeWeekRedisplayRequest(m));

  // This request raises two flags together, and EndReconcile has to lower both, or the restoring
  // would carry over into a later reconcile.
  frame::RequestReconcileRestoring(m);
  EXPECT_EQ(m.ReconcilePending, 1);
  EXPECT_EQ(m.RestoreMissingSlots, 1);
  frame::EndReconcile(m);
  EXPECT_EQ(m.ReconcilePending, 0);
  EXPECT_EQ(m.RestoreMissingSlots, 0);
}

}  // namespace
