#include "handheld_merge/week_reconcile.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "calendar_data/month_reload.h"
#include "support/handheld_month_fixture.h"

namespace {

using namespace calendar_data;
using testing_support::DatebookRow;

int Count(const std::string& s, const std::string& part) {
  int n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
  return n;
}

// Hour rows from 7:00: 9:00 is row 2. March 2024 is the shown month.
class WeekReconcile : public testing_support::HandheldMonthTest {
 protected:
  void Settle(int day, int row) {
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    handheld_merge::DropSlotMissingOnHandheld(st.Appointments(), d, r);
  }
  // A slot the merge left marked 94 (or 93) for the image entry of `entryText`.
  void Marked(int day, int row, const std::string& text, int16_t status, const std::string& entryText,
              const std::string& note = "") {
    Put(day, row, text, 900, status, -3, 6, note);
    Field(day, row, kEntry) = static_cast<int16_t>(EntryOf(entryText));
    Field(day, row, kLinked) = 1;
  }
  int16_t& Field(int day, int row, int field) { return st.grid.SlotNums(day, row, field); }
};

TEST_F(WeekReconcile, ASlotWhoseHandheldTextIsItsOwnIsNotRenumbered) {
  // Not renumbered, the slot is only put back and normalised: it keeps its visit number and
  // procedure, and JONES's later visit follows it. Renumbered (the handheld holds another
  // text), the slot starts the client's count afresh.
  struct Case { const char* entry; int16_t visit, procedure, later; };
  for (const Case& c : {Case{"jones", 3, 6, 4}, Case{"JONES", 3, 6, 4}, Case{"BROWN", 1, 0, 2}}) {
    SCOPED_TRACE(c.entry);
    st = AppState();
    Start(60);
    LoadImage({{"3/5/2024 9:00:00 AM", c.entry}, {"3/19/2024 9:00:00 AM", "JONES"}});
    Marked(5, 2, "JONES", 94, c.entry);
    Put(19, 2, "JONES", 900, 6, 9, 6);
    Settle(5, 2);
    EXPECT_EQ(Text(5, 2), "JONES");
    EXPECT_EQ(Field(5, 2, kVisit), c.visit);
    EXPECT_EQ(Field(5, 2, kProcedure), c.procedure);
    EXPECT_EQ(Field(5, 2, kStatus), 4);
    EXPECT_EQ(Field(19, 2, kVisit), c.later);
  }
}

TEST_F(WeekReconcile, ANoteTypedOnTheHandheldLandsInTheSlotNoteOnce) {
  const std::string sep = st.main.PartSeparator;
  struct Case { const char* name; std::string note; };
  const Case cases[] = {
      {"no note yet", ""},
      {"a note of its own", "bring forms"},
      {"the typed note already there", " " + base::Chr(250) + "  " + sep + "..call me"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st = AppState();
    Start(60);
    LoadImage({{"3/5/2024 9:00:00 AM", "JONES..call me"}});
    Marked(5, 2, "JONES..call me", 94, "JONES..call me", c.note);
    Settle(5, 2);
    EXPECT_EQ(Text(5, 2), "JONES");
    EXPECT_EQ(Count(Note(5, 2), "call me"), 1) << Note(5, 2);
    if (c.note == "bring forms") {
      EXPECT_EQ(Count(Note(5, 2), "bring forms"), 1) << Note(5, 2);
    }
    // Settled once, the slot is left alone by a second pass.
    const std::string settled = Note(5, 2);
    Settle(5, 2);
    EXPECT_EQ(Note(5, 2), settled);
  }
}

TEST_F(WeekReconcile, AWeekBackShowsTheListGatheredWhileLoadingTheMonthBefore) {
  // The loader gathers afresh for each first half, except on a week back (302), whose
  // reconciliation then tells what the month before left listed.
  struct Case { int16_t command; bool told; };
  for (const Case& c : {Case{302, true}, Case{301, false}, Case{0, false}}) {
    SCOPED_TRACE(c.command);
    st = AppState();
    Start(60);
    LoadImage({{"3/1/2024 9:00:00 AM", "AAA"},
               {"3/2/2024 9:00:00 AM", "BBB"},
               {"4/2/2024 9:00:00 AM", "APRA"},
               {"4/3/2024 9:00:00 AM", "APRB"}});
    Write("MAR24.CAL", calendar_test::kHeader + calendar_test::Rec(1, 900, "AAA", 1, 6, 1) +
                           calendar_test::Rec(2, 900, "BBB", 1, 6, 1));
    st.merge.MissingOnHandheldList = "SMITHJ on  2/27 at 9:00; ";
    st.merge.MissingOnHandheldCount = 1;
    st.input.PostCommandCode(c.command);
    screen.messageAnswers = {frame::kAnswerOk};
    AimAt(1, 3, 2024);
    int16_t offset = 0;
    EXPECT_EQ(ReloadMonthWithHandheld(st.Appointments(), offset), 0);
    ASSERT_EQ(screen.messagesShown.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(screen.messagesShown[0].text, std::string(handheld_merge::kMissingListHead) +
                                                  "SMITHJ on  2/27 at 9:00; " + handheld_merge::kMissingListTail);
    }
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(st.merge.MissingOnHandheldCount, 0);
  }
}

}  // namespace
