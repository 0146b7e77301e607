/*
 * Drives AddNameToList through its ways of adding a name: an entry already listed that needs its
 * file, a group, and a new client or insurer taken through the entry form. The name and index go
 * in by reference and carry the outcome back, so the tests check both along with the list, the
 * questions asked and the files on disk. An index of 10000 plus a position stands for a listed
 * entry, while ListCapacity goes with a name that is not listed yet. Answers are scripted
 * beforehand and must be queued in the order the questions come.
 */
#include "clients/add_client.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_file_create.h"
#include "clients/client_list_file.h"
#include "clients/list_entries.h"
#include "frame/date_entry.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "platform/files.h"
#include "support/client_parts.h"
#include "support/app_fixture.h"
#include "support/scripted_client_info.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ClickDone;
using testing_support::ClickExit;
using testing_support::Escape;
using testing_support::PressEnter;
using testing_support::TypeInsurer;
using testing_support::TypeInto;
using testing_support::Typed;

const std::string kEsc(1, '\x1b');

class AddClientTest : public testing_support::AppFixture {
 protected:
  testing_support::ScriptedClientInfo form;

  void SetUp() override {
    // The notes folder must exist on disk as well as in the settings, and it lies inside the data
    // folder.
    std::filesystem::create_directory(folder + "notes");
    st.intake.form = &form;
    st.settings.NotesFolder = folder + "notes/";
    st.settings.UserData[69] = "NY practice";
    // Entries alternate with their codes. Only Smith's entry carries "@I", and he is the one asked
    // for a copay and an insurer balance; a leading "@" makes an entry an insurer.
    clients::LoadClientListLines(st, st.clients, {"Adams, Ann, 555-1111", "ADAMA", "Smith, John, 555-1234@I", "SMITJ",
                                      "Young, Yan", "YOUNY", "@BLUE CROSS, 800-555-0100", "@BLUEC"});
  }

  // Positions count from 1. Tests look them up by code because they need not match the order in
  // which the lines were loaded.
  int IndexOf(const std::string& file) {
    for (int i = 1; i <= st.clients.ListCount; ++i)
      if (st.clients.ListFiles[i] == file) return i;
    return -1;
  }
  // A fatal assertion cannot be used in a function that returns a value, so a failed read is
  // recorded and the lines come back anyway. Tests therefore assert the size before they index the
  // result.
  std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(path, lines)) << path;
    return lines;
  }
  // The existing-entry answers: date, balance, copay, insurer balance, street, city.
  void ScriptClient(const std::vector<testing_support::DialogAnswer>& answers) {
    // The date is answered through the input queue and the rest through the dialog queue. Answers
    // are appended, so a test can still put one in front of the date.
    st.input.PostCommandCode(209);
    screen.inputAnswers.push_back("3/15/05");
    for (const auto& a : answers) screen.dialogAnswers.push_back(a);
  }
};

