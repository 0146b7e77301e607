/*
 * Exercises the code that carries calendar slots over to the handheld. Tests fill grid slots with
 * Put, send them through Write or Link, and then compare the places that have to agree: the stored
 * rows of palmdate.mdb, the entries and month chains of the in-memory image, and the slot's own
 * kLinked and kEntry fields. An entry number ties these together, since in these tests row, image
 * entry and kEntry share the same index from 0. State in st carries over from one write to the
 * next, so the order of writes within a test decides which entry is the last one and which are
 * older.
 */
#include "handheld_merge/entry_write_back.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calendar_data/calendar_test_support.h"
#include "calendar_data/repeating_series.h"
#include "conversion_control/schema.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_merge/entry_texts.h"
#include "platform/jet.h"

namespace {

using namespace calendar_data;
using handheld_link::kImageDateKey;
using handheld_link::kImageDay;
using handheld_link::kImageMonth;
using handheld_link::kImageNext;
using handheld_link::kImagePrev;
using handheld_link::kImageState;
using handheld_link::kImageTime;
using handheld_link::kImageYear;
using Stored = std::map<std::string, std::string>;

// The handheld link on over a fixture palmdate.mdb: today 15 March 2024, two months back and
// ahead, rows from 7:00 every 30 minutes, March 2024 shown.
class WriteBack : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(30);
    ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
    st.sync.SyncMode = 1;
    st.sync.HandheldUserFolder = "AnnP";
    st.main.TodayText = "03-15-2024";
    st.settings.MonthsBack = 2;
    st.settings.MonthsAhead = 2;
    st.image.HandheldBaseYear2 = 24;
    ASSERT_TRUE(handheld_link::CreateHandheldImage(st.image, 3000));
    ShowMonths(3, 2024);
    // The slots are emptied after the months are shown, so a test starts with no appointment but
    // those it puts in itself.
    for (int d = 0; d < kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
  }

  // The entry number goes in and comes back through the same argument, which is why the local copy
  // is returned. With -1 the slot's own entry is used if it has one, otherwise a new one is made;
  // a refused write hands back the number it was given.
  int16_t Write(int day, int row, int16_t entry = -1, int16_t linkMode = 0, int16_t selector = 1) {
    std::string none;
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    handheld_merge::WriteHandheldEntry(st.WriteBack(), none, d, r, entry, selector, linkMode);
    return entry;
  }

  // Filled by reference in Link. The start values tell an untouched result from a real one: entry
  // stays at -1 when nothing was linked, while the first link in a fresh image gives 0.
  struct Linked {
    int16_t month = 0, day = 0, year = 0, entry = -1, mode = -2, current = 0;
  };
  Linked Link(int dayIndex, int row) {
    Linked l;
    int16_t d = static_cast<int16_t>(dayIndex), r = static_cast<int16_t>(row);
    handheld_merge::LinkSlotToHandheldEntry(st.WriteBack(), l.month, l.day, l.year, d, r, l.entry, l.mode, l.current);
    return l;
  }

  // The datebook rows as another connection reads them.
  std::vector<Stored> Rows() {
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    EXPECT_TRUE(platform::jet::Database::Open(folder + "palmdate.mdb", false, db));
    EXPECT_TRUE(db->OpenRecordset("dDATEBOOK", rs));
    std::vector<Stored> out;
    // Positions count from 0 and the rows come out in the order they were added, so the tests can
    // use an entry number as index into the result.
    for (int p = 0; p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      Stored row;
      for (int k = 1; k <= 25; ++k) row[handheld_link::DatebookColumn(k)] = rs->Text(handheld_link::DatebookColumn(k));
      out.push_back(row);
    }
    return out;
  }

  // Sets the Status of a row through the form.
  void SetRowStatus(int position, const std::string& status) {
    auto& f = handheld_link::UsePilotData(st.forms, st.settings);
    // A failing ASSERT here leaves this helper and not the calling test, which then goes on with
    // the row's old status.
    ASSERT_TRUE(f.Data1.SetAbsolutePosition(position));
    f.field[3] = status;
    ASSERT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  }

  const handheld_link::ImageNums& Nums(int e) const { return st.image.HandheldNums[static_cast<size_t>(e)]; }
  std::string Check() const { return handheld_link::CheckHandheldImage(st.image); }
};

