/*
 * Runs the month loader with handheld entries in memory and checks which ones reach the grid. A
 * test loads the image, writes a month file, queues answers for the dialogs and message boxes,
 * then loads the month. The checks cover the slots, MonthLoadSyncState, which tells how the load
 * ended, and the month's handheld state, which decides whether a later load asks again. Answers
 * must be queued before the load, because the questions come up while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_data/month_load.h"
#include "support/handheld_month_fixture.h"

namespace {

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;
using testing_support::Button;

class HandheldMonthLoad : public testing_support::HandheldMonthTest {
 protected:
  // Clears from day index 0, so the slots that stand for no calendar day are emptied too.
  void Empty() {
    for (int d = 0; d < kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
  }
  int16_t MarchState() const { return st.grid.HandheldMonthState[3][1]; }
};

// The file holds one short line and no record, so the load takes the image's entries without a
// dialog. Rows are hourly from 7:00, which puts 9:00 in row 2 and 10:00 in row 3.
TEST_F(HandheldMonthLoad, AnAlmostEmptyMonthFileIsFilledFromTheImageUnasked) {
  LoadImage({{"3/5/2024 9:00:00 AM", "SMITH..call"}, {"3/6/2024 10:00:00 AM", "JONES"},
             {"3/7/2024 6:30:00 AM", "EARLY"}});
  Write("MAR24.CAL", " 100 ");
  LoadMarch();
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(st.grid.MonthLoadSyncState, 1);
  EXPECT_EQ(Text(5, 2), "SMITH");
  // A slot filled from the image has visit -1 and keeps the index of its image entry in kEntry.
  EXPECT_EQ(Field(5, 2, kVisit), -1);
  EXPECT_EQ(Field(5, 2, kEntry), EntryOf("SMITH..call"));
  EXPECT_EQ(Text(6, 3), "JONES");
  EXPECT_EQ(Field(6, 3, kTime), 1000);
  // Before the first row (7:00) nothing is added.
  for (int r = 0; r < kGridRows; ++r) EXPECT_NE(Text(7, r), "EARLY");
  EXPECT_EQ(MarchState(), 1);
}

TEST_F(HandheldMonthLoad, AOneEntryImageAsksAndTheAnswerDecides) {
  // `answers` feeds the dialog and `boxes` the confirming message box. In the third case a No in
  // the box brings the dialog up again, hence two dialog answers for one box answer.
  struct Case { std::vector<testing_support::DialogAnswer> answers; std::vector<int> boxes; int16_t sync, state; };
  // "Do nothing" reads the month plainly and asks again next time; "Yes" confirmed merges and
  // stops the question for the session.
  for (const Case& c : {Case{{Button(3)}, {}, 0, 0}, Case{{Button(2)}, {frame::kAnswerYes}, 1, 1},
                        Case{{Button(2), Button(3)}, {frame::kAnswerNo}, 0, 0}}) {
    SCOPED_TRACE(c.sync);
    // A new state for each case, since a month state of 1 from the "Yes" case would keep the next
    // case from asking.
    st = AppState();
    Start(60);
    LoadImage({{"3/5/2024 9:00:00 AM", "SMITH"}});
    Write("MAR24.CAL", kHeader + Rec(5, 900, "SMITH", 1, 6, 2) + Rec(9, 900, "JONES", 1, 6, 2));
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    screen.messageAnswers.assign(c.boxes.begin(), c.boxes.end());
    LoadMarch();
    EXPECT_EQ(screen.dialogsAsked.size(), c.answers.size());
    EXPECT_EQ(st.grid.MonthLoadSyncState, c.sync);
    EXPECT_EQ(MarchState(), c.state);
    Empty();
    screen.dialogsAsked.clear();
    // Queued for both outcomes; when the month state is 1 no dialog comes and the answer stays
    // unused.
    screen.dialogAnswers = {Button(3)};
    LoadMarch();
    EXPECT_EQ(screen.dialogsAsked.size(), c.state == 0 ? 1u : 0u);
  }
}

// Mode 4 meets a one-entry image as well, but ends with sync state 2 and no dialog.
TEST_F(HandheldMonthLoad, PushModeNeverAsksAndLeavesTwo) {
  LoadImage({{"3/5/2024 9:00:00 AM", "SMITH"}});
  Write("MAR24.CAL", kHeader + Rec(9, 900, "JONES", 1, 6, 2));
  ShowMonths(3, 2024);
  LoadMonth(4, 3, 2024);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(st.grid.MonthLoadSyncState, 2);
}

// The file ends with 2 March, so the entries of 20 to 22 March are still left when its records run
// out. LAST is added; EARLY lies before the 7:00 row and GONE has image state 4.
TEST_F(HandheldMonthLoad, AfterTheLastRecordDeadAndEarlyEntriesAreNotAdded) {
  LoadImage({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/2/2024 9:00:00 AM", "BBB"},
             {"3/20/2024 6:30:00 AM", "EARLY"}, {"3/21/2024 9:00:00 AM", "GONE"}, {"3/22/2024 9:00:00 AM", "LAST"},
             {"4/2/2024 9:00:00 AM", "APRA"}});
  st.image.HandheldNums[static_cast<size_t>(EntryOf("GONE"))][handheld_link::kImageState] = 4;
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(2, 900, "BBB", 1, 6, 1));
  LoadMarch();
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Text(22, 2), "LAST");
  EXPECT_EQ(Text(21, 2), "");
  for (int r = 0; r < kGridRows; ++r) EXPECT_NE(Text(20, r), "EARLY");
}

TEST_F(HandheldMonthLoad, AHolidayGoesToTheHandheld) {
  LoadImage({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/2/2024 9:00:00 AM", "BBB"}, {"4/2/2024 9:00:00 AM", "APRA"},
             {"4/3/2024 9:00:00 AM", "APRB"}, {"4/4/2024 9:00:00 AM", "APRC"}});
  // Rule 0 makes 18 a plain day of the month. The slot text is compared by its first seven
  // characters, the length of ".Spring".
  st.settings.HolidayNames[3][0] = "Spring";
  st.settings.HolidayDays[3][0] = {0, 18};
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(2, 900, "BBB", 1, 6, 1));
  LoadMarch();
  EXPECT_EQ(Text(18, 0).substr(0, 7), ".Spring");
  EXPECT_EQ(Field(18, 0, kProcedure), 99);
  EXPECT_EQ(Field(18, 0, kStatus), 4);
  bool written = false;
  for (const auto& r : Rows()) written = written || r.text.rfind(".Spring", 0) == 0;
  EXPECT_TRUE(written);
}

TEST_F(HandheldMonthLoad, YesToQuittingOverABlankMonthReadsItPlainlyAndLeavesTheNormalWay) {
  // March 2025 has one handheld entry and March 2024 none: "No, sync all entries" finds the
  // month blank and asks whether to quit.
  struct Case { int answer; bool ends; int16_t sync; size_t pushed; };
  for (const Case& c : {Case{frame::kAnswerYes, true, 0, 0}, Case{frame::kAnswerNo, false, 4, 1}}) {
    SCOPED_TRACE(c.answer);
    st = AppState();
    Start(60);
    st.settings.UserData[67] = "x, 2, 12,Ann P,/palm/, 1,,0123,";
    st.settings.UserData[12] = folder;
    st.settings.ProgramFolder = folder;
    LoadImage({{"3/5/2025 9:00:00 AM", "SMITH"}});
    ASSERT_EQ(st.image.HandheldChainHead[3][1], handheld_link::kEndOfList);
    // Counted after LoadImage, so the difference at the end is what the month load itself added.
    const size_t rowsBefore = Rows().size();
    const std::string file = kHeader + Rec(5, 900, "SMITH", 1, 6, 2) + Rec(9, 900, "JONES", 1, 6, 2);
    Write("MAR25.CAL", file);
    screen.dialogAnswers = {Button(1)};
    screen.messageAnswers = {c.answer};
    ShowMonths(3, 2025);
    LoadMonth(1, 3, 2025);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    ASSERT_FALSE(screen.messagesShown.empty());
    EXPECT_NE(screen.messagesShown[0].text.find("appears to be blank"), std::string::npos);
    EXPECT_EQ(st.grid.MonthLoadSyncState, c.sync);
    // The month as its file has it, the handheld's entry not merged in.
    EXPECT_EQ(Text(5, 2), "SMITH");
    // Visit 2 comes from the file's record; an entry taken from the image would show -1.
    EXPECT_EQ(Field(5, 2, kVisit), 2);
    EXPECT_EQ(Text(9, 2), "JONES");
    // Staying, the month goes to the handheld: JONES, which it lacked, gets an entry.
    EXPECT_EQ(Field(9, 2, kEntry) >= 0, !c.ends);
    EXPECT_EQ(st.input.EndRequested, c.ends);
    EXPECT_EQ(st.window.WindowClosing, c.ends ? 1 : 0) << "the exit sequence ran";
    // Leaving writes nothing to the handheld and keeps the month's file.
    EXPECT_EQ(Rows().size() - rowsBefore, c.pushed);
    if (c.ends) {
      EXPECT_NE(Read("MAR25.CAL").find("JONES"), std::string::npos);
    }
  }
}

}  // namespace
