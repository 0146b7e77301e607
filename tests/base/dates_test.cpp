/*
 * Checks the date routines against tables of inputs and expected results: reshaping a typed date,
 * asking for it again, splitting it into numbers, stepping it by a day, and finding the Monday of
 * its week. Most of these routines change their arguments in place, so the tests hand them copies
 * and often preset a marker value to show what was written or left alone. The DatesTest cases
 * share an application state whose text tables must be filled first, and a scripted screen that
 * supplies answers and records boxes and beeps. The digit, month length and year routines need
 * neither and are tested as plain functions. The rules for short years differ between routines, so
 * an expected year from one table cannot be carried over to another.
 */
#include "base/dates.h"
#include "frame/date_entry.h"

#include <gtest/gtest.h>

#include "app_state.h"
#include "calendar_data/calendar_time.h"
#include "base/clock.h"
#include "support/scripted_screen.h"

using namespace base;
using namespace frame;

namespace {

// Compared word for word with the prompt of each retype box, so a change of wording in the routine
// has to be made here too.
const char kPrompt[] =
    "Retype this date using the form mm/dd/yyyy with slashes separating month, day, and year.";

// Holds the state that the date routines work on. GoogleTest builds a new fixture for each test,
// so month lengths or modes changed in one test do not reach the next.
class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables come first because the day stepping and Monday searches below read them, month
    // lengths included.
    InitTextTables(app.tables);
    app.screen = &screen;
  }
  // Takes the text by value because FixDateEntry rewrites its argument: the caller's table entry
  // stays intact for the second round, and the reshaped copy is returned.
  std::string Fix(std::string text) {
    FixDateEntry(app, text);
    return text;
  }
  AppState app;
  testing_support::ScriptedScreen screen;
};

// One typed text and the text expected back, shared by the reshaping and the day stepping tests.
struct TextCase {
  const char* in;
  const char* out;
};

}  // namespace

