/*
 * Runs LoadHandheldDatebook against a database file in a temporary folder and compares what it
 * leaves in three places: the image in st.image, the Status values in dDATEBOOK and the messages
 * on the scripted screen. A test adds rows through the fixture, loads, and only then reads the
 * statuses back over a second connection. Rows are therefore named by their position in the added
 * list, while image entries are looked up by text, because rows that are skipped make the two
 * numberings drift apart.
 */
#include "handheld_link/datebook_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "conversion_control/schema.h"
#include "handheld_link/handheld_image.h"
#include "platform/jet.h"
#include "support/app_fixture.h"
#include "support/datebook_rows.h"

namespace {

using handheld_link::kImageDateKey;
using handheld_link::kImageNext;
using handheld_link::kImagePrev;
using handheld_link::kImageState;
using handheld_link::kImageTime;

using Row = testing_support::DatebookRow;

// A datebook over a fixture palmdate.mdb, today 15 March 2024, two months back.
class DatebookLoad : public testing_support::AppFixture {
 protected:
  // The clock, TodayText and HandheldBaseYear2 state the same day three times and must be changed
  // together. Base year 24 puts 2023, 2024 and 2025 in year slots 0, 1 and 2, and the expected
  // window edges below are counted from March 2024.
  void SetUp() override {
    ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
    base::InitTextTables(st.tables);
    st.clock.SetFixed(base::DateTime{2024, 3, 15, 10, 0, 0, 6});
    st.main.TodayText = "03-15-2024";
    st.main.HandheldBaseYear2 = 24;
    st.settings.SyncModeAtStart = 1;
    testing_support::UsePreparedDatebook(st);
    st.sync.HandheldUserFolder = "AnnP";
    // As the first test confirms, fields two to five give the months back, the months ahead, the
    // handheld user and the palm folder. The sixth is the transfer choice, where 7 means the link
    // is off.
    st.settings.UserData[67] = "x, 2, 2,Ann P,/palm/, 1,,0123,";
    st.tables.StartPassCount() = "1";
  }

  void Add(const std::vector<Row>& rows) { testing_support::AddDatebookRows(folder + "palmdate.mdb", rows); }

  // The database file outlives a single load, so a test that loops over cases has to empty the
  // table or the rows of earlier cases would be judged again.
  void ClearRows() {
    handheld_link::UnloadPilotData(st.forms);
    std::unique_ptr<platform::jet::Database> db;
    ASSERT_TRUE(platform::jet::Database::Open(folder + "palmdate.mdb", false, db));
    ASSERT_TRUE(db->DeleteRows("dDATEBOOK"));
  }

  // Status of every row as another connection reads it.
  std::vector<std::string> Statuses() {
    // The pilot data is unloaded before the second connection opens, so this belongs after the
    // load under test. The image in st.image survives it, and tests go on to look up entries
    // afterwards.
    handheld_link::UnloadPilotData(st.forms);
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    EXPECT_TRUE(platform::jet::Database::Open(folder + "palmdate.mdb", false, db));
    EXPECT_TRUE(db->OpenRecordset("dDATEBOOK", rs));
    std::vector<std::string> out;
    for (int p = 0; p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      out.push_back(rs->Text("Status"));
    }
    return out;
  }

  // The loaded entry of a text; -1 when none.
  int EntryOf(const std::string& text) const {
    // With no entries HandheldLastEntry is -1 and the loop does not run. Where two entries share a
    // text the lower number wins, so tests give their rows distinct texts.
    for (int e = 0; e <= st.image.HandheldLastEntry; ++e)
      if (st.image.HandheldText[static_cast<size_t>(e)][0] == text) return e;
    return -1;
  }
  // Only for a text that was loaded: the -1 of a missing one would turn into a huge index here.
  // Assert the number of entries or the presence of the text first.
  const handheld_link::ImageNums& NumsOf(const std::string& text) const {
    return st.image.HandheldNums[static_cast<size_t>(EntryOf(text))];
  }

