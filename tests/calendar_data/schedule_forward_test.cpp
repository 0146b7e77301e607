#include "calendar_data/schedule_forward.h"

#include <gtest/gtest.h>

#include "calendar_data/month_grid.h"
#include "engine_fixture.h"

using namespace calendar_data;
using namespace calendar_test;

namespace {

class CarryForward : public EngineTest {
 protected:
  int16_t Carry(int day, int row, int16_t weeks) {
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    ScheduleForward(st.Appointments(), weeks, d, r, st.main.WeekWork);
    return weeks;
  }
};

TEST_F(CarryForward, PastBlockedWeeksAndOffWeeks) {
  // A weekly appointment whose next week is a vacation day lands two weeks on.
  Put(kMon, kRow900, "JS", 900, 6, 3, 1, "all sessions" + EntryNoteSeparator() + "today");
  Put(kMon + 7, kRow900, "MM", 900, 1006);
  EXPECT_EQ(Carry(kMon, kRow900, 1), 2);
  EXPECT_EQ(Text(kMon + 14, kRow900), "JS");
  EXPECT_EQ(Code(kMon + 14, kRow900), 6);
  EXPECT_EQ(Visit(kMon + 14, kRow900), 0);
  EXPECT_EQ(Time(kMon + 14, kRow900), 900);
  EXPECT_EQ(Note(kMon + 14, kRow900), "all sessions" + EntryNoteSeparator() + "today");
  EXPECT_EQ(Text(kMon + 7, kRow900), "MM");

  // Every other week, blocked by a vacated slot: four weeks on, both off weeks marked.
  Put(kMon, kRow1000, "BA", 1000, 5, 2);
  Put(kMon + 14, kRow1000, ">", 1000, 10, 0, 0);
  EXPECT_EQ(Carry(kMon, kRow1000, 2), 4);
  EXPECT_EQ(Text(kMon + 28, kRow1000), "BA");
  EXPECT_EQ(Code(kMon + 28, kRow1000), 5);
  EXPECT_EQ(Text(kMon + 7, kRow1000), ">>");
  EXPECT_EQ(Text(kMon + 21, kRow1000), ">>");
  EXPECT_EQ(Text(kMon + 14, kRow1000), ">");

  // Codes that are not carried give no copy.
  for (int code : {4, 7, 12, 13, 93, 1006}) {
    SCOPED_TRACE(code);
    Put(kMon, 6, "JS", 1300, code);
    EmptySlot(st.grid, kMon + 7, 6);
    Carry(kMon, 6, 1);
    EXPECT_EQ(Text(kMon + 7, 6), st.grid.EmptySlotText);
  }
}

TEST_F(CarryForward, OccupiedTargets) {
  // The same client is overwritten without a question.
  Put(kMon, kRow900, "JS", 900, 6, 3, 4);
  Put(kMon + 7, kRow900, "JS", 930, 6, 4, 2);
  Carry(kMon, kRow900, 1);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Visit(kMon + 7, kRow900), 0);
  EXPECT_EQ(Time(kMon + 7, kRow900), 900);
  EXPECT_EQ(Proc(kMon + 7, kRow900), 4);

  // Another client under code 6: asked, and Enter keeps that client.
  Put(kMon, kRow1000, "JS", 1000, 6, 3, 4);
  Put(kMon + 7, kRow1000, "MM", 1000, 6, 2, 1, "hers");
  screen.dialogAnswers.push_back({std::string(1, '\r'), 13, 13});  // Enter
  Carry(kMon, kRow1000, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.DialogText(0).find("Someone is already scheduled for 3/ 21"), std::string::npos)
      << screen.DialogText(0);
  EXPECT_EQ(Text(kMon + 7, kRow1000), "MM");
  EXPECT_EQ(Visit(kMon + 7, kRow1000), 2);
  EXPECT_EQ(Note(kMon + 7, kRow1000), "hers");
  EXPECT_EQ(Code(kMon + 7, kRow1000), 6);

  // Reschedule lets the copy take the slot.
  screen.dialogAnswers.push_back(testing_support::Button(2));
  Carry(kMon, kRow1000, 1);
  EXPECT_EQ(Text(kMon + 7, kRow1000), "JS");

  // Codes 15 to 19 ask nothing, and another client's appointment stays.
  screen.dialogsAsked.clear();
  Put(kMon, 5, "JS", 1200, 16, 3);
  Put(kMon + 7, 5, "MM", 1200, 6, 2);
  Carry(kMon, 5, 1);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Text(kMon + 7, 5), "MM");
  EXPECT_EQ(Visit(kMon + 7, 5), 2);
}

TEST_F(CarryForward, PastTheGridIntoTheNextMonthsFile) {
  // 29 April + 7 days = 6 May, beyond the grid (March and April).
  const int apr29 = 31 + 29;
  Put(apr29, kRow900, "JS", 900, 6, 5, 1);
  Write("MAY22.CAL", kHeader + Rec(6, 1000, "MM", 1, 6, 3, ""));
  Carry(apr29, kRow900, 1);
  EXPECT_EQ(st.grid.OtherMonth, 0);
  // Nothing of it on screen: the grid's days stay as they were.
  EXPECT_NE(Read("MAY22.CAL").find(Rec(6, 900, "JS", 1, 6, 0)), std::string::npos) << Read("MAY22.CAL");
  LoadMonth(3, 5, 2022);
  EXPECT_EQ(st.grid.PrevSlotText(6, kRow900), "JS");
  EXPECT_EQ(st.grid.PrevSlotNums(6, kRow900, kStatus), 6);
  EXPECT_EQ(st.grid.PrevSlotText(6, kRow1000), "MM");  // the file's own appointment stays

  // A biweekly one whose target passes the next month's end is not scheduled, and nothing is
  // written.
  const std::string before = Read("MAY22.CAL");
  Put(apr29, 5, "BA", 1200, 5, 2);
  Write("MAY22.CAL", before);
  int16_t weeks = 6;  // 29 April + 42 days lies in June
  int16_t d = apr29, r = 5;
  ScheduleForward(st.Appointments(), weeks, d, r, st.main.WeekWork);
  EXPECT_EQ(Read("MAY22.CAL"), before);
}

}  // namespace
