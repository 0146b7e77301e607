// The series pass of Schedule Next Week over three weeks of March 2022 (Mondays 7, 14 and
// 21, the week of the 21st shown): what last week's code asks of this week's slot, the carry
// of a weekly appointment, the visit check and the double-booking question.
#include "main_window/schedule_next_week.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar_data/calendar_time.h"
#include "calendar_data/engine_fixture.h"

namespace {

// Puts entries into last week's and this week's slots of one row, runs the series pass and checks
// what this week's slot then holds. The tests enter it at three depths: ApplyLastWeekEntry for one
// code, CheckSlotSeries for one slot and CheckWeekSeries for the whole week. The table tests reuse
// one grid and one scripted screen for all their cases, so each case clears the row first.
constexpr int kThis = 21, kLast = 14;  // Mondays
constexpr int kRow = 2;

class WeekSeries : public calendar_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Show(3, 2022, kThis, 3);
    st.settings.DefaultProcedure = 3;
  }
  // Empties the row on the three Mondays only; an entry put on another day has to be cleared by
  // the test itself.
  void Clear(int row) {
    for (int d : {kThis - 14, kLast, kThis}) calendar_data::EmptySlot(st.grid, d, row);
  }
};

// The step starts at 1 and the code of last week's entry may raise it: code 8 leaves 1, code 30
// gives 3 and the others here give 2. Codes 5 and 15 also write ">>" into this week's empty slot,
// yet the slot does not count as settled.
TEST_F(WeekSeries, LastWeeksCodeRaisesTheWeekStep) {
  const struct {
    int code, step, flag;
    bool offWeekMark;
  } cases[] = {
      {1, 2, 1, false},   {2, 2, 1, false},   {3, 2, 1, false},  {4, 2, 1, false},  {7, 2, 1, false},
      {14, 2, 0, false},  {17, 2, 0, false},  {5, 2, 1, true},   {15, 2, 1, true},  {8, 1, 0, false},
      {9, 2, 1, false},   {19, 2, 0, false},  {39, 2, 1, false}, {10, 2, 0, false}, {120, 2, 0, false},
      {30, 3, 1, false},  {1000, 2, 0, false}, {1016, 2, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Clear(kRow);
    Put(kLast, kRow, "JS", 900, c.code, 2, 3);
    // The flag lives in the engine and outlasts a case; without the reset, code 14 after code 7
    // would still show 1.
    st.engine.SeriesCountFlag = 0;
    int16_t step = 1;
    bool settled = false;
    main_window::ApplyLastWeekEntry(st.Appointments(), kThis, kRow, step, settled);
    EXPECT_EQ(step, c.step);
    EXPECT_EQ(st.engine.SeriesCountFlag, c.flag);
    EXPECT_FALSE(settled);
    EXPECT_EQ(Text(kThis, kRow), c.offWeekMark ? ">>" : "");
  }
}

// The carried visit number is one above the previous visit's, so 2 last Monday becomes 3. With
// code 46 the Thursday visit 6 comes between, and the result is 7, not 5 + 1.
TEST_F(WeekSeries, AWeeklyAppointmentIsCarriedIntoThisWeek) {
  const int kThu = kLast + 3;
  const struct {
    const char* what;
    int code, visit, procedure;
    int thisCode;  // the slot's own code before the pass
    std::string text;
    int code2, visit2, procedure2;  // this week's slot afterwards
  } cases[] = {
      {"weekly", 6, 2, 3, 0, "JS", 6, 3, 3},
      {"16 becomes 6", 16, 2, 3, 0, "JS", 6, 3, 3},
      {"26 stays 26", 26, 2, 3, 0, "JS", 26, 3, 3},
      {"procedure 7 at visit 1", 6, 1, 7, 0, "JS", 6, 2, 3},
      {"procedure 7 at visit 2 stays", 6, 2, 7, 0, "JS", 6, 3, 7},
      {"46 numbered from the previous visit", 46, 5, 3, 0, "JS", 46, 7, 3},
      {"12 untouched", 6, 2, 3, 12, "", 12, 0, 0},
      {"13 untouched", 6, 2, 3, 13, "", 13, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear(kRow);
    calendar_data::EmptySlot(st.grid, kThu, kRow + 1);
    Put(kLast, kRow, "JS", 900, c.code, c.visit, c.procedure, "comment");
    // Several visits a week: the Thursday visit in between is the previous one.
    if (c.code == 46) Put(kThu, kRow + 1, "JS", 1000, 46, 6, 3);
    // Set after Clear, which would wipe it. The slot has a code but no text, and codes 12 and 13
    // alone must keep the carry out.
    Code(kThis, kRow) = static_cast<int16_t>(c.thisCode);
    main_window::CheckSlotSeries(st.Appointments(), kThis, kRow);
    EXPECT_EQ(Text(kThis, kRow), c.text);
    EXPECT_EQ(Code(kThis, kRow), c.code2);
    EXPECT_EQ(Visit(kThis, kRow), c.visit2);
    EXPECT_EQ(Proc(kThis, kRow), c.procedure2);
    if (!c.text.empty()) {
      EXPECT_EQ(Time(kThis, kRow), 900);
    }
    // Only a prefix is compared, so the carried note may have more text after it.
    if (c.code < 20 && !c.text.empty()) {
      EXPECT_EQ(Note(kThis, kRow).rfind("comment", 0), 0u) << Note(kThis, kRow);
    }
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// Last week's visit is 2, so 3 passes in silence and 4 brings one beep and one dialog. The check
// only tells: the number and the text stay as entered.
TEST_F(WeekSeries, AnEntryInPlaceHasItsVisitNumberChecked) {
  const struct {
    const char* what;
    std::string text;
    int lastCode, visit;
    bool told;
  } cases[] = {
      {"visit 4 after 2", "SMITH", 6, 4, true},
      {"visit 3 after 2", "SMITH", 6, 3, false},
      {"a code of 10 or more", "SMITH", 16, 4, false},
      {"a non-clinical entry", ".MEET", 6, 4, false},
      {"no number", "SMITH", 6, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear(kRow);
    Put(kLast, kRow, c.text, 900, c.lastCode, 2, 3);
    Put(kThis, kRow, c.text, 900, 6, c.visit, 3);
    screen.dialogsAsked.clear();
    const int beeps = screen.beeps;
    main_window::CheckSlotSeries(st.Appointments(), kThis, kRow);
    // Stops the test on a wrong count, because dialogsAsked[0] is read below.
    ASSERT_EQ(screen.dialogsAsked.size(), c.told ? 1u : 0u);
    EXPECT_EQ(screen.beeps - beeps, c.told ? 1 : 0);
    if (c.told) {
      EXPECT_EQ(screen.dialogsAsked[0].line2, "Check visit # for SMITH.  Press <ENTER> to continue.");
    }
    EXPECT_EQ(Visit(kThis, kRow), c.visit);
    EXPECT_EQ(Text(kThis, kRow), c.text);
  }
}

// Code 26 in this week's slot leads to the question and code 16 does not. Only button 2 puts JS in
// place of MM, with visit 2 + 1 = 3.
TEST_F(WeekSeries, AnotherAppointmentInTheWayIsReplacedOnlyOnReschedule) {
  const struct {
    const char* what;
    int thisCode;
    std::string staleAnswer;
    bool asked;
    testing_support::DialogAnswer answer;
    std::string result;
  } cases[] = {
      {"leave", 26, "", true, testing_support::Button(1), "MM"},
      {"Enter", 26, "", true, {"\r", 13, 13}, "MM"},
      {"reschedule", 26, "", true, testing_support::Button(2), "JS"},
      // No question: the slot stays as scheduled, whatever an earlier answer was.
      {"no question", 16, "2", false, {}, "MM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear(kRow);
    Put(kLast, kRow, "JS", 900, 6, 2, 3);
    Put(kThis, kRow, "MM", 1000, c.thisCode, 1, 3);
    st.main.TypedSlotText = c.staleAnswer;
    screen.dialogsAsked.clear();
    // Queued only when a question is due, so no unused answer is left for a later case.
    if (c.asked) screen.dialogAnswers.push_back(c.answer);
    main_window::CheckSlotSeries(st.Appointments(), kThis, kRow);
    EXPECT_EQ(screen.dialogsAsked.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(Text(kThis, kRow), c.result);
    if (c.result == "JS") {
      EXPECT_EQ(Visit(kThis, kRow), 3);
    }
  }
  EXPECT_EQ(screen.unexpected, 0);
}

// The week of 11 April starts with April and May in the grid, and the pass must bring in March. JS
// has visit 1 on 28 March and visit 2 on 4 April, so 11 April gets visit 3.
TEST_F(WeekSeries, AnEarlyWeekMakesTheMonthBeforeResident) {
  Write("MAR22.CAL", testing_support::MonthFile(testing_support::Rec(28, 900, "JS", 3, 6, 1)));
  Write("APR22.CAL", testing_support::MonthFile(testing_support::Rec(4, 900, "JS", 3, 6, 2)));
  Write("MAY22.CAL", testing_support::MonthFile(""));
  for (int d = 0; d < calendar_data::kGridDays; ++d)
    for (int r = 0; r < calendar_data::kGridRows; ++r) calendar_data::EmptySlot(st.grid, d, r);
  st.grid.LoadedHalves() = 0;
  ShowMonths(4, 2022);
  LoadMonth(1, 4, 2022);
  LoadMonth(2, 5, 2022);
  Show(4, 2022, 11, 4);  // Monday 11 April: day index 11
  st.grid.LoadedHalves() = 3;
  main_window::CheckWeekSeries(st.Appointments());
  EXPECT_EQ(st.main.ShownMonth, 3);
  EXPECT_EQ(st.main.NextMonth, 4);
  // March's 31 days now come first, which moves 11 April from day index 11 to 42.
  EXPECT_EQ(st.grid.GridDayOffset, 31);
  EXPECT_EQ(Text(31 + 11, kRow), "JS");
  EXPECT_EQ(Visit(31 + 11, kRow), 3);
}

}  // namespace
