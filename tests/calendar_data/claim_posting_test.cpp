/*
 * Posts service lines of a claim to the appointment calendar and checks the slot, the month file,
 * the rewritten line and the questions put to the user. A posting settles the procedure first, as
 * a number or as -1 with its text in the note, then finds the day and row, and finally writes the
 * procedure and the row's time back into the line. Days of the two shown months go to the grid,
 * other months straight to their file. The later fixture reads a slot's procedure text back, so
 * the note format written by posting and the one read there must stay the same.
 */
#include "calendar_data/claim_posting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/cell_procedure.h"
#include "calendar_test_support.h"
#include "frame/screen.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_entry.h"

using namespace calendar_data;
using calendar_test::Rec;
using intake_fees::PartSeparator;
using testing_support::Typed;

namespace {

// With hourly rows from 7:00 the row is the hour minus 7, so 9:00 is row 2 and 12:00 is row 5.
constexpr int kRow700 = 0, kRow900 = 2, kRow1200 = 5;

// March and April 2013 in the grid, hourly rows from 7:00, the claim of client JS.
class ClaimPosting : public calendar_test::CalendarTest {
 protected:
  // Replaces the base set-up and its half-hour rows; the row constants above hold only with the 60
  // given here.
  void SetUp() override {
    Prepare(60);
    ShowMonths(3, 2013);
    st.grid.LoadedHalves() = 3;
    st.clients.CurrentClientFile = "JS.pat";
    st.record.ClientLines[38] = "80";
    st.record.ClientLines[40] = "60";
    st.record.ClientLines[42] = "150";
    // Supplies the name of procedure 11, which the slot descriptions below expect as "Group",
    // without the part from the @ on.
    st.settings.UserData[59] = "Group@55";
  }
  struct Line {
    std::string dateTime, procedure;
  };
  // PostVisitToCalendar changes both texts in place, so it works on a copy that is returned; the
  // caller's arguments keep the original wording for comparison.
  Line Post(const std::string& dateTime, const std::string& procedure, const std::string& marker = "") {
    Line l{dateTime, procedure};
    PostVisitToCalendar(st.Appointments(), l.dateTime, l.procedure, marker);
    return l;
  }
  int16_t N(int day, int row, int field) const { return st.grid.SlotNums(day, row, field); }
  // The note of an unlisted procedure has nothing before the entry separator, and its text stands
  // between two part separators. That is why a part separator inside the text would cut it short.
  std::string Unlisted(const std::string& text) const { return EntryNoteSeparator() + PartSeparator + text + PartSeparator; }
};

TEST_F(ClaimPosting, ProcedureTextsBecomeNumbersCodesOrNotes) {
  struct Case {
    std::string procedure;
    std::string fee;  // typed when asked ("" = not asked)
    int16_t number;
    std::string procedureAfter, note;
  };
  // Four characters are enough to find a code, so 9083 becomes 90834, but 908 is not and leads to
  // the fee question. A typed fee is joined on with @ after its dollar sign is dropped, while its
  // blank stays: "$ 90" gives "18@ 90". The text 96101@150 already carries a fee and is not asked
  // about. An empty note column means the note is not compared.
  const std::vector<Case> cases = {
      {"7", "", 7, "7", ""},
      {"17", "", 17, "17", ""},
      {"0", "75", -1, "0@75", "0@75"},
      {"18", "$ 90", -1, "18@ 90", "18@ 90"},
      {"90834", "", 1, "90834", ""},
      {"9083", "", 1, "90834", ""},
      {"908", "40", -1, "908@40", "908@40"},
      {"96101@150", "", -1, "96101@150", ""},
      {PartSeparator + "90847", "", 2, "90847", ""},
  };
  // Each case gets its own day, starting with 3/2, so no posting meets the visit of an earlier one
  // and triggers the question about changing its procedure.
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    ++day;
    screen.dialogsAsked.clear();
    if (!c.fee.empty()) screen.dialogAnswers = {Typed(c.fee)};
    const Line l = Post("3/" + std::to_string(day) + "/13:900", c.procedure);
    EXPECT_EQ(st.engine.PostedProcedure, c.number);
    EXPECT_EQ(l.procedure, c.procedureAfter);
    // The line comes back with the start time of the row used, set off by a blank after the colon.
    EXPECT_EQ(l.dateTime, "3/" + std::to_string(day) + "/13: 900");
    EXPECT_EQ(st.grid.SlotText(day, kRow900), "JS");
    EXPECT_EQ(N(day, kRow900, kProcedure), c.number);
    EXPECT_EQ(N(day, kRow900, kStatus), 4);
    EXPECT_EQ(N(day, kRow900, kTime), 900);
    // An unlisted procedure keeps its own text in the note, never the previous visit's.
    if (!c.note.empty()) {
      EXPECT_EQ(st.grid.SlotNote(day, kRow900), Unlisted(c.note));
    }
    ASSERT_EQ(screen.dialogsAsked.size(), c.fee.empty() ? 0u : 1u);
    if (!c.fee.empty()) {
      EXPECT_EQ(screen.dialogsAsked[0].line4, "Procedure on 3/" + std::to_string(day) + "/13 was " + c.procedure + ". ");
      EXPECT_EQ(screen.dialogsAsked[0].kind, 1002);
    }
  }
}

