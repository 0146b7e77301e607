/*
 * Fills the grid with Put, calls SaveCalendarFile and compares the month files it writes byte for
 * byte. The last argument of the call picks what is written: 1 the shown month, 2 the next month,
 * 3 the other-month copy. LoadedHalves adds up 1 and 2 for the halves in memory, and a plain save
 * empties its half and takes its number off. A test that saves the same half again therefore sets
 * CalendarSaveOnly or marks the half as loaded once more. Failures run through the scripted
 * screen, whose queued answers steer the retry.
 */
#include "calendar_data/month_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "calendar_data/month_file.h"
#include "calendar_test_support.h"
#include "base/text.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Num;
using calendar_test::Rec;

namespace {

class MonthSave : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    ShowMonths(3, 2005);
    st.grid.LoadedHalves() = 3;
  }
  // Counts just CR LF pairs, so a lone CR or LF adds nothing. The bound is written as i + 1
  // because size() - 1 would wrap round on an empty string.
  int LineCount(const std::string& bytes) {
    int n = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
      if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++n;
    return n;
  }
};

TEST(MonthFileNames, MonthAbbreviationAndTwoDigitYear) {
  AppState st;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = "/data/";
  // The year keeps its last two digits, so 2110 gives 10, as 2010 would. A month outside 1 to 12
  // gives an empty path.
  struct Case { int month, year; const char* path; } cases[] = {
      {3, 2005, "/data/MAR05.CAL"}, {1, 2000, "/data/JAN00.CAL"}, {12, 1999, "/data/DEC99.CAL"},
      {10, 2110, "/data/OCT10.CAL"}, {0, 2005, ""}, {13, 2005, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MonthFilePath(st, c.month, c.year), c.path) << c.month << " " << c.year;
  EXPECT_EQ(CarryOverFilePath(st, 3, 2005), "/data/MAR05.tmp");
}

TEST_F(MonthSave, MonthWithoutAppointmentsIsTheHeaderLineAlone) {
  SaveCalendarFile(st, st.main, st.grid, 1);
  EXPECT_EQ(Read("MAR05.CAL"), " 100 \r\n");
  EXPECT_EQ(st.FileError, 0);
}

TEST_F(MonthSave, SevenLineRecordInThePrintForm) {
  Put(3, 5, "SMITHJ", 930, 6, 12, 1);
  Put(4, 0, "DOEA", 700, 4, 3, -1, "own words");
  SaveCalendarFile(st, st.main, st.grid, 1);
  // A record is day, time, text, procedure, status, visit number and note, a line apiece. Numbers
  // have a blank in front and behind; the minus of -1 takes the place of the first one. An empty
  // note still gets its line, or the records after it would shift.
  EXPECT_EQ(Read("MAR05.CAL"),
            " 100 \r\n"
            " 3 \r\n 930 \r\nSMITHJ\r\n 1 \r\n 6 \r\n 12 \r\n\r\n"
            " 4 \r\n 700 \r\nDOEA\r\n-1 \r\n 4 \r\n 3 \r\nown words\r\n");
}

TEST_F(MonthSave, CarriedRecordsComeFirstThenDaysAndRowsInOrder) {
  Write("MAR05.tmp", Rec(31, 1800, "LATEA", 1, 6, 2, "") + Rec(31, 1830, "LATEB", 2, 7, 3, "x"));
  // The slots are filled last day first, and row 9 before row 1, so the order in the file has to
  // come from the saver.
  Put(20, 3, "CCC", 830);
  Put(2, 9, "BBB", 1130);
  Put(2, 1, "AAA", 730);
  SaveCalendarFile(st, st.main, st.grid, 1);
  const std::string bytes = Read("MAR05.CAL");
  EXPECT_EQ(LineCount(bytes), 1 + 14 + 21);
  EXPECT_EQ(bytes, kHeader + Rec(31, 1800, "LATEA", 1, 6, 2, "") + Rec(31, 1830, "LATEB", 2, 7, 3, "x") +
                       Rec(2, 730, "AAA", 1, 6, 1, "") + Rec(2, 1130, "BBB", 1, 6, 1, "") +
                       Rec(20, 830, "CCC", 1, 6, 1, ""));
  EXPECT_TRUE(Exists("MAR05.tmp"));  // the saver only reads it
}

// A carry-over name that is no file to be read (a folder, a pipe, a link to itself) holds
// no records set aside: the month is saved with its own records, and the name is left alone.
TEST_F(MonthSave, ACarryOverNameThatIsNoFileSetsNothingAside) {
  const std::string carry = folder + "MAR05.tmp";
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a folder", [&] { std::filesystem::create_directory(carry); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(carry.c_str(), 0644), 0); }},
      {"a link to itself", [&] { std::filesystem::create_symlink("MAR05.tmp", carry); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all(carry);
    make();
    // The save in the round before emptied the first half and left LoadedHalves at 2, so both the
    // mark and the slot are set anew.
    st.grid.LoadedHalves() = 3;
    Put(2, 1, "AAA", 730);
    SaveCalendarFile(st, st.main, st.grid, 1);
    EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(2, 730, "AAA", 1, 6, 1, ""));
    EXPECT_TRUE(screen.messagesShown.empty());
    EXPECT_EQ(st.FileError, 0);
    // symlink_status looks at the name itself; following the link to itself would end in an error
    // instead of finding it.
    EXPECT_TRUE(std::filesystem::symlink_status(carry).type() != std::filesystem::file_type::not_found);
  }
}

TEST_F(MonthSave, NotesLoseOnlyTheHandheldPrefix) {
  const std::string e = base::Chr(233);
  // The prefix runs up to its closing Chr(233), and the cut is made there. A later Chr(233) in the
  // note is kept, and a note without the prefix is stored whole, even one that begins with
  // Chr(233) or with the word Procedure.
  const std::string prefix = "Procedure: 90834,  Visit #3: Smith" + std::string(5, static_cast<char>(205)) + e;
  struct Case { std::string note, stored; } cases[] = {
      {prefix + "bring forms", "bring forms"},
      {prefix + "caf" + e + " at noon", "caf" + e + " at noon"},  // everything after the first
      {"caf" + e + " first", "caf" + e + " first"},               // the user's own letter stays
      {e + "leading", e + "leading"},
      {"Procedure: none", "Procedure: none"},
      {"", ""},
  };
  // Save-only leaves the half filled and loaded, so the one slot can be saved six times without
  // marking the half again.
  st.grid.CalendarSaveOnly = 1;
  for (const auto& c : cases) {
    Put(5, 2, "SMITHJ", 800, 6, 1, 1, c.note);
    SaveCalendarFile(st, st.main, st.grid, 1);
    EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(5, 800, "SMITHJ", 1, 6, 1, c.stored)) << c.note;
  }
}

