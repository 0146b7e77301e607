/*
 * Copies a client list into a handheld address database and merges marked changes back, checking
 * the rows and the list after each run. Two plain tests split a list line and complete it with its
 * code; the rest share a fixture that builds a fresh database, loads four entries and works for
 * user AnnP in category 3. Rows go in and come out through short-lived form objects, while the
 * copy and the merge use the form kept in the program state. Rows are read back by position, so
 * the order of adding gives each index its meaning.
 */
#include "clients/address_book.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_list_file.h"
#include "conversion_control/schema.h"
#include "handheld_link/pilot_data.h"
#include "platform/files.h"
#include "platform/jet.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using Row = std::map<std::string, std::string>;

// The line goes in by reference and can come back changed: in the second case the blank between
// the two numbers becomes a comma. The first line, which carries its code after a backslash, comes
// back as it was. Blanks after a comma stay in the results, so " John" is expected. With no phone
// number in the line, the third case yields the code as the home number.
TEST(SplitForAddressBook, TakesFirstNameAndPhonesFromAListLine) {
  struct Case {
    std::string line, file;
    std::string first, home, office, lineAfter;
  } cases[] = {
      {"Smith, John 555-1234 555-9876\\SMITJ", "SMITJ", " John", "555-1234", "555-9876",
       "Smith, John 555-1234 555-9876\\SMITJ"},
      {"Smith,John,555-1234 555-9876,Note", "SMITJ", "John", "555-1234", "555-9876",
       "Smith,John,555-1234,555-9876,Note"},
      {"Smith, John\\SMITJ", "SMITJ", " John", "SMITJ", "", "Smith, John\\SMITJ"},
      // Billing flags after the home number are not an office number.
      {"Smith, John, 555-1234@I\\SMITJ", "SMITJ", " John", " 555-1234", "", "Smith, John, 555-1234@I\\SMITJ"},
      {"Smith, John, 555-1234\\SMITJ", "SMITJ", " John", " 555-1234", " 555-1234", "Smith, John, 555-1234\\SMITJ"},
      {"@BLUE CROSS, 800-555-0100\\@BLUEC", "@BLUEC", "", " 800-555-0100", " 800-555-0100",
       "@BLUE CROSS, 800-555-0100\\@BLUEC"},
  };
  for (const Case& c : cases) {
    // The outputs start as x so that one the split leaves unset fails the comparison instead of
    // passing for an expected empty text.
    std::string e = c.line, first = "x", home = "x", office = "x";
    clients::SplitForAddressBook(e, c.file, first, home, office);
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(home, c.home) << c.line;
    EXPECT_EQ(office, c.office) << c.line;
    EXPECT_EQ(e, c.lineAfter) << c.line;
  }
}

// The code goes after a backslash and ahead of one or two trailing asterisks, which stay last. A
// line that already has a code keeps it even when it differs: YY is not replaced by YOUNY.
TEST(CompleteEntryCode, PutsTheCodeBeforeTheFinalMark) {
  struct Case {
    const char* line;
    const char* done;
  } cases[] = {{"Young, Yan**", "Young, Yan\\YOUNY**"}, {"Young, Yan*", "Young, Yan\\YOUNY*"},
               {"Young, Yan", "Young, Yan\\YOUNY"},     {"Young, Yan\\YY", "Young, Yan\\YY"}};
  for (const Case& c : cases) {
    std::string e = c.line;
    clients::CompleteEntryCode(e, "YOUNY");
    EXPECT_EQ(e, c.done);
  }
}

class AddressBookTest : public testing_support::AppFixture {
 protected:
  std::string db;