TEST_F(ClaimPosting, CodesOfTheYearOfService) {
  // 90806 is the first procedure's code until 2012 only; 90834 from 2013 on.
  Post("3/4/13:900", "90806");
  EXPECT_EQ(st.engine.PostedProcedure, -1);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  screen.dialogsAsked.clear();
  // The year comes from the service line, not from the shown month, which is still March 2013. May
  // 2012 is outside the grid, so the result is looked up in its file.
  const Line l = Post("5/7/12:900", "90806");
  EXPECT_EQ(st.engine.PostedProcedure, 1);
  EXPECT_EQ(l.procedure, "90806");
  EXPECT_EQ(screen.dialogsAsked.size(), 0u);
  EXPECT_EQ(Read("MAY12.CAL"), calendar_test::kHeader + Rec(7, 900, "JS", 1, 4, 0));
}

TEST_F(ClaimPosting, LinesWithoutATimeOrPastTheLastRow) {
  // The client's visit of that day in any row.
  Put(4, kRow1200, "JS", 1200, 4, 1, 1);
  // A line without a time takes over the time of the client's existing visit, here 1200, instead
  // of making a second one in the empty 7:00 row.
  Line l = Post("3/4/13", "1");
  EXPECT_EQ(l.dateTime, "3/4/13: 1200");
  EXPECT_EQ(st.grid.SlotText(4, kRow700), "");
  // None: row 0, or the first free row when row 0 is taken.
  l = Post("3/5/13", "1");
  EXPECT_EQ(st.grid.SlotText(5, kRow700), "JS");
  EXPECT_EQ(l.dateTime, "3/5/13: 700");
  Put(6, kRow700, "MM", 700);
  // A colon with nothing after it counts as no time. Row 0 belongs to another client, so the visit
  // moves to row 1 at 8:00.
  l = Post("3/6/13:", "1");
  EXPECT_EQ(st.grid.SlotText(6, 1), "JS");
  EXPECT_EQ(l.dateTime, "3/6/13: 800");
  // The last row ends at midnight: a later time names no row.
  l = Post("3/7/13:2430", "1");
  EXPECT_EQ(st.grid.SlotText(7, kRow700), "JS");
  EXPECT_EQ(l.dateTime, "3/7/13: 700");
}

TEST_F(ClaimPosting, TimeWithinARowAndADayWithoutSpace) {
  // 9:30 falls in the row from 9:00 to 10:00, and the line returns with that row's start.
  const Line l = Post("3/8/13:930", "1");
  EXPECT_EQ(st.grid.SlotText(8, kRow900), "JS");
  EXPECT_EQ(l.dateTime, "3/8/13: 900");
  for (int r = 0; r < st.main.SlotsPerDay; ++r) Put(9, r, "MM", 0);
  const Line full = Post("3/9/13:930", "1");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "There was no space on the appointment calendar on 3/9/13 to write an appointment for JS");
  // The unchanged line, without the blank after the colon, shows that nothing was posted.
  EXPECT_EQ(full.dateTime, "3/9/13:930");
}

