/*
 * Checks how the cursor moves over the calendar grid and how the integrate walk visits its boxes.
 * The first test asks for a move's target alone, with no calendar behind it. The fixture tests run
 * the commands on a started calendar, where the result shows in the selected slot and in the key
 * and command left pending in the input.
 */
#include "main_window/cursor_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "main_window/loop_test_support.h"

namespace {

using main_window::CursorMoveTarget;
using main_window::LoopEntry;

TEST(CursorMoves, TargetsAndTheEdgesOfTheGrid) {
  struct Case { int16_t from, key, to; };
  // Boxes run from 0 to 118, seven to a row. Key 136 adds 7, so 111 gives 118, but 112 would give
  // 119 and stays; 134 from 3 would give -4 and stays too.
  const Case cases[] = {
      {117, 135, 118}, {118, 135, 118}, {6, 135, 7},  // Sunday goes on to the next row's Monday
      {0, 133, 0},     {7, 133, 6},     {111, 136, 118}, {112, 136, 112}, {3, 134, 3}, {10, 134, 3},
      {50, 99, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(CursorMoveTarget(c.from, c.key, 119), c.to) << c.from << " " << c.key;
}

class CursorOperations : public main_window_test::StartedCalendar {};

TEST_F(CursorOperations, ACursorMoveSelectsTheTargetAndAtTheEdgeLeavesNothingPending) {
  Select(118);
  st.input.PostKeyCode(135);
  EXPECT_EQ(main_window::CursorMove(st.main, st.input, loop, host, 135), LoopEntry::kRefreshMenus);
  EXPECT_EQ(st.main.SelectedSlot, 118);
  EXPECT_EQ(st.input.PendingKey, 0);
  Select(3);
  EXPECT_EQ(main_window::CursorMove(st.main, st.input, loop, host, 136), LoopEntry::kRefreshMenus);
  EXPECT_EQ(st.main.SelectedSlot, 10);
  // A move that changes the box leaves key 253 pending, unlike the refused move at 118 above,
  // which leaves 0.
  EXPECT_EQ(st.input.PendingKey, 253);
  EXPECT_EQ(st.input.PendingCommand, 0);
  EXPECT_EQ(st.main.YieldWithSelection, 0);
}

TEST_F(CursorOperations, TheIntegrateWalkEntersEveryBoxOnceAndEndsWhereItBegan) {
  st.main.CursorColumn = 3;
  st.main.CursorSlot = 2;
  st.window.IntegrateColumn = 3;
  st.window.IntegrateSlot = 2;
  st.window.IntegrateBox = -1;  // as the menu item leaves it
  st.input.PostCommandCode(711);
  std::vector<int> entered;
  // The walk goes on while its own command is pending; the bound of 200 stops the test if that
  // command never clears.
  for (int pass = 0; pass < 200 && st.input.PendingCommand == 711; ++pass) {
    EXPECT_EQ(main_window::IntegrateWalk(st.main, st.window, st.input), LoopEntry::kTypedSlotEntry);
    EXPECT_EQ(st.input.PendingKey, 13);
    entered.push_back(st.main.SelectedSlot);
  }
  // Boxes 0 to 118 make 119 entries; the 120th is the return to the start, row 2 and column 3, so
  // 2 * 7 + 3 - 1 = 16.
  ASSERT_EQ(entered.size(), 120u);
  for (int b = 0; b <= 118; ++b) EXPECT_EQ(entered[static_cast<size_t>(b)], b);
  EXPECT_EQ(entered.back(), 2 * 7 + 3 - 1);
  EXPECT_EQ(st.input.PendingCommand, 0);
}

}  // namespace
