#include "calendar_data/engine_move.h"

#include <gtest/gtest.h>

#include <functional>

#include "calendar_data/month_grid.h"
#include "calendar_data/month_save.h"
#include "engine_fixture.h"
#include "frame/screen.h"

using namespace calendar_data;
using namespace calendar_test;
using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::Typed;

namespace {

DialogAnswer Key(const std::string& letter) { return {letter, 0, 0}; }

class Moving : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Write("MAY22.CAL", kHeader);
    Write("FEB22.CAL", kHeader);
  }
  void Lift(int column, int row, int command) {
    At(column, row);
    st.input.PostCommandCode(static_cast<int16_t>(command));
    Run(EditOp::kMove);
    st.input.ClearPendingCommand();
  }
  // The target click as the command loop completes it: the check, the skip of a
  // reschedule's target, then the drop.
  void Drop(int column, int row) {
    At(column, row);
    if (!CheckDropTarget(st.Engine())) return;
    if (st.appointmentEdit.MoveSlotNums[9] % 10 == 4 || st.editBlock.MovePending == 1) Run(EditOp::kCancelSkip);
    Run(EditOp::kMoveDone);
  }
  // Saves both halves and reads each month's file back into the other-month tables.
  void SaveAndReadBack(int month, int year) {
    st.grid.CalendarSaveOnly = 1;
    AimAt(1, 3, 2022);
    SaveCalendarFile(st, st.main, st.grid, 1);
    AimAt(2, 4, 2022);
    SaveCalendarFile(st, st.main, st.grid, 2);
    st.grid.CalendarSaveOnly = 0;
    LoadMonth(3, month, year);
  }
  int Holding(const std::string& text, bool other = false) {
    int n = 0;
    for (int d = 1; d < (other ? kOtherDays : kGridDays); ++d)
      for (int r = 0; r < kGridRows; ++r)
        if ((other ? st.grid.PrevSlotText(d, r) : Text(d, r)) == text) ++n;
    return n;
  }
};

TEST_F(Moving, TemporaryCodesFollowTheTarget) {
  struct Case {
    int targetCode;
    std::string targetText;
    int expected;
  };
  const std::vector<Case> cases = {{10, ">", 14}, {13, "", 17}, {0, "", 4}, {11, ">", 17}, {25, ">", 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetCode);
    Put(kMon, kRow900, "JS", 900, 4, 2);
    Put(kMon + 2, kRow1000, c.targetText, 1000, c.targetCode, 0, 0);
    Lift(1, kRow900, 0);
    EXPECT_TRUE(screen.dialogsAsked.empty());
    EXPECT_EQ(st.editBlock.MovePending, 1);
    EXPECT_EQ(Text(kMon, kRow900), ">");
    EXPECT_EQ(Code(kMon, kRow900), 10);
    EXPECT_EQ(screen.prompts[1], "Click on new appointment hour.");
    At(3, kRow1000);
    Run(EditOp::kMoveDone);
    EXPECT_EQ(Text(kMon + 2, kRow1000), "JS");
    EXPECT_EQ(Code(kMon + 2, kRow1000), c.expected);
    EXPECT_EQ(st.editBlock.MovePending, 0);
  }
}

TEST_F(Moving, PermanentAndTemporaryMovesOfASeries) {
  // F3 on a weekly appointment: the slot keeps its time with code 12; the later visits are
  // renumbered after the drop.
  Put(kMon, kRow900, "JS", 900, 6, 2);
  Put(kMon + 7, kRow900, "JS", 900, 6, 7);
  Put(kMon + 14, kRow900, "JS", 900, 6, 8);
  screen.dialogAnswers.push_back(Button(1));  // the future appointment report
  Lift(1, kRow900, 606);
  EXPECT_EQ(st.editBlock.MovePending, 2);
  EXPECT_EQ(Text(kMon, kRow900), st.grid.EmptySlotText);
  EXPECT_EQ(Code(kMon, kRow900), 12);
  EXPECT_EQ(Time(kMon, kRow900), 900);
  st.main.CellMinuteOffset[2][kRow1000] = 15;
  Drop(2, kRow1000);
  EXPECT_EQ(Text(kMon + 1, kRow1000), "JS");
  EXPECT_EQ(Code(kMon + 1, kRow1000), 6);
  EXPECT_EQ(Time(kMon + 1, kRow1000), 1015);
  EXPECT_EQ(Visit(kMon + 1, kRow1000), 2);
  EXPECT_EQ(Visit(kMon + 7, kRow900), 3);
  EXPECT_EQ(Visit(kMon + 14, kRow900), 4);

  // Ctrl+F3 on a biweekly: carried two weeks on, the source a marker, the copy one-time.
  Put(kMon, 6, "BA", 1300, 5, 3);
  Lift(1, 6, 607);
  EXPECT_TRUE(screen.dialogAnswers.empty());
  EXPECT_EQ(Text(kMon, 6), ">");
  EXPECT_EQ(Code(kMon, 6), 10);
  EXPECT_EQ(Text(kMon + 14, 6), "BA");
  EXPECT_EQ(Code(kMon + 14, 6), 5);
  EXPECT_EQ(st.appointmentEdit.MoveSlotNums[9], 4);
  Drop(4, 7);
  EXPECT_EQ(Text(kMon + 3, 7), "BA");
  EXPECT_EQ(Code(kMon + 3, 7), 4);

  // Without a command the question is asked: Escape leaves the slot alone, N is temporary.
  Put(kMon, 8, "MM", 1500, 6, 2);
  screen.dialogAnswers.push_back(Escape());
  Lift(1, 8, 608);
  EXPECT_EQ(Text(kMon, 8), "MM");
  EXPECT_EQ(st.editBlock.MovePending, 0);
  EXPECT_FALSE(st.appointmentEdit.MoveLifted);
  screen.dialogAnswers.push_back(Key("x"));
  screen.dialogAnswers.push_back(Key("n"));
  Lift(1, 8, 608);
  EXPECT_EQ(st.editBlock.MovePending, 1);
  EXPECT_EQ(Text(kMon, 8), ">");
}