TEST_F(WriteBack, ANewSlotBecomesANewRowAndEntry) {
  Put(20, 5, "SMITHJ", 930, 6, 3, 1, "bring forms");
  EXPECT_EQ(Write(20, 5), 0);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  const Stored& r = rows[0];
  EXPECT_EQ(r.at("Status"), "1");
  EXPECT_EQ(r.at("RecordID"), "0");
  EXPECT_EQ(r.at("User"), "AnnP");
  EXPECT_EQ(r.at("AlarmBefore"), "-1");
  for (const char* zero : {"Category", "Duration", "AlarmUnit", "RepeatType", "RepeatExceptCount"})
    EXPECT_EQ(r.at(zero), "0") << zero;
  // Slot times are hours times 100 plus minutes, so 930 on day 20 becomes 9:30 AM on 3/20. The end
  // is set one hour after the start, although the Duration column stays 0.
  EXPECT_EQ(r.at("From"), "3/20/2024 9:30:00 AM");
  EXPECT_EQ(r.at("To"), "3/20/2024 10:30:00 AM");
  EXPECT_EQ(r.at("Text"), "SMITHJ");
  // The last 20 characters are a 9-character mark plus the 11 of the slot note; whatever is built
  // in front of them is left unchecked. A note shorter than 20 characters would make substr throw,
  // as the subtraction wraps around.
  EXPECT_EQ(r.at("Note").substr(r.at("Note").size() - 20), handheld_merge::HandheldNoteMark() + "bring forms");
  EXPECT_EQ(st.image.HandheldLastEntry, 0);
  const auto& n = Nums(0);
  EXPECT_EQ(n[kImageMonth], 3);
  EXPECT_EQ(n[kImageDay], 20);
  // The entry holds a two-digit year, whereas ImageDateKey is given the full 2024.
  EXPECT_EQ(n[kImageYear], 24);
  EXPECT_EQ(n[kImageTime], 930);
  EXPECT_EQ(n[kImageDateKey], handheld_link::ImageDateKey(3, 20, 2024));
  EXPECT_EQ(n[kImageState], 1);
  EXPECT_EQ(st.image.HandheldText[0][0], "SMITHJ");
  EXPECT_EQ(st.image.HandheldText[0][1], r.at("Note"));
  EXPECT_EQ(st.grid.SlotNums(20, 5, kLinked), 1);
  EXPECT_EQ(st.grid.SlotNums(20, 5, kEntry), 0);
  EXPECT_EQ(st.image.HandheldChainHead[3][1], 0);
  EXPECT_EQ(Check(), "");
}

TEST_F(WriteBack, OnlySlotsOfTheImageMonthsAreWritten) {
  struct Case { int month, year; bool written; };
  // Today is in March 2024 with two months each way, so January to May are covered. The cases take
  // both edge months and one month outside: June just after the end, December 2023 just before the
  // start.
  for (const Case& c : {Case{1, 2024, true}, Case{5, 2024, true}, Case{12, 2023, false}, Case{6, 2024, false}}) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    SetUp();
    ShowMonths(c.month, c.year);
    Put(10, 4, "ROEA", 900);
    const int16_t entry = Write(10, 4);
    EXPECT_EQ(entry, c.written ? 0 : -1);
    EXPECT_EQ(st.grid.SlotNums(10, 4, kLinked), c.written ? 1 : 0);
    EXPECT_EQ(Rows().size(), c.written ? 1u : 0u);
    EXPECT_EQ(st.image.HandheldLastEntry, c.written ? 0 : -1);
    // The database is removed and its forms are unloaded at the end of each pass, so that the row
    // count of the next case starts from nothing.
    std::remove((folder + "palmdate.mdb").c_str());
    handheld_link::UnloadPilotData(st.forms);
  }
}

TEST_F(WriteBack, NothingHappensWithTheLinkOffOrAnEntryNoImageKnows) {
  Put(20, 5, "SMITHJ", 930);
  st.sync.SyncMode = 0;
  EXPECT_EQ(Write(20, 5), -1);
  st.sync.SyncMode = 1;
  // No entry exists yet, so the next free number is 0. Asking for 2 would leave a gap, and the
  // number comes back unchanged with nothing written.
  EXPECT_EQ(Write(20, 5, 2), 2) << "two past the last entry is refused";
  EXPECT_EQ(st.grid.SlotNums(20, 5, kLinked), 0);
  EXPECT_EQ(Rows().size(), 0u);
  EXPECT_EQ(st.image.HandheldLastEntry, -1);
}