TEST_F(ClaimPosting, PostingTwiceChangesNothing) {
  screen.dialogAnswers = {Typed("75")};
  std::vector<Line> lines = {{"3/11/13:900", "1"}, {"3/12/13", "908"}, {"4/2/13:1000", "7"}};
  for (Line& l : lines) PostVisitToCalendar(st.Appointments(), l.dateTime, l.procedure, "");
  const MonthGrid after = st.grid;
  // The second pass gets the lines as the first one rewrote them: 908 is now 908@75, so the fee is
  // not asked again, and 3/12/13 now names 7:00, where its visit stands.
  for (Line& l : lines) PostVisitToCalendar(st.Appointments(), l.dateTime, l.procedure, "-1");
  for (int d = 1; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) {
      EXPECT_EQ(st.grid.SlotText(d, r), after.SlotText(d, r));
      EXPECT_EQ(st.grid.SlotNote(d, r), after.SlotNote(d, r));
      for (int f = 0; f < kSlotFields; ++f) EXPECT_EQ(st.grid.SlotNums(d, r, f), after.SlotNums(d, r, f));
    }
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.messagesShown.size(), 0u);
  // April days follow at 31 plus the day, so April 2 is grid day 33; 10:00 is row 3.
  EXPECT_EQ(st.grid.SlotText(31 + 2, 3), "JS");
}

TEST_F(ClaimPosting, AnotherProcedureOnTheVisitIsOffered) {
  for (int answer : {frame::kAnswerNo, frame::kAnswerYes}) {
    SCOPED_TRACE(answer);
    // Restores procedure 3 in each round, so that the Yes round starts from the same slot as the
    // No round.
    Put(13, kRow900, "JS", 900, 4, 1, 3);
    screen.messagesShown.clear();
    screen.messageAnswers = {answer};
    Post("3/13/13:900", "7");
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_EQ(screen.messagesShown[0].text,
              "Procedure for JS at 3/13/13:900 is currently  90832. Do you want to change it to 7?");
    EXPECT_EQ(N(13, kRow900, kProcedure), answer == frame::kAnswerYes ? 7 : 3);
  }
}

TEST_F(ClaimPosting, AMonthOutsideTheGridIsWrittenAtOnce) {
  Write("JUN13.CAL", calendar_test::kHeader + Rec(10, 1000, "MM", 1, 6, 4));
  const MonthGrid before = st.grid;
  const Line l = Post("6/3/13:900", "1");
  EXPECT_EQ(l.dateTime, "6/3/13: 900");
  // The new record goes in ahead of the one for day 10, which is kept as it was.
  EXPECT_EQ(Read("JUN13.CAL"), calendar_test::kHeader + Rec(3, 900, "JS", 1, 4, 0) + Rec(10, 1000, "MM", 1, 6, 4));
  EXPECT_EQ(st.grid.OtherMonth, 0);
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename().string());
  // A single file in the folder shows that posting to June neither saved the shown months nor left
  // a working file behind.
  EXPECT_EQ(files, std::vector<std::string>{"JUN13.CAL"});
  for (int d = 1; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) ASSERT_EQ(st.grid.SlotText(d, r), before.SlotText(d, r));
}

