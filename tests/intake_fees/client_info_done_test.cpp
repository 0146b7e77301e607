// Done of the entry form over a temporary data folder: its checks, the code and list entry it
// forms, the list it adds to, and the files and record it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "clients/client_list.h"
#include "frame/date_entry.h"
#include "intake_fees/client_info.h"
#include "intake_fees/client_info_fixture.h"
#include "intake_fees/coverage.h"
#include "platform/files.h"
#include "support/client_parts.h"

namespace {

using intake_fees::ClientInfoEntry;
using intake_fees::FormCheck;

// Drives the entry form's object without a window: a test builds a ClientInfoEntry on parts of the
// shared state, opens it, changes its boxes, then runs Done directly or through Unload. What
// follows is read from the client list, the new client's fields, the scripted screen and the data
// folder. EntryState tells how it ended: 0 while the form stays open, 1 when the new entry sorted
// last, 100 when it sorted elsewhere or was given up. The state outlives an entry, so tests with
// several entries take counts afresh or reset the list between them.
class DoneTest : public testing_support::ClientInfoTest {
 protected:
  // Opens the form for `typed`, types `boxes` and runs Done.
  void Enter(ClientInfoEntry& e, const std::string& typed, const std::map<int, std::string>& boxes) {
    // Open has to come first, because it runs Load and AfterShow, which fill in the form's own
    // proposals; text typed before it could be replaced. A box missing from the map keeps what the
    // form proposed.
    Open(e, typed);
    // The map is walked by box number, not in the order a test writes its pairs, so a later box's
    // handler sees the lower boxes already filled.
    for (const auto& [box, text] : boxes) e.TextChanged(box, text);
    e.Done();
  }
  // The list counts from 1, so 0 is no valid answer and -1 stands for a file that is not listed.
  // With duplicates the first one is returned.
  int IndexOfFile(const std::string& file) const {
    for (int i = 1; i <= st.clients.ListCount; ++i)
      if (st.clients.ListFiles[static_cast<size_t>(i)] == file) return i;
    return -1;
  }
  // An unlisted file gives an empty text instead of an index of -1 into the list, so a comparison
  // with an expected entry fails plainly.
  std::string EntryOf(const std::string& file) const {
    const int i = IndexOfFile(file);
    return i > 0 ? st.clients.ListEntries[static_cast<size_t>(i)] : std::string();
  }
  // The extension is compared in capitals, so SMITH.pat counts whatever its case, while an
  // archived .pbk does not.
  bool AnyPatFile() const {
    for (const auto& f : std::filesystem::directory_iterator(folder))
      if (base::UCase(f.path().extension().string()) == ".PAT") return true;
    return false;
  }
};

// The rows fix the order of the checks: with all three fields empty the last name is asked for,
// then the first name, then the date. A date without a year, 1/1, gets the same message as an
// empty one, while two-digit and four-digit years both pass.
TEST_F(DoneTest, FirstMissingFieldIsToldAndTheFormStaysOpen) {
  const std::string head = "Information for this Client can not be recorded yet because ";
  struct Case {
    std::string first, last, date, message;
  } cases[] = {
      {"", "", "", head + "there is no last name given!"},
      {"", "Smith", "", head + "there is no first name given!"},
      {"Ann", "Smith", "1/1", head + "the Opening date for this Client's record"},
      {"Ann", "Smith", "", head + "the Opening date for this Client's record"},
      {"Ann", "Smith", "1/1/05", ""},
      {"Ann", "Smith", "01/01/2005", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "|" + c.last + "|" + c.date);
    // Screen and list carry over from row to row. Without this the message of an earlier row would
    // be counted again, and the list size has to be taken anew because accepted rows make it grow.
    screen.messagesShown.clear();
    const int before = st.clients.ListCount;
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Enter(e, "SMITH", {{0, c.first}, {1, c.last}, {6, c.date}});
    if (c.message.empty()) {
      EXPECT_TRUE(screen.messagesShown.empty());
      EXPECT_NE(e.EntryState, 0);
      EXPECT_EQ(st.clients.ListCount, before + 1);
      continue;
    }
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    // Searching backwards from position 0 can match at the start only, so this tests a prefix; the
    // date message is given here just by its opening words.
    EXPECT_EQ(screen.messagesShown[0].text.rfind(c.message, 0), 0u) << screen.messagesShown[0].text;
    EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbIconStop);
    // A refused Done leaves state 0 and no pending key, so the form goes on waiting, with the
    // typed first name still in its box.
    EXPECT_EQ(e.EntryState, 0);
    EXPECT_EQ(st.input.PendingKey, 0);
    EXPECT_EQ(st.clients.ListCount, before);
    EXPECT_EQ(e.c.entryBoxes[0].text, c.first);
  }
}