TEST_F(WriteBack, AChangedRowKeepsStatus1OrBecomes2) {
  // Three entries are needed because the last one follows a different rule: entry 0 shows how an
  // older row's status changes, entry 2 how the last one is treated.
  for (int r = 0; r < 3; ++r) {
    Put(20, r, "C" + std::to_string(r), 700 + 100 * r);
    ASSERT_EQ(Write(20, r), r);
  }
  struct Case { const char* before; const char* after; };
  // A row still marked 1 stays 1 when it is written again, while 0 and 2 both end as 2.
  for (const Case& c : {Case{"1", "1"}, Case{"2", "2"}, Case{"0", "2"}}) {
    SetRowStatus(0, c.before);
    // The text differs in each pass (C01, C02, C00), so a row left over from the pass before can't
    // satisfy the checks below.
    st.grid.SlotText(20, 0) = std::string("C0") + c.before;
    EXPECT_EQ(Write(20, 0, 0), 0);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "no new row";
    EXPECT_EQ(rows[0].at("Status"), c.after) << c.before;
    EXPECT_EQ(rows[0].at("Text"), std::string("C0") + c.before);
    EXPECT_EQ(st.image.HandheldText[0][0], std::string("C0") + c.before);
  }
  // The last entry's row is written as added.
  SetRowStatus(2, "2");
  EXPECT_EQ(Write(20, 2, 2), 2);
  EXPECT_EQ(Rows()[2].at("Status"), "1");
  EXPECT_EQ(Check(), "");
}

// The limit lies between 999 and 1000. At 1000 the row's Text becomes the word vacation and the
// slot text moves to the front of the note, so OFF is not lost; at 999 the name stays in Text and
// the visit number goes into the note.
TEST_F(WriteBack, StatusCodesFrom1000AreVacation) {
  Put(20, 2, "OFF", 800, 1000, 0, 1, "away");
  Put(21, 2, "ROEA", 800, 999, 2, 1, "");
  Write(20, 2);
  Write(21, 2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("Text"), "vacation");
  EXPECT_EQ(rows[0].at("Note"), "OFF" + handheld_merge::HandheldNoteMark() + "away");
  EXPECT_EQ(rows[1].at("Text"), "ROEA");
  EXPECT_NE(rows[1].at("Note").find(" Visit # 2: "), std::string::npos) << rows[1].at("Note");
}

TEST_F(WriteBack, DecemberRunsIntoJanuary) {
  // With today in January and two months back, December 2023 lies inside the image's range.
  // Without this line the write would be refused.
  st.main.TodayText = "01-10-2024";
  ShowMonths(12, 2023);
  // Day index 35 counts on past the end of December: 35 - 31 = 4, so the appointment belongs to 4
  // January, and the year moves on to 2024 as well.
  Put(35, 3, "ROEA", 1330);
  ASSERT_EQ(Write(35, 3), 0);
  EXPECT_EQ(Rows()[0].at("From"), "1/4/2024 1:30:00 PM");
  EXPECT_EQ(Rows()[0].at("To"), "1/4/2024 2:30:00 PM");
  EXPECT_EQ(Nums(0)[kImageMonth], 1);
  EXPECT_EQ(Nums(0)[kImageDay], 4);
  EXPECT_EQ(Nums(0)[kImageYear], 24);
}

TEST_F(WriteBack, JustLinkedWritesTheRowButLeavesTheImageEntry) {
  Put(20, 1, "FIRST", 800);
  Put(21, 1, "SECOND", 800);
  Write(20, 1);
  Write(21, 1);
  // Plain auto makes a copy although Nums returns a reference; a reference would follow the image
  // and the comparison below could not fail.
  const auto before = Nums(0);
  const auto textsBefore = st.image.HandheldText[0];
  st.grid.SlotText(20, 1) = "CHANGED";
  st.grid.SlotNums(20, 1, kTime) = 1500;
  // In this mode the row takes the new text and 3:00 PM from the slot, while the image entry keeps
  // FIRST and 800.
  EXPECT_EQ(Write(20, 1, 0, handheld_merge::kJustLinked), 0);
  EXPECT_EQ(Rows()[0].at("Text"), "CHANGED");
  EXPECT_EQ(Rows()[0].at("From"), "3/20/2024 3:00:00 PM");
  EXPECT_EQ(Nums(0), before);
  EXPECT_EQ(st.image.HandheldText[0], textsBefore);
  EXPECT_EQ(Check(), "");
}

