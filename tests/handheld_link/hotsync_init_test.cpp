#include "handheld_link/hotsync_init.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/palm_setup.h"
#include "handheld_link/pilot_data.h"
#include "platform/jet.h"
#include "platform/registration.h"
#include "support/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using handheld_link::InitHotsync;

const std::string kDesktop = std::string(KEVRA_FIXTURES) + "/conversion_control/desktop";
const int kYes = frame::kAnswerYes, kNo = frame::kAnswerNo, kOk = frame::kAnswerOk, kCancel = frame::kAnswerCancel;
// One character with code 27 stands for Cancel in an input box. It has to differ from an empty
// string, because an empty folder answer is valid and starts the search of the default folders.
const std::string kCancelInput(1, static_cast<char>(27));

// A program folder with the conversion control registered and, below it, the fixture desktop
// folder (users "Bob" and "Dr Ann Smith") at the place a default folder names.
class HotsyncInit : public testing_support::AppFixture {
 protected:
  std::string program;

  // The table tests also call this by hand after replacing st, so it has to set each setting again
  // and accept folders that already exist. It deletes nothing: files from an earlier case stay on
  // disk until the test removes them.
  void SetUp() override {
    program = folder + "prog/";
    fs::create_directories(program);
    st.settings.ProgramFolder = program;
    st.settings.DataFolder = folder + "data/";
    st.settings.UserData[0] = st.settings.DataFolder;
    st.settings.UserData[12] = st.settings.DataFolder;
    fs::create_directories(st.settings.DataFolder);
    // In a call made by hand, a failed ASSERT leaves only SetUp, not the test that called it.
    ASSERT_TRUE(platform::RegisterControlLibrary(program, KEVRA_CONTROL_LIBRARY));
    st.sync.SyncMode = 1;
    ASSERT_TRUE(handheld_link::CreateConversionControl(st, st.sync, st.main));
    st.settings.SyncModeAtStart = 1;
    // User 0 with this extension is the main user; the end-state test changes both values together
    // to play another user.
    st.settings.UserExt = "kvr";
    st.main.CurrentUser = 0;
  }

  // Replaces the folder at a path below the program folder with a fresh copy, so damage done by a
  // test does not carry over. Only that one folder is cleared. A folder placed as "palm" is the
  // one the program finds as c:\palm.
  void Desktop(const std::string& at) {
    fs::remove_all(program + at);
    fs::create_directories(program + at);
    fs::copy(kDesktop, program + at, fs::copy_options::recursive);
  }