TEST_F(ClaimPosting, LinesThatCannotBePostedAreTold) {
  struct Case {
    std::string dateTime, file;
  };
  // The three refusals are a day April does not have, a month 13, and a client file name without
  // initials.
  for (const Case& c : {Case{"4/31/13:900", "JS.pat"}, Case{"13/2/13", "JS.pat"}, Case{"3/2/13:900", ".pat"}}) {
    SCOPED_TRACE(c.dateTime + c.file);
    st.clients.CurrentClientFile = c.file;
    screen.messagesShown.clear();
    const MonthGrid before = st.grid;
    const Line l = Post(c.dateTime, "1");
    EXPECT_EQ(l.dateTime, c.dateTime);
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_EQ(screen.messagesShown[0].text.find("The service line of " + c.dateTime + " was not posted"), 0u);
    for (int r = 0; r < kGridRows; ++r) EXPECT_EQ(st.grid.SlotText(2, r), before.SlotText(2, r));
  }
  // An empty date or procedure ends the call quietly.
  screen.messagesShown.clear();
  EXPECT_EQ(Post("", "1").dateTime, "");
  EXPECT_EQ(Post("3/2/13", "").dateTime, "3/2/13");
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(ClaimPosting, AFeeThatWouldBreakTheNoteIsAskedAgain) {
  // The separator would end the note's text too early, so the first answer is refused and the
  // question comes back; the second answer, 80, is the one used.
  screen.dialogAnswers = {Typed("75" + PartSeparator), Typed("80")};
  const Line l = Post("3/14/13:900", "ZZZZ");
  EXPECT_EQ(l.procedure, "ZZZZ@80");
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(st.grid.SlotNote(14, kRow900), Unlisted("ZZZZ@80"));
}

TEST_F(ClaimPosting, TheSixLinesOfAClaimForm) {
  auto& lines = st.claimPrint.ServiceLines;
  lines[1] = {"", "3/18/13:900", "1", "", ""};
  lines[2] = {"", "3/19/13", "7", "", ""};
  lines[6] = {"", "3/20/13:1000", "90847", "", "-1"};
  lines[7] = {"", "3/21/13:1000", "1", "", ""};  // not a service line of the form
  PostClaimServiceLines(st.Appointments(), st.claimPrint);
  EXPECT_EQ(st.engine.EngineMode, 9);
  EXPECT_EQ(lines[1][1], "3/18/13: 900");
  EXPECT_EQ(lines[2][1], "3/19/13: 700");
  EXPECT_EQ(N(20, 3, kProcedure), 2);
  EXPECT_EQ(lines[7][1], "3/21/13:1000");
  EXPECT_EQ(st.grid.SlotText(21, 3), "");
  // An escaped claim form posts nothing.
  st.clients.CurrentCode = base::Chr(27);
  // This line would post without the Escape code, so the empty slot can be put down to the code
  // alone.
  lines[3] = {"", "3/22/13:900", "1", "", ""};
  PostClaimServiceLines(st.Appointments(), st.claimPrint);
  EXPECT_EQ(st.grid.SlotText(22, kRow900), "");
}

// The procedure text of the cursor slot.
class CellProcedure : public ClaimPosting {
 protected:
  std::string Describe(const std::string& text, int16_t procedure, const std::string& note = "") {
    Put(20, kRow900, text, 900, 6, 1, procedure, note);
    st.main.CursorDay = 20;
    st.main.CursorSlot = kRow900;
    // The old text must be overwritten even where the description is empty, as for procedure 0.
    std::string out = "stale";
    DescribeCellProcedure({st.main, st.grid, st, st.record, st.fees, st.statement, st.claimPrint}, out);
    return out;
  }
};

TEST_F(CellProcedure, DescriptionsOfTheSlot) {
  std::string three = "3";
  // The expected code comes from the parser, so it fits the fixture's state; the check on its
  // first four characters keeps an empty or unrelated result from passing.
  const std::string code3 = intake_fees::ParseProcedureEntry(
      {st, st.record, st.fees, st.statement, st.claimPrint}, three);
  ASSERT_EQ(base::Left(code3, 4), "9083");
  struct Case {
    std::string text;
    int16_t procedure;
    std::string note, want;
  };
  // After the slash, nothing, C or canc marks a cancellation, whatever the case or trailing
  // blanks, but CX does not. Procedure 99 takes precedence over that mark. With -1 the text is
  // taken from the note, and a note without separators yields an empty description.
  const std::vector<Case> cases = {
      {"JS/C", 3, "", "Cancel/NoShow"},
      {"JS/", 3, "", "Cancel/NoShow"},
      {"JS/canc ", 3, "", "Cancel/NoShow"},
      {"JS/CX", 3, "", "C.P.T. " + code3},
      {"JS/C", 99, "", "non-clinical"},
      {"JS", 0, "", ""},
      {"JS", -1, Unlisted("96101@150"), "96101@150"},
      {"JS", -1, "no separators", ""},
      {"JS", 3, "", "C.P.T. " + code3},
      {"JS", 11, "", "Group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.procedure));
    EXPECT_EQ(Describe(c.text, c.procedure, c.note), c.want);
  }
}

// Joins the two sides: the fee typed during posting is stored in the note with the procedure, and
// the description returns both without the separators around them.
TEST_F(CellProcedure, ClaimPostingNoteReadsBack) {
  screen.dialogAnswers = {Typed("120")};
  Post("3/20/13:900", "99999 consult");
  st.main.CursorDay = 20;
  st.main.CursorSlot = kRow900;
  std::string out;
  DescribeCellProcedure({st.main, st.grid, st, st.record, st.fees, st.statement, st.claimPrint}, out);
  EXPECT_EQ(out, "99999 consult@120");
}

}  // namespace