TEST_F(Moving, TheLiftDayCrossesMonthEnds) {
  struct Case {
    const char* what;
    int liftMonth, liftYear, liftDay;  // shown month and grid day at the lift
    int shownMonth, shownYear, monday, weekMonth, column;
  };
  const std::vector<Case> cases = {
      // Lifted on Friday 30 December, dropped back there with November shown.
      {"December to November", 12, 2022, 30, 11, 2022, 26, 12, 5},
      // Lifted on Tuesday 3 January, dropped back there with December shown.
      {"January to December", 1, 2023, 3, 12, 2022, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.liftMonth, c.liftYear, c.liftDay - c.column + 1, c.liftMonth);
    Put(c.liftDay, kRow900, "JS", 905, 4, 3);
    Lift(c.column, kRow900, 0);
    ASSERT_TRUE(st.appointmentEdit.MoveLifted);
    Show(c.shownMonth, c.shownYear, c.monday, c.weekMonth);
    const int day = st.main.WeekWork[static_cast<size_t>(c.column)];
    Text(day, kRow900) = ">";
    Code(day, kRow900) = 10;
    st.main.CellMinuteOffset[static_cast<size_t>(c.column)][kRow900] = 30;
    At(c.column, kRow900);
    Run(EditOp::kMoveDone);
    // Back at its lift position: the numbers it was lifted with, no time offset.
    EXPECT_EQ(Text(day, kRow900), "JS");
    EXPECT_EQ(Time(day, kRow900), 905);
    EXPECT_EQ(Code(day, kRow900), 4);
    EXPECT_EQ(Visit(day, kRow900), 3);
    EXPECT_FALSE(st.appointmentEdit.MoveLifted);
  }
}

TEST_F(Moving, ADropWithoutALiftOrDuringADialogChangesNothing) {
  Put(kMon + 1, kRow1000, "MM", 1000, 6, 2);
  st.appointmentEdit.MoveSlotTexts[6] = "OLD";
  st.appointmentEdit.MoveSlotNums[9] = 6;
  At(2, kRow1000);
  Run(EditOp::kMoveDone);
  EXPECT_EQ(Text(kMon + 1, kRow1000), "MM");

  // While the cancel menu waits, neither a lift nor a drop check gets through.
  struct Waiting : testing_support::ScriptedScreen {
    std::function<void()> during;
    void RunDialogBox(frame::DialogArgs& args) override {
      if (during) {
        auto f = during;
        during = nullptr;
        f();
      }
      ScriptedScreen::RunDialogBox(args);
    }
  } waiting;
  st.screen = &waiting;
  Put(kMon, kRow900, "JS", 900, 6, 2);
  bool accepted = true;
  waiting.during = [&] {
    st.main.CursorSlot = kRow900;
    st.editBlock.EditOperation = static_cast<int16_t>(EditOp::kMove);
    EditAppointment(st.Engine(), st.editBlock);
    accepted = CheckDropTarget(st.Engine());
    st.main.CursorSlot = kRow1000;
  };
  waiting.dialogAnswers.push_back(Escape());
  At(2, kRow1000);
  Run(EditOp::kApptMenu);
  st.screen = &screen;
  EXPECT_FALSE(accepted);
  EXPECT_EQ(waiting.beeps, 2);
  EXPECT_EQ(Text(kMon, kRow900), "JS");
  EXPECT_EQ(Text(kMon + 1, kRow1000), "MM");
  EXPECT_FALSE(st.appointmentEdit.MoveLifted);
}