TEST_F(MonthSave, LineBreaksInsideTextsBecomeBlanks) {
  // A record is read back by lines, so a break inside a text would push the fields after it out of
  // place. Each CR and each LF turns into one blank, which is why CR LF leaves two.
  Put(5, 2, "SMI\rTHJ", 800, 6, 1, 1, "line one\r\nline two\nend");
  SaveCalendarFile(st, st.main, st.grid, 1);
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(5, 800, "SMI THJ", 1, 6, 1, "line one  line two end"));
}

TEST_F(MonthSave, SlotWithoutTimeTakesItsRowStartAndKeepsIt) {
  Put(7, 4, "SMITHJ", 0);      // first half: row 4 starts at 9:00
  Put(31 + 7, 12, "DOEA", 0);  // second half: row 12 is 1:00pm
  st.grid.CalendarSaveOnly = 1;
  SaveCalendarFile(st, st.main, st.grid, 1);
  SaveCalendarFile(st, st.main, st.grid, 2);
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(7, 900, "SMITHJ", 1, 6, 1, ""));
  EXPECT_EQ(Read("APR05.CAL"), kHeader + Rec(7, 1300, "DOEA", 1, 6, 1, ""));
  // The time worked out for the file is also put into the grid: with half-hour rows from 7:00, row
  // 4 gives 900 and row 12 gives 1300.
  EXPECT_EQ(st.grid.SlotNums(7, 4, kTime), 900);
  EXPECT_EQ(st.grid.SlotNums(38, 12, kTime), 1300);
  EXPECT_EQ(st.grid.SlotText(7, 4), "SMITHJ");
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
}

TEST_F(MonthSave, BlankTextCountsAsEmptyOnlyInTheSecondHalf) {
  // Three blanks and zeros are a record in March and nothing in April. The time of 800 does not
  // count by itself, but status 12 does, even with an empty text.
  Put(3, 2, "   ", 800, 0, 0, 0);
  Put(31 + 3, 2, "   ", 800, 0, 0, 0);
  Put(31 + 4, 2, "", 800, 12, 0, 0);  // a code alone makes a record
  SaveCalendarFile(st, st.main, st.grid, 1);
  SaveCalendarFile(st, st.main, st.grid, 2);
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(3, 800, "   ", 0, 0, 0, ""));
  EXPECT_EQ(Read("APR05.CAL"), kHeader + Rec(4, 800, "", 0, 12, 0, ""));
}

