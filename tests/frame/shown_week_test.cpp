// The week display's steps on frame's parts: the day number of each column across a month's
// end, a late start carried down a column, the week move and the start's paint-first wish
// taken once.
#include <gtest/gtest.h>

#include <array>

#include "frame/main_state.h"
#include "frame/shown_week.h"

namespace {

TEST(ShownWeek, ColumnsCountOnIntoTheNextMonth) {
  struct Case { int monday, monthDays; std::array<int16_t, 8> days; };
  const Case kCases[] = {
      {14, 31, {14, 15, 16, 17, 18, 19, 20, 21}},
      {28, 28, {28, 1, 2, 3, 4, 5, 6, 7}},      // a February of 28 days
      {27, 29, {27, 28, 29, 1, 2, 3, 4, 5}},    // and of 29
      {30, 30, {30, 1, 2, 3, 4, 5, 6, 7}},
      {25, 31, {25, 26, 27, 28, 29, 30, 31, 1}},  // only the day after Sunday in the next month
  };
  for (const Case& c : kCases) {
    frame::WeekView w;
    w.StartWeekOnDay(c.monday);
    frame::FillWeekWork(w, c.monthDays);
    for (size_t k = 1; k <= 8; ++k) EXPECT_EQ(w.WeekWork[k], c.days[k - 1]) << c.monday << " column " << k;
  }
}

TEST(ShownWeek, ALateStartIsCarriedDownItsColumnOnlyAndForgottenWithTheWeek) {
  frame::WeekView w;
  frame::SetColumnMinuteOffsetFrom(w, 3, 15, 20);
  for (size_t c = 0; c < w.CellMinuteOffset.size(); ++c)
    for (size_t r = 0; r < w.CellMinuteOffset[c].size(); ++r)
      EXPECT_EQ(w.CellMinuteOffset[c][r], c == 3 && r >= 15 ? 20 : 0) << c << "," << r;
  frame::ForgetCellMinuteOffsets(w);
  for (const auto& column : w.CellMinuteOffset)
    for (int16_t minutes : column) EXPECT_EQ(minutes, 0);
}

TEST(ShownWeek, TheWeekMoveAndThePaintFirstWishAreTakenOnce) {
  struct Case { int16_t moveKey; int asked; bool taken; int16_t left; };
  const Case kCases[] = {{59, 59, true, 0}, {129, 59, false, 129}, {0, 59, false, 0}};
  for (const Case& c : kCases) {
    frame::WeekView w;
    w.WeekMoveKey = c.moveKey;
    EXPECT_EQ(frame::TakeWeekMove(w, c.asked), c.taken) << c.moveKey;
    EXPECT_EQ(w.WeekMoveKey, c.left) << c.moveKey;
  }

  frame::MainState m;
  m.PaintWeekFirst = true;
  EXPECT_TRUE(frame::TakePaintWeekFirst(m));
  EXPECT_FALSE(m.PaintWeekFirst);
  EXPECT_FALSE(frame::TakePaintWeekFirst(m));
}

}  // namespace