  void SetUp() override {
    db = folder + "palmdate.mdb";
    st.sync.SyncMode = 1;
    st.sync.HandheldUserFolder = "AnnP";
    st.sync.HandheldCategoryState = 3;
    st.settings.SyncTransferChoice = "5";
    ASSERT_EQ(conversion_control::CreatePilotMDB(db), conversion_control::kCreateDone);
    // Lines and codes alternate, and entries are numbered from 1, so Smith is ListEntries[2]. Only
    // Smith's line already holds its code; the others let a test see the code being put in.
    clients::LoadClientListLines(st, st.clients,
        {"Adams, Ann, 555-1111", "ADAMA", "Smith, John, 555-1234@I\\SMITJ", "SMITJ",
         "Young, Yan**", "YOUNY", "@BLUE CROSS, 800-555-0100", "@BLUEC"});
  }

  // Columns the caller leaves out keep what the form gives a new record. A failed ASSERT leaves
  // only this helper, not the calling test, so a lost row shows up later as a wrong count or
  // position.
  void AddRow(const Row& values) {
    handheld_link::PilotDataM form(db);
    ASSERT_TRUE(form.Ready());
    ASSERT_TRUE(form.AddNew());
    for (const auto& [k, v] : values) *form.Box(k) = v;
    ASSERT_TRUE(form.CommitAddressRecord());
  }
  // The stale Company value is there to be wiped: ExpectEntryRow wants Company empty, so reusing a
  // row has to clear what the entry does not supply.
  void AddCategoryRows(int n) {
    for (int k = 0; k < n; ++k)
      AddRow({{"User", "AnnP"}, {"Category", "3"}, {"Status", "1"}, {"LastName", "Old" + std::to_string(k)},
              {"Title", "OLD" + std::to_string(k)}, {"Company", "stale"}});
  }
  std::vector<Row> Rows() {
    std::vector<Row> out;
    handheld_link::PilotDataM form(db);
    for (int r = 0; r < form.RecordCount(); ++r) {
      EXPECT_TRUE(form.SetPosition(r));
      Row row;
      for (int k = 1; k <= 31; ++k) row[handheld_link::AddressColumn(k)] = form.field[k];
      out.push_back(row);
    }
    return out;
  }
  void ExpectEntryRow(const Row& r, const std::string& last, const std::string& title, const std::string& first,
                      const std::string& home, const std::string& office) {
    EXPECT_EQ(r.at("User"), "AnnP");
    EXPECT_EQ(r.at("Category"), "3");
    EXPECT_EQ(r.at("Private"), "0");
    EXPECT_EQ(r.at("LastName"), last);
    EXPECT_EQ(r.at("Title"), title);
    EXPECT_EQ(r.at("FirstName"), first) << title;
    EXPECT_EQ(r.at("Phone2"), home) << title;
    EXPECT_EQ(r.at("Phone1"), office) << title;
    EXPECT_EQ(r.at("Company"), "");
    EXPECT_EQ(r.at("Phone1Label"), "0");
    EXPECT_EQ(r.at("Phone5Label"), "4");
    EXPECT_EQ(r.at("DisplayPhone"), "1");
  }
};

TEST_F(AddressBookTest, MoreRowsThanEntriesReusesThemAndMarksTheRestDeleted) {
  // Its Title matches a client's code, so leaving it alone shows that the category and not the
  // code decides which rows are reused.
  AddRow({{"User", "AnnP"}, {"Category", "1"}, {"LastName", "Dentist"}, {"Title", "ADAMA"}});  // the user's own
  AddCategoryRows(6);
  AddRow({{"User", "Other"}, {"Category", "3"}, {"LastName", "Theirs"}});
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  EXPECT_EQ(st.FileError, 0);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].at("LastName"), "Dentist");
  ExpectEntryRow(rows[1], "Adams", "ADAMA", " Ann", " 555-1111", "");
  ExpectEntryRow(rows[2], "Smith", "SMITJ", " John", " 555-1234", "");  // no office number after the flags
  // A line with no separator after the first name is taken whole, as the rule reads.
  ExpectEntryRow(rows[3], "Young", "YOUNY", "Young, Yan**", "Young", "");
  EXPECT_EQ(rows[4].at("Title"), "@BLUEC");
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(rows[r].at("Status"), "2");
  // Surplus rows get status 4 and otherwise keep their data. Position 0 is the dentist, so row 5
  // holds Old4 and row 6 holds Old5.
  for (int r = 5; r <= 6; ++r) {
    EXPECT_EQ(rows[r].at("Status"), "4");
    EXPECT_EQ(rows[r].at("LastName"), "Old" + std::to_string(r - 1));
  }
  EXPECT_EQ(rows[7].at("LastName"), "Theirs");
  EXPECT_EQ(rows[7].at("Status"), "1");
  // The list lines got their codes.
  EXPECT_EQ(st.clients.ListEntries[1], "Adams, Ann, 555-1111\\ADAMA");
  // Row 3 expects a first name without the code in it, so the split works on the line before the
  // code is added.
  EXPECT_EQ(st.clients.ListEntries[3], "Young, Yan\\YOUNY**");
  EXPECT_EQ(screen.Prompt(1), "Saving Client list to Palm desktop.");
}

