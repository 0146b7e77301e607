#include "calendar_data/visit_numbering.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "calendar_data/month_load.h"
#include "calendar_test_support.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream f(std::string(KEVRA_FIXTURES) + "/calendar_data/numbering/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

constexpr int kApr = 31;  // day index of April 0th
constexpr int kRow800 = 2, kRow900 = 4, kRow1000 = 6, kRow1200 = 10;

// March and April 2005 in the grid, May 2005 on disk after them: a weekly client (WEEKLYA,
// Mondays 9:00, a vacation day on April 18th), an every-other-week client (BIWEEKB,
// Tuesdays 10:00), an irregular one (IRREGC, 8:00) and one who comes Monday and Thursday
// (TWICEW, 12:00, code 26).
class VisitNumbering : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(30);
    for (const char* name : {"MAR05.CAL", "APR05.CAL", "MAY05.CAL"}) Write(name, Fixture(name));
    Load(1, 3);
    Load(2, 0);
    ASSERT_EQ(st.grid.LoadedHalves(), 3);
    ASSERT_EQ(st.grid.SlotText(7, kRow900), "WEEKLYA");
    ASSERT_EQ(st.grid.SlotText(kApr + 26, kRow1000), "BIWEEKB");
    st.settings.DefaultProcedure = 3;
    st.engine.EngineMode = 1;  // no renumbering of later visits unless a case asks for it
    screen.dialogAnswers.clear();
  }
  void Load(int mode, int month) { LoadMonth(mode, month, 2005); }
  int16_t Visit(int day, int row) const { return st.grid.SlotNums(day, row, kVisit); }
  // A new appointment as placing leaves it before the search: visit 0, code 0.
  void Place(int day, int row, const std::string& text, const std::string& note = "") {
    Put(day, row, text, 0, 0, 0, 0, note);
  }
  struct Found {
    int16_t visit = 0, code = 0, procedure = 0;
    std::string note;
  };
  Found Previous(int day, int row, int16_t code = 0, int16_t procedure = 0) {
    Found f;
    f.code = code;
    f.procedure = procedure;
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    FindPreviousVisitInGrid(st.Appointments(), d, r, f.visit, f.code, f.note, f.procedure);
    return f;
  }
  struct Renumbered {
    int16_t found = 0, count = 0, lastRow = 0, lastDay = 0;
  };
  Renumbered Renumber(int day, int row, int mode, const std::string& entry, int number, int procedure = 1) {
    Renumbered out;
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row), m = static_cast<int16_t>(mode);
    int16_t n = static_cast<int16_t>(number), p = static_cast<int16_t>(procedure);
    std::string e = entry;
    RenumberFollowingVisits(st.Appointments(), d, r, m, e, out.found, out.count, n, out.lastRow, out.lastDay, p);
    return out;
  }
};

TEST_F(VisitNumbering, PreviousVisitOnTheSameDay) {
  struct Case { int earlierRow; };
  for (const Case& c : {Case{kRow800}, Case{0}}) {
    SCOPED_TRACE(c.earlierRow);
    EmptySlot(st.grid, 10, kRow800);
    Put(10, c.earlierRow, "IRREGC", 800, 7, 2, 7);
    Place(10, 5, "IRREGC");
    const Found f = Previous(10, 5);
    EXPECT_EQ(f.visit, 3);
    EXPECT_EQ(Visit(10, 5), 3);
    EXPECT_EQ(f.code, 7);
    EXPECT_EQ(f.procedure, 3);  // procedure 7 is carried as the default procedure
    EXPECT_EQ(st.grid.OtherMonth, 0);
    EmptySlot(st.grid, 10, c.earlierRow);
  }
}

TEST_F(VisitNumbering, SeriesCodesFromThePreviousVisits) {
  // Thursday after a Monday visit: the code 26 of the Thursday a week earlier is taken.
  Place(24, kRow1200, "TWICEW");
  st.record.matching.SeriesStep = 1;
  Found f = Previous(24, kRow1200, -1);
  EXPECT_EQ(f.visit, 6);
  EXPECT_EQ(f.code, 26);
  EXPECT_EQ(st.grid.SlotNums(24, kRow1200, kStatus), 26);
  EXPECT_EQ(st.record.matching.SeriesStep, 0);

  // Every other week: two weeks after the previous visit, in its row, a code still 0 becomes 5.
  st.grid.SlotNums(kApr + 26, kRow1000, kStatus) = 0;
  st.grid.SlotNums(kApr + 26, kRow1000, kVisit) = 0;
  f = Previous(kApr + 26, kRow1000);
  EXPECT_EQ(f.visit, 5);
  EXPECT_EQ(st.grid.SlotNums(kApr + 26, kRow1000, kStatus), 5);
}

