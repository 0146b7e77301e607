/*
 * Loads a month from its calendar file while the handheld image already holds entries, and checks
 * how the two are merged. A test stores datebook rows through LoadImage, writes MAR24.CAL and then
 * loads the month; the image and the file must both be there before the load, because the merge
 * happens during it. The results are read from the grid slots, the list of appointments missing on
 * the handheld, the messages shown and the datebook rows. MonthLoadSyncState tells which way a
 * load went: 1 for a merge, 2 for pushing the file to the handheld, 0 with the link off.
 */
#include "handheld_merge/month_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_data/month_save.h"
#include "handheld_merge/merge_texts.h"
#include "support/handheld_month_fixture.h"

namespace {

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;
using testing_support::DatebookRow;

// Counts matches that don't overlap, as the search goes on behind each hit. The part must not be
// empty: the search would then find the same place forever.
int Count(const std::string& s, const std::string& part) {
  int n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
  return n;
}

// Hour rows from 7:00: 9:00 is row 2, 10:00 row 3, 14:00 row 7, 15:00 row 8, 16:00 row 9.
class MonthMerge : public testing_support::HandheldMonthTest {
 protected:
  // Two April entries: the image holds enough entries that March is merged unasked.
  std::vector<DatebookRow> With(std::vector<DatebookRow> rows) {
    rows.push_back({"4/2/2024 9:00:00 AM", "APRA"});
    rows.push_back({"4/3/2024 9:00:00 AM", "APRB"});
    rows.push_back({"4/4/2024 9:00:00 AM", "APRC"});
    return rows;
  }
  // Gives the status of the first row with this text. The word none stands for a missing row, so a
  // test can also check that an appointment was not written.
  std::string Status(const std::string& text) {
    for (const auto& r : Rows())
      if (r.text == text) return r.status;
    return "none";
  }
};

TEST_F(MonthMerge, ANoteTypedOnTheHandheldJoinsTheSlotNoteOnce) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/14/2024 2:00:00 PM", "Smith..call back"}}));
  // Rec takes procedure, status and visit in that order after the text, whereas Put in the
  // write-back tests gives the status right after the time. The slot text SMITH matches the name
  // part of Smith..call back regardless of case.
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(14, 1400, "SMITH", 1, 6, 3, "bring forms"));
  LoadMarch();
  EXPECT_EQ(Count(Note(14, 7), "call back"), 1) << Note(14, 7);
  EXPECT_EQ(Count(Note(14, 7), "bring forms"), 1);
  EXPECT_EQ(Field(14, 7, kLinked), 1);
  const int e = EntryOf("Smith..call back");
  ASSERT_GE(e, 0);
  EXPECT_EQ(Field(14, 7, kEntry), e);
  EXPECT_TRUE(List().empty());
  // The row carries the built note, and its text keeps the typed note once.
  for (const auto& r : Rows()) {
    if (r.text.rfind("Smith", 0) != 0) continue;
    EXPECT_EQ(r.text, "Smith..call back");
    EXPECT_EQ(r.status, "2");
    EXPECT_EQ(Count(r.note, "call back"), 1) << r.note;
  }
  // Saved and loaded again: still once.
  SaveCalendarFile(st, st.main, st.grid, 1);
  // Emptying the grid makes sure that the second load takes its slots from the saved file and not
  // from what the first load left behind.
  for (int d = 0; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
  LoadMarch();
  EXPECT_EQ(Count(Note(14, 7), "call back"), 1) << Note(14, 7);
  EXPECT_EQ(Text(14, 7), "SMITH");
}

TEST_F(MonthMerge, ATimeMovedInsideTheSlotIsTakenOver) {
  // Rows last an hour, so 2:30 PM falls into row 7 just like the file's 1400. The name matches
  // there, so this counts as a new time for the same appointment: the slot goes to 1430 and keeps
  // its visit and status.
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/14/2024 2:30:00 PM", "SMITH"}}));
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(14, 1400, "SMITH", 1, 6, 3));
  LoadMarch();
  EXPECT_EQ(st.grid.MonthLoadSyncState, 1);
  EXPECT_EQ(st.settings.MonthsBack, 2);
  EXPECT_EQ(st.image.HandheldBaseYear2, 24);
  EXPECT_EQ(st.image.HandheldChainHead[3][1], 0);
  EXPECT_EQ(Text(14, 7), "SMITH");
  EXPECT_EQ(Field(14, 7, kTime), 1430);
  EXPECT_EQ(Field(14, 7, kVisit), 3);
  EXPECT_EQ(Field(14, 7, kStatus), 6);
  EXPECT_EQ(Field(14, 7, kLinked), 1);
  EXPECT_EQ(Field(14, 7, kEntry), EntryOf("SMITH"));
  EXPECT_TRUE(List().empty());
}

