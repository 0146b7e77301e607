// The change menu's time and frequency on the week of Monday 14 March 2022, and the procedure
// typed for one session only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_data/engine_change.h"
#include "engine_fixture.h"
#include "frame/screen.h"
#include "intake_fees/fee_state.h"
#include "calendar_data/time_slots.h"

namespace {

using calendar_test::kMon;
using calendar_test::kRow900;
using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;

constexpr int kYes = frame::kAnswerYes, kNo = frame::kAnswerNo;
// The row number is the hour minus 7, so 14:00 is row 7 and 10:30 falls in row 3.
constexpr int kRow1400 = 7;  // hourly rows from 7:00

// Adds to the change menu's script a second queue for message boxes, and row tables that a case
// can rebuild, because the target row of a typed time depends on the first row and the row length.
class ChangeTimeAndFrequency : public calendar_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    At(1, kRow900);
  }
  // The slot tables and the first-time setting describe the same day and are changed together. Row
  // 2 starts at 8:30 with half-hour rows from 7:30, but at 9:30 with hourly ones.
  void Rows(const char* first, int minutes) {
    calendar_data::BuildTimeSlotTables(st.main, first, minutes);
    st.settings.FirstApptTime = first;
  }
  // Dialogs and message boxes take their answers from separate queues, and both must be empty at
  // the end. The choice is written to CommandChoice on every call, so none lingers from the
  // previous one.
  void Change(int16_t command, int16_t choice, std::vector<testing_support::DialogAnswer> answers,
              std::vector<int> messages = {}) {
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    screen.messageAnswers.assign(messages.begin(), messages.end());
    st.input.PostCommandCode(command);
    st.main.CommandChoice = choice;
    Run(calendar_data::EditOp::kChange);
    EXPECT_EQ(screen.unexpected, 0);
    EXPECT_TRUE(screen.dialogAnswers.empty()) << "an answer was not asked for";
    EXPECT_TRUE(screen.messageAnswers.empty()) << "a message answer was not asked for";
  }
  bool Asked(const std::string& part) const {
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i)
      if (screen.DialogText(i).find(part) != std::string::npos) return true;
    return false;
  }
  // A moved appointment leaves itself, a ">" marker or a cell offset behind, any of which could
  // block or shift the next case. Offsets are zeroed for the whole week, the slots for Monday.
  void ClearMonday() {
    for (int r = 0; r < calendar_data::kGridRows; ++r) Put(kMon, r, "", 0, 0, 0, 0);
    st.main.CellMinuteOffset = {};
  }
  int16_t Offset(int row) const { return st.main.CellMinuteOffset[1][static_cast<size_t>(row)]; }
};

