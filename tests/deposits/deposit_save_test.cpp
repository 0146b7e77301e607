// Saving the current deposit as a day's deposit, and the question before entries are dropped.
#include "deposits/deposit_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "deposits/deposit_menu.h"
#include "deposits/kevra_screen.h"
#include "deposits/deposit_days_fixture.h"
#include "platform/files.h"
#include "support/kevra_parts_of.h"

namespace {

using testing_support::Escape;
using testing_support::Said;
using testing_support::Typed;
using deposits::SaveResult;

// Saves the entries in memory as one day's deposit and checks the dialogs asked, the index and
// data files, and the flag for unsaved changes. A save asks for a date, repeats the question until
// it gets a real day, warns when that day already has a deposit, then appends a block to the data
// file and points the day's index record at it. The question about unsaved changes wraps that save
// and repeats until the entries are saved or given up. Later tests reach both through the menu
// buttons and the closing of the window. Answers are queued beforehand, in the order in which the
// dialogs will ask.
class SavingDeposit : public testing_support::DepositDaysFixture {
 protected:
  const testing_support::Checks checks{{150, "SMITH:paid late"}, {85, "@MAPLE"}};
  // Every test starts with two unsaved checks and a single day in the date field, the state in
  // which a save is allowed. Tests that save other days first load these entries again.
  void SetUp() override {
    Entries(checks);
    st.main.ChecksDirty = 1;
    st.kevra.CheckFieldText = "3/15/2005";
  }
  // The expected bytes come from the program's own encoder, so these tests prove which block is
  // written and where, not its layout. The text behind the colon in "SMITH:paid late" is part of
  // the block.
  std::string Block() const { return deposits::EncodeDayBlock({{150, "SMITH:paid late"}, {85, "@MAPLE"}}); }
  bool OnSurface(const std::string& line) const {
    for (const auto& l : st.kevra.surfaceLines)
      if (l == line) return true;
    return false;
  }
};

TEST_F(SavingDeposit, WritesTheDayIntoItsIndexRecordAndBlock) {
  screen.dialogAnswers = {Typed("3/15/2005")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Deposit date? (mm/dd/yyyy): ");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "3/15/2005 = Default. ");
  EXPECT_EQ(screen.dialogsAsked[0].answer, "3/15/2005");
  // The first save creates the index at full size: 366 records of 6 bytes are 2196, one for each
  // day of a leap year.
  EXPECT_EQ(Index().size(), 2196u);
  EXPECT_EQ(Data(), Block());
  // March 15: 59 days before March, the 15th, and February's 29th day.
  EXPECT_EQ(Record(75), (deposits::DayIndexRecord{static_cast<int16_t>(Block().size()), 1}));
  // The record before it stays empty, which would expose a day number that is off by one.
  EXPECT_EQ(Record(74), deposits::DayIndexRecord{});
  EXPECT_TRUE(OnSurface("Check data saved."));
  EXPECT_EQ(st.main.ChecksDirty, 0);
}

TEST_F(SavingDeposit, TakesOnlyADayOfAMonth) {
  struct Case {
    const char* typed;
    int dialogs;    // dates asked before the save
    int dayNumber;  // the record written
  };
  // A trailing dot is tolerated, and an empty answer takes the default 3/1/2005, record 31 + 29 +
  // 1 = 61. February 29 is refused for 2005 but is record 60 in 2004. Day 0, which the recall
  // reads as a whole month, is no day to save under.
  const Case cases[] = {
      {"3/15/2005.", 1, 75},  {"", 1, 61},           {"12/2005", 2, 75},   {"2/30/2005", 2, 75},
      {"13/1/2005", 2, 75},  {"2/29/2005", 2, 75},   {"2/29/2004", 1, 60}, {"3/0/2005", 2, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The files of the previous case must go, or the existing deposit would raise a warning that
    // uses up the second queued answer.
    for (const char* name : {"checks05.dir", "checks05.dat", "checks04.dir", "checks04.dat"}) std::remove((folder + name).c_str());
    st.deposits = deposits::DepositStore{};
    Entries(checks);
    st.main.ChecksDirty = 1;
    st.kevra.CheckFieldText = "3/1/2005";
    screen.dialogsAsked.clear();
    screen.beeps = 0;
    // The second date is used only if the first is refused; otherwise it stays queued until the
    // next case replaces the list.
    screen.dialogAnswers = {Typed(c.typed), Typed("3/15/2005")};
    EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
    EXPECT_EQ(static_cast<int>(screen.dialogsAsked.size()), c.dialogs);
    // One beep for each refused date: two dialogs mean one beep, a date accepted at once means
    // none.
    EXPECT_EQ(screen.beeps, c.dialogs - 1);
    // The default stays the same when a date is asked again.
    EXPECT_EQ(screen.dialogsAsked.back().answer, "3/1/2005");
    // The last argument is the two-digit year of the files: record 60 is looked up in those of
    // 2004, the rest in those of 2005.
    EXPECT_NE(Record(c.dayNumber, c.dayNumber == 60 ? 4 : 5).position, 0);
  }
}

TEST_F(SavingDeposit, ARangeOrAPartlyLoadedDepositIsNeverSaved) {
  // The first round has a range in the date field. The second has a single day, but with the flag
  // set that marks a deposit as partly loaded; saving that would replace the full record with a
  // part of it.
  for (int partly = 0; partly < 2; ++partly) {
    st.kevra.CheckFieldText = partly ? "3/15/2005" : "3/1/2005-3/31/2005";
    st.deposits.CheckLimitWarned = static_cast<int16_t>(partly);
    screen.dialogsAsked.clear();
    // The refusal is a notice to be acknowledged with Enter, and no date is asked.
    screen.dialogAnswers = {Said("\r")};
    EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kRefused);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line2, "Press <ENTER>.");
    EXPECT_EQ(screen.dialogsAsked[0].line3,
              st.kevra.CheckFieldText + " is not the date of a (single) day's deposit record. Can not save.");
    // The refusal comes before any file is touched, so not even an empty index is created.
    EXPECT_FALSE(platform::FileExists(folder + "checks05.dir"));
    EXPECT_EQ(st.main.ChecksDirty, 1);
  }
}

TEST_F(SavingDeposit, AnExistingDepositIsReplacedOnlyWhenTheUserProceeds) {
  SaveDay(3, 15, 2005, {{40, "OLD"}});
  SaveDay(3, 2, 2005, {{10, "OTHER"}});
  Entries(checks);
  st.main.ChecksDirty = 1;
  const std::string before = Data();
  // The old record is kept to prove that choosing another date leaves it alone.
  const deposits::DayIndexRecord old = Record(75);
  // "Chose a different date" asks the date again; the answer 3/16 saves there.
  screen.dialogAnswers = {Typed("3/15/2005"), Said("2"), Typed("3/16/2005")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  const auto& warning = screen.dialogsAsked[1];
  EXPECT_EQ(warning.line3, "A deposit already exists for this date.  If you proceed that deposit will ");
  EXPECT_EQ(warning.line4, "3/15/2005");
  EXPECT_EQ(screen.captionsAtDialog[1], (std::vector<std::string>{"Proceed anyway", "Chose a different date"}));
  // The month's deposit dates stood beside the warning.
  EXPECT_EQ(screen.datesAtDialog[1], (std::vector<std::string>{"3/2/2005", "3/15/2005"}));
  // The rejected date is offered as the new default, so the user can change it instead of starting
  // again.
  EXPECT_EQ(screen.dialogsAsked[2].answer, "3/15/2005");
  EXPECT_EQ(Record(75), old);
  EXPECT_NE(Record(76).position, 0);

  // "Proceed anyway" replaces it; the old block stays in the data file, unreferenced.
  screen.dialogAnswers = {Typed("3/15/2005"), Said("1")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
  // Positions count from 1 and the new block is appended, so it starts at file size minus block
  // size plus 1. In an empty file that gives 1, as in the first save test.
  EXPECT_EQ(Record(75).position, static_cast<int32_t>(Data().size() - Block().size() + 1));
  // Everything written earlier is still there unchanged; replacing a deposit moves the index
  // record and never overwrites a block.
  EXPECT_EQ(Data().substr(0, before.size()), before);
  for (const auto& l : st.kevra.DATELABEL) EXPECT_FALSE(l.shown);
}

TEST_F(SavingDeposit, EntriesWithoutAmountAreNotWritten) {
  // An entry counts by its amount, not its text: "ZERO" is dropped although it has a name, and the
  // entry of 40 becomes the first of the block.
  Entries({{0, "ZERO"}, {40, "X"}, {0, ""}});
  screen.dialogAnswers = {Typed("3/15/2005")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
  EXPECT_EQ(Data(), deposits::EncodeDayBlock({{40, "X"}}));
}

TEST_F(SavingDeposit, AHyphenatedDateIsSavedWithSlashesAndStaysSavableAfterAdd) {
  screen.dialogAnswers = {Typed("3-15-2005")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
  // The field is rewritten with slashes because a hyphen also joins the two dates of a range, and
  // a range cannot be saved.
  EXPECT_EQ(st.kevra.CheckFieldText, "3/15/2005");
  EXPECT_NE(Record(75).position, 0);
  deposits::BackToMenu(st.kevra, st.deposits, st.main);
  deposits::LButtonClick(KevraPartsOf(st), 1);  // Add checks to Current Deposit
  EXPECT_EQ(st.kevra.CheckFieldText, "3/15/2005");
  // The empty answer takes the default 3/15/2005. That day was saved a moment ago, so the warning
  // follows and "1" proceeds.
  screen.dialogAnswers = {Typed(""), Said("1")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kSaved);
  // Dialog 0 was the date question of the first save, so dialog 1 is the first of the second save:
  // a date question, not the refusal notice.
  EXPECT_EQ(screen.dialogsAsked[1].line1, "Deposit date? (mm/dd/yyyy): ");
}

TEST_F(SavingDeposit, AFailedWriteSaysSoAndKeepsTheFilesAndTheEntries) {
  // An earlier day is saved so that both files exist; otherwise there would be nothing to
  // write-protect or compare.
  SaveDay(3, 2, 2005, {{10, "OTHER"}});
  Entries(checks);
  st.main.ChecksDirty = 1;
  const std::string index = Index(), data = Data();
  // Only the data file becomes read-only. This needs an ordinary user account, since root may
  // write in spite of the permission bits.
  ASSERT_EQ(::chmod((folder + "checks05.dat").c_str(), 0444), 0);
  screen.dialogAnswers = {Typed("3/15/2005")};
  EXPECT_EQ(deposits::SaveCurrentDeposit(st, st.main, st.kevra, st.deposits), SaveResult::kFailed);
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_NE(screen.messagesShown.back().text.find("was not saved"), std::string::npos);
  EXPECT_TRUE(OnSurface("Check data NOT saved."));
  EXPECT_FALSE(OnSurface("Check data saved."));
  // The index must stay as it was, too: a record for March 15 would point at a block that was
  // never written.
  EXPECT_EQ(Index(), index);
  EXPECT_EQ(Data(), data);
  // The flag stays set, so the entries still count as unsaved and can be offered for saving again.
  EXPECT_EQ(st.main.ChecksDirty, 1);
}

TEST_F(SavingDeposit, TheQuestionEndsOnlyAfterASaveOrAnExplicitNo) {
  // Yes, then Cancel at the date: the question comes again; No ends it unsaved.
  screen.dialogAnswers = {Said("Y"), Escape(), Said("N")};
  // True tells the caller that it may go on and drop the entries. Here that is due to the final
  // "N", as the cancelled date did not count as an answer.
  EXPECT_TRUE(deposits::AskSaveChanges(st, st.main, st.kevra, st.deposits));
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Alterations in current check information will be lost.  Save them now? (Y/N) ");
  EXPECT_EQ(screen.dialogsAsked[2].line3, screen.dialogsAsked[0].line3);
  // An explicit "No" clears the flag, so the same entries are not asked about twice.
  EXPECT_EQ(st.main.ChecksDirty, 0);
  EXPECT_FALSE(platform::FileExists(folder + "checks05.dir"));

  // Another answer beeps and asks again; Yes with a date saves.
  st.main.ChecksDirty = 1;
  screen.dialogsAsked.clear();
  screen.beeps = 0;
  // "x" is no answer and is asked again with a beep; the small "y" is taken like "Y".
  screen.dialogAnswers = {Said("x"), Said("y"), Typed("3/15/2005")};
  EXPECT_TRUE(deposits::AskSaveChanges(st, st.main, st.kevra, st.deposits));
  EXPECT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_EQ(st.main.ChecksDirty, 0);
  EXPECT_EQ(Data(), Block());

  // A box that cannot be shown drops nothing.
  st.main.ChecksDirty = 1;
  screen.dialogAnswers = {Escape()};
  // False tells the caller to stop, because neither a save nor a "No" has settled the entries.
  EXPECT_FALSE(deposits::AskSaveChanges(st, st.main, st.kevra, st.deposits));
  EXPECT_EQ(st.main.ChecksDirty, 1);

  // Nothing to ask: no entries, or a recalled range.
  struct Quiet {
    const char* date;
    int16_t entries;
  };
  // The range has an entry count of 3 and still raises no question, since it could not be saved as
  // one day anyway. In both cases the flag is cleared without asking.
  for (const Quiet q : {Quiet{"3/15/2005", 0}, Quiet{"3/1/2005-3/31/2005", 3}}) {
    st.kevra.CheckFieldText = q.date;
    st.deposits.EditEntryCount = q.entries;
    st.main.ChecksDirty = 1;
    screen.dialogsAsked.clear();
    EXPECT_TRUE(deposits::AskSaveChanges(st, st.main, st.kevra, st.deposits));
    EXPECT_TRUE(screen.dialogsAsked.empty());
    EXPECT_EQ(st.main.ChecksDirty, 0);
  }
}

TEST_F(SavingDeposit, AFailedSaveInsideTheQuestionAsksAgain) {
  SaveDay(3, 2, 2005, {{10, "OTHER"}});
  Entries(checks);
  st.main.ChecksDirty = 1;
  // This time the index is read-only and the data file is not, so the failure comes from the other
  // half of the save.
  ASSERT_EQ(::chmod((folder + "checks05.dir").c_str(), 0444), 0);
  screen.dialogAnswers = {Said("Y"), Typed("3/15/2005"), Said("N")};
  EXPECT_TRUE(deposits::AskSaveChanges(st, st.main, st.kevra, st.deposits));
  // Question, date, question again: a failed save is not taken as done, and only the "N" lets the
  // caller go on.
  EXPECT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(Record(75).position, 0);
}

TEST_F(SavingDeposit, ClosingTheWindowWithTheGridOpenOffersTheSave) {
  deposits::BackToMenu(st.kevra, st.deposits, st.main);
  deposits::LButtonClick(KevraPartsOf(st), 2);  // the grid open, the menu hidden
  // A hidden menu button confirms that the grid is open, so the save below is offered from there
  // and not from the menu.
  ASSERT_FALSE(st.kevra.LButton[9].shown);
  screen.dialogAnswers = {Said("Y"), Typed("3/15/2005")};
  deposits::KevraUnloadEvent(KevraPartsOf(st));
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(Data(), Block());
  // Once the entries are saved the closing goes through.
  EXPECT_EQ(st.kevra.FormClosing, 1);
}

TEST_F(SavingDeposit, MenuButtonsSaveAndAskBeforeANewList) {
  deposits::BackToMenu(st.kevra, st.deposits, st.main);
  screen.dialogAnswers = {Typed("3/15/2005")};
  // Button 6 saves the current deposit, and the menu must be showing again afterwards.
  deposits::LButtonClick(KevraPartsOf(st), 6);
  EXPECT_EQ(Data(), Block());
  EXPECT_EQ(st.main.ChecksDirty, 0);
  EXPECT_TRUE(st.kevra.LButton[0].shown);

  // Input Checks with unsaved entries: No drops them and the new list opens.
  Entries(checks);
  st.main.ChecksDirty = 1;
  screen.dialogsAsked.clear();
  screen.dialogAnswers = {Said("N")};
  deposits::LButtonClick(KevraPartsOf(st), 0);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  // "No" really discards the two checks: the count is 0 before the new list starts.
  EXPECT_EQ(st.deposits.EditEntryCount, 0);
  EXPECT_TRUE(st.kevra.scroll_entries.shown);
}

}  // namespace