// A client typed on another day or in another row than the previous visit: a weekly code
// (ending in 6) keeps the series step as it was, so the new appointment stays weekly; other
// codes below 20 or in 100..199 make it one-time. The other-month search keeps its own rule,
// under which every code below 20 does.
TEST_F(VisitNumbering, ThePreviousVisitsCodeDecidesTheSeriesStepInTheGridAndInTheOtherMonth) {
  struct Case {
    int code;
    int16_t gridStep, otherMonthStep;
  };
  const Case cases[] = {{6, 0, 1}, {16, 0, 1}, {116, 0, 0}, {7, 1, 1}, {4, 1, 1}, {0, 1, 1}, {104, 1, 1}, {36, 0, 0}};
  constexpr int kRowA = 13, kRowB = 14;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Friday March 11th, then Saturday March 12th one row lower.
    Put(11, kRowA, "MFCLIENT", 1300, c.code, 3, 1);
    Place(12, kRowB, "MFCLIENT");
    st.record.matching.SeriesStep = 0;
    Previous(12, kRowB);
    EXPECT_EQ(Visit(12, kRowB), 4);
    EXPECT_EQ(st.record.matching.SeriesStep, c.gridStep) << "grid";
    EmptySlot(st.grid, 11, kRowA);
    EmptySlot(st.grid, 12, kRowB);

    // The same two visits in the month held outside the grid (May).
    Load(3, 5);
    st.grid.OtherMonth = 5;
    st.grid.PrevSlotText(13, kRowA) = "MFCLIENT";
    st.grid.PrevSlotNums(13, kRowA, kStatus) = static_cast<int16_t>(c.code);
    st.grid.PrevSlotNums(13, kRowA, kVisit) = 3;
    st.grid.PrevSlotText(14, kRowB) = "MFCLIENT";
    st.grid.PrevSlotNums(14, kRowB, kStatus) = 0;
    st.grid.PrevSlotNums(14, kRowB, kVisit) = 0;
    st.record.matching.SeriesStep = 0;
    int16_t day = 14, row = kRowB, visit = 0, code = 0, procedure = 0;
    std::string note;
    FindPreviousVisit(st.Appointments(), day, row, visit, code, note, procedure);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(st.record.matching.SeriesStep, c.otherMonthStep) << "other month";
  }
}