TEST_F(AddressBookTest, FewerRowsThanEntriesAddsNewRows) {
  AddCategoryRows(1);
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("Status"), "2");
  EXPECT_EQ(rows[0].at("Title"), "ADAMA");
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(rows[r].at("Status"), "1");
    EXPECT_EQ(rows[r].at("RecordID"), "0");
    EXPECT_EQ(rows[r].at("RecordNumber"), "0");
  }
  ExpectEntryRow(rows[2], "Young", "YOUNY", "Young, Yan**", "Young", "");
  EXPECT_EQ(rows[3].at("Title"), "@BLUEC");
  EXPECT_EQ(rows[3].at("FirstName"), "");
}

TEST_F(AddressBookTest, TransferChoiceOnePassesOverClosedAccountsAndInsurersInReusedRowsOnly) {
  // Four rows for four entries, yet only Adams and Smith are written. Young, whose line ends in
  // **, and @BLUEC are passed over without using up a row, so rows 2 and 3 are left over and get
  // status 4 with their old titles.
  AddCategoryRows(4);
  st.settings.SyncTransferChoice = "1";
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("Title"), "ADAMA");
  EXPECT_EQ(rows[1].at("Title"), "SMITJ");
  for (int r = 2; r <= 3; ++r) {
    EXPECT_EQ(rows[r].at("Status"), "4");
    EXPECT_EQ(rows[r].at("Title"), "OLD" + std::to_string(r));
  }
  // Beyond the reused rows every entry is added.
  clients::LoadClientListLines(st, st.clients, {"Adams, Ann", "ADAMA", "Young, Yan**", "YOUNY", "@AETNA", "@AETNA"});
  // The control replaces the database only while the form is unloaded.
  handheld_link::UnloadPilotDataM(st.forms);
  std::filesystem::remove(db);
  {
    ASSERT_EQ(conversion_control::CreatePilotMDB(db), conversion_control::kCreateDone);
  }
  // With a single row to reuse, Adams takes it. Young and @AETNA are added as new rows, although
  // choice 1 is still set.
  AddCategoryRows(1);
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  const auto again = Rows();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].at("Title"), "ADAMA");
  EXPECT_EQ(again[1].at("Title"), "YOUNY");
  EXPECT_EQ(again[2].at("Title"), "@AETNA");
}

TEST_F(AddressBookTest, WithoutACategoryTheGeneralOneIsUsedOnlyWhenAllowedAndOwnAddressesStay) {
  AddRow({{"User", "AnnP"}, {"Category", "0"}, {"LastName", "Plumber"}, {"Title", "Mr"}});
  st.sync.HandheldCategoryState = -1;
  screen.dialogAnswers = {testing_support::Typed("N")};
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2,
            "No 'KEVRA' category found. Would you like your Clients.lst file written to the general addressbook "
            "category on your Handheld! Press <ENTER>. ");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 3);
  EXPECT_EQ(Rows().size(), 1u);
  // Declining leaves the state at -1, so the next copy asks again. Accepting sets it to 0, and the
  // rows go to category 0.
  EXPECT_EQ(st.sync.HandheldCategoryState, -1);

  screen.dialogAnswers = {testing_support::Typed("Y")};
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  EXPECT_EQ(st.sync.HandheldCategoryState, 0);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].at("LastName"), "Plumber");
  EXPECT_EQ(rows[0].at("Title"), "Mr");
  EXPECT_EQ(rows[1].at("Title"), "ADAMA");
  EXPECT_EQ(rows[1].at("Category"), "0");
  // A second save reuses the rows it wrote there, and still leaves the plumber alone.
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].at("LastName"), "Plumber");
  EXPECT_EQ(rows[1].at("Status"), "2");
}