  bool Told(const std::string& part) const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
  // Counts messages, not occurrences: a message that holds the part twice adds one. The count
  // covers the time since messagesShown was last cleared.
  int TimesTold(const std::string& part) const {
    int n = 0;
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) ++n;
    return n;
  }
  std::string Mdb() const { return st.settings.DataFolder + "palmdate.mdb"; }

  // The categories of the database as another connection reads them: "user:id:name".
  std::vector<std::string> Categories() {
    // The program's own data form is unloaded first, so the rows come from the connection opened
    // here. The recordset is declared after the database and is therefore destroyed before it.
    handheld_link::UnloadPilotDataM(st.forms);
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    std::vector<std::string> out;
    EXPECT_TRUE(platform::jet::Database::Open(Mdb(), false, db));
    EXPECT_TRUE(db->OpenRecordset("cADDRESS", rs));
    for (int p = 0; p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      // A row reads like "Bob:3:KEVRA". Nothing is escaped, so the split in CheckKevraCategory
      // relies on user names without a colon.
      out.push_back(rs->Text("User") + ":" + rs->Text("ID") + ":" + rs->Text("Name"));
    }
    return out;
  }
  // Appends one row through a separate connection. All three values are passed as text, the ID
  // included, and the row is stored by Update, so that call has to come last.
  void AddCategory(const std::string& user, const std::string& id, const std::string& name) {
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    ASSERT_TRUE(platform::jet::Database::Open(Mdb(), false, db));
    ASSERT_TRUE(db->OpenRecordset("cADDRESS", rs));
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", user));
    ASSERT_TRUE(rs->Set("ID", id));
    ASSERT_TRUE(rs->Set("Name", name));
    ASSERT_TRUE(rs->Update());
  }
  // Exactly one "KEVRA" row of Bob's, whose ID is the state and one above the highest ID of
  // Bob's other rows.
  void CheckKevraCategory() {
    // With highest starting at 0, a user without other rows would need ID 1. The -1 cannot pass as
    // a real ID when no KEVRA row is found.
    int highest = 0, kevra = 0, kevraId = -1;
    for (const std::string& r : Categories()) {
      // The colon belongs to the prefix, so a user such as "Bobby" is not counted as Bob.
      if (r.rfind("Bob:", 0) != 0) continue;
      // The search starts behind "Bob:", four characters in. For "Bob:3:KEVRA" it finds the colon
      // at 5, so the ID is the one character from 4 and the name starts at 6.
      const size_t colon = r.find(':', 4);
      const int id = std::stoi(r.substr(4, colon - 4));
      if (r.substr(colon + 1) == "KEVRA") {
        ++kevra;
        kevraId = id;
      } else {
        highest = std::max(highest, id);
      }
    }
    EXPECT_EQ(kevra, 1);
    EXPECT_EQ(kevraId, st.sync.HandheldCategoryState);
    EXPECT_EQ(kevraId, highest + 1);
  }
  // For tests that judge the call by its effects: the returned status is not checked here, but
  // anything the screen counted as unexpected fails the test.
  void Run() {
    int16_t status = -5;
    InitHotsync(st.MonthLoad(), status);
    EXPECT_EQ(screen.unexpected, 0);
  }
};