TEST_F(Moving, NoMoveLosesAnAppointment) {
  // Onto the same client's other slot: the move keeps waiting, the source its marker.
  Put(kMon, kRow900, "JS", 900, 6, 2, 1, "first");
  Put(kMon + 2, kRow900, "JS", 900, 6, 3, 1, "second");
  Lift(1, kRow900, 0);
  Drop(3, kRow900);
  EXPECT_TRUE(st.appointmentEdit.MoveLifted);
  EXPECT_EQ(Text(kMon, kRow900), ">");
  EXPECT_EQ(Note(kMon + 2, kRow900), "second");
  EXPECT_EQ(Visit(kMon + 2, kRow900), 3);

  // Onto another client: asked, and both stay whatever the answer; the move waits.
  Put(kMon + 3, kRow1000, "MM", 1000, 6, 4, 1, "hers");
  for (const DialogAnswer& a : {Typed(""), Button(1), Button(2), Escape()}) {
    screen.dialogAnswers.push_back(a);
    Drop(4, kRow1000);
    EXPECT_TRUE(screen.dialogAnswers.empty());
    EXPECT_EQ(Text(kMon + 3, kRow1000), "MM");
    EXPECT_EQ(Note(kMon + 3, kRow1000), "hers");
    EXPECT_EQ(Code(kMon + 3, kRow1000), 6);
    EXPECT_TRUE(st.appointmentEdit.MoveLifted);
  }
  EXPECT_NE(screen.DialogText(0).find("Someone is already scheduled for 3/ 17"), std::string::npos);

  // Abandoned (the window's press): back with the numbers it was lifted with.
  PutBackWaitingMove(st.Engine());
  EXPECT_FALSE(st.appointmentEdit.MoveLifted);
  EXPECT_EQ(st.editBlock.MovePending, 0);
  EXPECT_EQ(Text(kMon, kRow900), "JS");
  EXPECT_EQ(Time(kMon, kRow900), 900);
  EXPECT_EQ(Visit(kMon, kRow900), 2);
  EXPECT_EQ(Code(kMon, kRow900), 4);  // a temporary lift made this week's visit one-time
  EXPECT_EQ(Text(kMon + 7, kRow900), "JS");  // and the series went on next week
  EXPECT_EQ(screen.prompts[1], "");
  PutBackWaitingMove(st.Engine());  // nothing waits: nothing happens
  EXPECT_EQ(Text(kMon, kRow900), "JS");

  // A permanent move waiting at exit goes back, and both month files hold what they held.
  Put(kMon + 4, 5, "BA", 1200, 6, 1);
  Lift(5, 5, 606);
  ASSERT_TRUE(st.appointmentEdit.MoveLifted);
  PutBackWaitingMove(st.Engine());
  SaveAndReadBack(3, 2022);
  EXPECT_EQ(st.grid.PrevSlotText(kMon + 4, 5), "BA");
  EXPECT_EQ(st.grid.PrevSlotNums(kMon + 4, 5, kStatus), 6);
  EXPECT_EQ(st.grid.PrevSlotText(kMon + 3, kRow1000), "MM");
  EXPECT_EQ(st.grid.PrevSlotText(kMon, kRow900), "JS");
  EXPECT_EQ(st.grid.PrevSlotText(kMon + 2, kRow900), "JS");
}

TEST_F(Moving, AMoveWaitingWhenTheWeekMovedOnGoesBackToItsFile) {
  // Lifted in the last week of April (the grid's second half), put back after the grid has
  // moved on to May and June: the appointment returns into April's file.
  Show(3, 2022, 25, 4);
  Put(31 + 29, kRow900, "JS", 900, 4, 5);
  Lift(5, kRow900, 0);
  ASSERT_TRUE(st.appointmentEdit.MoveLifted);
  st.grid.CalendarSaveOnly = 1;
  AimAt(2, 4, 2022);
  SaveCalendarFile(st, st.main, st.grid, 2);
  st.grid.CalendarSaveOnly = 0;
  Show(5, 2022, 2, 5);
  PutBackWaitingMove(st.Engine());
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_NE(Read("APR22.CAL").find(Rec(29, 900, "JS", 1, 4, 5)), std::string::npos) << Read("APR22.CAL");
  LoadMonth(3, 4, 2022);
  EXPECT_EQ(st.grid.PrevSlotText(29, kRow900), "JS");
  EXPECT_EQ(st.grid.PrevSlotNums(29, kRow900, kVisit), 5);
}

}  // namespace