TEST_F(ChangeTimeAndFrequency, Time) {
  // When the appointment stays in its row, newRow equals row and the new minutes show up as the
  // cell offset: 9:40 in the 9:00 row gives 40. When it moves, the time is stored with it and the
  // new cell's offset stays 0. A permanent move of a code 6 leaves an empty slot with code 12; a
  // move for this week turns the appointment into code 4 and leaves ">" with code 10.
  const struct {
    const char* what;
    const char* firstRow;
    int minutes;
    int row, time, status;
    int16_t command, choice;
    std::vector<testing_support::DialogAnswer> answers;
    std::vector<int> messages;
    int newRow, newTime, newStatus;
    std::string oldText;  // what the row left behind shows (the row itself when it stays)
    int oldStatus;
    int offset;           // the cell offset of the new row afterwards
    bool permanenceAsked;
  } cases[] = {
      {"Time > 15 minutes", "7:00", 60, kRow900, 900, 6, 402, 4, {}, {}, kRow900, 915, 6, "JS", 6, 15, false},
      {"9:40, not pm: the same row", "7:00", 60, kRow900, 900, 6, 402, 0, {Typed("9:40")}, {kNo},
       kRow900, 940, 6, "JS", 6, 40, false},
      {"3 before the first row is in the afternoon", "7:00", 60, kRow900, 900, 4, 0, 0, {Typed("t"), Typed("3")},
       {kNo}, 8, 1500, 4, ">", 10, 0, false},
      {"10:30am permanent", "7:00", 60, kRow1400, 1400, 6, 402, 0, {Typed("10:30am"), Typed("Y")}, {},
       3, 1030, 6, "", 12, 0, true},
      {"10:30am this week only", "7:00", 60, kRow1400, 1400, 6, 402, 0, {Typed("10:30am"), Typed("n")}, {},
       3, 1030, 4, ">", 10, 0, true},
      {"an irregular one moves unasked", "7:00", 60, kRow1400, 1400, 17, 402, 0, {Typed("10am")}, {},
       3, 1000, 17, ">", 10, 0, false},
      {":30 in the 9:00 row", "7:00", 60, kRow900, 900, 6, 402, 0, {Typed(":30")}, {}, kRow900, 930, 6, "JS", 6, 30,
       false},
      {":30 in the 1:00 pm row", "7:00", 60, 6, 1300, 6, 402, 0, {Typed(":30")}, {}, 6, 1330, 6, "JS", 6, 30, false},
      {"1430 is asked again", "7:00", 60, kRow900, 900, 6, 402, 0, {Typed("1430"), Typed("9:20am")}, {kNo},
       kRow900, 920, 6, "JS", 6, 20, false},
      {"1430 from the menu's key ends the change", "7:00", 60, kRow900, 900, 6, 0, 0, {Typed("T"), Typed("1430")},
       {kNo}, kRow900, 900, 6, "JS", 6, 0, false},
      {"after the last row the appointment stays", "7:00", 60, kRow900, 900, 6, 402, 0,
       {Typed("12:30am"), Button(1)}, {}, kRow900, 900, 6, "JS", 6, 0, false},
      {"7:15 with half-hour rows from 7:30 stays", "7:30", 30, kRow900, 830, 6, 402, 0, {Typed("7:15"), Button(1)},
       {kNo}, kRow900, 830, 6, "JS", 6, 0, false},
      {"7:15 before hourly rows from 7:30 is tried at 19:15", "7:30", 60, kRow900, 930, 4, 402, 0, {Typed("7:15")},
       {kNo}, 11, 1915, 4, ">", 10, 0, false},
      {"Escape keeps the time", "7:00", 60, kRow900, 900, 6, 402, 0, {Escape()}, {}, kRow900, 900, 6, "JS", 6, 0,
       false},
      {"Escape at the permanence question", "7:00", 60, kRow1400, 1400, 6, 402, 0, {Typed("10:30am"), Escape()}, {},
       kRow1400, 1400, 6, "JS", 6, 0, true},
  };
  // Times without am or pm are placed by the rows. With hourly rows from 7:00, "3" lies before the
  // first row and becomes 15:00, row 8; from 7:30, "7:15" becomes 19:15, inside row 11, which
  // starts at 18:30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonday();
    Rows(c.firstRow, c.minutes);
    At(1, c.row);
    Put(kMon, c.row, "JS", c.time, c.status, 3, 3, "all" + calendar_data::EntryNoteSeparator() + "this");
    Change(c.command, c.choice, c.answers, c.messages);
    EXPECT_EQ(Text(kMon, c.newRow), "JS");
    EXPECT_EQ(Time(kMon, c.newRow), c.newTime);
    EXPECT_EQ(Code(kMon, c.newRow), c.newStatus);
    EXPECT_EQ(Visit(kMon, c.newRow), 3);
    EXPECT_EQ(Note(kMon, c.newRow), "all" + calendar_data::EntryNoteSeparator() + "this");
    EXPECT_EQ(Offset(c.newRow), c.offset);
    // The question belongs to a code 6 appointment moving to another row that exists. Codes 4 and
    // 17 move without it, and so does a change of minutes within the row.
    EXPECT_EQ(Asked("Is this change of appointment time permanent? (Y/N) "), c.permanenceAsked);
    // The row left behind is compared only after a real move; otherwise it is the same row,
    // already checked above.
    if (c.newRow != c.row) {
      EXPECT_EQ(Text(kMon, c.row), c.oldText);
      EXPECT_EQ(Code(kMon, c.row), c.oldStatus);
      EXPECT_EQ(st.main.CursorSlot, c.newRow);
    }
    // Typed text and operation must be cleared on every path, Escape and refusals included, so
    // that nothing carries over into the next edit.
    EXPECT_EQ(st.main.TypedSlotText, "");
    EXPECT_EQ(st.editBlock.EditOperation, 0);
  }
}