  void LoadAndCheck() {
    handheld_link::LoadHandheldDatebook(st.MonthLoad());
    // The second argument asks for the stricter rules of a fresh load: no dead entry linked except
    // the first, and no live entry left out of the list.
    EXPECT_EQ(handheld_link::CheckHandheldImage(st.image, true), "");
  }
};

// With two months back the kept range begins on the first day of the third month before today's:
// March less three is 1 December 2023, so DEC1 loads and NOV30, one day earlier, gets status 4.
// Nothing is cut off ahead, since MAR26 loads although MonthsAhead is 2.
TEST_F(DatebookLoad, RowsInsideTheWindowLoadAndOldOrEmptyRowsAreMarkedDeleted) {
  Add({
      {"12/1/2023 9:00:00 AM", "DEC1"},     // 0: three months back, loaded
      {"11/30/2023 9:00:00 AM", "NOV30"},   // 1: four months back, marked
      {"3/10/2026 9:00:00 AM", "MAR26", "", 2},    // 2: far ahead, loaded
      {"3/15/2024 11:00:00 AM", ""},        // 3: no text, marked
      {"5/5/1999 9:00:00 AM", "OLD"},       // 4: before 2000, untouched
      {"3/1/2024 9:00:00 AM", "FIVE", "", 5},      // 5: state 5 inside: dead entry
      {"1/1/2023 9:00:00 AM", "FIVEOLD", "", 5},   // 6: state 5 outside: untouched
      {"3/16/2024", "NOTIME"},              // 7: no time part: ignored
      {"3/15/2024 9:00:00 AM", "BOBS", "", 1, "Bob"},      // 8: another user
      {"3/15/2024 9:00:00 AM", "GONE", "", 4},     // 9: deleted before
      {"3/20/2024 2:30:00 PM", "PM"},       // 10
      {"3/21/2024 12:30:00 PM", "NOON", "a\r\nb\rc\nd", 1, "annp"},  // 11: user in any case
      {"3/22/2024 12:30:00 AM", "NIGHT"},   // 12
  });
  LoadAndCheck();
  EXPECT_EQ(st.sync.SyncMode, 1);
  EXPECT_EQ(st.settings.MonthsBack, 2);
  EXPECT_EQ(st.settings.MonthsAhead, 2);
  EXPECT_EQ(st.settings.HandheldUser, "Ann P");
  EXPECT_EQ(st.settings.PalmFolder, "/palm/");
  EXPECT_EQ(st.image.HandheldCapacity, 3000);
  // Status 4 is the deletion mark. Rows 1 and 3 receive it in this load and row 9 had it already;
  // rows of another user, without a time or from before 2000 keep what they had, even though they
  // are not loaded.
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"1", "4", "2", "4", "1", "5", "5", "1", "1", "4", "1", "1", "1"}));
  for (const char* gone : {"NOV30", "OLD", "FIVEOLD", "NOTIME", "BOBS", "GONE", ""}) EXPECT_EQ(EntryOf(gone), -1) << gone;
  // Six entries load, numbered 0 to 5. HandheldEntryCount holds the last entry's number after a
  // load, not the number of entries, so it is 5 as well.
  ASSERT_EQ(st.image.HandheldLastEntry, 5);
  EXPECT_EQ(st.image.HandheldEntryCount, 5);
  EXPECT_EQ(NumsOf("DEC1")[kImageDateKey], handheld_link::ImageDateKey(12, 1, 2023));
  EXPECT_EQ(NumsOf("MAR26")[kImageState], 2);
  // A dead entry has -1 in place of a date key, which is below the key of any real date and so
  // sorts it to the front.
  EXPECT_EQ(NumsOf("FIVE")[kImageDateKey], -1);
  EXPECT_EQ(NumsOf("PM")[kImageTime], 1430);
  EXPECT_EQ(NumsOf("NOON")[kImageTime], 1230);
  EXPECT_EQ(NumsOf("NIGHT")[kImageTime], 30);
  // A carriage return with its line feed becomes two spaces and a lone carriage return one, while
  // a lone line feed stays.
  EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(EntryOf("NOON"))][1], "a  b c\nd");
  // The row position is the row's place in the table and not the entry number; MAR26 was added as
  // row 2.
  EXPECT_EQ(st.image.HandheldRecordPos[static_cast<size_t>(EntryOf("MAR26"))], 2);
  // The dead entry sorts first and fronts the list; the live ones follow in date order.
  EXPECT_EQ(st.image.HandheldCurrentEntry, EntryOf("FIVE"));
  std::vector<std::string> order;
  // The walk ends on any negative link, which covers kEndOfList.
  for (int e = st.image.HandheldCurrentEntry; e >= 0; e = st.image.HandheldNums[static_cast<size_t>(e)][kImageNext])
    order.push_back(st.image.HandheldText[static_cast<size_t>(e)][0]);
  EXPECT_EQ(order, (std::vector<std::string>{"FIVE", "DEC1", "PM", "NOON", "NIGHT", "MAR26"}));
  // Chains: December 2023 in slot 0, March 2024 in slot 1; 2026 lies outside the three years.
  EXPECT_EQ(st.image.HandheldChainHead[12][0], EntryOf("DEC1"));
  // FIVE is dated 1 March 2024 but is dead, so the month is headed by its first live entry, PM of
  // 20 March. A year outside the slots costs an entry its chain, not its place in the list: MAR26
  // is still last in the order above.
  EXPECT_EQ(st.image.HandheldChainHead[3][1], EntryOf("PM"));
  EXPECT_EQ(st.image.HandheldChainHead[3][2], handheld_link::kEndOfList);
  EXPECT_EQ(st.image.HandheldBaseYear, 24);
  EXPECT_EQ(st.tables.FillerMark, std::string(5, static_cast<char>(205))) << "the image search is on again";
  EXPECT_EQ(screen.messagesShown.size(), 0u);
}