TEST_F(AddClientTest, ExistingClientGetsItsHeaderAtLevelZero) {
  st.intake.NewClientInsurer = "@OLDINS";  // left by the client entered before
  ScriptClient({Typed("$125.50"), Typed("20%"), Typed("$40"), Typed("12 Elm St"), Typed("Boston, MA 02110")});
  std::string name;
  // The offset of 10000 is gone again after the call, which leaves the plain position in index and
  // the entry's code in name.
  int16_t index = static_cast<int16_t>(10000 + IndexOf("SMITJ"));
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(name, "SMITJ");
  EXPECT_EQ(index, IndexOf("SMITJ"));
  EXPECT_EQ(st.clients.CurrentClientFile, "SMITJ.pat");
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].prompt,
            "What is the earliest possible date (mm/dd/yy) of service for this client that Kevra might bill for?");
  ASSERT_EQ(screen.dialogsAsked.size(), 5u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Enter this Client's $ balance as of the end of  3/14/2005");
  EXPECT_EQ(screen.dialogsAsked[0].line4, " ");
  EXPECT_EQ(screen.dialogsAsked[0].answer, "0");
  EXPECT_EQ(screen.dialogsAsked[0].kind, 1002);
  EXPECT_EQ(screen.dialogsAsked[1].line3, "Copay for this Client. (Enter fraction, %, or fixed $ amt)");
  EXPECT_EQ(screen.dialogsAsked[1].answer, "1");
  EXPECT_EQ(screen.dialogsAsked[2].line3, "Enter prim. insur. Co.'s $ balance at as of the end of  3/14/2005");
  EXPECT_EQ(screen.dialogsAsked[3].line3, "Type this Client's street address and press <ENTER>.");
  EXPECT_EQ(screen.dialogsAsked[4].line3, "Type this Client's city, state and zip code and press <ENTER>.");
  EXPECT_EQ(screen.dialogsAsked[4].kind, 2);

  const std::vector<std::string> want = {" John Smith", "12 Elm St", "Boston, MA 02110", "", ".2  ", "", "", "", "", "",
                                         " 3/14/2005", " ", "NY", "", "125.50", " 3/14/2005", "", "40"};
  EXPECT_EQ(ReadLines(folder + "SMITJ.pat"), want);
  // Each name in the backup list is ended by chr(200), the last one included.
  EXPECT_EQ(st.viewer.BackupList, "SMITJ" + base::Chr(200));
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(AddClientTest, ExistingClientHeaderIsScrambledFromLevelTwo) {
  st.security.SecurityLevel = 2;
  ScriptClient({Typed("10"), Typed("20%"), Typed("5"), Typed("12 Elm St"), Typed("Boston")});
  std::string name;
  int16_t index = static_cast<int16_t>(10000 + IndexOf("SMITJ"));
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  std::vector<std::string> lines = ReadLines(folder + "SMITJ.pat");
  ASSERT_EQ(lines.size(), 18u);
  // The numbers are file lines counted from 1, hence the n - 1. These are the lines with personal
  // or money data, the state and the dates.
  for (int n : {1, 2, 3, 5, 11, 13, 15, 16, 18}) EXPECT_TRUE(frame::IsScrambledLine(lines[n - 1])) << "line " << n;
  EXPECT_EQ(lines[11], " ");
  for (auto& l : lines) frame::DecryptLine(l);
  EXPECT_EQ(lines[0], " John Smith");
  EXPECT_EQ(lines[4], ".2  ");
  EXPECT_EQ(lines[14], "10");
}

TEST_F(AddClientTest, ExistingInsurerAsksOnlyForTheAddressAndKeepsItsNamePlain) {
  st.security.SecurityLevel = 2;
  screen.dialogAnswers = {Typed("PO Box 9"), Typed("Albany, NY")};
  std::string name;
  int16_t index = static_cast<int16_t>(10000 + IndexOf("@BLUEC"));
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  // The insurer sorts last, so the new-client form followed (and had nothing to enter).
  EXPECT_EQ(name, "");
  EXPECT_EQ(index, st.clients.ListCount);
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Type this company's street address and press <ENTER>.");
  EXPECT_TRUE(screen.inputsAsked.empty());
  std::vector<std::string> lines = ReadLines(folder + "@BLUEC.pat");
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "BLUE CROSS");
  EXPECT_EQ(lines[1], "PO Box 9");
  EXPECT_EQ(lines[2], "Albany, NY");
  for (int n : {11, 15, 16, 18}) EXPECT_EQ(lines[n - 1], "") << "line " << n;
  // Line 5 is scrambled for every file kind.
  EXPECT_TRUE(frame::IsScrambledLine(lines[4]));
  frame::DecryptLine(lines[4]);
  EXPECT_EQ(lines[4], "  ");
}

