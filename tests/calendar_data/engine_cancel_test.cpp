#include <gtest/gtest.h>

#include <vector>

#include "calendar_data/month_grid.h"
#include "engine_fixture.h"
#include "frame/screen.h"

using namespace calendar_data;
using namespace calendar_test;
using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;

namespace {

class Cancelling : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The next months on disk, so that renumbering and carrying forward can reach them.
    Write("MAY22.CAL", kHeader);
    Write("FEB22.CAL", kHeader);
  }
  // The no-show key: the charge is asked, then the appointment cancelled.
  void NoShow(std::vector<testing_support::DialogAnswer> answers) {
    for (auto& a : answers) screen.dialogAnswers.push_back(a);
    st.editBlock.EditLetter = "c";
    Run(EditOp::kNoShowCharge);
  }
  void Menu(int command, std::vector<testing_support::DialogAnswer> answers) {
    for (auto& a : answers) screen.dialogAnswers.push_back(a);
    st.input.PostCommandCode(static_cast<int16_t>(command));
    Run(EditOp::kApptMenu);
    st.input.ClearPendingCommand();
  }
};

TEST_F(Cancelling, SkippingWithoutCharge) {
  // An empty slot gets the skip marker at the row's start plus the cell's minutes.
  st.main.CellMinuteOffset[1][kRow900] = 15;
  st.editBlock.MovePending = 1;
  At(1, kRow900);
  Run(EditOp::kCancelSkip);
  EXPECT_EQ(Text(kMon, kRow900), ">");
  EXPECT_EQ(Code(kMon, kRow900), 10);
  EXPECT_EQ(Time(kMon, kRow900), 915);
  EXPECT_EQ(st.editBlock.MovePending, 0);

  // A first visit without a later one is deleted.
  Put(kMon, kRow1000, "JS", 1000, 6, 1, 1, "note");
  At(1, kRow1000);
  Run(EditOp::kCancelSkip);
  EXPECT_EQ(Text(kMon, kRow1000), st.grid.EmptySlotText);
  EXPECT_EQ(Code(kMon, kRow1000), 0);
  EXPECT_EQ(Note(kMon, kRow1000), "");

  // With a later one, that one becomes the first visit and the slot a skip marker.
  Put(kMon + 1, kRow1000, "BA", 1000, 6, 1);
  Put(kMon + 8, kRow1000, "BA", 1000, 6, 2);
  Put(kMon + 15, kRow1000, "BA", 1000, 6, 3);
  At(2, kRow1000);
  Run(EditOp::kCancelSkip);
  EXPECT_EQ(Text(kMon + 1, kRow1000), ">");
  EXPECT_EQ(Code(kMon + 1, kRow1000), 10);
  EXPECT_EQ(Note(kMon + 1, kRow1000), CancNote("BA"));
  EXPECT_EQ(Visit(kMon + 8, kRow1000), 1);
  EXPECT_EQ(Visit(kMon + 15, kRow1000), 2);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(Cancelling, ChargedCancellations) {
  struct Case {
    const char* what;
    int code;
    std::string text;
    std::vector<testing_support::DialogAnswer> answers;
    std::string textAfter;
    int procedure;
    std::string noteAfter;
    int codeAfter;
    int carriedTo;  // weeks on where the series goes on (0: none)
    size_t refusals;
  };
  const std::string charge45 = "  CANCELLED - CHARGE= $ 45:";
  const std::vector<Case> cases = {
      {"weekly, normal charge", 6, "JS", {Button(2)}, "JS/CANC", 9, CancNote("JS"), 10, 1, 0},
      {"biweekly, normal charge", 5, "JS", {Button(2)}, "JS/CANC", 9, CancNote("JS"), 10, 2, 0},
      {"reduced 45", 6, "JS", {Button(3), Typed("45")}, "JS/CANC", 4500, "old" + charge45, 10, 1, 0},
      {"reduced $45", 6, "JS", {Button(3), Typed("$45")}, "JS/CANC", 4500, "old" + charge45, 10, 1, 0},
      {"reduced too big or too small", 6, "JS", {Button(3), Typed("400"), Typed("0.50"), Typed("-3"), Typed("abc"),
                                                 Typed("320"), Typed("45")},
       "JS/CANC", 4500, "old" + charge45, 10, 1, 5},
      {"already holds /C", 6, "JS/C", {Button(2)}, "JS/C", 9, CancNote("JS/C"), 10, 1, 0},
      {"a long text keeps its mark", 4, "ABCDEFGHIJK", {Button(2)}, "ABCDEFGH/C", 9, CancNote("ABCDEFGHIJK"), 10,
       0, 0},
      {"nine characters", 4, "ABCDEFGHI", {Button(2)}, "ABCDEFGHI/", 9, CancNote("ABCDEFGHI"), 10, 0, 0},
      {"ten characters are already too long", 4, "ABCDEFGHIJ", {Button(2)}, "ABCDEFGH/C", 9, CancNote("ABCDEFGHIJ"),
       10, 0, 0},
      {"already code 10", 10, "JS", {Button(2)}, "JS/CANC", 9, CancNote("JS"), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int d = 1; d <= 61; ++d) EmptySlot(st.grid, d, kRow900);
    screen.messagesShown.clear();
    Put(kMon, kRow900, c.text, 900, c.code, 2, 1, "old");
    At(1, kRow900);
    NoShow(c.answers);
    EXPECT_EQ(Text(kMon, kRow900), c.textAfter);
    EXPECT_EQ(Proc(kMon, kRow900), c.procedure);
    EXPECT_EQ(Note(kMon, kRow900), c.noteAfter);
    EXPECT_EQ(Code(kMon, kRow900), c.codeAfter);
    EXPECT_EQ(screen.messagesShown.size(), c.refusals);
    for (int w = 1; w <= 2; ++w) {
      if (c.carriedTo == 2 && w == 1) continue;  // the off week, below
      const bool carried = w == c.carriedTo;
      EXPECT_EQ(Text(kMon + 7 * w, kRow900), carried ? c.text : st.grid.EmptySlotText) << "week " << w;
      if (carried) {
        EXPECT_EQ(Code(kMon + 7 * w, kRow900), c.code);
      }
    }
    if (c.carriedTo == 2) {
      EXPECT_EQ(Text(kMon + 7, kRow900), ">>");
    }
    EXPECT_TRUE(screen.dialogAnswers.empty());
  }
}

TEST_F(Cancelling, RemovalTerminationAndEscape) {
  // A one-time appointment cancelled without charge is removed, leaving 13.
  Put(kMon, kRow900, "JS", 900, 4, 2);
  At(1, kRow900);
  NoShow({Button(1)});
  EXPECT_EQ(Text(kMon, kRow900), st.grid.EmptySlotText);
  EXPECT_EQ(Code(kMon, kRow900), 13);

  // The terminate key asks no charge.
  Put(kMon, kRow1000, "BA", 1000, 6, 2);
  At(1, kRow1000);
  screen.dialogsAsked.clear();
  st.editBlock.EditLetter = "t";
  st.editBlock.EditExtraText.clear();
  Run(EditOp::kPermanentCancel);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Text(kMon, kRow1000), st.grid.EmptySlotText);
  EXPECT_EQ(Code(kMon, kRow1000), 13);
  EXPECT_EQ(Text(kMon + 7, kRow1000), st.grid.EmptySlotText);  // no series carried

  // The menu's terminate asks it; with a charge the text keeps the cancellation.
  Put(kMon, 5, "MM", 1200, 6, 2, 1, "n");
  Put(kMon + 7, 5, "MM", 1200, 6, 3);
  At(1, 5);
  Menu(0, {Button(3), Button(2), Button(1)});
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);  // menu, charge, the future appointment report
  EXPECT_NE(screen.DialogText(1).find("Should this cancellation be charged"), std::string::npos);
  EXPECT_NE(screen.DialogText(2).find("already scheduled, left unchanged!"), std::string::npos);
  EXPECT_EQ(Text(kMon, 5), "MM/CANC");
  EXPECT_EQ(Code(kMon, 5), 13);
  EXPECT_EQ(Text(kMon + 7, 5), "MM");
  EXPECT_EQ(Visit(kMon + 7, 5), 2);  // the later visit takes the cancelled one's number

  // Escape at the menu or at the charge question changes nothing.
  Put(kMon, 6, "JS", 1300, 6, 2, 1, "keep");
  At(1, 6);
  for (auto answers : {std::vector<testing_support::DialogAnswer>{Escape()},
                       std::vector<testing_support::DialogAnswer>{Button(2), Escape()},
                       std::vector<testing_support::DialogAnswer>{Button(2), Button(4)},
                       std::vector<testing_support::DialogAnswer>{Button(2), Button(3), Escape()}}) {
    Menu(0, answers);
    EXPECT_EQ(Text(kMon, 6), "JS");
    EXPECT_EQ(Note(kMon, 6), "keep");
    EXPECT_EQ(Code(kMon, 6), 6);
    EXPECT_EQ(Text(kMon + 7, 6), st.grid.EmptySlotText);
    EXPECT_TRUE(screen.dialogAnswers.empty());
  }

  // Cancelling a marker from the menu beeps and does nothing.
  Put(kMon, 7, ">", 1400, 10, 0, 0);
  At(1, 7);
  screen.beeps = 0;
  Menu(0, {Button(2)});
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_EQ(Text(kMon, 7), ">");
}