// Covers entries that are settled without a retype box, either reshaped or emptied. In the C++
// strings "\\" is one backslash, which makes a range, and "\\\\" is two, which ask for a
// comparison.
TEST_F(DatesTest, FixDateEntryShapesWithoutAsking) {
  // A leading mark picks the output form: for 1/5/03, "#" gives 01/05/2003, "~" gives 01052003 and
  // "|" gives 01 05 03. A comparison puts "-" in front when the first date is earlier, "=" when
  // both are equal and nothing when it is later. Years 49 and 50 become 2049 and 1950, so the
  // range 1/1/49 to 1/1/50 runs backwards and only 01/01/50 is left.
  const TextCase cases[] = {
      // output forms
      {"12/25/03", "12/25/03"},
      {"1/5/3", "01/05/03"},
      {"#1/5/03", "01/05/2003"},
      {"^12/25/2003", "12/25/03"},
      {"~1/5/03", "01052003"},
      {"|1/5/03", "01 05 03"},
      {"_1/5/03", "01 05 2003"},
      {"/1/5/03", "01/05/03"},
      {"12/25/2003", "12/25/2003"},
      // the year window shows only where the year is rebuilt
      {"12/25/49", "12/25/49"},
      {"#12/25/49", "12/25/2049"},
      {"#12/25/50", "12/25/1950"},
      {"#12/25/1949", "12/25/1949"},
      {"^1/5/1999", "01/05/99"},
      {"~12/25/1949", "12251949"},
      // blanks as separators are kept
      {"12 25 03", "12 25 03"},
      {"1 2 03", "01 02 03"},
      {"#12 25 03", "12 25 2003"},
      // dashes only: slashes, nothing else
      {"1-2-03", "1/2/03"},
      {"12-25-2003", "12/25/2003"},
      {"12/25-03", "12/25/03"},
      // shapes that are no date, and short texts
      {"12/25/", ""},
      {"12/", ""},
      {"1234", "1234"},
      {"", ""},
      {"12/25/03.", "12/25/03"},
      {"12/25/200", "12/25/00"},
      {"12/ 5/03", "12/05/03"},
      {"12/025/03", "12/25/03"},
      {"  12/25/03", "12/25/03"},
      {"12/25/2003/", "12/25/2003"},
      {"12/25/0/3", ""},
      // tails and notes
      {"12/25/03:note", "12/25/03:note"},
      {"1/5/03:note", "01/05/03:note"},
      {"12/25/03,x", "12/25/03,x"},
      {"12/25/03  late again", "12/25/03  late again"},
      {"1/5/03  late", "01/05/03  late"},
      {"CURSOR", "CURSOR"},
      {"cursor:abc", "cursor:abc"},
      {"#CURSOR", "CURSOR"},
      {"|12/25 03", ""},
      // ranges
      {"12/25/03\\1/1/04", "12/25/03\\01/01/04"},
      {"12/25/03\\", "12/25/03\\"},
      {"\\12/25/03", "\\12/25/03"},
      {"1/1/49\\1/1/50", "01/01/50"},
      {"1/5/03 \\ 1/6/03:x", "01/05/03\\01/06/03:x"},
      // comparison requests
      {"12/25/03\\\\12/26/03", "-12/25/2003\\12/26/2003"},
      {"12/26/03\\\\12/25/03", "12/26/2003\\12/25/2003"},
      {"12/25/03\\\\12/25/03", "=12/25/2003\\12/25/2003"},
      {"12/25/03\\\\", ""},
      {"#12/25/03\\\\1/1/04", "-12/25/2003\\01/01/2004"},
      {"1/1/05\\\\12/31/04", "01/01/2005\\12/31/2004"},
      {"12/31/04\\\\1/1/05", "-12/31/2004\\01/01/2005"},
      {"12/25/03\\\\122503", ""},
      {"12/25/03\\\\122503:t", ":t"},
      {"12/25/03\\\\12/", ""},
  };
  // Twice over: a shaping given again from memory is the one made the first time.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) EXPECT_EQ(Fix(c.in), c.out) << "typed: [" << c.in << "] round " << round;
  // Checked after both rounds, so one box or beep from any entry in the table fails the test, even
  // where the result is empty.
  EXPECT_TRUE(screen.inputsAsked.empty());
  EXPECT_EQ(screen.beeps, 0);
}

// Covers entries that lead to a retype box. The box offers the failing date alone, without its
// note or the other half of a range, and 12253 is offered as 012253. An answer that fails again
// brings another box, as the two defaults for 12/25 show; Escape ends the asking.
TEST_F(DatesTest, FixDateEntryAsksAgainForDatesThatCanBeRetyped) {
  struct Case {
    const char* in;
    std::vector<std::string> answers;
    const char* out;
    std::vector<std::string> defaults;  // what each retype box offered
  } cases[] = {
      {"12/25", {"12/26/03"}, "12/26/03", {"12/25"}},
      {"122503", {"1/2/03"}, "01/02/03", {"122503"}},
      {"12253", {"12/25/03"}, "12/25/03", {"012253"}},
      {"12/25", {"12/25", "12/25/03"}, "12/25/03", {"12/25", "12/25"}},
      // an answer with a tail starts the entry again, tail included
      {"122503", {"1/2/03:ok"}, "01/02/03:ok", {"122503"}},
      // only the date of the range that failed is asked for
      {"1/1/03\\12/25", {"12/26/03"}, "01/01/03\\12/26/03", {"12/25"}},
      // a comparison asks for a misplaced separator
      {"12/25/03\\\\12/25", {"12/26/03"}, "-12/25/2003\\12/26/2003", {"12/25"}},
      // the trailing note survives the retype
      {"122503  late", {"12/25/03"}, "12/25/03  late", {"122503"}},
      // a cancelled retype leaves that date empty
      {"12/25", {"\x1b"}, "", {"12/25"}},
      {"1/1/03\\12/25", {"\x1b"}, "01/01/03\\", {"12/25"}},
  };
  // Each text twice: a shaping that took an answer is not remembered, so the second entry of
  // the same text asks again.
  for (int round = 0; round < 2; ++round)
  for (const auto& c : cases) {
    // A new screen for each case keeps unused answers and recorded boxes from running into the
    // next one. The application state must point at it before Fix is called.
    testing_support::ScriptedScreen s;
    app.screen = &s;
    for (const auto& a : c.answers) s.inputAnswers.push_back(a);
    EXPECT_EQ(Fix(c.in), c.out) << c.in;
    // An assertion rather than an expectation, because the loop below indexes the recorded boxes
    // by the number of expected defaults.
    ASSERT_EQ(s.inputsAsked.size(), c.defaults.size()) << c.in;
    for (size_t i = 0; i < c.defaults.size(); ++i) {
      const auto& asked = s.inputsAsked[i];
      EXPECT_EQ(asked.prompt, kPrompt);
      EXPECT_EQ(asked.title, "Date Input Error");
      EXPECT_EQ(asked.defaultText, c.defaults[i]) << c.in;
      EXPECT_EQ(asked.x, 2000);
      EXPECT_EQ(asked.y, 2000);
    }
    // Catches a request to the screen that the script did not provide for, which the count of
    // boxes alone might not show.
    EXPECT_EQ(s.unexpected, 0) << c.in;
  }
}