TEST_F(ChangeTimeAndFrequency, TimeOffsetsAndRefusals) {
  // 9:40 spreads its offset to the empty cells below, up to the next appointment.
  Put(kMon, kRow900, "JS", 900, 6, 3, 3);
  // MM at 12:00 ends the spread: rows 3 and 4 take the 40 minutes, row 5 keeps 0.
  Put(kMon, 5, "MM", 1200, 6, 1, 1);
  Change(402, 0, {Typed("9:40")}, {kNo});
  EXPECT_EQ(Offset(kRow900), 40);
  EXPECT_EQ(Offset(3), 40);
  EXPECT_EQ(Offset(4), 40);
  EXPECT_EQ(Offset(5), 0);

  // An appointment at the new row is never overwritten.
  Put(kMon, 3, "BA", 1000, 6, 1, 1);
  // 10:15 belongs to the 10:00 row, which BA holds, so the message names the row's start rather
  // than the typed time.
  Change(402, 0, {Typed("10:15"), Button(1)}, {kNo});
  EXPECT_TRUE(Asked("Someone is already scheduled at 10:00 on this day."));
  EXPECT_EQ(Text(kMon, 3), "BA");
  EXPECT_EQ(Text(kMon, kRow900), "JS");
  // 940 is the result of the first change above; the refused move must not disturb it.
  EXPECT_EQ(Time(kMon, kRow900), 940);

  // A permanent move reports the client's visit already scheduled next week, which stays.
  At(1, kRow1400);
  Put(kMon, kRow1400, "MM", 1400, 6, 4, 1);
  Put(kMon + 7, kRow1400, "MM", 1400, 6, 5, 1);
  // Three dialogs come in turn: the time, the permanence question and the report, which the empty
  // answer closes. 4pm is row 9.
  Change(402, 0, {Typed("4pm"), Typed("y"), Typed("")}, {});
  // The report names the visit one week after Monday 14 March, at its old time of 14:00.
  EXPECT_TRUE(Asked("Future appointment(s) 3/ 21 at 2:00pm already scheduled, left unchanged!"));
  EXPECT_EQ(Text(kMon, 9), "MM");
  EXPECT_EQ(Code(kMon, kRow1400), 12);
  EXPECT_EQ(Text(kMon + 7, kRow1400), "MM");

  // A quick choice on an empty slot sets where an appointment typed there will start.
  At(1, 10);
  Put(kMon, 10, "", 0, 0, 0, 0);
  // Row 10 starts at 17:00 and choice 7 adds 30 minutes, so both the slot's time and its offset
  // change although no one is booked.
  Change(402, 7, {}, {});
  EXPECT_EQ(Time(kMon, 10), 1730);
  EXPECT_EQ(Offset(10), 30);
  // The letter T on an empty slot asks for the time; any other answer is refused there.
  st.main.TypedSlotText = "t";
  Change(0, 0, {Escape()}, {});
  EXPECT_TRUE(Asked("Input the correct appointment time and press <ENTER>. "));
  st.main.TypedSlotText = "N";
  Change(0, 0, {}, {});
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Time(kMon, 10), 1730);

  // A quick choice on an appointment whose time lies before the day's rows ends the call.
  At(1, 0);
  // 6:00 is earlier than row 0, which starts at 7:00.
  Put(kMon, 0, "JS", 600, 6, 3, 3);
  Change(402, 2, {}, {});
  EXPECT_EQ(Time(kMon, 0), 600);
  // Unlike the cases in the table above, this path leaves the operation at 4 instead of 0.
  EXPECT_EQ(st.editBlock.EditOperation, 4);
}

