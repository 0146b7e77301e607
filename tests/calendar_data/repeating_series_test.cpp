/*
 * Runs the series walk and the double-booking check on a two-month grid held in memory. The walk
 * tests place a client's earlier visits, walk to one target day, then read back the slot, the week
 * count and the dialogs recorded by the test screen; the last two tests call CheckDoubleBooking
 * directly. Grid, settings, engine words and screen live in the fixture and are shared by the
 * cases of a test, so Reset has to come before a case's slots and answers are set up. Dialog
 * answers must be queued before the call that asks.
 */
#include "calendar_data/repeating_series.h"

#include <gtest/gtest.h>

#include "calendar_test_support.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;
using testing_support::Button;

namespace {

constexpr int kRow = 4;  // 9:00

class SeriesWalk : public calendar_test::CalendarTest {
 protected:
  // LoadedHalves is set by hand to 3, the value the grid has once both of its months are loaded.
  // The default procedure 3 differs from the procedures the tests put in slots, so a replaced
  // procedure can be told from a copied one.
  void SetUp() override {
    Prepare(30);
    ShowMonths(3, 2005);
    st.grid.LoadedHalves() = 3;
    st.settings.DefaultProcedure = 3;
  }
  void Reset() {
    for (int d = 1; d < kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
    // A walk can leave EngineMode at 1 or 2, so without this a later case could read the mode of
    // an earlier one.
    st.engine = EngineWords();
    screen.dialogsAsked.clear();
    screen.dialogAnswers.clear();
    screen.beeps = 0;
  }
  // Walks to the given day in row 4 and returns the week count as the callee leaves it. The
  // arguments are passed as variables because the walk changes the count: it starts at 1 and comes
  // back as 2 when the week before gives nothing to copy.
  int16_t Walk(int day, int weeks) {
    WeekWorkArray work{};
    int16_t w = static_cast<int16_t>(weeks), d = static_cast<int16_t>(day), r = kRow, offset = 0;
    WalkRepeatingSeries(st.Appointments(), work, w, d, r, offset);
    return w;
  }
  const std::string& Text(int day) const { return st.grid.SlotText(day, kRow); }
  int16_t Field(int day, int field) const { return st.grid.SlotNums(day, kRow, field); }
};

TEST_F(SeriesWalk, WhatTheWeeksBackCarryIntoTheSlot) {
  struct Source { int day; int16_t code; int16_t visit; };
  struct Case {
    std::string name;
    std::vector<Source> sources;  // WEEKLYA in row 4 on these days
    int weeks;
    int expWeeks;
    std::string expText;
    int16_t expCode, expVisit, expEngineMode;
  };
  const std::string offWeek = ">>";
  // A copied visit gets the previous number plus one: visit 3 on the 14th gives 4 on the 21st.
  // With a vacation code of 1016 on the 14th, the walk takes the visit 2 of the 7th and gives 3.
  // With code 14 there, the 7th supplies code 6 but the 14th still supplies the number, so the
  // result is 4.
  const Case cases[] = {
      {"weekly", {{14, 6, 3}}, 1, 1, "WEEKLYA", 6, 4, 0},
      {"vacation skipped", {{14, 1016, 3}, {7, 6, 2}}, 1, 2, "WEEKLYA", 6, 3, 0},
      // The moved visit of the week between is the client's previous visit: it numbers the copy.
      {"temporary move skipped", {{14, 14, 3}, {7, 6, 2}}, 1, 2, "WEEKLYA", 6, 4, 0},
      {"irregular not carried", {{14, 7, 3}}, 1, 2, "", 0, 0, 0},
      {"irregular, weekly two back", {{14, 7, 3}, {7, 6, 2}}, 1, 2, "", 0, 0, 0},
      {"nothing back", {}, 1, 2, "", 0, 0, 0},
      {"every other week, off week", {{14, 15, 3}}, 1, 2, offWeek, 0, 0, 0},
      {"every other week, two back", {{7, 15, 3}}, 2, 2, "WEEKLYA", 15, 4, 1},
      {"several a week", {{14, 26, 3}}, 1, 1, "WEEKLYA", 26, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (const Source& s : c.sources) Put(s.day, kRow, "WEEKLYA", 915, s.code, s.visit, 7, "all sessions");
    EXPECT_EQ(Walk(21, c.weeks), c.expWeeks);
    EXPECT_EQ(Text(21), c.expText);
    EXPECT_EQ(Field(21, kStatus), c.expCode);
    EXPECT_EQ(Field(21, kVisit), c.expVisit);
    EXPECT_EQ(st.engine.EngineMode, c.expEngineMode);
    if (c.expText == "WEEKLYA") {
      EXPECT_EQ(Field(21, kTime), 915);
      EXPECT_EQ(Field(21, kProcedure), 7);  // 7 becomes the default only on a first visit
      EXPECT_EQ(st.grid.SlotNote(21, kRow), "all sessions " + std::string(1, static_cast<char>(250)) + " ");
    }
    EXPECT_TRUE(screen.dialogsAsked.empty());
  }
}

TEST_F(SeriesWalk, SeveralAWeekTakesTheNumberFromTheLatestVisit) {
  Reset();
  Put(14, kRow, "TWICEW", 900, 26, 3, 1);
  // Both visits lie in the week before the target, and the later one counts: 4 + 1 = 5, not 3 + 1
  // = 4 from the visit on the same weekday.
  Put(17, kRow, "TWICEW", 900, 26, 4, 1);  // Thursday of the same week
  EXPECT_EQ(Walk(21, 1), 1);
  EXPECT_EQ(Text(21), "TWICEW");
  EXPECT_EQ(Field(21, kVisit), 5);
  EXPECT_EQ(st.engine.EngineMode, 2);
}

TEST_F(SeriesWalk, SourceInTheMonthBefore) {
  Reset();
  // February 2005 has 28 days, so a week before 3 March is 24 February, which lies outside the
  // grid and has to be read from the file.
  Write("FEB05.CAL", kHeader + Rec(24, 900, "WEEKLYA", 7, 16, 8));
  EXPECT_EQ(Walk(3, 1), 1);
  EXPECT_EQ(Text(3), "WEEKLYA");
  EXPECT_EQ(Field(3, kProcedure), 3);  // procedure 7 from another month is the default
  EXPECT_EQ(Field(3, kStatus), 6);     // 16 copied, then less 10
  EXPECT_EQ(Field(3, kVisit), 9);
}

TEST_F(SeriesWalk, SameClientWithAnUnexpectedNumberIsOnlyPointedOut) {
  Reset();
  Put(14, kRow, "WEEKLYA ", 900, 6, 3, 1);
  // After visit 3 on the 14th the walk expects 4 here. The 9 brings up the message and one beep,
  // but the stored number stays.
  Put(21, kRow, "WEEKLYA ", 900, 6, 9, 1);
  screen.dialogAnswers = {Button(1)};
  Walk(21, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Check visit # for WEEKLYA.  Press <ENTER> to continue.");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 1);
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_EQ(Field(21, kVisit), 9);
}

TEST_F(SeriesWalk, DueAlertShownOncePerCopy) {
  Reset();
  Put(14, kRow, "WEEKLYA", 900, 6, 3, 1, "#2:Bring form=ALERT! ");
  // More answers are queued than the one dialog expected, so a repeated alert would show up in the
  // count below. The alert is set for visit 2 and still appears when the copy gets number 4.
  screen.dialogAnswers = {Button(1), Button(1), Button(1)};
  Walk(21, 1);
  EXPECT_EQ(Field(21, kVisit), 4);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1.rfind("Visit # 4 for `WEEKLYA' scheduled on  3/ 21/ 2005!", 0), 0u);
}

TEST_F(SeriesWalk, DoubleBookingLeaveOrReschedule) {
  // Button 1 leaves the other client in the slot but raises the code from 6 to 16; button 2 lets
  // the copy in with 3 + 1 = 4.
  struct Case { int button; std::string text; int16_t code, visit; };
  for (const Case& c : {Case{1, "OTHERB", 16, 1}, Case{2, "WEEKLYA", 6, 4}}) {
    SCOPED_TRACE(c.button);
    Reset();
    Put(14, kRow, "WEEKLYA", 900, 6, 3, 1);
    Put(21, kRow, "OTHERB", 900, 6, 1, 1);
    screen.dialogAnswers = {Button(c.button)};
    Walk(21, 1);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line2,
              "Someone is already scheduled for 3/ 21 at " + st.main.SlotTimeText[kRow] + ".");
    EXPECT_EQ(screen.dialogsAsked[0].layout, 20);
    EXPECT_EQ(Text(21), c.text);
    EXPECT_EQ(Field(21, kStatus), c.code);
    EXPECT_EQ(Field(21, kVisit), c.visit);
  }
}

// February has 29 days in every year divisible by 4, as in the month grid: the day after
// its last grid day is 1 March.
TEST_F(SeriesWalk, DoubleBookingDatesFollowFebruarysLength) {
  // The day is an index counted from 1 February, so with 29 days index 30 is 30 - 29 = 1 March,
  // and with 28 days index 29 is already 1 March.
  struct Case { int year; int day; const char* date; };
  for (const Case& c : {Case{2024, 29, "2/ 29"}, Case{2024, 30, "3/ 1"}, Case{2023, 29, "3/ 1"},
                        Case{2000, 29, "2/ 29"}, Case{2100, 29, "2/ 29"}, Case{2022, 28, "2/ 28"}}) {
    SCOPED_TRACE(c.year);
    ShowMonths(2, c.year);
    Reset();
    Put(c.day, kRow, "OTHERB", 900, 6, 1, 1);
    screen.dialogAnswers = {Button(2)};
    WeekWorkArray work{};
    int16_t dayOfMonth = 0, firstPass = 7, month = 0, day = static_cast<int16_t>(c.day), row = kRow;
    std::string answer;
    CheckDoubleBooking(st, st.grid, st.main, work, dayOfMonth, firstPass, month, day, row, answer);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line2.find(std::string("Someone is already scheduled for ") + c.date + " at "), 0u)
        << screen.dialogsAsked[0].line2;
  }
}

TEST_F(SeriesWalk, DoubleBookingAsksOnlyForCodesOfOthersSeries) {
  struct Case { int16_t code; bool asked; };
  for (const Case& c : {Case{16, false}, Case{150, false}, Case{12, false}, Case{6, true}, Case{26, true},
                        Case{0, true}, Case{-5, true}}) {
    SCOPED_TRACE(c.code);
    Reset();
    Put(40, kRow, "OTHERB", 900, c.code, 1, 1);
    screen.dialogAnswers = {Button(2)};
    WeekWorkArray work{};
    int16_t dayOfMonth = 0, firstPass = 7, month = 0, day = 40, row = kRow;
    // The preset text shows whether a question was put: it survives when the code asks nothing and
    // becomes the number of the pressed button otherwise. The check only reports the choice; even
    // after button 2 the slot's code is unchanged.
    std::string answer = "preset";
    CheckDoubleBooking(st, st.grid, st.main, work, dayOfMonth, firstPass, month, day, row, answer);
    EXPECT_EQ(screen.dialogsAsked.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(answer, c.asked ? "2" : "preset");
    EXPECT_EQ(dayOfMonth, 0);
    EXPECT_EQ(Field(40, kStatus), c.code);
    if (c.asked) {
      EXPECT_EQ(month, 4);  // day index 40 is April 9th
      EXPECT_EQ(screen.dialogsAsked[0].line2.find("Someone is already scheduled for 4/ 9 at "), 0u);
    }
  }
}

}  // namespace