// An empty result beeps when ClaimFormInfoMode is 1 and stays silent when it is 0. Emptiness alone
// is not enough: the comparisons that end early also come out empty, yet they do not beep.
TEST_F(DatesTest, FixDateEntryBeepsOnAnEmptyResultOnlyOnTheClaimForm) {
  struct Case {
    const char* in;
    int16_t claimMode;
    int beeps;
  } cases[] = {
      {"12/25/", 1, 1},
      {"", 1, 1},
      {"12/25/", 0, 0},
      {"12/25/03", 1, 0},
      {"12/25/03\\\\", 1, 0},    // ends before the finish
      {"12/25/03\\\\12/", 1, 0},  // second date came out empty: no beep check
      {"12/25/03\\\\122503", 1, 1},
  };
  // Twice each, in both orders of the modes: an empty result beeps every time it is made.
  for (int round = 0; round < 2; ++round)
  for (const auto& c : cases) {
    testing_support::ScriptedScreen s;
    app.screen = &s;
    // Set for each case because the fixture's state lives through the whole loop, and the mode of
    // the case before would otherwise still apply.
    app.main.ClaimFormInfoMode = c.claimMode;
    Fix(c.in);
    EXPECT_EQ(s.beeps, c.beeps) << c.in << " mode " << c.claimMode;
  }
}