TEST_F(Cancelling, VacationDayMarksAndUndoesTheRestOfTheDay) {
  Put(kMon, 4, "JS", 1100, 6, 2);
  Put(kMon, 5, "JS", 1200, 6, 3);
  Put(kMon, 8, "BA", 1500, 5, 1);
  Put(kMon + 7, 8, "BA", 1500, 5, 2);
  At(1, 5);
  Menu(0, {Button(4)});
  for (int r = 0; r < 17; ++r) {
    SCOPED_TRACE(r);
    const int base = r == 4 || r == 5 ? 6 : r == 8 ? 5 : 0;
    EXPECT_EQ(Code(kMon, r), r >= 5 ? base + 1000 : base);
  }
  // A vacation slot takes the running number without advancing it.
  EXPECT_EQ(Visit(kMon + 7, 8), 1);
  ASSERT_FALSE(screen.dialogsAsked.empty());
  EXPECT_NE(screen.DialogText(0).find("if this is a VACATION day for the therapist."), std::string::npos);

  // The menu on a vacation slot offers to undo it, over the same rows.
  screen.dialogsAsked.clear();
  Menu(0, {Button(4)});
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.dialog.DialogCaptions[4], "Canc. Vacat.");
  for (int r = 0; r < 17; ++r) {
    const int base = r == 4 || r == 5 ? 6 : r == 8 ? 5 : 0;
    EXPECT_EQ(Code(kMon, r), base) << r;
  }
  EXPECT_EQ(Visit(kMon + 7, 8), 2);

  // Command 604 marks without asking.
  screen.dialogsAsked.clear();
  At(1, 16);
  Menu(604, {});
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Code(kMon, 16), 1000);
  EXPECT_EQ(Code(kMon, 15), 0);
}

}  // namespace