TEST_F(MonthSave, SavingAHalfEmptiesItAndLowersLoadedHalves) {
  // March has 31 days, so grid day 31 closes the first half and day 32 is April 1st. The two slots
  // lie on either side of the border that the first save must not cross.
  Put(31, 16, "LAST", 1500);
  Put(32, 0, "NEXT", 700);
  st.grid.SlotNums(32, 0, kEntry) = 7;
  SaveCalendarFile(st, st.main, st.grid, 1);
  EXPECT_EQ(st.grid.LoadedHalves(), 2);
  EXPECT_EQ(st.grid.SlotText(31, 16), "");
  EXPECT_EQ(st.grid.SlotNums(31, 16, kTime), 0);
  EXPECT_EQ(st.grid.SlotNums(31, 16, kEntry), -1);
  EXPECT_EQ(st.grid.SlotText(32, 0), "NEXT");  // the second half is untouched
  EXPECT_EQ(st.grid.LoadMode, 1);
  EXPECT_EQ(st.grid.LoadMonth, 3);
  SaveCalendarFile(st, st.main, st.grid, 2);
  EXPECT_EQ(st.grid.LoadedHalves(), 0);
  EXPECT_EQ(st.grid.SlotText(32, 0), "");
  EXPECT_EQ(st.grid.SlotNums(32, 0, kEntry), -1);
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(31, 1500, "LAST", 1, 6, 1, ""));
  EXPECT_EQ(Read("APR05.CAL"), kHeader + Rec(1, 700, "NEXT", 1, 6, 1, ""));
}

TEST_F(MonthSave, AHalfThatIsNotLoadedIsNeverWritten) {
  struct Case { int loaded, which, month, nextMonth; bool written; int loadedAfter; } cases[] = {
      {1, 2, 3, 4, false, 1},  // second half not loaded
      {2, 1, 3, 4, false, 2},
      {0, 1, 3, 4, false, 0},
      {3, 2, 3, 0, false, 3},  // NextMonth not set up
      {2, 2, 3, 4, true, 0},
      {1, 1, 3, 4, true, 0},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder + "MAR05.CAL");
    std::filesystem::remove(folder + "APR05.CAL");
    st.grid.CalendarBackupState = {};
    st.main.NextMonth = static_cast<int16_t>(c.nextMonth);
    st.grid.LoadedHalves() = static_cast<int16_t>(c.loaded);
    Put(c.which == 1 ? 3 : 34, 2, "KEEP", 800);
    SaveCalendarFile(st, st.main, st.grid, static_cast<int16_t>(c.which));
    EXPECT_EQ(Exists(c.which == 1 ? "MAR05.CAL" : "APR05.CAL"), c.written) << c.loaded << "/" << c.which;
    EXPECT_EQ(st.grid.LoadedHalves(), c.loadedAfter) << c.loaded << "/" << c.which;
    EXPECT_EQ(st.grid.SlotText(c.which == 1 ? 3 : 34, 2), c.written ? "" : "KEEP");
    // The backup range takes in the month even when the half is not loaded and no file is written;
    // it stays empty when NextMonth is 0. Clearing it in each round keeps the cases apart.
    EXPECT_EQ(st.grid.CalendarBackupState.LatestMonth, c.nextMonth == 0 ? 0 : (c.which == 1 ? 3 : 4));
  }
}

TEST_F(MonthSave, FebruaryOfALeapYearHasTwentyNineDays) {
  for (int year : {2024, 2100}) {
    ShowMonths(2, year);
    st.grid.LoadedHalves() = 3;
    st.grid.CalendarSaveOnly = 1;
    Put(29, 2, "LEAPDAY", 800);
    SaveCalendarFile(st, st.main, st.grid, 1);
    const std::string name = "FEB" + std::to_string(year % 100 < 10 ? 0 : year % 100 / 10) + std::to_string(year % 10) + ".CAL";
    EXPECT_EQ(Read(name), kHeader + Rec(29, 800, "LEAPDAY", 1, 6, 1, "")) << year;
  }
  ShowMonths(2, 2023);  // 28 days: grid day 29 is March 1st and belongs to the second half
  st.grid.LoadedHalves() = 3;
  SaveCalendarFile(st, st.main, st.grid, 1);
  EXPECT_EQ(Read("FEB23.CAL"), kHeader);
}