TEST_F(MonthMerge, MovedToALaterSlotIsMarkedListedAndInsertedAtItsNewSlot) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"},
                  {"3/14/2024 3:00:00 PM", "SMITH"},
                  {"3/14/2024 4:00:00 PM", "JONES"}}));
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(14, 1000, "SMITH", 1, 6, 3, "old note") +
                         Rec(14, 1600, "JONES", 1, 6, 2));
  LoadMarch();
  // The old slot: gone on the handheld.
  EXPECT_EQ(Text(14, 3), "SMITH");
  // A record whose appointment is gone from its slot is kept and marked: status 93, visit 3 turned
  // into -3, procedure 0 and no entry.
  EXPECT_EQ(Field(14, 3, kStatus), 93);
  EXPECT_EQ(Field(14, 3, kVisit), -3);
  EXPECT_EQ(Field(14, 3, kProcedure), 0);
  EXPECT_EQ(Field(14, 3, kEntry), -1);
  EXPECT_EQ(Count(Note(14, 3), ">deleted: SMITH"), 1) << Note(14, 3);
  EXPECT_EQ(List(), "SMITH on  3/14 at 10:00; ");
  EXPECT_EQ(st.merge.MissingOnHandheldCount, 1);
  // The new slot, from the handheld.
  EXPECT_EQ(Text(14, 8), "SMITH");
  // The entry found at 3:00 PM is inserted as a new appointment with visit -1. The visit number 3
  // and the old note are not carried over from the 10:00 slot.
  EXPECT_EQ(Field(14, 8, kVisit), -1);
  EXPECT_EQ(Field(14, 8, kTime), 1500);
  EXPECT_EQ(Field(14, 8, kEntry), EntryOf("SMITH"));
  EXPECT_EQ(Field(14, 9, kEntry), EntryOf("JONES"));
  EXPECT_EQ(Field(14, 9, kVisit), 2);
}

TEST_F(MonthMerge, TwoEntriesInTheRecordsSlotNoticeNamesTheEarlierOneUntilCancelled) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"},
                  {"3/14/2024 2:00:00 PM", "JONES"},
                  {"3/14/2024 2:15:00 PM", "SMITH"}}));
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(14, 1415, "SMITH", 1, 6, 3));
  // The answer has to be queued before the load, since the message comes up while the merge runs.
  screen.messageAnswers = {frame::kAnswerCancel};
  LoadMarch();
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, handheld_merge::MultiEntryNotice(1400, 3, 14, "JONES"));
  EXPECT_EQ(Text(14, 7), "SMITH");
  // Both entries fall into row 7, and the record is matched by its name: SMITH at 1415 gets the
  // slot although JONES at 1400 comes first.
  EXPECT_EQ(Field(14, 7, kTime), 1415);
  EXPECT_EQ(Field(14, 7, kEntry), EntryOf("SMITH"));
  EXPECT_EQ(Status("JONES"), "1");  // left on the handheld
  EXPECT_TRUE(List().empty());
  // Cancel silences it for the rest of the run.
  for (int d = 0; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
  LoadMarch();
  // The count is still 1, so the second load met the same two entries without showing a message.
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(Field(14, 7, kEntry), EntryOf("SMITH"));
}

TEST_F(MonthMerge, ANewVacationEntryBecomesAVacationSlot) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/20/2024 9:00:00 AM", "vacation"},
                  {"3/25/2024 10:00:00 AM", "JONES"}}));
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(25, 1000, "JONES", 1, 6, 2));
  LoadMarch();
  EXPECT_EQ(Text(20, 2), "");
  // This is the reverse of the write-back, where a status from 1000 on is stored as the text
  // vacation: the word turns into status 1000 and the slot text stays empty.
  EXPECT_EQ(Field(20, 2, kStatus), 1000);
  EXPECT_EQ(Field(20, 2, kLinked), 1);
  EXPECT_EQ(Field(20, 2, kEntry), EntryOf("vacation"));
  EXPECT_EQ(Field(25, 3, kEntry), EntryOf("JONES"));
}