// The coverage text is split at the plus sign and the blanks beside it stay: "20 +$100 deductible"
// gives "20 " and " 100", without the dollar sign or the word. Text without a plus goes whole to
// the copay box, and the deductible box reads $0.00.
TEST_F(DoneTest, CoverageTextFillsTheCopayBoxesFirst) {
  struct Case {
    std::string cover, copay, deductible;
  } cases[] = {{"1 +0.00 deductible", "1 ", " 0"}, {"20 +$100 deductible", "20 ", " 100"}, {".5", ".5", "$0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "SMITH");
    for (const auto& [box, text] : std::map<int, std::string>{{0, "Ann"}, {1, "Smith"}, {6, "3/1/05"}})
      e.TextChanged(box, text);
    // Set after the boxes are typed and just before Done, so that the split seen below comes from
    // Done and not from typing in the copay box.
    e.CoverageText = c.cover;
    e.Done();
    EXPECT_EQ(e.c.entryBoxes[8].text, c.copay);
    EXPECT_EQ(e.c.entryBoxes[10].text, c.deductible);
  }
}

// The rows cover the odd cases: Mc takes a second capital, an apostrophe does not, and a full stop
// after the last name is dropped. "and" between first names becomes "&" with its blanks kept,
// while "+" becomes "&" without blanks.
TEST_F(DoneTest, NamesAreCapitalisedInTheEntry) {
  struct Case {
    std::string last, first, home, work, lastName, entry;
  } cases[] = {
      {"van dyke", "ann", "", "", "Van Dyke", "Van Dyke, Ann, , "},
      {"mcdonald", "ray", "", "", "McDonald", "McDonald, Ray, , "},
      {"mac donald", "ray", "", "", "Mac Donald", "Mac Donald, Ray, , "},
      {"o'brien", "pat", "", "", "O'brien", "O'brien, Pat, , "},
      {"smith.", "mary ann", "555-1111", "555-2222", "Smith", "Smith, Mary Ann, 555-1111, 555-2222"},
      {"smith", "john and mary", "555-1111", "", "Smith", "Smith, John & Mary, 555-1111, "},
      {"smith", "john+mary", "", "", "Smith", "Smith, John&Mary, , "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last + "|" + c.first);
    // Both the shown items and the count are emptied, so the new entry is number 1 in each row and
    // can be read at a fixed index.
    st.clients.cboClients.clear();
    st.clients.ListCount = 0;
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Enter(e, "SMITH", {{0, c.first}, {1, c.last}, {2, c.home}, {3, c.work}, {6, "3/1/05"}});
    ASSERT_EQ(st.clients.ListCount, 1);
    EXPECT_EQ(st.clients.ListLastNames[1], c.lastName);
    // Only as many characters as the expected text has are compared, since the billing flag
    // follows the telephone numbers in the entry.
    EXPECT_EQ(base::Left(st.clients.ListEntries[1], base::Len(c.entry)), c.entry);
    EXPECT_EQ(e.c.entryBoxes[1].text, c.lastName);
  }
}

TEST_F(DoneTest, CodeAsTypedOrFromTheLastName) {
  {
    // The code typed in small letters is stored in capitals, and the entry ends in a backslash and
    // the code because it can't be worked out from the name.
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    // The initials of Mary Smith are not "JS", so the entry names its file.
    Enter(e, "js", {{0, "Mary"}, {1, "Smith"}, {6, "3/1/05"}});
    ASSERT_GT(IndexOfFile("JS"), 0);
    EXPECT_EQ(EntryOf("JS"), "Smith, Mary, , @S \\JS");
    EXPECT_EQ(st.intake.NewClientFields[0], "JS");
  }
  {
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "js");
    for (const auto& [box, text] : std::map<int, std::string>{{0, "John"}, {1, "Jonesborough"}, {6, "3/1/05"}})
      e.TextChanged(box, text);
    // With the last name as the code, Jonesborough is cut from twelve letters to its first eight,
    // JONESBOR. That follows from the name, so the entry below carries no backslash part.
    e.CheckClicked(FormCheck::kUseLastName, true);
    e.Done();
    ASSERT_GT(IndexOfFile("JONESBOR"), 0);
    EXPECT_EQ(EntryOf("JONESBOR"), "Jonesborough, John, , @S");
  }
}

