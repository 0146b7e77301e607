/*
 * Loads month files into the grid, saves them back, and checks slots, questions and bytes on disk.
 * Mode 1 fills the first grid half, mode 2 the second with the month after the shown one, and mode
 * 3 the separate other-month tables; LoadedHalves adds 1 and 2 for the halves. Records that find
 * no place go to a .tmp file beside the month file, and the next save writes them back. A test
 * writes its files and queues its message answers before it loads, because the questions come up
 * during the load.
 */
#include "calendar_data/month_load.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calendar_data/month_file.h"
#include "calendar_data/month_save.h"
#include "calendar_test_support.h"
#include "base/text.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;

namespace {

// Reads in binary so that line ends arrive unchanged for the byte comparison. A file that cannot
// be opened gives an empty string.
std::string FixtureBytes(const std::string& name) {
  std::ifstream f(std::string(KEVRA_FIXTURES) + "/calendar_data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class MonthLoad : public calendar_test::CalendarTest {
 protected:
  // Loads a grid half of the month through the caller's request words.
  void Load(int mode, int month, int year) {
    LoadMonth(mode, month, year);
  }
  std::string Messages() const {
    std::string all;
    for (const auto& m : screen.messagesShown) all += m.text + "\n";
    return all;
  }
};

TEST_F(MonthLoad, FixtureMonthsSurviveALoadAndASaveByteForByte) {
  for (const char* name : {"MAR05.CAL", "APR05.CAL", "JUN05.CAL"}) Write(name, FixtureBytes(name));
  Load(1, 3, 2005);
  // The month argument 0 is not used here: mode 2 goes by the shown month, March, and loads April.
  Load(2, 0, 2005);
  Load(3, 6, 2005);
  EXPECT_TRUE(screen.messagesShown.empty()) << Messages();
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
  st.grid.OtherMonth = 6;
  SaveCalendarFile(st, st.main, st.grid, 1);
  SaveCalendarFile(st, st.main, st.grid, 2);
  SaveCalendarFile(st, st.main, st.grid, 3);
  for (const char* name : {"MAR05.CAL", "APR05.CAL", "JUN05.CAL"}) {
    // Without this check a missing fixture would pass, as an empty string on both sides of the
    // next comparison.
    EXPECT_FALSE(FixtureBytes(name).empty());
    EXPECT_EQ(Read(name), FixtureBytes(name)) << name;
  }
  EXPECT_FALSE(Exists("MAR05.tmp"));
  EXPECT_EQ(st.grid.LoadedHalves(), 0);
}

// Rows are half hours from 7:00, so a row is twice the hours since 7:00, rounded down: 9:45 gives
// row 5 and 3:00pm row 16. Days of the second half follow the days of the first month.
TEST_F(MonthLoad, RecordsLandOnTheirDayIndexRowAndFields) {
  Write("MAR05.CAL", FixtureBytes("MAR05.CAL"));
  Write("APR05.CAL", FixtureBytes("APR05.CAL"));
  Load(1, 3, 2005);
  EXPECT_EQ(st.main.ShownMonth, 3);
  EXPECT_EQ(st.main.ShownYear, 2005);
  EXPECT_EQ(st.grid.LoadedHalves(), 1);
  Load(2, 0, 2005);
  EXPECT_EQ(st.main.NextMonth, 4);
  EXPECT_EQ(st.main.NextMonthYear, 2005);
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
  const auto& g = st.grid;
  // 9:45 sits in the 9:30 row and keeps its own time.
  EXPECT_EQ(g.SlotText(1, 5), "DOEA");
  EXPECT_EQ(g.SlotNums(1, 5, kTime), 945);
  EXPECT_EQ(g.SlotNums(1, 5, kProcedure), 3);
  EXPECT_EQ(g.SlotNums(1, 5, kStatus), 26);
  EXPECT_EQ(g.SlotNums(1, 5, kVisit), 1);
  EXPECT_EQ(g.SlotNums(1, 5, kLinked), 0);
  EXPECT_EQ(g.SlotText(31, 16), "JONESB/CAN");
  EXPECT_EQ(g.SlotNums(31, 16, kVisit), -1);
  // April 12th is day index 31 + 12.
  EXPECT_EQ(g.SlotText(43, 6), "DOEA");
  EXPECT_EQ(g.SlotNums(43, 6, kProcedure), -1);
  EXPECT_EQ(g.SlotNums(43, 6, kStatus), 1026);
  // 61 is 31 + 30, the last day of April. Index 62 would be a 31st, which April lacks, so it must
  // stay empty.
  EXPECT_EQ(g.SlotText(61, 16), "LASTD");
  EXPECT_EQ(g.SlotText(62, 0), "");
}

TEST_F(MonthLoad, SecondHalfAfterDecemberIsJanuaryOfTheNextYear) {
  Write("JAN05.CAL", kHeader + Rec(31, 700, "NEWYEAR", 1, 6, 1, ""));
  ShowMonths(12, 2004);
  // Marks the first half as loaded without loading it, so that the second load ends with both
  // bits, 3.
  st.grid.LoadedHalves() = 1;
  Load(2, 12, 2004);
  EXPECT_EQ(st.main.NextMonth, 1);
  EXPECT_EQ(st.main.NextMonthYear, 2005);
  // The call passed December 2004, and the loader has changed its own month and year to the ones
  // it read.
  EXPECT_EQ(st.grid.LoadMonth, 1);
  EXPECT_EQ(st.grid.LoadYear, 2005);
  EXPECT_EQ(st.grid.SlotText(62, 0), "NEWYEAR");  // 31 + 31
  EXPECT_EQ(st.grid.SlotText(63, 0), "");
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
}

// The first note opens with "Procedure: " and loses everything up to and including character 233.
// The second has the same character but no such opening, so it stays whole.
TEST_F(MonthLoad, HandheldPrefixIsDroppedButTheUsersAccentsStay) {
  const std::string e = base::Chr(233);
  Write("MAR05.CAL", kHeader + Rec(2, 700, "AAA", 1, 6, 1, "Procedure: 90834, Visit #2: A" + e + "comment") +
                         Rec(2, 730, "BBB", 1, 6, 1, "caf" + e + " au lait"));
  ShowMonths(3, 2005);
  Load(1, 3, 2005);
  EXPECT_EQ(st.grid.SlotNote(2, 0), "comment");
  EXPECT_EQ(st.grid.SlotNote(2, 1), "caf" + e + " au lait");
}

// 8:00 and 8:15 both fall in row 2, so the second record always meets the first. The two also
// differ in procedure, status and visit, which shows that the entry text alone decides whether
// they count as the same appointment.
TEST_F(MonthLoad, DuplicatesForOneSlot) {
  struct Case {
    const char* first;
    const char* second;
    int answer;          // 0: no question expected
    const char* kept;
  } cases[] = {
      {"SMITHJ", "SMITHJ", 0, "SMITHJ"},               // exact repeat vanishes
      {"SMITHJ", "smithj..extra", 0, "SMITHJ"},        // same base, any case
      {"SMITHJ", ".Lunch", 0, "SMITHJ"},               // a "." entry yields
      {".Lunch", "SMITHJ", 0, "SMITHJ"},               // and is replaced
      {"SMITHJ", "DOEA", frame::kAnswerNo, "SMITHJ"},
      {"SMITHJ", "DOEA", frame::kAnswerCancel, "DOEA"},
      {">", "DOEA", 0, "DOEA"},                        // a vacated slot is free
  };
  for (const auto& c : cases) {
    screen.messagesShown.clear();
    st.grid.LoadedHalves() = 0;
    // The slot must be free before each case, or the entry kept by the case before would meet the
    // first record as another duplicate.
    EmptySlot(st.grid, 4, 2);
    Write("MAR05.CAL", kHeader + Rec(4, 800, c.first, 1, 6, 1, "") + Rec(4, 815, c.second, 2, 7, 2, ""));
    if (c.answer) screen.messageAnswers.push_back(c.answer);
    ShowMonths(3, 2005);
    Load(1, 3, 2005);
    EXPECT_EQ(st.grid.SlotText(4, 2), c.kept) << c.first << " / " << c.second;
    ASSERT_EQ(screen.messagesShown.size(), c.answer ? 1u : 0u) << c.first << " / " << c.second;
    if (c.answer) {
      // CANCEL reverses what the message announces: the first record is discarded and the second
      // kept. No leaves the first in place.
      EXPECT_EQ(screen.messagesShown[0].text,
                "There appears to be a DUPLICATE appointment at 8:15 on  3/ 4/ 2005. The appointment for 'DOEA' "
                "will be discarded, and the appointment for 'SMITHJ' will be retained unless you click CANCEL, "
                "which will cause the reverse to occur. Would you like to bypass this type of message during the "
                "remainder of this KEVRA usage session (Y/N)?");
      EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNoCancel);
    }
  }
  EXPECT_EQ(screen.unexpected, 0);
  EXPECT_FALSE(Exists("MAR05.tmp"));
}

TEST_F(MonthLoad, BypassedDuplicateQuestionKeepsTheOldEntrySilently) {
  Write("MAR05.CAL", kHeader + Rec(4, 800, "SMITHJ", 1, 6, 1, "") + Rec(4, 800, "DOEA", 1, 6, 1, "") +
                         Rec(5, 800, "SMITHJ", 1, 6, 1, "") + Rec(5, 800, "DOEA", 1, 6, 1, ""));
  // Yes keeps the first entry, as No does, and also sets BypassDuplicateMsg. The clash on day 5 is
  // then settled the same way without a second message.
  screen.messageAnswers.push_back(frame::kAnswerYes);
  ShowMonths(3, 2005);
  Load(1, 3, 2005);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(st.grid.BypassDuplicateMsg, 1);
  EXPECT_EQ(st.grid.SlotText(4, 2), "SMITHJ");
  EXPECT_EQ(st.grid.SlotText(5, 2), "SMITHJ");
}

// Half-hour rows from 7:00: the last row starts at 3:00pm, so 9:00pm is off the day.
TEST_F(MonthLoad, RecordAfterTheLastRowIsCarriedOverUnlessCancelled) {
  const std::string late = Rec(9, 2100, "LATEPAT", 1, 6, 4, "evening");
  Write("MAR05.CAL", kHeader + Rec(2, 700, "AAA", 1, 6, 1, "") + late);
  ShowMonths(3, 2005);
  screen.messageAnswers.push_back(frame::kAnswerNo);
  Load(1, 3, 2005);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "The appointment for 'LATEPAT' at 9:00pm on  3/ 9/ 2005 will not be displayed or considered due to "
            "change in appointment screen time-slot format. Would you like to bypass this type of message during "
            "the remainder of this KEVRA usage session (Y/N)? (Click CANCEL to permanently delete this appointment "
            "from your appointment calendar.)");
  // The carry-over file holds the bare record lines, without a header.
  EXPECT_EQ(Read("MAR05.tmp"), late);
  SaveCalendarFile(st, st.main, st.grid, 1);
  // The save puts the carried record right after the header, ahead of the grid's own, so day 9 now
  // stands before day 2.
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + late + Rec(2, 700, "AAA", 1, 6, 1, ""));

  // Loaded again (the half is still marked loaded): CANCEL deletes it from the file at once.
  screen.messagesShown.clear();
  st.grid.LoadedHalves() = 1;
  screen.messageAnswers.push_back(frame::kAnswerCancel);
  Load(1, 3, 2005);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_FALSE(Exists("MAR05.tmp"));
  // No save is called after the second load, so the load itself has rewritten the month file
  // without the late record.
  EXPECT_EQ(Read("MAR05.CAL"), kHeader + Rec(2, 700, "AAA", 1, 6, 1, ""));
  EXPECT_EQ(st.grid.SlotText(2, 0), "AAA");  // the half stays loaded
}