TEST_F(MonthMerge, AChainEndingBeforeTheLastRecordMarksTheRestOrWritesThemBack) {
  struct Case { int16_t pending; bool listed; };
  // The March entries end on the 5th, before the records of the 10th and 12th. With 0 pending
  // these two are marked and listed as gone from the handheld; with 1 they are taken as not yet
  // sent and get rows of their own.
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.pending);
    // Both cases need a fresh state, as the list and the image from the first would otherwise
    // carry over into the second.
    st = AppState();
    Start(60);
    LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/5/2024 9:00:00 AM", "SMITH"}}));
    Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(5, 900, "SMITH", 1, 6, 1) +
                           Rec(10, 900, "JONES", 1, 6, 4) + Rec(12, 1000, "BROWN", 1, 6, 0));
    st.main.ReconcilePending = c.pending;
    LoadMarch();
    EXPECT_EQ(Field(5, 2, kEntry), EntryOf("SMITH"));
    if (c.listed) {
      EXPECT_EQ(List(), "JONES on  3/10 at 9:00; BROWN on  3/12 at 10:00; ");
      EXPECT_EQ(Field(10, 2, kStatus), 93);
      // Visit 4 becomes -4. The sign can't mark BROWN in the same way, since its visit is 0.
      EXPECT_EQ(Field(10, 2, kVisit), -4);
      EXPECT_EQ(Field(12, 3, kVisit), 0);  // M1 keeps a zero visit
      EXPECT_EQ(Status("JONES"), "none");
    } else {
      EXPECT_TRUE(List().empty());
      EXPECT_EQ(Field(10, 2, kStatus), 6);
      EXPECT_EQ(Status("JONES"), "1");
      EXPECT_EQ(Status("BROWN"), "1");
      EXPECT_GE(Field(12, 3, kEntry), 0);
    }
  }
}

TEST_F(MonthMerge, PushModeWritesEveryRecordButAnEmptyOne) {
  LoadImage(With({}));
  const size_t before = Rows().size();
  // The first record has no text and its status 999 is just below the vacation range, so it is
  // skipped. AWAY has 1006 and is sent as vacation, which makes two new rows from three records.
  Write("MAR24.CAL", kHeader + Rec(3, 900, "", 1, 999, 0) + Rec(4, 1000, "SMITH", 1, 6, 2) +
                         Rec(6, 900, "AWAY", 99, 1006, 0));
  ShowMonths(3, 2024);
  LoadMonth(4, 3, 2024);
  EXPECT_EQ(st.grid.MonthLoadSyncState, 2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), before + 2);
  // The index before is the first one behind the April rows, so the new rows are found there in
  // file order.
  EXPECT_EQ(rows[before].text, "SMITH");
  EXPECT_EQ(rows[before].from, "3/4/2024 10:00:00 AM");
  EXPECT_EQ(rows[before + 1].text, "vacation");
  EXPECT_TRUE(List().empty());
}

TEST_F(MonthMerge, PlaceholdersAndNonClinicalSlotsAreNeverListed) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/2/2024 9:00:00 AM", "BBB"}}));
  // After the chain (M1) and before a later entry (M5): ">" and procedure 99 stay unlisted.
  Write("MAR24.CAL", kHeader + Rec(1, 800, ">", 0, 10, 0) + Rec(1, 850 + 50, "AAA", 1, 6, 1) +
                         Rec(1, 1000, "LUNCH", 99, 6, 0) + Rec(2, 900, "BBB", 1, 6, 1) + Rec(9, 900, ">", 0, 10, 0) +
                         Rec(9, 1000, "ZED", 1, 6, 1));
  LoadMarch();
  // ZED is an ordinary appointment without an entry and gets listed. The > and LUNCH records have
  // no entry either, but they stay off the list and keep their status.
  EXPECT_EQ(List(), "ZED on  3/9 at 10:00; ");
  EXPECT_EQ(Text(9, 2), ">");
  EXPECT_EQ(Field(9, 2, kStatus), 10);
  EXPECT_EQ(Field(1, 3, kStatus), 6);
}

TEST_F(MonthMerge, ASecondNewEntryInAFilledSlotIsNamedAndKeptOnTheHandheld) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"},
                  {"3/14/2024 2:00:00 PM", "JONES"},
                  {"3/14/2024 2:30:00 PM", "BROWN"},
                  {"3/20/2024 9:00:00 AM", "SMITH"}}));
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(20, 900, "SMITH", 1, 6, 1));
  screen.messageAnswers = {frame::kAnswerOk};
  LoadMarch();
  // No record exists on the 14th, so the first entry fills the slot. BROWN at 2:30 PM falls into
  // the same row and is turned away with a notice, and its row stays on the handheld.
  EXPECT_EQ(Text(14, 7), "JONES");
  EXPECT_EQ(Field(14, 7, kEntry), EntryOf("JONES"));
  EXPECT_EQ(Field(14, 7, kVisit), -1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, handheld_merge::MultiEntryNotice(1430, 3, 14, "BROWN"));
  EXPECT_EQ(Status("BROWN"), "1");
  // The merge has to go on after the message and still match the later record.
  EXPECT_EQ(Field(20, 2, kEntry), EntryOf("SMITH"));
}

