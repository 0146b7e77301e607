// The steps the calendar window takes on frame's calendar state: which window the calendar
// draws on, a press, click and focus on a box, and a week put back after an entry.
#include <gtest/gtest.h>

#include "frame/main_state.h"

namespace {

TEST(CalendarWindowSteps, AWindowGoingAwayDetachesOnlyItself) {
  // Only the address matters: the calendar never draws on these.
  auto* first = reinterpret_cast<frame::CalendarView*>(0x1000);
  auto* second = reinterpret_cast<frame::CalendarView*>(0x2000);
  frame::MainState m;
  m.AttachView(first);
  m.AttachView(second);
  m.DetachView(first);
  EXPECT_EQ(m.View, second) << "an older window closing late leaves the new one in place";
  m.DetachView(second);
  EXPECT_EQ(m.View, nullptr);
}

TEST(CalendarWindowSteps, APressAClickAndTheFocusFollowEachOther) {
  frame::MainState m;
  m.StartDrag(4);
  m.DropOnBox(12);
  m.NoteBoxPressed(9);
  EXPECT_EQ(m.LastPressedBox, 9);
  EXPECT_EQ(m.DragBoxIndex, -1) << "a press forgets the box dropped on";
  EXPECT_EQ(m.DragSourceBox, 4) << "the drag's source is the drag's to end";

  m.CountMouseMove();
  m.StartBoxClick();
  EXPECT_EQ(m.ApptMouseMoves, 0);
  EXPECT_EQ(m.ClickInProgress, 1);

  m.CountFocusTaken();
  m.CountFocusTaken();
  EXPECT_EQ(m.ClickInProgress, 0) << "the focus the click brought ends it";
  EXPECT_EQ(m.FocusCount, 2);
  m.ForgetFocusCount();
  EXPECT_EQ(m.FocusCount, 0);
}

TEST(CalendarWindowSteps, AWeekPutBackIsTheWeekKept) {
  frame::WeekView week;
  week.PlaceWeek(27, 12, 2026);
  week.HoldShownMonth(12, 2026);
  week.FollowShownMonth();
  const frame::WeekView kept = week;

  week.ColourChoiceIndex = 3;
  week.StartWeekMove(130);
  week.ShiftWeekStart(7);
  week.AdvanceResidentMonths();
  EXPECT_EQ(week.WeekMoveKey, 130);
  EXPECT_EQ(week.ColourChoiceIndex, 1);

  week.PutBack(kept);
  EXPECT_EQ(week.WeekStartDay, 27);
  EXPECT_EQ(week.ShownMonth, 12);
  EXPECT_EQ(week.NextMonth, 1);
  EXPECT_EQ(week.NextMonthYear, 2027);
  EXPECT_EQ(week.WeekMoveKey, 0);
}

}  // namespace