TEST_F(DoneTest, BillingFlagsFollowTheOptions) {
  // Indexed by billing option. Option 3 adds no flag, so its entry reads "West, Al, ,  \W3" with
  // two blanks before the backslash.
  const char* flags[4] = {"@S", "@I", "@S@I", ""};
  for (int option = 0; option < 4; ++option) {
    SCOPED_TRACE(option);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    // Each option gets its own code, W0 to W3, so EntryOf finds the entry of this pass and not one
    // left in the list by an earlier option.
    Open(e, "W" + std::to_string(option));
    for (const auto& [box, text] : std::map<int, std::string>{{0, "Al"}, {1, "West"}, {6, "3/1/05"}})
      e.TextChanged(box, text);
    e.SelectOption(option);
    e.Done();
    const std::string file = "W" + std::to_string(option);
    EXPECT_EQ(EntryOf(file), std::string("West, Al, , ") + flags[option] + " \\" + file);
  }
}

TEST_F(DoneTest, ClientRecordIsFilledForTheWriter) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  const std::map<int, std::string> boxes = {{0, "Ann"},       {1, "Smith"},       {2, "555-1111"}, {3, "555-2222"},
                                            {4, "1 Elm"},     {5, "Salem, OR"},   {6, "3/1/05"},   {7, "$150.00"},
                                            {8, "20%"},       {10, "$100"},       {9, "$40.00"}};
  for (const auto& [box, text] : boxes) e.TextChanged(box, text);
  e.InsurerListClicked(0);
  e.CheckClicked(FormCheck::kFacility, false);
  e.Done();
  const auto& f = st.intake.NewClientFields;
  // The expected date and coverage are made with the program's own formatting, so this test checks
  // which field gets them and that copay and deductible are joined by " +", not how they are
  // written.
  std::string opening = "3/1/05", cover = "20% +$100";
  frame::FixDateEntry(st, opening);
  intake_fees::FormatCoverage(*st.screen, cover);
  EXPECT_EQ(f[0], "SMITH");
  EXPECT_EQ(f[2], "1 Elm");
  EXPECT_EQ(f[3], "Salem, OR");
  EXPECT_EQ(f[5], cover);
  EXPECT_EQ(f[10], "2");
  EXPECT_EQ(f[11], opening);
  EXPECT_EQ(f[16], opening);
  EXPECT_EQ(f[12], "Rural Health Clinic");
  EXPECT_EQ(f[13], "11");
  // Amounts go into the record without their dollar sign: $150.00 becomes 150.00.
  EXPECT_EQ(f[15], "150.00");
  EXPECT_EQ(f[18], "40.00");
  EXPECT_EQ(f[22], "555-1111");
  EXPECT_EQ(f[23], "555-2222");
  EXPECT_EQ(f[29], st.intake.NewClientInsurer);
  EXPECT_FALSE(f[29].empty());
  // 20% moved the billing to statements and insurance.
  EXPECT_NE(EntryOf("SMITH").find("555-2222@S@I \\SMITH"), std::string::npos) << EntryOf("SMITH");
  EXPECT_EQ(st.statement.EngineClientCode, "SMITH");
  EXPECT_EQ(st.viewer.BackupList, "SMITH" + base::Chr(200));
  EXPECT_FALSE(AnyPatFile());  // the caller writes the client's file
}