TEST_F(VisitNumbering, NoteCarriesTheCommentForAllSessionsAndTheSlotsOwnComment) {
  const std::string sep = " " + std::string(1, static_cast<char>(250)) + " ";
  struct Case { std::string own, expected; };
  const Case cases[] = {
      {"x" + sep + "mine", "all sessions" + sep + "mine"},
      {"", "all sessions" + sep},
      {sep, "all sessions" + sep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    st.grid.SlotNote(kApr + 25, kRow900) = c.own;
    // The vacation day between does not count as a previous visit.
    const Found f = Previous(kApr + 25, kRow900);
    EXPECT_EQ(f.visit, 7);
    EXPECT_EQ(st.grid.SlotNote(kApr + 25, kRow900), c.expected);
  }
  // Procedure -999: the note is left alone.
  st.grid.SlotNote(kApr + 25, kRow900) = "untouched";
  Previous(kApr + 25, kRow900, 0, -999);
  EXPECT_EQ(st.grid.SlotNote(kApr + 25, kRow900), "untouched");
}

TEST_F(VisitNumbering, PreviousVisitInTheMonthBeforeTheGrid) {
  Write("FEB05.CAL", kHeader + Rec(24, 800, "IRREGC", 7, 7, 9, "from February"));
  Place(2, kRow800, "IRREGC");
  const Found f = Previous(2, kRow800);
  EXPECT_EQ(f.visit, 10);
  EXPECT_EQ(Visit(2, kRow800), 10);
  EXPECT_EQ(f.procedure, 7);  // no default-procedure rule for the month before
  EXPECT_EQ(f.note, "from February");
  EXPECT_EQ(st.grid.OtherMonth, 0);
}

TEST_F(VisitNumbering, FirstVisitWithNoPreviousOneRenumbersTheFollowing) {
  st.engine.EngineMode = 0;
  st.settings.UserData[53] = "n";
  Put(8, 12, "NEWD", 1300, 7, 1, 1);
  Put(15, 12, "NEWD", 1300, 7, 1, 1);
  Write("FEB05.CAL", kHeader);
  const Found f = Previous(8, 12);
  EXPECT_EQ(Visit(8, 12), 1);
  EXPECT_EQ(Visit(15, 12), 2);
  EXPECT_EQ(f.visit, 0);
  EXPECT_EQ(st.record.matching.SeriesStep, 1);
}

TEST_F(VisitNumbering, NextOccurrenceModeChangesAtMostOneVisitWithinTwoWeeks) {
  struct Case { int day, row; std::string entry; int16_t found; int changedDay; };
  const Case cases[] = {
      {7, kRow900, "WEEKLYA", 1, 14},
      {10, kRow800, "IRREGC", 0, 0},  // the next visit lies 41 days on
      {7, kRow1200, "TWICEW", 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetUp();
    std::vector<int16_t> before;
    for (int d = 1; d < kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r) before.push_back(Visit(d, r));
    const Renumbered out = Renumber(c.day, c.row, 0, c.entry, 40);
    EXPECT_EQ(out.found, c.found);
    EXPECT_EQ(out.count, c.found);
    int changed = 0;
    size_t i = 0;
    for (int d = 1; d < kGridDays; ++d) {
      for (int r = 0; r < kGridRows; ++r, ++i) {
        if (Visit(d, r) == before[i]) continue;
        ++changed;
        EXPECT_EQ(d, c.changedDay);
        EXPECT_EQ(Visit(d, r), 40);
      }
    }
    EXPECT_EQ(changed, c.found);
    EXPECT_EQ(Read("MAY05.CAL"), Fixture("MAY05.CAL"));
  }
}

TEST_F(VisitNumbering, AllFollowingModeWritesTheMonthAfterTheGrid) {
  const Renumbered out = Renumber(7, kRow900, 1, "WEEKLYA", 12);
  struct Case { int day; int16_t visit; };
  // The vacation day takes the number of the following visit, which takes it too.
  for (const Case& c : {Case{14, 12}, Case{21, 13}, Case{28, 14}, Case{kApr + 4, 15}, Case{kApr + 11, 16},
                        Case{kApr + 18, 17}, Case{kApr + 25, 17}})
    EXPECT_EQ(Visit(c.day, kRow900), c.visit) << c.day;
  EXPECT_EQ(Read("MAY05.CAL"), Fixture("MAY05_renumbered.CAL"));
  EXPECT_EQ(out.found, 1);
  EXPECT_EQ(out.lastDay, 9);
  EXPECT_EQ(out.lastRow, kRow900);
  EXPECT_EQ(st.grid.LoadMonth, 5);
  EXPECT_EQ(st.grid.OtherMonth, 0);
  EXPECT_FALSE(Exists("JUN05.CAL"));
}

TEST_F(VisitNumbering, EmptyEntryRenumbersNothing) {
  for (const std::string entry : {"", "   "}) {
    st.grid.SlotText(14, kRow900) = entry;
    Renumbered out;
    out.found = 5;
    int16_t d = 7, r = kRow900, m = 1, n = 30, p = 1;
    std::string e = entry;
    RenumberFollowingVisits(st.Appointments(), d, r, m, e, out.found, out.count, n, out.lastRow, out.lastDay, p);
    EXPECT_EQ(out.found, 5);
    EXPECT_EQ(n, 30);
    EXPECT_EQ(Visit(14, kRow900), 2);
    EXPECT_EQ(Read("MAY05.CAL"), Fixture("MAY05.CAL"));
  }
}

TEST_F(VisitNumbering, OtherMonthPreviousVisitInTheGrid) {
  Load(3, 5);
  st.grid.OtherMonth = 5;
  st.grid.PrevSlotNums(18, kRow800, kVisit) = 0;
  int16_t day = 18, row = kRow800, visit = 0, code = 0, procedure = 0;
  std::string note;
  FindPreviousVisit(st.Appointments(), day, row, visit, code, note, procedure);
  EXPECT_EQ(st.grid.PrevSlotNums(18, kRow800, kVisit), 4);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(procedure, 7);
  EXPECT_EQ(note.rfind("#4:Ask about school=ALERT! ", 0), 0u) << note;
  // Carried whole, with the separator; the alert is due at visit 4 and was shown for May 18th.
  EXPECT_EQ(st.grid.PrevSlotNote(18, kRow800), note + " " + std::string(1, static_cast<char>(250)) + " ");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Visit # 4 for `IRREGC' scheduled on  5/ 18/ 2005!\r");
  EXPECT_EQ(st.grid.OtherMonth, 0);
}

TEST_F(VisitNumbering, OtherMonthPreviousVisitInAnEarlierMonth) {
  st.engine.EngineMode = 0;
  Write("JUN05.CAL", kHeader + Rec(6, 800, "IRREGC", 7, 7, 0));
  Load(3, 6);
  st.grid.OtherMonth = 6;
  int16_t day = 6, row = kRow800, visit = 0, code = 0, procedure = 0;
  std::string note;
  FindPreviousVisit(st.Appointments(), day, row, visit, code, note, procedure);
  // May's visit 4 was found; June got 5 and is written to its file.
  EXPECT_EQ(st.grid.OtherMonth, 0);
  EXPECT_EQ(Read("JUN05.CAL"), kHeader + Rec(6, 800, "IRREGC", 7, 7, 5, " " + std::string(1, static_cast<char>(250)) + " "));
  EXPECT_EQ(Read("MAY05.CAL"), Fixture("MAY05.CAL"));
}

}  // namespace