TEST_F(WriteBack, AFullImageNeverOverwritesALiveAppointment) {
  // A capacity of 2 for four appointments makes the third and fourth write go past the size the
  // image was created with.
  ASSERT_TRUE(handheld_link::CreateHandheldImage(st.image, 2));
  for (int r = 0; r < 4; ++r) {
    Put(20 + r, 1, "A" + std::to_string(r), 800);
    ASSERT_EQ(Write(20 + r, 1), r) << "the image grows past its capacity";
  }
  EXPECT_EQ(Rows().size(), 4u);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Rows()[static_cast<size_t>(r)].at("Text"), "A" + std::to_string(r));
  // A slot that has its entry writes that entry, not a new one.
  st.grid.SlotText(21, 1) = "A1B";
  EXPECT_EQ(Write(21, 1), 1);
  EXPECT_EQ(Rows().size(), 4u);
  EXPECT_EQ(Rows()[1].at("Text"), "A1B");
  // A dead entry's row is reused for the next new slot, threaded in at its new date.
  st.image.HandheldNums[1][kImageState] = handheld_link::kDeadState;
  SetRowStatus(1, "4");
  Put(10, 2, "NEW", 900);
  // Entries 0 to 3 exist, yet the new slot gets 1 and not 4. Its row becomes 2 since it was there
  // before, and its date, the 10th, puts it ahead of the 20th, so it turns into the head of the
  // March chain.
  EXPECT_EQ(Write(10, 2), 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].at("Text"), "NEW");
  EXPECT_EQ(rows[1].at("Status"), "2");
  EXPECT_EQ(Nums(1)[kImageDay], 10);
  EXPECT_EQ(st.image.HandheldCurrentEntry, 1) << "the 10th comes first";
  EXPECT_EQ(st.image.HandheldChainHead[3][1], 1);
  EXPECT_EQ(Check(), "");
}

TEST_F(WriteBack, WithNoEntryNumberLeftTheSlotStaysInTheCalendarOnly) {
  ASSERT_TRUE(handheld_link::CreateHandheldImage(st.image, 10));
  handheld_link::ImageNums live{};
  live[kImageState] = 1;
  // Live entries fill the numbers up to the largest one, so none is dead and open to reuse. The
  // ASSERT also ends the loop if an entry can't be added, since the last entry would then never
  // reach the limit.
  while (st.image.HandheldLastEntry < handheld_link::kLargestEntry)
    ASSERT_GE(handheld_link::AddImageEntry(st.image, live, "LIVE", ""), 0);
  Put(20, 1, "ONE", 800);
  Put(21, 1, "TWO", 800);
  EXPECT_EQ(Write(20, 1), -1);
  EXPECT_EQ(Write(21, 1), -1);
  EXPECT_EQ(st.grid.SlotNums(20, 1, kLinked), 0);
  EXPECT_EQ(Rows().size(), 0u);
  ASSERT_EQ(screen.messagesShown.size(), 1u) << "told once a run";
  EXPECT_EQ(screen.messagesShown[0].text, handheld_merge::kImageFullMessage);
}

TEST_F(WriteBack, AFailingRowChangesNothing) {
  Put(20, 1, "FIRST", 800);
  Write(20, 1);
  st.image.HandheldRecordPos[0] = 99;  // a position the recordset does not have
  // The copy is taken after the position was changed, so it is the state just before the failing
  // write.
  const auto image = st.image;
  st.grid.SlotText(20, 1) = "CHANGED";
  // Cleared so that a write which wrongly went through would show as a 1 here. The entry is passed
  // as 0 because the slot is no longer tied to it.
  st.grid.SlotNums(20, 1, kLinked) = 0;
  st.ClearFileError();
  EXPECT_EQ(Write(20, 1, 0), 0);
  EXPECT_NE(st.FileError, 0);
  EXPECT_EQ(st.grid.SlotNums(20, 1, kLinked), 0);
  EXPECT_EQ(st.image.HandheldNums, image.HandheldNums);
  EXPECT_EQ(st.image.HandheldText, image.HandheldText);
  EXPECT_EQ(Rows()[0].at("Text"), "FIRST");
}

TEST_F(WriteBack, ASeriesCopyIsWrittenToTheHandheld) {
  st.grid.LoadedHalves() = 3;
  for (int d = 1; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
  // The walk copies this slot from the 14th to the 21st, one week on. A single row is expected
  // because the copy is sent to the handheld and the source slot is not.
  Put(14, 4, "WEEKLYA", 900, 6, 3, 1);
  WeekWorkArray work{};
  int16_t weeks = 1, day = 21, row = 4, offset = 0;
  WalkRepeatingSeries(st.Appointments(), work, weeks, day, row, offset);
  EXPECT_EQ(st.grid.SlotNums(21, 4, kEntry), 0);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].at("From"), "3/21/2024 9:00:00 AM");
}