TEST_F(DoneTest, WithoutInsuranceTheRecordHasNoCopayAndTheInsurerIsABlank) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  // No copay is typed, so billing stays without insurance. The fee of 25 is still stored, but the
  // $9 in box 9 is dropped, and the insurer field holds one blank instead of being empty.
  Enter(e, "SMITH", {{0, "Ann"}, {1, "Smith"}, {6, "3/1/05"}, {7, "25"}, {9, "$9"}});
  const auto& f = st.intake.NewClientFields;
  EXPECT_EQ(f[5], "");
  EXPECT_EQ(f[15], "25");
  EXPECT_EQ(f[18], "");
  EXPECT_EQ(f[29], " ");
  EXPECT_EQ(f[10], "1");
}

// Whether or not the name is typed with its @, the list's last name has it and the first line of
// the file does not. The second part of the list entry keeps the name as typed.
TEST_F(DoneTest, InsuranceCompanyGetsItsEighteenLineFile) {
  for (int line = 27; line <= 35; ++line) st.settings.UserData[line] = "50.00";
  st.settings.UserData[28] = "60.00*";
  struct Case {
    std::string nameBox, entryStart;
  } cases[] = {{"@Harbor Mutual", "@Harbor Mutual, @Harbor Mutual, "},
               {"Harbor Mutual", "@Harbor Mutual, Harbor Mutual, "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameBox);
    // Each row has its own folder and a reloaded list, so the second row does not meet the @HM.pat
    // and the @HM entry of the first.
    testing_support::TempFolder data{"kevra_done_insurer"};
    st.settings.DataFolder = data.path();
    clients::LoadClientListLines(st, st.clients, {"Adams, Ann", "ADAMA"});
    st.intake.NewClientFields.assign(37, "");
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "@Harbor Mutual");
    e.TextChanged(0, c.nameBox);
    e.TextChanged(2, "555-0100");
    e.TextChanged(3, "claims desk");
    e.TextChanged(4, "1 Harbor Way");
    e.TextChanged(5, "Port, ME");
    e.CheckClicked(FormCheck::kUseCode, true);
    e.c.Check1[3].value = true;
    e.Done();
    EXPECT_EQ(e.EntryState, 1);  // it sorts last
    const int i = IndexOfFile("@HM");
    ASSERT_GT(i, 0);
    EXPECT_EQ(st.clients.ListLastNames[static_cast<size_t>(i)], "@Harbor Mutual");
    EXPECT_EQ(st.clients.ListEntries[static_cast<size_t>(i)], c.entryStart + "555-0100, claims desk");
    EXPECT_EQ(st.clients.cboClients.back(), st.clients.ListEntries[static_cast<size_t>(i)] + "=@HM");
    const std::vector<std::string> want = {"Harbor Mutual", "1 Harbor Way", "Port, ME", "50.00", "60.00", "50.00#",
                                           "50.00", "50.00", "50.00", "50.00", "50.00", " Rural Health Clinic", "11",
                                           "", "", "", "", ""};
    EXPECT_EQ(ReadLines(data.path() + "@HM.pat"), want);
    // Done writes a company's file itself, so the code field stays empty and the caller is given
    // no client record. For a client it is the other way round.
    EXPECT_TRUE(st.intake.NewClientFields[0].empty());
    EXPECT_EQ(st.clients.CurrentCode, "@HM");
    // The folder of this pass ends with the loop body, so the setting must not go on naming it.
    st.settings.DataFolder = folder;
  }
}

TEST_F(DoneTest, GroupGetsTheSeparatorAndNoFile) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  // The prompt passed as third argument is what makes this a group entry; box 4's caption shows it
  // in the window.
  Open(e, "GROUPFAM", "Enter the codes of the Clients in this group separated by commas.");
  e.TextChanged(0, "a");
  e.TextChanged(1, "GROUPFAM");
  e.TextChanged(6, "3/1/05");
  e.Done();
  int group = -1;
  // The code of a group isn't used to find it: its entry is known by the character 240 at its end.
  for (int i = 1; i <= st.clients.ListCount; ++i)
    if (base::Right(st.clients.ListEntries[static_cast<size_t>(i)], 1) == base::Chr(240)) group = i;
  ASSERT_GT(group, 0);
  EXPECT_EQ(st.clients.ListEntries[static_cast<size_t>(group)].rfind("Groupfam, A,", 0), 0u);
  EXPECT_FALSE(AnyPatFile());
  EXPECT_TRUE(st.intake.NewClientFields[29].empty());
}