// The short year window here turns at 80: 1/1/80 is 1980 and 12/31/79 is 2079, whereas
// FixDateEntry turns at 50. Years of four digits are kept, a missing year gives 0, and a text
// without separators gives 0 for all three parts. The text is also written back, losing the blanks
// around the date but keeping a note after the colon.
TEST_F(DatesTest, ParseDatePartsKeepsFullYearsAndWindowsShortOnes) {
  struct Case {
    const char* in;
    int month, day, year;
    const char* stored;
  } cases[] = {
      {"12/25/03", 12, 25, 2003, "12/25/03"},
      {"1/1/80", 1, 1, 1980, "1/1/80"},
      {"12/31/79", 12, 31, 2079, "12/31/79"},
      {"1/2/1975", 1, 2, 1975, "1/2/1975"},
      {"1/2/2085", 1, 2, 2085, "1/2/2085"},
      {"6/7/2005", 6, 7, 2005, "6/7/2005"},
      {"12/25/00", 12, 25, 2000, "12/25/00"},
      {"12/25/", 12, 25, 0, "12/25/"},
      {"2/3", 2, 3, 0, "2/3"},
      {"5", 0, 0, 0, "5"},
      {"", 0, 0, 0, ""},
      {"1-2-03", 1, 2, 2003, "1-2-03"},
      {"1/2-03", 1, 2, 2003, "1/2-03"},
      {" 12/25/03 :x", 12, 25, 2003, "12/25/03:x"},
      {"12/25/03:1/1/99", 12, 25, 2003, "12/25/03:1/1/99"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // Starting from -1 shows that the zeros expected for incomplete dates are really written by
    // the routine.
    int16_t m = -1, d = -1, y = -1;
    ParseDateParts(text, m, d, y);
    EXPECT_EQ(m, c.month) << c.in;
    EXPECT_EQ(d, c.day) << c.in;
    EXPECT_EQ(y, c.year) << c.in;
    EXPECT_EQ(text, c.stored) << c.in;
  }
}

// The result is always padded and has a four digit year, whatever the form of the input. February
// has 29 days in every fourth year, so 2/28/2100 steps to 02/29/2100, although the Gregorian
// calendar has no such day.
TEST_F(DatesTest, NextDayTextStepsForwardByItsOwnLeapRule) {
  const TextCase cases[] = {
      {"12/31/2003", "01/01/2004"}, {"2/28/2004", "02/29/2004"}, {"2/28/2003", "03/01/2003"},
      {"1/31/04", "02/01/2004"},    {"2/29/2004", "03/01/2004"}, {"4/30/2004", "05/01/2004"},
      {"2/28/2100", "02/29/2100"},  {"12/25/03", "12/26/2003"},  {"1/2/1975", "01/03/1975"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    NextDayText(app, text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  EXPECT_TRUE(screen.inputsAsked.empty());
}

// Stepping back inside a month keeps the day unpadded, so 12/10/2003 gives 12/9/2003. Crossing
// into an earlier month puts a blank before a month of one digit, as in " 4/30/2004". Texts
// without a full date, such as 12/10 or 20040101, come back unchanged.
TEST_F(DatesTest, PreviousDayTextStepsBackWithoutRenormalising) {
  const TextCase cases[] = {
      {"1/1/2004", "12/31/2003"},  {"3/1/2004", " 2/29/2004"}, {"3/1/2003", " 2/28/2003"},
      {"12/10/2003", "12/9/2003"}, {"12/10", "12/10"},         {"3/1/2100", " 2/29/2100"},
      {"5/1/04", " 4/30/2004"},    {"1/1/1975", "12/31/1974"}, {"20040101", "20040101"},
  };
  // Each text twice in a row: the second answer is the one kept from the first.
  for (const auto& c : cases)
    for (int ask = 0; ask < 2; ++ask) {
      // A new copy for each ask, since the call overwrites it; asking again with the result would
      // step back a second day.
      std::string text = c.in;
      PreviousDayText(app, text);
      EXPECT_EQ(text, c.out) << c.in << " ask " << ask;
    }
  EXPECT_TRUE(screen.inputsAsked.empty());
}

// Guards the remembered answer against a changed table: a kept result may be used only while the
// month lengths it was worked out from still hold.
TEST_F(DatesTest, PreviousDayTextFollowsTheMonthLengthsItIsGiven) {
  std::string text = "5/1/2004";
  PreviousDayText(app, text);
  EXPECT_EQ(text, " 4/30/2004");
  // The same text once April's length in the table changed: worked out again, not kept.
  const int april = app.tables.MonthDays[4];
  // With April at 31 days the day before 5/1/2004 must become 4/31/2004, a day no calendar has,
  // which proves that the length is read from this table.
  app.tables.MonthDays[4] = 31;
  text = "5/1/2004";
  PreviousDayText(app, text);
  EXPECT_EQ(text, " 4/31/2004");
  // Putting the old length back checks the other direction too: the answer made for 31 days must
  // not be given out again for 30.
  app.tables.MonthDays[4] = april;
  text = "5/1/2004";
  PreviousDayText(app, text);
  EXPECT_EQ(text, " 4/30/2004");
}

// The routine returns the day of the month on which the first Monday falls, not a weekday number:
// for February 2024 that is 5.
TEST_F(DatesTest, FirstWeekdayOfMonthMatchesTheCalendarFrom1901To2099) {
  struct Case { int16_t month, year, monday; } cases[] = {{1, 2024, 1}, {2, 2024, 5}, {3, 2024, 4}};
  for (const auto& c : cases) {
    int16_t r = 0;
    FirstWeekdayOfMonth(app.tables, r, c.month, c.year);
    EXPECT_EQ(r, c.monday) << c.month << "/" << c.year;
  }
  for (int16_t year = 1901; year <= 2099; ++year) {
    for (int16_t month = 1; month <= 12; ++month) {
      // Works out the expected day independently by trying days from the 1st on. Seven days in a
      // row contain one Monday, so the search ends by the 7th.
      int expected = 1;
      while (WeekdayOf(year, month, expected) != 2) ++expected;  // 2 = Monday
      int16_t r = 0;
      FirstWeekdayOfMonth(app.tables, r, month, year);
      ASSERT_EQ(r, expected) << month << "/" << year;
    }
  }
  // Far outside those years the answer is still a day of the month's first week.
  for (int16_t year : {int16_t{1}, int16_t{205}, int16_t{1600}, int16_t{1900}, int16_t{2100}, int16_t{32767}}) {
    for (int16_t month = 1; month <= 12; ++month) {
      int16_t r = 0;
      FirstWeekdayOfMonth(app.tables, r, month, year);
      EXPECT_GE(r, 1) << month << "/" << year;
      EXPECT_LE(r, 7) << month << "/" << year;
    }
  }
  // Preset to 9 so that the 0 expected for month 13 must have been written by the call.
  int16_t r = 9;
  FirstWeekdayOfMonth(app.tables, r, int16_t{13}, int16_t{2024});
  EXPECT_EQ(r, 0);
}

// A date before its month's first Monday belongs to a week of the month before. For 3-1-2005 the
// first Monday of March is the 7th, so the week starts on February 28. The year and month then
// move back, but firstMonday remains that of the typed month: 1-2-2005 gives December 2004 with 3,
// January's first Monday. Short years turn at another point than in ParseDateParts: 95 is 1995,
// but 89 is 2089.
TEST_F(DatesTest, ParseCalendarDateFindsTheMondayOfTheWeek) {
  struct Case {
    const char* start;
    int year, month, firstMonday, weekStart;
    int february;  // MonthDays(2) afterwards
  } cases[] = {
      {"1-5-95", 1995, 1, 2, 2, 31},      {"12/25/03", 2003, 12, 1, 22, 31},
      {"3-1-2005", 2005, 2, 7, 28, 28},   {"1-2-2005", 2004, 12, 3, 27, 31},
      {"3-1-2008", 2008, 2, 3, 25, 29},   {"1-5-1995", 1995, 1, 2, 2, 31},
      {"6-30-2024", 2024, 6, 3, 24, 31},  {"7-1-2024", 2024, 7, 1, 1, 31},
      {"1-10-89", 2089, 1, 3, 10, 31},
  };
  for (const auto& c : cases) {
    // Filled anew because the routine writes into the table: 3-1-2005 leaves February at 28 and
    // 3-1-2008 leaves it at 29.
    InitTextTables(app.tables);
    app.tables.MonthDays[2] = 31;  // marks whether the routine touched February
    app.tables.StartWeekDate() = c.start;
    // A value other than 0, so the check below can tell that a successful parse resets the offset.
    app.grid.GridDayOffset = 9;
    int16_t y = -1, m = -1, fm = -1, ws = -1;
    calendar_data::ParseCalendarDate(app.tables, app.grid, app.main, y, m, fm, ws);
    EXPECT_EQ(y, c.year) << c.start;
    EXPECT_EQ(m, c.month) << c.start;
    EXPECT_EQ(fm, c.firstMonday) << c.start;
    EXPECT_EQ(ws, c.weekStart) << c.start;
    // The cursor day is one less than the Monday found: a week starting on the 22nd gives 21.
    EXPECT_EQ(app.main.CursorDay, c.weekStart - 1) << c.start;
    EXPECT_EQ(app.grid.GridDayOffset, 0) << c.start;
    EXPECT_EQ(app.tables.MonthDays[2], c.february) << c.start;
  }
  // The year text 5 reads as 205 ("20" goes in front of the text); the week found stays
  // inside the month even that far from the years the calendar is meant for.
  app.tables.StartWeekDate() = "1-10-5";
  int16_t y = 0, m = 0, fm = 0, ws = 0;
  calendar_data::ParseCalendarDate(app.tables, app.grid, app.main, y, m, fm, ws);
  EXPECT_EQ(y, 205);
  EXPECT_EQ(m, 1);
  // The Monday on or before the 10th can lie no earlier than the 4th, so these bounds hold
  // whichever weekday the 10th falls on.
  EXPECT_GE(ws, 4);
  EXPECT_LE(ws, 10);
  EXPECT_EQ(app.main.CursorDay, ws - 1);
}

// A refusal is reported by 0 in year, month and week start. Everything else must stay as it was,
// so a bad start date does not move the cursor or the grid. The list includes a day and a month of
// 0, missing parts, and the year 89999, which does not fit an int16_t.
TEST_F(DatesTest, ParseCalendarDateRefusesWhatIsNoDate) {
  const char* bad[] = {"13-1-05", "1-32-05", "1-5-", "0-5-05", "12/25", "", "1225", "1-0-05", "1-5-89999"};
  for (const char* start : bad) {
    app.tables.StartWeekDate() = start;
    // Markers that no refusal may change; they are set again for each text so that a failure
    // points at the text that caused it.
    app.main.CursorDay = 77;
    app.grid.GridDayOffset = 9;
    app.tables.MonthDays[2] = 30;
    int16_t y = -1, m = -1, fm = 42, ws = -1;
    calendar_data::ParseCalendarDate(app.tables, app.grid, app.main, y, m, fm, ws);
    EXPECT_EQ(y, 0) << start;
    EXPECT_EQ(m, 0) << start;
    EXPECT_EQ(ws, 0) << start;
    EXPECT_EQ(fm, 42) << start;
    EXPECT_EQ(app.main.CursorDay, 77) << start;
    EXPECT_EQ(app.grid.GridDayOffset, 9) << start;
    EXPECT_EQ(app.tables.MonthDays[2], 30) << start;
  }
}

// The second argument goes in as a count of digits and comes back as that power of ten, so 2
// becomes 100. Leading digits are counted from the left: 12345 with 2 gives 12, not 123. For
// negative numbers the trailing part wraps upwards, -1234 giving 66 (-1234 + 1300), while the
// leading part returns the number unchanged.
TEST(DigitRoutines, TrailingAndLeadingDigits) {
  struct Case { int16_t n, k; int trailing, leading, power; } cases[] = {
      {1234, 2, 34, 12, 100}, {-5, 1, 5, -5, 10}, {12345, 2, 45, 12, 100}, {7, 2, 7, 7, 100},
      {2003, 4, 2003, 2003, 10000}, {1000, 2, 0, 10, 100}, {-1234, 2, 66, -1234, 100}, {99, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    int16_t k = c.k;
    EXPECT_EQ(TrailingDigits(c.n, k), c.trailing) << c.n << "," << c.k;
    EXPECT_EQ(k, c.power);
    // The count has to be set again, because TrailingDigits has just replaced it with the power of
    // ten.
    k = c.k;
    EXPECT_EQ(LeadingDigits(c.n, k), c.leading) << c.n << "," << c.k;
    EXPECT_EQ(k, c.power);
  }
}

// Reading stops at the first character that is no digit, so 1.5 gives 1. A leading blank or minus
// sign is such a character too, and " 12" and "-5" therefore give 0.
TEST(DigitRoutines, LeadingNumberReadsLeadingDigitsOnly) {
  struct Case { const char* text; int n; } cases[] = {
      {"12ab", 12}, {"ab12", 0}, {"007x", 7}, {"", 0}, {" 12", 0}, {"-5", 0}, {"1.5", 1}, {"2003", 2003},
  };
  for (const auto& c : cases) {
    // Preset to -1 so that a text without digits must have its 0 written, not merely left over.
    int16_t n = -1;
    LeadingNumber(c.text, n);
    EXPECT_EQ(n, c.n) << c.text;
  }
}

// The two rules part at century years: 1900 and 2100 have 29 February days by the first and 28 by
// the second, while 2000 has 29 by both. Years are taken as given, so 24 means the year 24. A
// month outside 1 to 12 gives 0 days, which callers must allow for.
TEST(MonthLengths, EveryFourthYearOrTheGregorianRule) {
  struct Case {
    int month, year, everyFourth, gregorian;
  };
  const Case cases[] = {
      {1, 2023, 31, 31},  {2, 2023, 28, 28},  {2, 2024, 29, 29},  {2, 2000, 29, 29},
      {2, 1900, 29, 28},  {2, 2100, 29, 28},  {2, 24, 29, 29},    {2, 0, 29, 29},
      {2, -4, 29, 29},    {2, -1, 28, 28},    {3, 2023, 31, 31},  {4, 2023, 30, 30},
      {6, 1999, 30, 30},  {9, 1999, 30, 30},  {11, 1999, 30, 30}, {12, 1999, 31, 31},
      {0, 2024, 0, 0},    {13, 2024, 0, 0},   {-1, 2024, 0, 0},   {99, 2024, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.everyFourth) << c.month << "/" << c.year;
    EXPECT_EQ(DaysInMonthGregorian(c.month, c.year), c.gregorian) << c.month << "/" << c.year;
  }
  // Adds up a common year as a cross-check on the months that the table above leaves out.
  int total = 0;
  for (int m = 1; m <= 12; ++m) total += DaysInMonth(m, 2023);
  EXPECT_EQ(total, 365);
}

// Both functions agree on years of two digits, with 79 as 2079 and 80 as 1980. They differ between
// 100 and 1979: FullYear leaves 1975 alone, while FullYearFrom1980 moves it on a century to 2075,
// so the two cannot be swapped where older full years occur.
TEST(FullYears, TwoDigitYearsLandIn1980To2079) {
  struct Case {
    int year, full, from1980;
  };
  const Case cases[] = {
      {0, 2000, 2000},    {5, 2005, 2005},    {79, 2079, 2079},   {80, 1980, 1980},
      {99, 1999, 1999},   {-5, 1995, 1995},   {100, 100, 200},   {1975, 1975, 2075},
      {1979, 1979, 2079}, {1980, 1980, 1980}, {2024, 2024, 2024}, {2080, 2080, 2080},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullYear(c.year), c.full) << c.year;
    EXPECT_EQ(FullYearFrom1980(c.year), c.from1980) << c.year;
  }
}

// TwoDigits only pads and never cuts, so 2024 stays 2024 and -5 stays -5. LastTwoDigits gives two
// characters throughout this table, and negative numbers wrap upwards: -5 becomes 95, as -5 + 100.
TEST(DateFieldDigits, PaddedOrLastTwo) {
  struct Case {
    int n;
    const char* padded;
    const char* lastTwo;
  };
  const Case cases[] = {
      {0, "00", "00"},   {7, "07", "07"},    {10, "10", "10"},   {99, "99", "99"},
      {100, "100", "00"}, {2024, "2024", "24"}, {-5, "-5", "95"}, {-10, "-10", "90"},
      {-100, "-100", "00"}, {32767, "32767", "67"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwoDigits(c.n), c.padded) << c.n;
    EXPECT_EQ(LastTwoDigits(c.n), c.lastTwo) << c.n;
  }
}