// In mode 3 a second record for a taken slot raises the time-slot question, not the duplicate one.
// The first record stays in the table and the second goes to the .tmp file, so no appointment is
// dropped.
TEST_F(MonthLoad, TimeSlotQuestionOfTheOtherMonthHasNoCancel) {
  // Day 20 has no record in the file, so this text goes away only if the load clears the table
  // first.
  st.grid.PrevSlotText(20, 3) = "STALE";  // left from an earlier month
  Write("JUN05.CAL", kHeader + Rec(3, 900, "SMITHJ", 1, 6, 1, "") + Rec(3, 900, "DOEA", 1, 6, 1, ""));
  screen.messageAnswers.push_back(frame::kAnswerYes);
  Load(3, 6, 2005);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo);
  EXPECT_EQ(screen.messagesShown[0].text.find("(Click CANCEL"), std::string::npos);
  EXPECT_EQ(st.grid.BypassSlotFormatMsg, 1);
  EXPECT_EQ(st.grid.OtherMonthYear, 2005);
  EXPECT_EQ(st.grid.PrevSlotText(3, 4), "SMITHJ");
  EXPECT_EQ(Read("JUN05.tmp"), Rec(3, 900, "DOEA", 1, 6, 1, ""));
  EXPECT_EQ(st.grid.LoadedHalves(), 0);  // the grid halves are not touched
  EXPECT_EQ(st.grid.PrevSlotText(20, 3), "");
  EXPECT_EQ(st.grid.PrevSlotNums(20, 3, kEntry), -1);
}

