/*
 * Runs ReloadMonthWithHandheld over month files in a test folder, then checks the grid, the
 * messages shown and the files left behind. AimAt puts mode, month and year into the shared state,
 * the reload works from there, and the outcome is read from st. Modes 1 and 2 fill the two halves
 * of the grid, 3 fills the other-month copy, and 4 pushes to the handheld. One fixture runs with
 * the link off, the other over a datebook image that the month is reconciled with. Several tests
 * chain reloads and saves, because a change in the other-month copy must reach its file first.
 */
#include "calendar_data/month_reload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "calendar_data/other_month.h"
#include "calendar_test_support.h"
#include "handheld_merge/week_reconcile.h"
#include "support/handheld_month_fixture.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;

namespace {

// How many slots of the whole grid hold exactly `text`.
int SlotsHolding(const AppState& st, const std::string& text) {
  int n = 0;
  // Day 0 is left out of the count. The comparison is exact, so a slot blanked with spaces does
  // not match, and a record placed twice gives 2.
  for (int d = 1; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) n += st.grid.SlotText(d, r) == text;
  return n;
}

class MonthReload : public calendar_test::CalendarTest {
 protected:
  // AimAt has to come first: the reload is handed no mode or month, just the appointments and the
  // offset it fills in.
  int16_t Reload(int mode, int month, int year) {
    AimAt(mode, month, year);
    return ReloadMonthWithHandheld(st.Appointments(), offset);
  }
  int Occurrences(const std::string& text) const { return SlotsHolding(st, text); }
  // Set by the reload to the distance between a day of the month and its grid day; with 31,
  // January 2nd lands on grid day 33.
  int16_t offset = 0;
};

TEST_F(MonthReload, LinkOffLoadsThePlainMonthAndReturnsZero) {
  struct Case { bool fileThere; int expected; };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.fileThere);
    st = AppState();
    Prepare(30);
    std::filesystem::remove(folder + "MAR05.CAL");
    if (c.fileThere) Write("MAR05.CAL", kHeader + Rec(3, 900, "SMITHJ", 1, 6, 4));
    // An error number left from earlier work is planted here, so the 0 expected below shows that
    // the reload clears it even when the file is missing.
    st.SetFileErrorNumber(7);
    EXPECT_EQ(Reload(1, 3, 2005), 0);
    EXPECT_EQ(st.FileError, 0);  // a missing file is an empty month here
    EXPECT_EQ(Occurrences("SMITHJ"), c.expected);
    EXPECT_EQ(st.main.ShownMonth, 3);
    EXPECT_TRUE(screen.messagesShown.empty());  // link off: nothing reconciled
    EXPECT_EQ(st.grid.MonthLoadSyncState, 0);
  }
}

TEST(MonthReloadRequest, SlotsBlankedForAReloadKeepTheirStartTimesAndNotes) {
  MonthGrid g;
  g.EmptySlotText = "     ";
  // The slots tried are the first and the last of the grid, where a loop bound off by one would
  // show.
  for (const auto& [day, row] : {std::pair{1, 0}, std::pair{kGridDays - 1, kGridRows - 1}}) {
    g.SlotText(day, row) = "SMITHJ";
    g.SlotNote(day, row) = "note";
    // Numbers from 10 up leave no field at 0 or -1, so a field that was reset can be told from one
    // that was passed over.
    for (int f = 0; f <= kEntry; ++f) g.SlotNums(day, row, f) = static_cast<int16_t>(10 + f);
  }
  g.PrevSlotText(kOtherDays - 1, 3) = "ROEA";
  g.PrevSlotNums(kOtherDays - 1, 3, kVisit) = 4;
  g.PrevSlotNums(kOtherDays - 1, 3, kEntry) = 2;
  BlankSlotsForReload(g);
  for (const auto& [day, row] : {std::pair{1, 0}, std::pair{kGridDays - 1, kGridRows - 1}}) {
    EXPECT_EQ(g.SlotText(day, row), "     ");
    EXPECT_EQ(g.SlotNote(day, row), "note");
    EXPECT_EQ(g.SlotNums(day, row, 0), 10);  // the start time
    for (int f = kVisit; f <= kLinked; ++f) EXPECT_EQ(g.SlotNums(day, row, f), 0) << f;
    EXPECT_EQ(g.SlotNums(day, row, kEntry), -1);
  }
  EXPECT_EQ(g.PrevSlotText(kOtherDays - 1, 3), "     ");
  EXPECT_EQ(g.PrevSlotNums(kOtherDays - 1, 3, kVisit), 0);
  EXPECT_EQ(g.PrevSlotNums(kOtherDays - 1, 3, kEntry), -1);

  RequestMonthLoad(g, 2, 11, 2024);
  EXPECT_EQ(g.LoadMode, 2);
  EXPECT_EQ(g.LoadMonth, 11);
  EXPECT_EQ(g.LoadYear, 2024);
}