TEST_F(WriteBack, LinkingTiesASlotToItsEntry) {
  struct Case {
    const char* name;
    bool written;       // the slot was written before and then loaded again unlinked
    int16_t time;       // slot time
    int16_t status;     // slot status code
    std::string note;   // slot note
    std::string imageNote;  // the entry's note before the link
    std::string text, rowText;  // the entry text and the row's Text after the link
    const char* rowStatus;
    int16_t mode;
  };
  const std::string u = std::string(1, static_cast<char>(250));
  // The part between chr(208) and chr(250) in a slot note is meant for the row's Text: it ends up
  // there as ROEA..moved, is taken out of the Note, and the image text stays ROEA.
  const std::string moved = std::string(1, static_cast<char>(208)) + "..moved" + u + "tail";
  const Case cases[] = {
      {"relinked", true, 930, 6, "", "", "ROEA", "ROEA", "2", handheld_merge::kJustLinked},
      {"new entry", false, 930, 6, "", "", "ROEA", "ROEA", "1", 0},
      {"time 0", false, 0, 6, "", "", "ROEA", "ROEA", "1", 0},
      {"carried note", true, 930, 6, "", "x..call back" + u + "rest", "ROEA..call back", "ROEA..call back", "2",
       handheld_merge::kJustLinked},
      {"moved part", false, 930, 6, moved, "", "ROEA", "ROEA..moved", "1", 0},
      {"vacation", false, 930, 1000, "", "", "vacation", "vacation", "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::remove((folder + "palmdate.mdb").c_str());
    handheld_link::UnloadPilotData(st.forms);
    ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
    Put(20, 5, "ROEA", c.time, c.status, 2, 1, c.note);
    if (c.written) {
      ASSERT_EQ(Write(20, 5), 0);
      st.image.HandheldText[0][1] = c.imageNote;
      // Unlinking the slot means the link has to find entry 0 again through the image. If it
      // didn't, a second row would appear.
      st.grid.SlotNums(20, 5, kLinked) = 0;
      st.grid.SlotNums(20, 5, kEntry) = -1;
    }
    const Linked l = Link(20, 5);
    EXPECT_EQ(l.entry, 0);
    EXPECT_EQ(l.mode, c.mode);
    EXPECT_EQ(l.month, 3);
    EXPECT_EQ(l.day, 20);
    EXPECT_EQ(l.year, 24);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << "no second row";
    EXPECT_EQ(rows[0].at("Status"), c.rowStatus);
    EXPECT_EQ(rows[0].at("Text"), c.rowText);
    EXPECT_EQ(rows[0].at("Note").find(".." "moved"), std::string::npos);
    EXPECT_EQ(st.image.HandheldText[0][0], c.text);
    EXPECT_EQ(st.grid.SlotNums(20, 5, kLinked), 1);
    EXPECT_EQ(st.grid.SlotNums(20, 5, kEntry), 0);
    const int16_t time = c.time != 0 ? c.time : int16_t{930};  // row 5 starts at 9:30
    EXPECT_EQ(st.grid.SlotNums(20, 5, kTime), time);
    EXPECT_EQ(Nums(0)[kImageTime], time);
    // Image state and row Status carry the same digit: '2' - '0' gives 2 for a relinked slot, and
    // a new one has 1 in both.
    EXPECT_EQ(Nums(0)[kImageState], c.rowStatus[0] - '0');
    EXPECT_EQ(Check(), "");
  }
}

TEST_F(WriteBack, LinkingADecemberDayPastThe31stGivesJanuary) {
  st.main.TodayText = "01-10-2024";
  ShowMonths(12, 2023);
  // Day index 33 gives 33 - 31 = 2, so month, day and year come back as 2 January 2024 and not as
  // a December date.
  Put(33, 2, "ROEA", 800);
  const Linked l = Link(33, 2);
  EXPECT_EQ(l.month, 1);
  EXPECT_EQ(l.day, 2);
  EXPECT_EQ(l.year, 24);
  EXPECT_EQ(l.entry, 0);
  EXPECT_EQ(Rows()[0].at("From"), "1/2/2024 8:00:00 AM");
  EXPECT_EQ(Nums(0)[kImageMonth], 1);
  EXPECT_EQ(Nums(0)[kImageDay], 2);
  st.sync.SyncMode = 0;
  Put(33, 3, "OTHER", 800);
  EXPECT_EQ(Link(33, 3).entry, -1) << "nothing while the link is off";
}

}  // namespace