TEST_F(MonthLoad, ReadsLineFeedFilesStrayHeadersAndAShortLastRecord) {
  // Line feeds alone end the lines. Two stray " 100 " lines stand where the second record's day is
  // expected and must be skipped, or its fields would shift. The last record stops after its text.
  Write("MAR05.CAL",
        " 100 \n 2 \n 700 \nAAA   \n 1 \n 6 \n 3 \nnote\n 100 \n 100 \n 3 \n 800 \nBBB\n 2 \n 7 \n 4 \n\n 4 \n 900 \nCCC");
  ShowMonths(3, 2005);
  Load(1, 3, 2005);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.grid.SlotText(2, 0), "AAA");  // trailing blanks of the entry text go
  EXPECT_EQ(st.grid.SlotNote(2, 0), "note");
  EXPECT_EQ(st.grid.SlotText(3, 2), "BBB");
  EXPECT_EQ(st.grid.SlotNums(3, 2, kVisit), 4);
  EXPECT_EQ(st.grid.SlotText(4, 4), "CCC");  // the lines the file lacks read as empty
  EXPECT_EQ(st.grid.SlotNums(4, 4, kStatus), 0);
}

// 23:01, 23:30 and 4:50 are reported as contamination, while the 21:00 of an earlier test counts
// as a change of slot format. This question has no CANCEL, so answering it cannot delete the
// appointment.
TEST_F(MonthLoad, DamagedTimesAreReportedAndKeptForTheNextSave) {
  struct Case { int time; const char* shown; } cases[] = {{2330, "11:30pm"}, {2301, "11:01pm"}, {450, "4:50"}};
  for (const auto& c : cases) {
    screen.messagesShown.clear();
    const std::string odd = Rec(12, c.time, "ODDTIME", 1, 6, 3, "kept");
    Write("MAR05.CAL", kHeader + odd);
    st.grid.LoadedHalves() = 0;
    ShowMonths(3, 2005);
    Load(1, 3, 2005);
    ASSERT_EQ(screen.messagesShown.size(), 1u) << c.time;
    EXPECT_EQ(screen.messagesShown[0].text,
              std::string("There appears to be an appointment for 'ODDTIME' at ") + c.shown +
                  " on  3/ 12/ 2005. This seems to be due to contamination of your calendar file for this month, " +
                  folder + "MAR05.CAL. If you backup this data when you exit KEVRA be sure to USE A FRESH BACKUP "
                  "DISK, containing NO DATA. Would you like to bypass this type of message during the remainder "
                  "of this KEVRA usage session (Y/N)?")
        << c.time;
    EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo);
    // The record has no row in the grid; it gets back into the month file through the carry-over.
    SaveCalendarFile(st, st.main, st.grid, 1);
    EXPECT_EQ(Read("MAR05.CAL"), kHeader + odd) << c.time;  // still there after the save
  }
}