TEST_F(MonthReload, SecondHalfOfADecemberWeekIsJanuaryOfTheNextYear) {
  ShowMonths(12, 2024);
  // Next month and its year are zeroed, and the reload below is given month 0, so January 2025 has
  // to be worked out from December 2024: 12 goes round to 1 and the year goes up by one.
  st.main.NextMonth = 0;
  st.main.NextMonthYear = 0;
  Write("JAN25.CAL", kHeader + Rec(2, 900, "DOEA", 1, 6, 2));
  EXPECT_EQ(Reload(2, 0, 2024), 0);
  EXPECT_EQ(st.main.NextMonth, 1);
  EXPECT_EQ(st.main.NextMonthYear, 2025);
  EXPECT_EQ(offset, 31);
  EXPECT_EQ(st.grid.LoadMonth, 1);
  EXPECT_EQ(st.grid.LoadYear, 2025);
  EXPECT_EQ(st.grid.SlotText(33, 4), "DOEA");
}

class LinkedReload : public testing_support::HandheldMonthTest {
 protected:
  int16_t Reload(int mode, int month, int year) {
    AimAt(mode, month, year);
    return ReloadMonthWithHandheld(st.Appointments(), offset);
  }
  int Occurrences(const std::string& text) const { return SlotsHolding(st, text); }
  // March holds two entries the month file shares; SMITHJ and DOEA are not on the handheld.
  void TwoMissing() {
    LoadImage({{"3/1/2024 9:00:00 AM", "AAA"},
               {"3/2/2024 9:00:00 AM", "BBB"},
               {"4/2/2024 9:00:00 AM", "APRA"},
               {"4/3/2024 9:00:00 AM", "APRB"},
               {"4/4/2024 9:00:00 AM", "APRC"}});
    Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(2, 900, "BBB", 1, 6, 1) +
                           Rec(3, 900, "SMITHJ", 1, 6, 4) + Rec(4, 1000, "DOEA", 1, 6, 2));
  }
  int16_t offset = 0;
};

TEST_F(LinkedReload, RestoreRequestEmptiesTheHalfAndLoadsItOnceMore) {
  struct Case { int answer; int kept; };
  // Cancel asks for the restore: the half is read again and the appointments stay.
  for (const Case& c : {Case{frame::kAnswerCancel, 1}, Case{frame::kAnswerOk, 0}}) {
    SCOPED_TRACE(c.answer);
    st = AppState();
    Start(60);
    TwoMissing();
    screen.messagesShown.clear();
    screen.messageAnswers = {c.answer};
    Put(10, 2, "LEFTOVER");  // in the grid, not in the file: only emptying the half removes it
    EXPECT_EQ(Reload(1, 3, 2024), 0);
    EXPECT_EQ(Occurrences("LEFTOVER"), c.answer == frame::kAnswerCancel ? 0 : 1);
    EXPECT_EQ(st.main.RestoreMissingSlots, 0);
    EXPECT_EQ(st.main.ReconcilePending, 0);
    // Each record once: the second load did not place the month over itself.
    EXPECT_EQ(Occurrences("SMITHJ"), c.kept);
    EXPECT_EQ(Occurrences("DOEA"), c.kept);
    EXPECT_EQ(Occurrences("AAA"), 1);
    EXPECT_EQ(st.grid.LoadMonth, 3);
    // One message names both appointments, and the load that follows Cancel asks nothing more; a
    // single answer is scripted for it.
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_NE(screen.messagesShown[0].text.find("SMITHJ on  3/3 at 9:00; DOEA on  3/4 at 10:00; "), std::string::npos);
  }
}