TEST_F(AddClientTest, PlainInsurerNameGetsItsEntryAndHeaderFromTheForm) {
  form.turns = {TypeInto(0, "@Aetna"), TypeInto(2, "800-555-0199"), TypeInto(4, "PO Box 1"),
                TypeInto(5, "Hartford, CT"), ClickDone()};
  std::string name = "@aetna";
  st.clients.CurrentCode = name;
  int16_t index = clients::ListCapacity;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(name, "");
  EXPECT_EQ(form.runs, 1);
  EXPECT_TRUE(screen.dialogsAsked.empty());  // the form asks nothing of an insurer with a name
  // The index handed back does not point at the new entry, so it is searched for by its text.
  int added = -1;
  for (int i = 1; i <= st.clients.ListCount; ++i)
    if (st.clients.ListEntries[i].rfind("@Aetna, @Aetna, 800-555-0199", 0) == 0) added = i;
  ASSERT_GT(added, 0);
  const std::string file = st.clients.ListFiles[added];
  EXPECT_EQ(file, "@AETNA");
  const std::vector<std::string> lines = ReadLines(folder + file + ".pat");
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Aetna");
  EXPECT_EQ(lines[1], "PO Box 1");
  EXPECT_EQ(lines[2], "Hartford, CT");
}

// Adams has no "@I", so the copay and insurer balance are skipped and three questions remain. A
// cancelled balance is stored as "0" and a cancelled city as an empty line; the escape character
// itself must not reach the file.
TEST_F(AddClientTest, WithoutInsuranceBillingNoCopayIsAskedAndCancelledAnswersAreNeverStored) {
  ScriptClient({Escape(), Typed("1 Main"), Escape()});
  // Put ahead of the date queued by ScriptClient, so the first date question is cancelled and the
  // second is answered.
  screen.inputAnswers.push_front(kEsc);  // the date question is asked again after a cancel
  std::string name;
  int16_t index = static_cast<int16_t>(10000 + IndexOf("ADAMA"));
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(screen.inputsAsked.size(), 2u);
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);  // balance, street, city
  const std::vector<std::string> lines = ReadLines(folder + "ADAMA.pat");
  ASSERT_EQ(lines.size(), 18u);
  for (const auto& l : lines) EXPECT_EQ(l.find('\x1b'), std::string::npos) << l;
  EXPECT_EQ(lines[4], "  ");
  EXPECT_EQ(lines[14], "0");
  EXPECT_EQ(lines[1], "1 Main");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[17], "");
}

TEST_F(AddClientTest, AnExistingFileThatCannotBeMovedAsideIsNeverOverwritten) {
  std::vector<std::string> old(14, "x");
  old[13] = "Smith, John";
  ASSERT_TRUE(platform::WriteTextLines(folder + "SMITJ.pat", old));
  for (int c = '0'; c <= 'Z'; ++c)
    ASSERT_TRUE(platform::WriteTextLines(folder + "Smith-J" + std::string(1, static_cast<char>(c)) + ".pbk", {"t"}));
  std::string name;
  int16_t index = static_cast<int16_t>(10000 + IndexOf("SMITJ"));
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(ReadLines(folder + "SMITJ.pat"), old);
  EXPECT_EQ(st.FileError, 27);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("SMITJ.pat"), std::string::npos);
}

TEST_F(AddClientTest, AFileNameThatCannotBeAPathIsRefusedBeforeAnyProbe) {
  std::filesystem::create_directory(folder + "inner");
  // With the data folder one level down, "../OUT" would land in the outer folder, where the check
  // after the loop can see it.
  st.settings.DataFolder = folder + "inner/";
  for (const char* bad : {"../OUT", "A/B", "C:D"}) {
    SCOPED_TRACE(bad);
    const int i = IndexOf("YOUNY");
    // The bad code is set directly in the list, so it reaches AddNameToList without passing
    // through any entry dialog.
    st.clients.ListFiles.Set(i, bad);
    screen.messagesShown.clear();
    std::string name;
    int16_t index = static_cast<int16_t>(10000 + i);
    clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
    EXPECT_EQ(st.FileError, 27);
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_NE(screen.messagesShown[0].text.find("cannot be a file name"), std::string::npos);
    // The code is put back because the next round looks the entry up by YOUNY.
    st.clients.ListFiles.Set(i, "YOUNY");
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "OUT.pat"));
  EXPECT_TRUE(screen.dialogAnswers.empty());
}