TEST_F(DoneTest, LastEntryIsPushedForEditingAndAnyOtherSetsTheSeriesStep) {
  {
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Enter(e, "ZZTOP", {{0, "Zed"}, {1, "Zztop"}, {6, "3/1/05"}});
    // Clients sort before insurers, so a client sorts last only among clients: not last here.
    EXPECT_EQ(e.EntryState, 100);
    EXPECT_EQ(st.intake.NewEntryCount, 0);
    EXPECT_EQ(st.record.matching.SeriesStep, 0);
  }
  // The list is loaded again with one client and no insurers, so that ZZTOP can sort last and take
  // the other path. Baker then falls between Adams and Zztop.
  clients::LoadClientListLines(st, st.clients, {"Adams, Ann", "ADAMA"});
  st.settings.UserData[53] = "n";
  {
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Enter(e, "ZZTOP", {{0, "Zed"}, {1, "Zztop"}, {6, "3/1/05"}});
    EXPECT_EQ(e.EntryState, 1);
    EXPECT_EQ(st.intake.NewEntryCount, 1);
    EXPECT_EQ(st.clients.SelectedClients[1], "ZZTOP");
    EXPECT_EQ(st.intake.ClientInfoArgs[1], "ZZTOP");
  }
  {
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Enter(e, "BAKER", {{0, "Bo"}, {1, "Baker"}, {6, "3/1/05"}});
    EXPECT_EQ(e.EntryState, 100);
    EXPECT_EQ(st.record.matching.SeriesStep, 1);  // settings line 53 "n"
  }
}

TEST_F(DoneTest, FullListIsRefusedBeforeAnythingIsStored) {
  auto& l = st.clients;
  l.cboClients.clear();
  // The shown items count from 0 and the two arrays from 1, so item i sits at i - 1 in the first
  // and at i in the others; all three must agree with ListCount.
  for (int i = 1; i <= clients::ListCapacity; ++i) {
    l.cboClients.push_back(" N" + std::to_string(i) + ", A=N" + std::to_string(i));
    l.ListEntries[static_cast<size_t>(i)] = "N" + std::to_string(i) + ", A";
    l.ListFiles.Set(static_cast<size_t>(i), "N" + std::to_string(i));
  }
  l.ListCount = clients::ListCapacity;
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Enter(e, "SMITH", {{0, "Ann"}, {1, "Smith"}, {6, "3/1/05"}});
  EXPECT_EQ(l.ListCount, clients::ListCapacity);
  EXPECT_EQ(static_cast<int>(l.cboClients.size()), clients::ListCapacity);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "NO ROOM LEFT FOR NEW Client NAME! Limit is 3000.  Delete some names before adding new ones.");
  EXPECT_EQ(screen.beeps, 1);
  // Unlike a missing field, a full list ends the entry: the state is 100, not 0, and no record is
  // left for the caller to write.
  EXPECT_EQ(e.EntryState, 100);
  EXPECT_EQ(st.record.matching.SeriesStep, 1);
  EXPECT_TRUE(st.intake.NewClientFields[0].empty());
}