// A repeating row is judged by its last occurrence, not by its first: a weekly series begun
// four years ago that still repeats stays in the datebook, as does one that ends after the
// months kept begin; a series that ended before them and an old single entry are marked.
TEST_F(DatebookLoad, ARepeatingRowIsOldOnlyWhenItsSeriesEndedBeforeTheMonthsKept) {
  using testing_support::Repeating;
  Add({
      Repeating({"3/4/2020 9:00:00 AM", "WEEKLY"}, 2, ""),                                   // 0: no end
      Repeating({"3/4/2020 10:00:00 AM", "BIRTHDAY"}, 5, "12/31/2031 10:59:59 PM"),        // 1: the "no end" date
      Repeating({"3/4/2020 11:00:00 AM", "UNTIL25"}, 2, "6/30/2025"),                      // 2: ends ahead
      Repeating({"3/4/2020 1:00:00 PM", "RECENT"}, 2, "12/15/2023"),                       // 3: ended within
      Repeating({"3/4/2020 2:00:00 PM", "ENDED"}, 2, "6/30/2023"),                         // 4: ended before
      {"3/4/2020 3:00:00 PM", "SINGLE"},                                                     // 5: old single
      Repeating({"3/11/2024 9:00:00 AM", "NEWSERIES"}, 2, ""),                             // 6: begins inside
  });
  LoadAndCheck();
  // The months kept begin on 1 December 2023. RECENT ended on 15 December and stays at 1, while
  // ENDED stopped on 30 June and goes to 4 like the old single entry.
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"1", "1", "1", "1", "4", "4", "1"}));
  // The long-running rows are left as they stand: the image holds the months kept only.
  for (const char* kept : {"WEEKLY", "BIRTHDAY", "UNTIL25", "RECENT", "ENDED", "SINGLE"})
    EXPECT_EQ(EntryOf(kept), -1) << kept;
  EXPECT_GE(EntryOf("NEWSERIES"), 0);
}