// With no archive there yet, the first character tried is '0', which gives Smith-J0.pbk. The
// backup list names the archive with its extension and then the new file by its code alone.
TEST_F(AddClientTest, AnExistingClientFileIsArchivedBeforeTheNewOne) {
  std::vector<std::string> old(14);
  old[13] = "Smith, John";
  ASSERT_TRUE(platform::WriteTextLines(folder + "SMITJ.pat", old));
  ScriptClient({Typed("0"), Typed("1"), Typed("st"), Typed("ct")});
  std::string name;
  int16_t index = static_cast<int16_t>(10000 + IndexOf("SMITJ"));
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_TRUE(platform::FileExists(folder + "Smith-J0.pbk"));
  EXPECT_EQ(ReadLines(folder + "SMITJ.pat").size(), 18u);
  const std::string m = base::Chr(200);
  EXPECT_EQ(st.viewer.BackupList, "Smith-J0.pbk" + m + "SMITJ" + m);
}

// Members are put in upper case, spaces go after the commas and a comma ends the list. Only the
// first "+" turns into "&", so "b+c+d" gives "B&C+D", and an empty member between two commas is
// kept.
TEST(GroupMembers, AnswersAreNormalised) {
  struct Case {
    const char* answer;
    const char* stored;
  } cases[] = {{"a,b+c+d", "A, B&C+D,"}, {"A, B", "A, B,"}, {"A ,B", "A, B,"}, {"smitj", "SMITJ,"},
               {"a,,b", "A, , B,"}};
  for (const Case& c : cases) EXPECT_EQ(clients::NormaliseGroupMembers(c.answer), c.stored) << c.answer;
}

// The "gp:" prefix has already become GROUP, and the name upper case, when the member question is
// asked. Cancelling does not undo that, but it leaves the index and the list as they were.
TEST_F(AddClientTest, GroupCancelledKeepsTheConvertedName) {
  screen.dialogAnswers = {Escape()};
  std::string name = "gp:Smith family";
  int16_t index = clients::ListCapacity;
  const int before = st.clients.ListCount;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(name, "GROUPSMITH FAMILY");
  EXPECT_EQ(index, clients::ListCapacity);
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_EQ(st.record.matching.SeriesStep, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Enter the codes of the Clients in this group separated by commas.");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "To redo original entry click on <CANC>.");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 2);
}

// An empty answer to the member question leads to a second, differently worded question, and its
// answer supplies the members. The leading spaces are dropped, so "  adama,smitj" ends up as
// "ADAMA, SMITJ,". The group gets a code starting with GP: but no .pat file.
TEST_F(AddClientTest, GroupIsAddedWithItsCodeAndNoFile) {
  screen.dialogAnswers = {Typed(""), Typed("  adama,smitj")};
  std::string name = "GP:Smith family";
  int16_t index = clients::ListCapacity;
  const int before = st.clients.ListCount;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  ASSERT_EQ(st.clients.ListCount, before + 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[1].line3,
            "To add to list, enter first letter of first name or enter more info (Client's 1st name, home & office "
            "phones)");
  ASSERT_GE(index, 1);
  const auto& l = st.clients;
  EXPECT_EQ(name, l.ListFiles[index]);
  EXPECT_EQ(l.ListFiles[index].substr(0, 3), "GP:");
  EXPECT_EQ(l.ListEntries[index], "GROUPSMITH FAMILY, ADAMA, SMITJ," + base::Chr(240));
  EXPECT_EQ(static_cast<int>(l.cboClients.size()), l.ListCount);
  // The combo box counts from 0 and the list from 1, hence index - 1. Each combo line is a space,
  // the entry, "=" and the code, so a change to either list must be made in both.
  EXPECT_EQ(l.cboClients[static_cast<size_t>(index - 1)], " " + l.ListEntries[index] + "=" + l.ListFiles[index]);
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_NE(e.path().extension(), ".pat") << e.path();
}

// Entries, files and last names are all filled up to the capacity. The refused add reports itself
// through an index one past the capacity, which is no entry's position, so a caller must test the
// index before using it.
TEST_F(AddClientTest, FullListRefusesAGroupAndSelectsNothing) {
  auto& l = st.clients;
  l.ListCount = clients::ListCapacity;
  for (int i = 1; i <= l.ListCount; ++i) {
    l.ListEntries[i] = "N" + std::to_string(i) + ", A";
    l.ListFiles.Set(i, "N" + std::to_string(i));
    l.ListLastNames.Set(i, "N" + std::to_string(i));
  }
  screen.dialogAnswers = {Typed("a,b")};
  std::string name = "gp:x";
  int16_t index = clients::ListCapacity;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(index, clients::ListCapacity + 1);
  EXPECT_EQ(l.ListCount, clients::ListCapacity);
  EXPECT_EQ(l.SelectedCount, 0);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "NO ROOM LEFT FOR NEW Client NAME! Limit is 3000.  Delete some names before adding new ones.");
  EXPECT_EQ(st.record.matching.SeriesStep, 1);
}