TEST_F(HotsyncInit, FirstUseByTheMainUserFindsTheDatebookInTheFirstDefaultFolderAndMakesTheLinkReady) {
  Desktop("palm");
  screen.messageAnswers = {kYes};
  screen.inputAnswers = {"Bob", ""};
  int shown = 0;
  st.sync.RunPalmSetupForm = [&shown](handheld_link::PalmSetup& f) {
    ++shown;
    f.Close();
  };
  // Starts at a value other than 0, so the 0 expected below must have been written by the call.
  int16_t status = -5;
  InitHotsync(st.MonthLoad(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(screen.unexpected, 0);
  EXPECT_EQ(st.sync.SyncMode, 1);
  EXPECT_EQ(st.settings.HandheldUser, "Bob");
  EXPECT_EQ(st.settings.PalmFolder, "c:\\palm");
  EXPECT_EQ(st.sync.HandheldUserFolder, "Bob");
  EXPECT_EQ(st.image.HandheldMonthChecked, 1);
  EXPECT_GT(st.sync.HandheldMdbSize, 0);
  ASSERT_EQ(screen.inputsAsked.size(), 2u);
  EXPECT_EQ(screen.inputsAsked[0].title, "Kevra");
  EXPECT_EQ(screen.inputsAsked[0].defaultText, handheld_link::kNotInterested);
  // The folder box offers c:\palm, but the queued answer is empty. The search still begins with
  // the default folders and stores the first one, where the desktop was placed.
  EXPECT_EQ(screen.inputsAsked[1].defaultText, "c:\\palm");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, handheld_link::kFirstUseQuestionNew);
  // Line 67 was empty: the settings form came, and its closing step filled the line.
  EXPECT_EQ(shown, 1);
  // From the left: an empty first field, 2 months back and 2 ahead, the name, the folder, and an
  // empty transfer choice because none was picked before closing.
  EXPECT_EQ(st.settings.UserData[67], ", 2, 2,Bob,c:\\palm,,,00,");
  // The datebook went into the database and its file is held until the write-back.
  EXPECT_GT(handheld_link::UsePilotData(st.forms, st.settings).Data1.RecordCount(), 0);
  // The pointer is tested before Held is called. Having a hold object is not enough; it must
  // really hold the file.
  ASSERT_TRUE(st.sync.DatebookHold && st.sync.DatebookHold->Held());
  handheld_link::UnloadPilotData(st.forms);
  // The hold has to go before the write-back, which works on the same datebook.
  handheld_link::ReleaseUserDatebook(st.sync);
  EXPECT_EQ(handheld_link::WritePDB(st.settings, st.sync, 2, "Bob", st.settings.PalmFolder, Mdb()), 0);
  // The user's category, made once with its three values.
  CheckKevraCategory();
}

// Each of these endings leaves the link off, no name stored and no datebook held. They differ in
// the stored choice: "7" turns the link off for good, while an empty choice ends it for this run
// only.
TEST_F(HotsyncInit, FirstUseEndStates) {
  struct Case {
    std::string what;
    int16_t currentUser;
    bool databaseThere;
    std::vector<int> answers;
    std::vector<std::string> inputs;
    int16_t syncMode;
    std::string choice;
    int questions;  // first-use questions shown
  };
  const std::vector<Case> cases = {
      {"another user, no database: no question, off for good", 1, false, {}, {}, 0, "7", 0},
      {"main user says No", 0, false, {kNo}, {}, 0, "7", 1},
      {"database there, another user is asked and says No", 1, true, {kNo}, {}, 0, "7", 1},
      {"Cancel at the name: off for this run", 0, false, {kYes}, {kCancelInput}, 0, "", 1},
      {"the default answer: not interested, off for good", 0, false, {kYes}, {handheld_link::kNotInterested}, 0, "7",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The new state drops everything set up in st, so Connect and SetUp have to run again before
    // the case applies its own values.
    st = AppState();
    Connect();
    SetUp();
    if (c.databaseThere) {
      ASSERT_EQ(handheld_link::CreatePilotMDB(st.sync, Mdb()), 0);
    }
    st.main.CurrentUser = c.currentUser;
    if (c.currentUser != 0) st.settings.UserExt = "abc";
    // The screen is not part of st and keeps its list, so without this the question count would
    // include earlier cases.
    screen.messagesShown.clear();
    screen.messageAnswers.assign(c.answers.begin(), c.answers.end());
    screen.inputAnswers.assign(c.inputs.begin(), c.inputs.end());
    Run();
    EXPECT_EQ(st.sync.SyncMode, c.syncMode);
    EXPECT_EQ(st.settings.SyncTransferChoice, c.choice);
    EXPECT_EQ(TimesTold("Do you want to hotsync"), c.questions);
    EXPECT_TRUE(st.settings.HandheldUser.empty());
    if (c.choice == "7") {
      // Off for good writes zero month counts, no name, no folder and "7" in the sixth field.
      EXPECT_EQ(st.settings.UserData[67], ", 0, 0,,,7,,00,");
      EXPECT_EQ(st.settings.MainSettingsLine == st.settings.UserData[67], c.currentUser == 0);
    } else {
      EXPECT_EQ(st.settings.UserData[67], "");
    }
    EXPECT_FALSE(st.sync.DatebookHold);
  }
}

TEST_F(HotsyncInit, AStoredNameIsAskedAgainWhenTheDatabaseIsThereButNoChoiceWasMade) {
  Desktop("palm");
  ASSERT_EQ(handheld_link::CreatePilotMDB(st.sync, Mdb()), 0);
  // A name is stored but SyncTransferChoice is still empty after SetUp. That combination brings
  // the question worded for a known user, and the name is then asked for again.
  st.settings.HandheldUser = "Someone";
  st.settings.UserData[67] = "x, 3, 4,Someone,c:\\palm,,,00,";
  screen.messageAnswers = {kYes};
  screen.inputAnswers = {"Bob", "c:\\palm\\"};
  Run();
  EXPECT_EQ(screen.messagesShown.at(0).text, handheld_link::kFirstUseQuestionKnown);
  EXPECT_EQ(st.sync.SyncMode, 1);
  EXPECT_EQ(st.settings.HandheldUser, "Bob");
  EXPECT_EQ(st.image.HandheldMonthChecked, 0);
  // Found in a default folder: the line waits for the next settings save.
  EXPECT_EQ(st.settings.UserData[67], "x, 3, 4,Someone,c:\\palm,,,00,");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
}

TEST_F(HotsyncInit, TheFolderAnswerChoosesWhereTheDatebookIsLookedFor) {
  struct Case {
    std::string what, desktopAt, answer;
    bool found;
    std::string palmFolder, firstTried;
    bool lineSaved;
  };
  const std::vector<Case> cases = {
      {"an empty answer starts the defaults", "pilot", "", true, "c:\\pilot", "", false},
      {"C:\\Palm is a typed folder, tried alone and found", "palm", "C:\\Palm", true, "C:\\Palm", "", true},
      {"C:\\Palm tried alone: the defaults are not searched", "pilot", "C:\\Palm", false, "C:\\Palm", "C:\\Palm",
       false},
      {"nothing anywhere: the first folder is named, the last is kept", "elsewhere", "", false,
       "c:\\program files\\handspring", "c:\\palm", false},
      {"a folder of this system", "mine/desk", "/", true, "", "", true},
      {"c:\\palm\\ starts the defaults, found in the last", "program files/handspring", "c:\\palm\\", true,
       "c:\\program files\\handspring", "", false},
      // "c:\program files\handspring" read on this system is <program folder>/handspring when that
      // is there (the drive's first folder stands for the program folder), which is where
      // "c:\handspring" already points: the earlier default is the one found.
      {"a handspring folder right below the program folder is the sixth default", "handspring", "c:\\palm\\",
       true, "c:\\handspring", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st = AppState();
    Connect();
    SetUp();
    // Clears the places used by the cases, since a desktop folder left by an earlier one could be
    // found by the default search.
    for (const char* d : {"palm", "pilot", "elsewhere", "mine", "program files", "handspring"}) fs::remove_all(program + d);
    // Without this, a database made by an earlier successful case would break the check that a
    // failed search leaves none.
    fs::remove(Mdb());
    Desktop(c.desktopAt);
    // The real path is known only at run time, so "/" in the table is exchanged for it here.
    const std::string answer = c.answer == "/" ? program + c.desktopAt : c.answer;
    // A stored choice other than "7" keeps the first-use question away. The name is still empty,
    // so the two input boxes come at once.
    st.settings.SyncTransferChoice = "5";
    st.settings.UserData[67] = ", 2, 2,,,5,,00,";
    screen.messagesShown.clear();
    screen.inputAnswers = {"Bob", answer};
    if (!c.found) screen.messageAnswers = {kOk};
    Run();
    EXPECT_EQ(st.sync.SyncMode, c.found ? 1 : 0);
    EXPECT_EQ(st.settings.PalmFolder, c.palmFolder.empty() ? answer : c.palmFolder);
    if (c.found) {
      EXPECT_EQ(st.settings.HandheldUser, "Bob");
      EXPECT_TRUE(st.sync.DatebookHold);
      EXPECT_EQ(st.settings.UserData[67] != ", 2, 2,,,5,,00,", c.lineSaved);
    } else {
      ASSERT_EQ(screen.messagesShown.size(), 1u);
      EXPECT_EQ(screen.messagesShown[0].text,
                "KEVRA could not locate the data file, \\Bob\\datebook\\datebook.dat in any of the following "
                "locations: " + c.firstTried + ".");
      EXPECT_TRUE(st.settings.HandheldUser.empty());
      EXPECT_TRUE(st.sync.HandheldUserFolder.empty());
      EXPECT_FALSE(fs::exists(Mdb()));
    }
  }
}

TEST_F(HotsyncInit, TheTypedNameLosesOneTrailingBlankAndMustBeSafeInAPath) {
  struct Case {
    std::string typed, kept;
    bool found;
  };
  // Exactly one trailing blank is removed, and a tab counts as one. "Bob" followed by two spaces
  // keeps one of them and matches no user folder; the failure message repeats the name with that
  // space. A name that climbs out of the folder is reported as not found too.
  const std::vector<Case> cases = {
      {"Bob ", "Bob", true},
      {"Bob  ", "Bob ", false},
      {"../Bob", "../Bob", false},
      {"Bob\t", "Bob", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.typed + "'");
    st = AppState();
    Connect();
    SetUp();
    Desktop("palm");
    st.settings.SyncTransferChoice = "5";
    st.settings.UserData[67] = ", 2, 2,,,5,,00,";
    screen.messagesShown.clear();
    screen.inputAnswers = {c.typed, ""};
    if (!c.found) screen.messageAnswers = {kOk};
    Run();
    EXPECT_EQ(st.sync.SyncMode, c.found ? 1 : 0);
    if (c.found) {
      EXPECT_EQ(st.settings.HandheldUser, c.kept);
    } else {
      EXPECT_TRUE(Told("could not locate the data file, \\" + c.kept + "\\datebook\\datebook.dat"));
      EXPECT_FALSE(st.sync.DatebookHold);
    }
  }
}

TEST_F(HotsyncInit, AFolderSetEarlierThatDiffersFromTheNameAsksAgainAndTheSameNameEndsTheLinkForTheRun) {
  struct Case {
    std::string user, ending;
  };
  // Both names differ from the folder name set below. The three-letter name gets the text about
  // the directory name, the eight-letter one the text about the length.
  const std::vector<Case> cases = {
      {"Bob", ", does not match the directory name used by the PALM desktop software.  Exit KEVRA now"},
      {"Bobbyjoe", ", may be too long for KEVRA. It must be five characters or less. Exit KEVRA now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    st = AppState();
    Connect();
    SetUp();
    Desktop("palm");
    st.settings.SyncTransferChoice = "5";
    st.settings.HandheldUser = c.user;
    st.settings.PalmFolder = "c:\\palm";
    st.settings.UserData[67] = ", 2, 2," + c.user + ",c:\\palm,5,,00,";
    // The comparison minds upper and lower case: "Bob" is not "BOB".
    st.sync.HandheldUserFolder = "BOB";
    screen.messagesShown.clear();
    screen.messageAnswers = {kOk};
    // One answer is enough, since giving the same name again ends the link without a question
    // about the folder.
    screen.inputAnswers = {c.user};
    Run();
    ASSERT_FALSE(screen.messagesShown.empty());
    // Finding the text at position 0 means that the message starts with it. The name appears in
    // capitals, so "Bobbyjoe" is expected as "BOBBYJOE".
    EXPECT_EQ(screen.messagesShown[0].text.rfind("The name assigned to your handheld, " + base::UCase(c.user) + c.ending, 0),
              0u);
    EXPECT_EQ(st.sync.SyncMode, 0);
    EXPECT_TRUE(st.settings.HandheldUser.empty());
    EXPECT_TRUE(st.sync.HandheldUserFolder.empty());
    EXPECT_FALSE(st.sync.DatebookHold);
  }
}

TEST_F(HotsyncInit, ADatabaseThatCannotBeMadeIsTriedAgainOnEachOk) {
  Desktop("palm");
  // The folder does not exist, so the database file cannot be created in it even though the
  // datebook itself is found.
  st.settings.DataFolder = folder + "no such folder/";
  st.settings.SyncTransferChoice = "5";
  st.settings.UserData[67] = ", 2, 2,,,5,,00,";
  screen.inputAnswers = {"Bob", "", "Bob", ""};
  // Two rounds: each uses a name, a folder and two message answers. The OK closing the first round
  // starts the second, and the final Cancel ends the link with four input boxes shown.
  screen.messageAnswers = {kOk, kOk, kOk, kCancel};
  Run();
  EXPECT_EQ(TimesTold(handheld_link::kCreateDatabaseError), 2);
  EXPECT_EQ(TimesTold("The one you entered was incorrect."), 2);
  EXPECT_EQ(screen.inputsAsked.size(), 4u);
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_TRUE(st.settings.HandheldUser.empty());
  EXPECT_EQ(st.image.HandheldMonthChecked, 0);
  EXPECT_FALSE(st.sync.DatebookHold);
}

TEST_F(HotsyncInit, TheCategoryTakesTheNextIdAmongTheUsersOwnRowsAndASecondCallKeepsIt) {
  Desktop("palm");
  ASSERT_EQ(handheld_link::CreatePilotMDB(st.sync, Mdb()), 0);
  // Another user's rows: a high ID and a KEVRA category of his own count for nothing.
  AddCategory("SmithA", "14", "Personal");
  AddCategory("SmithA", "2", "KEVRA");
  st.settings.SyncTransferChoice = "5";
  st.settings.HandheldUser = "Bob";
  st.settings.PalmFolder = "c:\\palm";
  st.settings.UserData[67] = ", 2, 2,Bob,c:\\palm,5,,00,";
  st.sync.HandheldCategoryState = 0;
  Run();
  ASSERT_EQ(st.sync.SyncMode, 1);
  CheckKevraCategory();
  // Taking the other user's KEVRA row would give 2, and counting his ID 14 would give 15.
  EXPECT_NE(st.sync.HandheldCategoryState, 2);
  EXPECT_LT(st.sync.HandheldCategoryState, 14);

  // The next lookup finds the row made (the address book was not read again in between).
  st.sync.HandheldCategoryState = -1;
  handheld_link::UnloadPilotDataM(st.forms);
  const auto rows = Categories();
  // Picks Bob's KEVRA ID out of the rows, or -9 when there is none. The number conversion stops at
  // the next colon, so "3:KEVRA" yields 3. The size test comes first because the subtraction of 6
  // would wrap on a shorter string.
  const int16_t made = [&] {
    for (const std::string& r : rows)
      if (r.rfind("Bob:", 0) == 0 && r.size() > 6 && r.substr(r.size() - 6) == ":KEVRA")
        return static_cast<int16_t>(std::stoi(r.substr(4)));
    return int16_t{-9};
  }();
  st.sync.HandheldUserFolder = "Bob";
  st.image.HandheldMonthChecked = 1;
  // A second call in the run: the same category, no new row; a state already known is kept.
  st.sync.HandheldCategoryState = 4;
  Run();
  EXPECT_EQ(st.sync.HandheldCategoryState, 4);
  EXPECT_EQ(st.image.HandheldMonthChecked, 1);
  EXPECT_NE(made, -9);
}

TEST_F(HotsyncInit, AFailedAddressBookReadClearsTheNameButTheCallGoesOn) {
  Desktop("palm");
  // An address book cut short cannot be read.
  const std::string address = program + "palm/Bob/ADDRESS/ADDRESS.DAT";
  const auto size = fs::file_size(address);
  // Only the copy below the program folder is cut; the fixture's own file stays whole for the
  // other tests.
  fs::resize_file(address, size - 3);
  st.settings.SyncTransferChoice = "5";
  st.settings.HandheldUser = "Bob";
  st.settings.PalmFolder = "c:\\palm";
  st.settings.UserData[67] = ", 2, 2,Bob,c:\\palm,5,,00,";
  screen.messageAnswers = {kOk, kOk};
  Run();
  EXPECT_TRUE(Told(handheld_link::kAddressReadError));
  EXPECT_TRUE(st.settings.HandheldUser.empty());
  // The failed address book costs the stored name only: the link stays on and the datebook is
  // still held.
  EXPECT_EQ(st.sync.SyncMode, 1);
  EXPECT_TRUE(st.sync.DatebookHold);
}

}  // namespace