// Five rows, of which one may change the list. A row counts only when its last name starts with an
// asterisk, it lies in the synchronised category and its title begins with a listed code. The
// backslash in Young's first name also rules that row out; in a list line a backslash sets off the
// code.
TEST_F(AddressBookTest, MergeTakesBackMarkedRows) {
  std::vector<std::string> file(189);
  file[21] = "555-1234";
  ASSERT_TRUE(platform::WriteTextLines(folder + "SMITJ.pat", file));
  AddRow({{"User", "AnnP"}, {"Category", "3"}, {"LastName", "*Smith"}, {"FirstName", "Johnny"}, {"Phone2", "555-2222"},
          {"Phone1", "555-3333"}, {"Phone3", "x12"}, {"Title", "SMITJ..from the road"}});
  AddRow({{"User", "AnnP"}, {"Category", "3"}, {"LastName", "Adams"}, {"FirstName", "Annie"}, {"Title", "ADAMA"}});
  AddRow({{"User", "AnnP"}, {"Category", "3"}, {"LastName", "*Nobody"}, {"Title", "NOBODY"}});
  AddRow({{"User", "AnnP"}, {"Category", "3"}, {"LastName", "*Young"}, {"FirstName", "Y\\EVIL"}, {"Title", "YOUNY"}});
  AddRow({{"User", "AnnP"}, {"Category", "2"}, {"LastName", "*Adams"}, {"FirstName", "Wrong"}, {"Title", "ADAMA"}});
  const auto before = st.clients.ListEntries;
  screen.messageAnswers = {frame::kAnswerYes};
  clients::MergeAddressBookChanges(st, st.clients, st.sync, st.record, st.editor, st.statement,
                                   handheld_link::UsePilotDataM(st.forms, st.settings));
  const auto& l = st.clients;
  EXPECT_EQ(l.ListEntries[2], "Smith,Johnny,555-2222,555-3333 x12,@I\\SMITJ");
  EXPECT_EQ(l.ListLastNames[2], "Smith");
  // The combo list counts from 0, so entry 2 is at 1; a leading blank and =code frame the line.
  EXPECT_EQ(l.cboClients[1], " Smith,Johnny,555-2222,555-3333 x12,@I\\SMITJ=SMITJ");
  for (int i : {1, 3, 4}) EXPECT_EQ(l.ListEntries[i], before[i]) << i;
  ASSERT_EQ(screen.messagesShown.size(), 1u);  // the phone question for SMITJ
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(folder + "SMITJ.pat", lines));
  EXPECT_EQ(lines[21], "555-2222");
  EXPECT_EQ(lines[22], "555-3333 x12");
}

TEST_F(AddressBookTest, MissingDatabaseIsAFailureOfTheCopyOnly) {
  // The copy has to report the missing file and not create an empty one in its place.
  std::filesystem::remove(db);
  clients::CopyListToAddressBook(st, st.clients, st.sync, handheld_link::UsePilotDataM(st.forms, st.settings));
  EXPECT_EQ(st.FileError, 1);
  EXPECT_GE(screen.beeps, 1);
  EXPECT_FALSE(std::filesystem::exists(db));
  clients::MergeAddressBookChanges(st, st.clients, st.sync, st.record, st.editor, st.statement,
                                   handheld_link::UsePilotDataM(st.forms, st.settings));  // nothing to take back
  EXPECT_EQ(st.clients.ListEntries[2], "Smith, John, 555-1234@I\\SMITJ");
}

}  // namespace