// The times 100 and 3000 both count as damaged, but the Yes to the first silences the second. The
// third record has an empty text and causes no message.
TEST_F(MonthLoad, ContaminationQuestionCanBeSilenced) {
  Write("MAR05.CAL", kHeader + Rec(1, 100, "AAA", 1, 6, 1, "") + Rec(2, 3000, "BBB", 1, 6, 1, "") +
                         Rec(3, 2100, "", 0, 10, 0, ""));
  screen.messageAnswers.push_back(frame::kAnswerYes);
  ShowMonths(3, 2005);
  Load(1, 3, 2005);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(st.grid.BypassContaminationMsg, 1);
  // Both appointments are kept aside; the empty entry off the rows is not.
  EXPECT_EQ(Read("MAR05.tmp"), Rec(1, 100, "AAA", 1, 6, 1, "") + Rec(2, 3000, "BBB", 1, 6, 1, ""));
}

TEST_F(MonthLoad, HeaderOnlyMonthIsEmptyAndOldCarryOverGoes) {
  Write("MAR05.CAL", kHeader);
  // A carry-over left from before must go at the load, or the next save would write OLD into the
  // month file.
  Write("MAR05.tmp", Rec(9, 2100, "OLD", 1, 6, 1, ""));
  ShowMonths(3, 2005);
  Load(1, 3, 2005);
  EXPECT_FALSE(Exists("MAR05.tmp"));
  EXPECT_EQ(st.FileError, 0);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.grid.LoadedHalves(), 1);
}