TEST_F(MonthMerge, TheLinkOffLeavesEverythingAsTheFileHasIt) {
  LoadImage(With({{"3/14/2024 3:00:00 PM", "SMITH"}}));
  // Switched off after the image was loaded, so entries are there that a merge would have used:
  // SMITH would be marked at 10:00 and inserted at 3:00 PM.
  st.sync.SyncMode = 0;
  Write("MAR24.CAL", kHeader + Rec(14, 1000, "SMITH", 1, 6, 3));
  LoadMarch();
  EXPECT_EQ(st.grid.MonthLoadSyncState, 0);
  EXPECT_EQ(Field(14, 3, kStatus), 6);
  EXPECT_EQ(Text(14, 8), "");
  EXPECT_TRUE(List().empty());
}

TEST_F(MonthMerge, LineBreaksOfAHandheldTextReachNoSlot) {
  LoadImage(With({{"3/1/2024 9:00:00 AM", "AAA"}, {"3/14/2024 2:00:00 PM", "NEW\nLINE"},
                  {"3/20/2024 9:00:00 AM", "SMITH"}}));
  Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(20, 900, "SMITH", 1, 6, 1));
  LoadMarch();
  EXPECT_EQ(Text(14, 7).find_first_of("\r\n"), std::string::npos) << Text(14, 7);
  EXPECT_EQ(Note(14, 7).find_first_of("\r\n"), std::string::npos);
  // The line break is replaced by one space, so the two words don't run together.
  EXPECT_EQ(Text(14, 7), "NEW LINE");
}

}  // namespace

namespace {

// An entry deleted on the handheld in the course of the run stays in the image, marked: the
// merge passes over it to the live entry that follows, so nothing is listed or lost.
TEST_F(MonthMerge, ADeletedEntryIsPassedOverToTheLiveOneBehindIt) {
  struct Case {
    const char* name;
    std::vector<DatebookRow> rows;
    const char* deleted;  // its image entry is the first one of this text
  };
  const Case cases[] = {
      {"the same appointment again", {{"3/14/2024 2:00:00 PM", "SMITH"}, {"3/14/2024 2:30:00 PM", "SMITH"}}, "SMITH"},
      {"another name in the slot", {{"3/14/2024 2:00:00 PM", "JONES"}, {"3/14/2024 2:30:00 PM", "SMITH"}}, "JONES"},
      {"an earlier day", {{"3/10/2024 9:00:00 AM", "OLDX"}, {"3/14/2024 2:30:00 PM", "SMITH"}}, "OLDX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st = AppState();
    Start(60);
    std::vector<DatebookRow> rows{{"3/1/2024 9:00:00 AM", "AAA"}};
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    LoadImage(With(rows));
    const int dead = EntryOf(c.deleted);
    ASSERT_GE(dead, 0);
    // Marked in the image alone, the entry keeps its place in the chain, so the merge comes across
    // it on its way to the live one.
    st.image.HandheldNums[static_cast<size_t>(dead)][handheld_link::kImageState] = 4;
    // Read before the load, while the link still shows which entry comes next. That is the one the
    // slot has to end up with.
    const int live = static_cast<int>(st.image.HandheldNums[static_cast<size_t>(dead)][handheld_link::kImageNext]);
    ASSERT_GE(live, 0);
    Write("MAR24.CAL", kHeader + Rec(1, 900, "AAA", 1, 6, 1) + Rec(14, 1400, "SMITH", 1, 6, 3, "kept note"));
    LoadMarch();
    EXPECT_EQ(Text(14, 7), "SMITH");
    EXPECT_EQ(Field(14, 7, kEntry), live);
    EXPECT_EQ(Field(14, 7, kTime), 1430);
    EXPECT_EQ(Field(14, 7, kStatus), 6);
    // The visit is still 3 and not -3, which shows that the record was matched with the live entry
    // and not marked as deleted.
    EXPECT_EQ(Field(14, 7, kVisit), 3);
    EXPECT_EQ(Count(Note(14, 7), ">deleted: "), 0) << Note(14, 7);
    EXPECT_TRUE(List().empty()) << List();
    // Looks through the other slots for the deleted text. In the first case both entries are
    // called SMITH, so this also catches the live one being inserted a second time.
    for (int d = 1; d < kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r)
        if (d != 14 || r != 7) {
          EXPECT_NE(Text(d, r), c.deleted) << d << "," << r;
        }
  }
}

}  // namespace