TEST_F(MonthSave, OtherMonthIsWrittenUnlessItIsALoadedHalf) {
  auto& g = st.grid;
  ClearOtherMonth(g);
  g.PrevSlotText(9, 4) = "OTHERX   ";
  g.PrevSlotNums(9, 4, kStatus) = 6;
  g.PrevSlotNums(9, 4, kVisit) = 4;
  struct Case { int month, year; bool written; int loadMonth; } cases[] = {
      {0, 2005, false, 0},
      {3, 2005, false, 0},  // the first half
      {4, 2005, false, 0},  // the second half
      {3, 2006, true, 3},   // the same month of another year is another file
      {6, 2005, true, 6},
  };
  for (const auto& c : cases) {
    g.OtherMonth = static_cast<int16_t>(c.month);
    g.OtherMonthYear = static_cast<int16_t>(c.year);
    const std::string name = MonthFileStem(st, c.month == 0 ? 1 : c.month, c.year) + ".CAL";
    std::filesystem::remove(folder + name);
    SaveCalendarFile(st, st.main, st.grid, 3);
    EXPECT_EQ(Exists(name), c.written) << c.month << "/" << c.year;
    EXPECT_EQ(g.LoadMonth, c.loadMonth);
    if (c.written) {
      // The blanks after OTHERX are cut off, and 900 is the start of row 4, since the test puts no
      // time into the slot.
      EXPECT_EQ(Read(name), kHeader + Rec(9, 900, "OTHERX", 0, 6, 4, ""));
    }
  }
  EXPECT_EQ(g.PrevSlotText(9, 4), "OTHERX   ");  // the other-month copy is never emptied
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
}

TEST_F(MonthSave, BackupRangeWidensToEveryMonthWritten) {
  // March sets both ends of the range, then January moves the earliest and May the latest, so each
  // end is seen to widen without the other.
  for (auto [m, y] : {std::pair{3, 2024}, {1, 2024}, {5, 2024}}) {
    ShowMonths(m, y);
    st.grid.LoadedHalves() = 3;
    SaveCalendarFile(st, st.main, st.grid, 1);
  }
  const auto& r = st.grid.CalendarBackupState;
  EXPECT_EQ(r.EarliestYear, 2024);
  EXPECT_EQ(r.EarliestMonth, 1);
  EXPECT_EQ(r.LatestYear, 2024);
  EXPECT_EQ(r.LatestMonth, 5);
}

// A month file that cannot be replaced (here a folder stands in its place).
TEST_F(MonthSave, FailedWriteIsReportedAndCanBeCancelledWithoutLosingTheMonth) {
  std::filesystem::create_directory(folder + "MAR05.CAL");
  Put(3, 2, "SMITHJ", 800);
  screen.prompts[0] = "info";
  // Two answers for two failed tries: OK makes the saver write again, Escape ends it with the
  // error number still set. The text in prompts[0] is there to be cleared.
  screen.dialogAnswers.push_back(testing_support::Button(1));  // OK: try again
  screen.dialogAnswers.push_back(testing_support::Escape());   // then give up
  SaveCalendarFile(st, st.main, st.grid, 1);
  EXPECT_EQ(st.FileError, 25);
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Insert disk with available storage space and press <ENTER>");
  // Not a read-only folder (a folder stands in the file's place): no read-only advice.
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown.back().text.find("NOT saved"), std::string::npos);
  EXPECT_EQ(screen.prompts[0], "");
  EXPECT_EQ(st.grid.SlotText(3, 2), "SMITHJ");  // still in memory
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
  EXPECT_EQ(screen.unexpected, 0);
}

// A screen that frees the disk while the question is up.
class FixingScreen : public testing_support::ScriptedScreen {
 public:
  std::string blocked;
  // The obstacle is removed before the base class gives its answer, so the path is free by the
  // time the saver tries again.
  void RunDialogBox(frame::DialogArgs& args) override {
    std::filesystem::remove(blocked);
    ScriptedScreen::RunDialogBox(args);
  }
};

TEST_F(MonthSave, RetryAfterTheProblemIsSolvedWritesTheMonth) {
  FixingScreen fixing;
  fixing.blocked = folder + "MAR05.CAL";
  fixing.dialogAnswers.push_back(testing_support::Typed(""));  // <ENTER>
  // The saver asks through st.screen; the pointer is set back after the save, before the local
  // screen goes out of scope.
  st.screen = &fixing;
  std::filesystem::create_directory(folder + "MAR05.CAL");
  Put(3, 2, "SMITHJ", 800);
  SaveCalendarFile(st, st.main, st.grid, 1);
  st.screen = &screen;
  EXPECT_EQ(st.FileError, 0);
  EXPECT_EQ(fixing.dialogsAsked.size(), 1u);
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(3, 800, "SMITHJ", 1, 6, 1, ""));
  EXPECT_EQ(st.grid.LoadedHalves(), 2);
}

}  // namespace