TEST_F(ChangeTimeAndFrequency, Frequency) {
  // A vacation slot carries 1000 on top of its code, and a new frequency keeps it: 1016 becomes
  // 1007 when made irregular. For several visits a week the tens digit is the weekly count, one
  // more than the choice: choice 2 turns 6 into 36. The toggle sends 6, 16 and 15 to 7, and
  // irregular or several-a-week codes such as 7, 26 and 36 to 6.
  const struct {
    const char* what;
    int16_t command, choice;
    std::vector<testing_support::DialogAnswer> answers;
    std::vector<std::pair<int, int>> codes;  // old code -> new code
  } cases[] = {
      {"Reg. Weekly Appt", 403, 0, {}, {{7, 6}, {26, 6}, {15, 16}, {1016, 1016}, {0, 6}}},
      {"Irreg Appt", 403, 7, {}, {{36, 7}, {1016, 1007}, {4, 7}}},
      {"Biweekly", 403, 8, {}, {{1016, 1015}, {6, 15}, {0, 5}}},
      {"regularly 3/WK", 403, 2, {}, {{16, 36}, {6, 36}, {26, 36}, {15, 36}, {1016, 1036}}},
      {"regularly 7/WK", 403, 6, {}, {{16, 16}, {26, 76}}},
      {"the Frequency item toggles", 403, -1, {},
       {{7, 6}, {4, 6}, {14, 16}, {6, 7}, {16, 7}, {15, 7}, {26, 6}, {36, 6}, {1007, 1006}, {1026, 1006}}},
      {"the letter F toggles", 0, 0, {Typed("F")}, {{7, 6}, {36, 6}}},
      {"button 4 is Reg. Weekly", 0, 0, {Button(4)}, {{7, 6}, {26, 6}}},
      {"button 5 is Irreg.", 0, 0, {Button(5)}, {{36, 7}, {1016, 1007}}},
      {"command 404", 404, 0, {}, {{26, 6}, {7, 6}}},
      {"command 405", 405, 0, {}, {{16, 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [from, to] : c.codes) {
      SCOPED_TRACE(from);
      // Each pair starts from a fresh appointment, so a result never depends on the pair before
      // it. Name, visit and note are checked too, because a new frequency may touch the code
      // alone.
      Put(kMon, kRow900, "JS", 900, from, 3, 3, "note");
      Change(c.command, c.choice, c.answers);
      EXPECT_EQ(Code(kMon, kRow900), to);
      EXPECT_EQ(Text(kMon, kRow900), "JS");
      EXPECT_EQ(Visit(kMon, kRow900), 3);
      EXPECT_EQ(Note(kMon, kRow900), "note");
    }
  }
  // An empty slot is left alone.
  Put(kMon, kRow900, "", 0, 6, 0, 0);
  // Choice 2 would turn a named appointment's 6 into 36. The missing name protects the slot, not
  // its code: JS with code 0 does change in the table above.
  Change(403, 2, {});
  EXPECT_EQ(Code(kMon, kRow900), 6);
}

TEST_F(ChangeTimeAndFrequency, AProcedureForThisSessionGoesIntoTheNote) {
  const std::string sep = calendar_data::EntryNoteSeparator();
  const std::string& part = intake_fees::PartSeparator;
  // Stands in for the user typing in the fee box: showing it fills the entry cell at once. The
  // leading "$ " does not reach the note, as the expected text below shows.
  st.feeBox.Show = [this] { st.entryBox.GridCellText = "$ 90837 long session"; };
  // J, then the procedure menu's "to specify other procedure", typed in the fee box; an older
  // block in the note gives way to the new one and this session's comment stays.
  Put(kMon, kRow900, "JS", 900, 6, 3, 3, "all" + sep + part + "old" + part + "comment");
  Change(406, -1, {Typed("j"), Typed("8")});
  EXPECT_EQ(Note(kMon, kRow900), "all" + sep + part + "90837 long session" + part + "comment");
  // With the procedure's text held in the note, the slot's procedure number is -1.
  EXPECT_EQ(Proc(kMon, kRow900), -1);
  // Escape in the procedure menu keeps note and procedure.
  Change(406, -1, {Typed("J"), Escape()});
  EXPECT_EQ(Note(kMon, kRow900), "all" + sep + part + "90837 long session" + part + "comment");
  EXPECT_EQ(Proc(kMon, kRow900), -1);
}

}  // namespace