// An empty name gets a message and nothing else: the index comes back as it went in.
TEST_F(AddClientTest, EmptyNameIsTold) {
  std::string name;
  int16_t index = clients::ListCapacity;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "No name given.");
  EXPECT_EQ(index, clients::ListCapacity);
}

TEST_F(AddClientTest, PlainNameGoesToTheNewClientFormWithAUniqueCode) {
  // An entry that already has the code the new client would get.
  clients::LoadClientListLines(st, st.clients, {"Adams, Ann", "ADAMA", "Jonas, Bill", "JONES"});
  st.settings.UserData[53] = "n";
  // Field 1, the last name, is not typed because the form already receives it from the name.
  form.turns = {TypeInto(0, "Bob"), TypeInto(2, "555-2222"), TypeInto(4, "1 Oak"), TypeInto(5, "Salem, OR"),
                TypeInto(6, "3/14/05"), TypeInsurer("aetna"), PressEnter()};
  screen.dialogAnswers = {Escape()};  // the carrier the list does not know is kept as typed
  std::string name = "Jones.";
  st.clients.CurrentCode = name;
  int16_t index = clients::ListCapacity;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(name, "");
  EXPECT_EQ(index, clients::ListCapacity);
  EXPECT_EQ(st.intake.ClientInfoArgs[1], "jones");  // a final "." hands the name over in lower case
  ASSERT_EQ(st.clients.ListCount, 3);
  int added = -1;
  for (int i = 1; i <= 3; ++i)
    if (st.clients.ListEntries[i].rfind("Jones, Bob, 555-2222", 0) == 0) added = i;
  ASSERT_GT(added, 0);
  const std::string file = st.clients.ListFiles[added];
  EXPECT_NE(file, "JONES");
  EXPECT_EQ(file.substr(0, 5), "JONES");
  const std::vector<std::string> lines = ReadLines(folder + file + ".pat");
  // A new client gets the full record at once, not the 18-line header that a listed entry is
  // given.
  ASSERT_EQ(lines.size(), 189u);
  EXPECT_EQ(lines[0], "Bob Jones");
  EXPECT_EQ(lines[1], "1 Oak");
  EXPECT_EQ(lines[4], "1");         // the copay, "1" when none was given
  // The expected date is passed through FixDateEntry, so the test follows the program's own date
  // format and does not fix it here.
  std::string opening = "3/14/05";
  frame::FixDateEntry(st, opening);
  EXPECT_EQ(lines[10], opening);
  EXPECT_EQ(lines[9], "1");  // the primary office
  EXPECT_EQ(lines[28], "@aetna");   // the carrier, which the list does not know, as typed
  EXPECT_TRUE(clients::IsNewRecordMark(lines[18]));
  EXPECT_EQ(st.record.matching.SeriesStep, 1);  // settings line 53 "n"
}

// The form opens once and is left with EXIT, after which neither the list nor the folder may show
// a trace of the client. Without a final "." the name is handed to the form in upper case, so
// "Zed" arrives as ZED.
TEST_F(AddClientTest, PlainNameCancelledInTheFormAddsNothing) {
  form.turns = {ClickExit()};
  std::string name = "Zed";
  int16_t index = clients::ListCapacity;
  const int before = st.clients.ListCount;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  EXPECT_EQ(form.runs, 1);
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_EQ(st.intake.ClientInfoArgs[1], "ZED");
  EXPECT_TRUE(screen.inputsAsked.empty());  // EXIT asks nothing
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_NE(e.path().extension(), ".pat") << e.path();
}

}  // namespace