TEST_F(LinkedReload, OneMissingAppointmentIsToldAndACancelledOneStaysCancelled) {
  LoadImage({{"3/1/2024 9:00:00 AM", "AAA"},
             {"3/2/2024 9:00:00 AM", "BBB"},
             {"4/2/2024 9:00:00 AM", "APRA"},
             {"4/3/2024 9:00:00 AM", "APRB"},
             {"4/4/2024 9:00:00 AM", "APRC"}});
  struct Case { const char* text; int16_t status, procedure; const char* left; };
  // Both records are read with procedure 1 and status 6. After OK the plain one turns into ">"
  // with status 10 and procedure 0, while the one whose text ends in /CA keeps its text and gets
  // status 3 and procedure 9.
  for (const Case& c : {Case{"SMITHJ", 10, 0, ">"}, Case{"SMITHJ/CA", 3, 9, "SMITHJ/CA"}}) {
    SCOPED_TRACE(c.text);
    Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(2, 900, "BBB", 1, 6, 1) +
                           Rec(3, 900, c.text, 1, 6, 4));
    screen.messagesShown.clear();
    screen.messageAnswers = {frame::kAnswerOk};
    for (int d = 0; d < kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
    EXPECT_EQ(Reload(1, 3, 2024), 0);
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_EQ(screen.messagesShown[0].text, std::string(handheld_merge::kMissingListHead) + c.text +
                                                " on  3/3 at 9:00; " + handheld_merge::kMissingListTail);
    EXPECT_EQ(st.grid.SlotText(3, 2), c.left);
    EXPECT_EQ(st.grid.SlotNums(3, 2, kStatus), c.status);
    EXPECT_EQ(st.grid.SlotNums(3, 2, kProcedure), c.procedure);
    // The list has to be empty again after the message, or the second case would name the first
    // one's appointment too and miss the exact text above.
    EXPECT_TRUE(st.merge.MissingOnHandheldList.empty());
  }
}

TEST_F(LinkedReload, PushingToTheHandheldSkipsTheReconcile) {
  TwoMissing();
  // Mode 4 reads the month into the other-month copy, so SMITHJ is looked for there and not in the
  // grid.
  EXPECT_EQ(Reload(4, 3, 2024), 0);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.grid.PrevSlotText(3, 2), "SMITHJ");
  EXPECT_EQ(st.grid.MonthLoadSyncState, 2);
  // The image holds no SMITHJ, so a row with that text has to come from the push; 1 also rules out
  // a second copy.
  int pushed = 0;
  for (const auto& r : Rows()) pushed += r.text == "SMITHJ";
  EXPECT_EQ(pushed, 1);
}

TEST_F(MonthReload, OtherMonthChangesReachTheirFileBeforeAnotherMonthIsLoadedThere) {
  ShowMonths(3, 2005);
  // LF line ends: a file that is written again comes back with CR LF.
  const std::string june = " 100 \n 6 \n 900 \nSMITHJ\n 1 \n 6 \n 9 \n\n";
  const std::string july = " 100 \n 4 \n 900 \nSMITHJ\n 1 \n 6 \n 10 \n\n";
  struct Case { bool change; bool juneRewritten; };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.change);
    Write("JUN05.CAL", june);
    Write("JUL05.CAL", july);
    // Loading June in the second round also gives up the July copy of the first. That copy was not
    // changed, and the byte comparison of July at the end would show the CR LF of a needless
    // write.
    Reload(3, 6, 2005);
    ASSERT_EQ(st.grid.PrevSlotText(6, 4), "SMITHJ");
    // Visit number 9 becomes 12 in the copy alone. The next load needs the copy's place for July,
    // so it has to write June first.
    if (c.change) st.grid.PrevSlotNums(6, 4, kVisit) = 12;
    Reload(3, 7, 2005);
    EXPECT_EQ(st.grid.PrevSlotText(4, 4), "SMITHJ");
    EXPECT_EQ(st.grid.OtherMonth, 0);
    EXPECT_EQ(st.grid.LoadMonth, 7);
    const std::string now = Read("JUN05.CAL");
    EXPECT_EQ(now != june, c.juneRewritten);
    if (c.change) {
      EXPECT_NE(now.find(" 12 \r\n"), std::string::npos) << now;
    }
    EXPECT_EQ(Read("JUL05.CAL"), july);
  }
}

TEST_F(MonthReload, GridHalfLoadOfTheHeldMonthTakesItsChangesAndEndsTheCopy) {
  ShowMonths(3, 2005);
  Write("JUN05.CAL", kHeader + Rec(6, 900, "SMITHJ", 1, 6, 9));
  Write("JUL05.CAL", kHeader);
  Reload(3, 6, 2005);
  // The visit number tells which data won: 9 is the file, 12 the changed copy, 20 the later edit
  // in the grid.
  st.grid.PrevSlotNums(6, 4, kVisit) = 12;
  // June becomes the shown month: it is loaded with the change.
  Reload(1, 6, 2005);
  EXPECT_EQ(st.grid.SlotNums(6, 4, kVisit), 12);
  // Edited in the grid and saved from there, June is not overwritten by the old copy.
  st.grid.SlotNums(6, 4, kVisit) = 20;
  SaveCalendarFile(st, st.main, st.grid, 1);
  const std::string saved = Read("JUN05.CAL");
  ASSERT_NE(saved.find(" 20 \r\n"), std::string::npos);
  // With March shown again June is no grid half any more, so a June copy still waiting to be
  // written would put 12 over the 20 during the next load.
  st.main.ShownMonth = 3;
  Reload(3, 7, 2005);
  EXPECT_EQ(Read("JUN05.CAL"), saved);
}