TEST_F(DoneTest, ExistingFileIsArchivedAndOneThatCannotBeIsRefused) {
  std::vector<std::string> old(14, "x");
  // The archive is named after the client in this line of the old file, not after the new entry:
  // Smith, John gives Smith-J, then a counting character from 0.
  old[13] = "Smith, John";
  ASSERT_TRUE(platform::WriteTextLines(folder + "SMITH.pat", old));
  {
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    st.dialog.DemoMode = 1;  // no take-over question: this entry is a new Smith
    Enter(e, "SMITH", {{0, "Ann"}, {1, "Smith"}, {6, "3/1/05"}});
    st.dialog.DemoMode = 0;
    EXPECT_TRUE(platform::FileExists(folder + "Smith-J0.pbk"));
    EXPECT_FALSE(platform::FileExists(folder + "SMITH.pat"));
    EXPECT_EQ(st.intake.NewClientFields[0], "SMITH");
  }
  // Every archive name taken: the new entry leaves the list again and nothing is written.
  ASSERT_TRUE(platform::WriteTextLines(folder + "SMITJ.pat", old));
  // From '0' to 'Z' are 43 names, the characters between '9' and 'A' included. SMITJ.pat holds the
  // same old client, so its archive would need one of these names.
  for (int ch = '0'; ch <= 'Z'; ++ch)
    ASSERT_TRUE(platform::WriteTextLines(folder + "Smith-J" + std::string(1, static_cast<char>(ch)) + ".pbk", {"t"}));
  screen.messagesShown.clear();
  st.intake.NewClientFields.assign(37, "");
  const int before = st.clients.ListCount;
  // A copy of the shown items is kept because an equal count alone would not show that the right
  // entry was taken out again.
  const auto items = st.clients.cboClients;
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  st.dialog.DemoMode = 1;
  Enter(e, "SMITJ", {{0, "Jo"}, {1, "Smithers"}, {6, "3/1/05"}});
  st.dialog.DemoMode = 0;
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_EQ(st.clients.cboClients, items);
  EXPECT_EQ(ReadLines(folder + "SMITJ.pat"), old);
  EXPECT_TRUE(st.intake.NewClientFields[0].empty());
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("SMITJ.pat already exists"), std::string::npos);
  EXPECT_EQ(e.EntryState, 100);
}

TEST_F(DoneTest, EmptyCodeIsRefusedAndTheFormStaysOpen) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  for (const auto& [box, text] : std::map<int, std::string>{{0, "Ann"}, {1, "Smith"}, {6, "3/1/05"}})
    e.TextChanged(box, text);
  // Set after Open, which makes its own proposal from the typed name.
  e.ProposedCode = ",";  // the name cleaning leaves nothing of it
  const int before = st.clients.ListCount;
  e.Done();
  EXPECT_EQ(e.EntryState, 0);
  EXPECT_EQ(st.clients.ListCount, before);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("No code can be made"), std::string::npos);
  EXPECT_EQ(st.input.PendingKey, 0);
}

TEST_F(DoneTest, CancelledCompanyNameAbandonsTheAdd) {
  // The answer is queued before Done runs, since Done asks its question from within the call when
  // the company name is empty.
  screen.dialogAnswers = {testing_support::Escape()};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "@ACME");
  e.TextChanged(0, "");
  const int before = st.clients.ListCount;
  e.Done();
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Enter the insurance company's full name.");
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_EQ(e.EntryState, 100);
  EXPECT_EQ(st.record.matching.SeriesStep, 1);
}

TEST_F(DoneTest, ClosedWindowAsksForWhatIsMissingThenRunsDone) {
  // Answers are used up in order: last name, first name, an empty third answer, then the date.
  // Changing the order of the questions means changing this list.
  screen.inputAnswers = {"Smith", "Ann", "", "3/2/05"};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  st.input.PostCommandCode(209);  // no opening date proposed
  Open(e, "ZED");
  e.TextChanged(0, "");
  e.TextChanged(1, "");
  e.Unload();
  ASSERT_EQ(screen.inputsAsked.size(), 4u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "Input a LAST NAME for this Client. ");
  EXPECT_EQ(screen.inputsAsked[1].prompt, "Input a FIRST NAME or Initial for this Client. ");
  EXPECT_EQ(screen.inputsAsked[3].prompt,
            "What is the earliest possible date (mm/dd/yy) of service for this client for which Kevra might bill?");
  // The box gets the day before the one answered, so 3/2/05 ends as the first of March. The date
  // is first brought into the program's form, which the step back then works on.
  std::string day = "3/2/05";
  frame::FixDateEntry(st, day);
  frame::PreviousDayText(st, day);
  EXPECT_EQ(e.c.entryBoxes[6].text, day);
  EXPECT_NE(e.EntryState, 0);
  EXPECT_GT(IndexOfFile("ZED"), 0);

  // Cancel at a question abandons the entry.
  screen.inputAnswers = {std::string(1, '\x1b')};
  const int before = st.clients.ListCount;
  ClientInfoEntry cancelled(testing_support::ClientInfoPartsOf(st));
  Open(cancelled, "YOLANDA");
  cancelled.TextChanged(0, "");
  cancelled.Unload();
  EXPECT_EQ(cancelled.EntryState, 100);
  EXPECT_EQ(st.clients.ListCount, before);
}

}  // namespace