// A note decides between two ordinary names, and without any note both stay. A text starting with
// ">" or "." gives way to a name whatever its position, and a note does not save it: ">old" loses
// although it carries "x". Only a loss between two ordinary names is told to the user.
TEST_F(DatebookLoad, TwoAppointmentsAtOneTimeKeepTheOneTheRuleChooses) {
  struct Case {
    const char* name;
    Row a, b;
    std::vector<std::string> statuses;
    bool named;  // the user is told which appointment goes
  };
  const std::string at = "3/18/2024 9:00:00 AM";
  const Case cases[] = {
      {"note on Jones", {at, "Smith"}, {at, "Jones", "call"}, {"4", "1"}, true},
      {"note on Smith", {at, "Smith", "call"}, {at, "Jones"}, {"1", "4"}, true},
      {"no note", {at, "Smith"}, {at, "Jones"}, {"1", "1"}, false},
      {"vacated slot", {at, "Smith"}, {at, ">old"}, {"1", "4"}, false},
      {"vacated first", {at, ">old", "x"}, {at, "Jones"}, {"4", "1"}, false},
      {"non-clinical", {at, ".lunch"}, {at, "Jones"}, {"4", "1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRows();
    screen.messagesShown.clear();
    Add({c.a, c.b});
    LoadAndCheck();
    EXPECT_EQ(Statuses(), c.statuses);
    // Fatal on purpose, because the lines below read the first message.
    ASSERT_EQ(screen.messagesShown.size(), c.named ? 1u : 0u);
    if (c.named) {
      // The loser is whichever row has status 4, so the message is checked against the same
      // decision as the table.
      const std::string& loser = c.statuses[0] == "4" ? c.a.text : c.b.text;
      EXPECT_NE(screen.messagesShown[0].text.find(loser + " is deleted"), std::string::npos) << screen.messagesShown[0].text;
      EXPECT_NE(screen.messagesShown[0].text.find("3/18/2024 at 9:00 AM"), std::string::npos);
    }
  }
}

// Smith's note wins over Jones at the same time, so the last entry by date is dead. The list must
// end at Smith instead of leading on to Jones, yet HandheldEntryLink still names Jones in position
// 2.
TEST_F(DatebookLoad, ADeadLastEntryLeavesTheLiveOneBeforeItEndingTheList) {
  Add({{"3/18/2024 9:00:00 AM", "EARLY"},
       {"3/25/2024 9:00:00 AM", "Smith", "call"},
       {"3/25/2024 9:00:00 AM", "Jones"}});
  LoadAndCheck();
  EXPECT_TRUE(handheld_link::IsDead(st.image, EntryOf("Jones")));
  EXPECT_EQ(NumsOf("Smith")[kImageNext], handheld_link::kEndOfList);
  EXPECT_EQ(NumsOf("EARLY")[kImagePrev], handheld_link::kNoEntry);
  EXPECT_EQ(st.image.HandheldEntryLink[2], EntryOf("Jones"));
}

TEST_F(DatebookLoad, AnEmptyDatebookOffersToSwitchTheLinkOff) {
  struct Case {
    const char* line67;
    const char* after;
    int16_t changed;
  };
  const Case cases[] = {
      {"x, 2, 2,Ann P,/palm/, 1,,0123,", "x, 2, 2,Ann P,/palm/, 7,,0123,", 1},
      {"x, 2, 2,Ann P,/palm/,,,0123,", "x, 2, 2,Ann P,/palm/,,,0123,", 0},
      {"x, 2, 2,Ann P,/palm/,", "x, 2, 2,Ann P,/palm/,", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line67);
    st = AppState();
    Connect();
    SetUp();
    screen.messagesShown.clear();
    st.settings.UserData[67] = c.line67;
    // Answers are used in the order the boxes appear: OK for the first-use message, then Yes to
    // the question.
    screen.messageAnswers = {frame::kAnswerOk, frame::kAnswerYes};
    LoadAndCheck();
    ASSERT_EQ(screen.messagesShown.size(), 2u);
    EXPECT_EQ(screen.messagesShown[0].text, handheld_link::kFirstUseMessage);
    EXPECT_EQ(screen.messagesShown[1].text, handheld_link::kSwitchOffQuestion);
    EXPECT_EQ(screen.messagesShown[1].buttons, frame::kMbYesNo);
    EXPECT_EQ(st.sync.SyncMode, 0);
    EXPECT_EQ(st.settings.SyncTransferChoice, "7");
    EXPECT_EQ(st.settings.UserData[67], c.after);
    EXPECT_EQ(st.settings.UserDataChanged, c.changed);
    EXPECT_EQ(st.image.HandheldLastEntry, -1);
    EXPECT_FALSE(st.input.EndRequested);
  }
}

TEST_F(DatebookLoad, NoToTheSwitchOffEndsTheProgram) {
  // A later load: the normal way out runs (it saves what changed), then the program ends.
  screen.messageAnswers = {frame::kAnswerOk, frame::kAnswerNo};
  // The exit sequence runs inside LoadHandheldDatebook, so the folders it works with have to be
  // set before the call.
  st.settings.UserData[12] = folder;
  st.settings.ProgramFolder = folder;
  handheld_link::LoadHandheldDatebook(st.MonthLoad());
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_EQ(st.window.WindowClosing, 1) << "the exit sequence ran";
}

TEST_F(DatebookLoad, SettingsAlreadySetWinOverLine67) {
  st.settings.MonthsBack = 5;
  st.settings.SyncTransferChoice = "3";
  st.settings.UsersMenuBuilt = 0;
  Add({{"10/20/2023 9:00:00 AM", "OCT"}});
  LoadAndCheck();
  EXPECT_EQ(st.settings.MonthsBack, 5);
  EXPECT_EQ(st.settings.SyncTransferChoice, "3");
  EXPECT_EQ(st.image.HandheldCapacity, 6000);
  EXPECT_EQ(EntryOf("OCT"), 0) << "five months back lies inside six";
  EXPECT_EQ(st.settings.UsersMenuBuilt, 0) << "a restarted load does not read the settings again";
}

// With the link off the load stops before it judges rows, so the datebook keeps its statuses and
// no entry is made.
TEST_F(DatebookLoad, TheLinkSwitchedOffInLine67LoadsNothing) {
  st.settings.UserData[67] = "x, 2, 2,Ann P,/palm/, 7,,0123,";
  Add({{"3/18/2024 9:00:00 AM", "A"}});
  handheld_link::LoadHandheldDatebook(st.MonthLoad());
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_EQ(st.image.HandheldLastEntry, -1);
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"1"}));
}