// A missing file still counts as a loaded half, just with no appointments. The shown month moves
// to May 2006 although March 2005 was shown before, since mode 1 sets it from its arguments.
TEST_F(MonthLoad, MissingMonthIsEmptyWithFileError25) {
  ShowMonths(3, 2005);
  Load(1, 5, 2006);
  EXPECT_EQ(st.FileError, 25);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.main.ShownMonth, 5);
  EXPECT_EQ(st.main.ShownYear, 2006);
  EXPECT_EQ(st.grid.LoadedHalves(), 1);
}

TEST_F(MonthLoad, MonthFileFoundWhateverItsLetterCase) {
  Write("mar05.cal", kHeader + Rec(2, 700, "AAA", 1, 6, 1, ""));
  ShowMonths(3, 2005);
  Load(1, 3, 2005);
  EXPECT_EQ(st.grid.SlotText(2, 0), "AAA");
  // Changes the slot so that the file's new content proves the save wrote to the lower-case name
  // the load had found.
  st.grid.SlotText(2, 0) = "BBB";
  SaveCalendarFile(st, st.main, st.grid, 1);
  EXPECT_EQ(Read("mar05.cal"), kHeader + Rec(2, 700, "BBB", 1, 6, 1, ""));
  EXPECT_FALSE(Exists("MAR05.CAL"));
}

TEST_F(MonthLoad, DayOutsideTheMonthIsKeptAside) {
  // April has 30 days: a day 31 would land on May 1st of the second half.
  Write("APR05.CAL", kHeader + Rec(31, 700, "BADDAY", 1, 6, 1, "") + Rec(0, 700, "NODAY", 1, 6, 1, ""));
  ShowMonths(4, 2005);
  // One No for each of the two records, which keeps both; they land in the .tmp file in file
  // order.
  screen.messageAnswers.push_back(frame::kAnswerNo);
  screen.messageAnswers.push_back(frame::kAnswerNo);
  Load(1, 4, 2005);
  EXPECT_EQ(st.grid.SlotText(31, 0), "");
  EXPECT_EQ(st.grid.LoadedHalves(), 1);  // the marker slot of day index 0 is untouched
  EXPECT_EQ(Read("APR05.tmp"), Rec(31, 700, "BADDAY", 1, 6, 1, "") + Rec(0, 700, "NODAY", 1, 6, 1, ""));
}