// The two months of the week display reloaded over a fixture datebook, saved, and compared
// byte for byte with reviewed copies of the month files and of the datebook rows.
// KEVRA_WRITE_GOLDEN=1 writes the copies afresh (to be reviewed before they are committed).
class GoldenReload : public LinkedReload {
 protected:
  static std::string Golden(const std::string& name) {
    return std::string(KEVRA_FIXTURES) + "/handheld_merge/reload/" + name;
  }
  static std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // When the variable is set the text is stored and nothing is compared, so such a run does not
  // tell whether the text is right. Reading and writing are both binary, which keeps the CR LF.
  void Compare(const std::string& name, const std::string& now) {
    if (std::getenv("KEVRA_WRITE_GOLDEN") != nullptr) {
      std::ofstream(Golden(name), std::ios::binary) << now;
      return;
    }
    EXPECT_EQ(now, FileText(Golden(name))) << name;
  }
  std::string RowsText() {
    std::string out;
    for (const auto& r : Rows()) out += r.from + "|" + r.text + "|" + r.note + "|" + r.status + "\r\n";
    return out;
  }
};

TEST_F(GoldenReload, TwoMonthsMergedReconciledAndSavedGiveTheReviewedFilesAndRows) {
  LoadImage({{"3/1/2024 9:00:00 AM", "AAA"},
             {"3/4/2024 10:00:00 AM", "Smith..call back"},  // a note typed on the handheld
             {"3/6/2024 2:30:00 PM", "JONES"},              // moved inside its slot
             {"3/8/2024 9:00:00 AM", "NEWCL"},              // new on the handheld
             {"3/20/2024 9:00:00 AM", "vacation"},          // a vacation day after the last record
             {"4/2/2024 9:00:00 AM", "APRA"},
             {"4/3/2024 9:00:00 AM", "KELLY"},              // DAVIS's slot renamed on the handheld
             {"4/5/2024 11:00:00 AM", "APRC", "seen twice"},
             {"4/24/2024 9:00:00 AM", "LATE"}});
  // BROWN, GREEN and, in April, WHITE have no row in the image. JONES at 14:00 and the handheld's
  // 2:30 fall into the same hourly row, so they meet in one slot.
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(4, 1000, "SMITH", 1, 6, 3, "bring forms") +
                         Rec(6, 1400, "JONES", 1, 6, 2) + Rec(12, 900, "BROWN", 1, 6, 5) +
                         Rec(13, 900, "GREEN", 1, 6, 2) + Rec(15, 1200, ".LUNCH", 99, 6, 0));
  Write("APR24.CAL", kHeader + Rec(2, 900, "APRA", 1, 6, 1) + Rec(3, 900, "DAVIS", 1, 6, 4) +
                         Rec(10, 1000, "WHITE", 1, 6, 3));
  // Every missing appointment is let go.
  screen.messageAnswers = {frame::kAnswerOk, frame::kAnswerOk, frame::kAnswerOk};
  ShowMonths(3, 2024);
  ASSERT_EQ(Reload(1, 3, 2024), 0);
  ASSERT_EQ(Reload(2, 4, 2024), 0);
  SaveCalendarFile(st, st.main, st.grid, 1);
  SaveCalendarFile(st, st.main, st.grid, 2);
  // The datebook is unloaded before its rows are compared, so datebook.txt shows them as they
  // stand after the unload.
  handheld_link::UnloadPilotData(st.forms);
  std::vector<std::string> told;
  for (const auto& m : screen.messagesShown) told.push_back(m.text);
  Compare("messages.txt", [&] {
    std::string out;
    for (const std::string& t : told) out += t + "\r\n";
    return out;
  }());
  Compare("MAR24.CAL", Read("MAR24.CAL"));
  Compare("APR24.CAL", Read("APR24.CAL"));
  Compare("datebook.txt", RowsText());
}

}  // namespace