TEST_F(DatebookLoad, EveryRowOfTheUserLoadsHoweverManyOthersComeFirst) {
  std::vector<Row> rows;
  for (int i = 0; i < 4000; ++i) rows.push_back({"3/18/2024 9:00:00 AM", "B" + std::to_string(i), "", 1, "Bob"});
  // Day and hour repeat together every 84 rows and the minute moves on every 336, so up to four
  // rows share one time: rows 0, 84, 168 and 252 all fall on 1 April at 1:10. None has a note, so
  // all must stay.
  for (int i = 0; i < 3100; ++i)
    rows.push_back({"4/" + std::to_string(1 + i % 28) + "/2024 " + std::to_string(1 + i % 12) + ":" +
                        std::to_string(10 + i / 336 % 50) + ":00 AM",
                    "A" + std::to_string(i)});
  Add(rows);
  LoadAndCheck();
  EXPECT_EQ(st.sync.SyncMode, 1);
  // Two months back gives room for 3000 entries, as in the first test, so 3100 rows of the user
  // force a larger image.
  EXPECT_GE(st.image.HandheldCapacity, 3100);
  int live = 0;
  for (int e = 0; e <= st.image.HandheldLastEntry; ++e) live += handheld_link::IsDead(st.image, e) ? 0 : 1;
  EXPECT_EQ(st.image.HandheldLastEntry, 3099);
  EXPECT_EQ(live, 3100) << "same-time rows without a note both stay";
}

// The result is hour times 100 plus minute on a 24-hour clock: 2:30 PM gives 14 * 100 + 30 = 1430,
// while hour 12 counts as 0 in the morning and 12 after noon. Seconds may be missing. An empty
// text gives 0, the same as midnight, so a caller that must tell them apart has to test the text
// first.
TEST(DatebookStartTime, ReadsTheTimePartOfFrom) {
  struct Case { const char* text; int16_t time; };
  for (const Case& c : {Case{"9:30:00 AM", 930}, Case{"2:30:00 PM", 1430}, Case{"12:30:00 PM", 1230},
                        Case{"12:30:00 AM", 30}, Case{"12:00:00 AM", 0}, Case{"11:59:00 PM", 2359},
                        Case{"9:05 AM", 905}, Case{"", 0}}) {
    EXPECT_EQ(handheld_link::DatebookStartTime(c.text), c.time) << c.text;
  }
}

}  // namespace