class Holidays : public MonthLoad {
 protected:
  // Rule 0 takes `day` as the day of the month. With other rules it is a weekday, 1 for Monday: 1,
  // 2 and 4 pick the first, second or fourth one, -1 the last, and 8 the first that is not the
  // 1st.
  void Holiday(int month, int entry, const std::string& name, int rule, int day) {
    st.settings.HolidayNames[static_cast<size_t>(month)][static_cast<size_t>(entry)] = name;
    st.settings.HolidayDays[static_cast<size_t>(month)][static_cast<size_t>(entry)] = {
        static_cast<int16_t>(rule), static_cast<int16_t>(day)};
  }
};

TEST_F(Holidays, FixedHolidayTakesRowZeroOrOneAndIsNotAddedTwice) {
  // The fixed holidays here carry this tail of eight blanks and character 127 after the name; the
  // floating ones below are expected without it.
  const std::string mark = std::string(8, ' ') + base::Chr(127);
  Holiday(7, 0, "Independence Day", 0, 4);  // entry 0 is a holiday too
  Holiday(7, 1, "Picnic", 0, 10);
  // SMITHJ takes row 0 of 4 July, which pushes that day's holiday to row 1, while the 10th has row
  // 0 free.
  Write("JUL05.CAL", kHeader + Rec(4, 700, "SMITHJ", 1, 6, 1, ""));
  ShowMonths(7, 2005);
  Load(1, 7, 2005);
  EXPECT_EQ(st.grid.SlotText(4, 0), "SMITHJ");
  EXPECT_EQ(st.grid.SlotText(4, 1), ".Independence Day" + mark);
  EXPECT_EQ(st.grid.SlotText(10, 0), ".Picnic" + mark);
  SaveCalendarFile(st, st.main, st.grid, 1);
  st.grid.LoadedHalves() = 0;
  Load(1, 7, 2005);  // the holidays came back from the file: nothing is added
  EXPECT_EQ(st.grid.SlotText(4, 1), ".Independence Day" + mark);
  EXPECT_EQ(st.grid.SlotText(4, 2), "");
  EXPECT_EQ(st.grid.SlotText(10, 0), ".Picnic" + mark);
  EXPECT_EQ(st.grid.SlotText(10, 1), "");
}

// April 2005 begins on a Friday, so its Mondays are the 4th and the 11th: rule 2 with weekday 1
// gives the 11th, day index 31 + 11 = 42.
TEST_F(Holidays, FloatingHolidaysFallOnTheirWeekday) {
  struct Case { int shown, year, mode, rule, weekday; int dayIndex; } cases[] = {
      {3, 2005, 1, 1, 1, 7},       // March 2005 begins on a Tuesday: first Monday the 7th
      {8, 2005, 1, 8, 1, 8},       // August 2005 begins on a Monday: first Monday not the 1st
      {8, 2005, 1, 1, 1, 1},
      {5, 2005, 1, -1, 1, 30},     // last Monday of May 2005
      {3, 2005, 2, -1, 5, 31 + 29},  // last Friday of April 2005, in the second half
      {3, 2005, 2, 2, 1, 31 + 11},   // second Monday of April 2005
      {10, 2005, 2, 4, 4, 31 + 24},  // fourth Thursday of November 2005
  };
  for (const auto& c : cases) {
    // Clears the holidays of the case before, so that one "Feast" at most can turn up.
    for (auto& m : st.settings.HolidayNames) m = {};
    // Mode 2 loads the month after the shown one, so the holiday is entered there. No mode 2 case
    // shows December, so the sum stays within the year.
    const int month = c.mode == 1 ? c.shown : c.shown + 1;
    Holiday(month, 0, "Feast", c.rule, c.weekday);
    // Row 0 is emptied on each day because the search below looks there, and a "Feast" left from
    // the case before could be found instead.
    for (int d = 0; d < kGridDays; ++d) EmptySlot(st.grid, d, 0);
    ShowMonths(c.shown, c.year);
    st.grid.LoadedHalves() = 0;
    Load(c.mode, month, c.year);
    int found = -1;
    for (int d = 1; d < kGridDays; ++d)
      if (st.grid.SlotText(d, 0) == ".Feast") found = d;
    EXPECT_EQ(found, c.dayIndex) << c.shown << " rule " << c.rule << " weekday " << c.weekday;
  }
}

}  // namespace
