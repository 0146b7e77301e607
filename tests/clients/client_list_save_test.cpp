/*
 * Checks what saving the client list writes to disk and when it must leave the old file alone. The
 * tests fill the state from lines, save it, and compare the file's raw bytes, its decoded lines or
 * a second load with the arrays. Refused saves show in FileError and on the scripted screen, and
 * the old content must survive them. The last tests cover the sync modes, in which a save also
 * touches the skip mark, the status line or the handheld's address rows.
 */
#include "clients/client_list_save.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_list_file.h"
#include "frame/line_cipher.h"
#include "frame/settings_file.h"
#include "base/text.h"
#include "conversion_control/schema.h"
#include "handheld_link/pilot_data.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

// Four pairs of entry text and file name, already in combo order, so pair n becomes array entry n.
// Tests rely on this when they address an entry by index.
const std::vector<std::string> kList = {"Adams, Ann, 555-1111", "ADAMA", "Smith, John, 555-1234@I\\SMITJ", "SMITJ",
                                        "Young, Yan**", "YOUNY", "@BLUE CROSS, 800-555-0100", "@BLUEC"};

class ClientListSaveTest : public testing_support::AppFixture {
 protected:
  std::string path;

  void SetUp() override {
    path = folder + "Clients.lst";
  }
  // Returns the raw content, line ends included, for exact comparison. Since a missing file looks
  // like an empty one here, tests that care about existence call FileExists instead.
  std::string Bytes() {
    std::string b;
    static_cast<void>(platform::ReadFileBytes(path, b));  // a missing file reads as empty
    return b;
  }
};

TEST_F(ClientListSaveTest, SaveThenLoadGivesTheSameListAtEveryLevel) {
  for (int16_t level : {0, 1, 2, 3, 4}) {
    AppState a;
    // SaveClientList takes no path, so a state made by hand needs the data folder for the file to
    // land at path.
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = level;
    clients::LoadClientListLines(a, a.clients, kList);
    clients::SaveClientList(a, a.clients, a.sync, a.forms, a.main);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(path, lines));
    ASSERT_EQ(lines.size(), 8u) << "level " << level;
    for (size_t k = 0; k < lines.size(); ++k) {
      // Levels 0 and 1 write plain lines; from level 2 up both lines of an entry are scrambled.
      EXPECT_EQ(frame::IsScrambledLine(lines[k]), level >= 2) << "level " << level << " line " << k;
      std::string plain = lines[k];
      // Runs on plain lines too and must leave them unchanged, or the comparison would fail at
      // levels 0 and 1.
      frame::DecryptLine(plain);
      // Two lines make one entry: k = 0 and 1 give entry 1, k = 6 and 7 give entry 4. Even lines
      // hold the text, odd lines the file name.
      const int i = static_cast<int>(k / 2) + 1;
      EXPECT_EQ(plain, k % 2 == 0 ? a.clients.ListEntries[i] : a.clients.ListFiles[i]) << "level " << level;
    }
    // This state is not told the security level, so the load has to recognise scrambled lines from
    // the file itself.
    AppState b;
    b.screen = &screen;
    b.settings.DataFolder = folder;
    clients::LoadClientList({b, b.clients, b.sync, b.record, b.editor, b.statement, b.forms}, path);
    ASSERT_EQ(b.clients.ListCount, a.clients.ListCount) << "level " << level;
    for (int i = 1; i <= a.clients.ListCount; ++i) {
      EXPECT_EQ(b.clients.ListEntries[i], a.clients.ListEntries[i]) << "level " << level;
      EXPECT_EQ(b.clients.ListFiles[i], a.clients.ListFiles[i]) << "level " << level;
      EXPECT_EQ(b.clients.cboClients[i - 1], a.clients.cboClients[i - 1]) << "level " << level;
    }
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ClientListSaveTest, PlainFileHoldsTwoLinesPerEntryAndSkipsEntriesWithoutLastName) {
  clients::LoadClientListLines(st, st.clients, kList);
  // Entry 3 is "Young, Yan**". The last name decides whether an entry is saved, so blanking it
  // drops both of its lines from the file although text and file name are still in the arrays.
  st.clients.ListLastNames.Set(3, "");
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  std::string want;
  for (int i = 1; i <= 4; ++i)
    if (i != 3) want += st.clients.ListEntries[i] + "\r\n" + st.clients.ListFiles[i] + "\r\n";
  EXPECT_EQ(Bytes(), want);
  EXPECT_EQ(Bytes().find("YOUNY"), std::string::npos);
}

TEST_F(ClientListSaveTest, AnEmptyListLeavesTheFileAlone) {
  ASSERT_TRUE(platform::WriteTextLines(path, {"Old, Entry", "OLDE"}));
  // With a list that has entries, a save in mode 2 sets this mark to 0. That it stays 1 here shows
  // that an empty list ends the save before that step.
  st.main.SkipOutlookWrite = 1;
  st.sync.SyncMode = 2;
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  EXPECT_EQ(Bytes(), "Old, Entry\r\nOLDE\r\n");
  EXPECT_EQ(st.main.SkipOutlookWrite, 1);
}

TEST_F(ClientListSaveTest, AReadOnlyListKeepsItsContentAndTheFailureIsReportedOnce) {
  ASSERT_TRUE(platform::WriteTextLines(path, {"Old, Entry", "OLDE"}));
  // Only the write permission goes; the file stays readable, so Bytes can still check its content.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  clients::LoadClientListLines(st, st.clients, kList);
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  EXPECT_EQ(Bytes(), "Old, Entry\r\nOLDE\r\n");
  EXPECT_EQ(st.FileError, 1);
  // One message: the folder, the cause and what to do about it, in the system's terms.
  EXPECT_TRUE(screen.dialogsAsked.empty()) << screen.dialogsAsked[0].line2;
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  const std::string& told = screen.messagesShown[0].text;
  EXPECT_NE(told.find("read-only: Clients.lst"), std::string::npos) << told;
  EXPECT_NE(told.find("chmod"), std::string::npos) << told;
  EXPECT_EQ(told.find("properties"), std::string::npos) << told;
  EXPECT_EQ(told.find("Handheld"), std::string::npos) << told;
  // The next save into the same folder fails the same way and adds nothing.
  st.ClearFileError();
  // FileError was cleared just before, so the 1 checked next comes from this second save, while
  // the message count must not grow.
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(Bytes(), "Old, Entry\r\nOLDE\r\n");
}

// A read-only practice folder, met by an ordinary user (root writes there anyway): the client
// list and the settings both fail to save, over and over, and the user is told once, in the
// system's terms; the files keep what they held.
TEST_F(ClientListSaveTest, AReadOnlyFolderIsToldOnceForEverySaveIntoIt) {
  ASSERT_TRUE(platform::WriteTextLines(path, {"Old, Entry", "OLDE"}));
  ASSERT_TRUE(platform::WriteTextLines(folder + "Userdata.kvr", {"old settings"}));
  clients::LoadClientListLines(st, st.clients, kList);
  st.settings.ProgramFolder = folder;
  st.settings.UserData[1] = "changed";
  // Marks the settings as changed so that SaveUserData has something to write and meets the folder
  // as well.
  st.settings.UserDataChanged = 1;
  namespace fs = std::filesystem;
  fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  // The files themselves stay writable for others, so it is the folder's missing write permission
  // that has to stop the saves.
  for (const char* name : {"Clients.lst", "Userdata.kvr"})
    fs::permissions(folder + name, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_write,
                    fs::perm_options::replace);
  const bool ok = testing_support::AsOrdinaryUser([&] {
    // Three rounds of two saves make six failures, which together may produce one message.
    for (int k = 0; k < 3; ++k) {
      clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
      (void)frame::SaveUserData(st);
    }
    bool good = screen.messagesShown.size() == 1 && screen.dialogsAsked.empty() && st.FileError != 0;
    for (const auto& m : screen.messagesShown) {
      // The outcome leaves the lambda as a single bool, so the texts go to stderr to show what was
      // wrong when it is false.
      std::fprintf(stderr, "told: %s\n", m.text.c_str());
      good = good && m.text.find("The folder " + folder + " or its files are read-only") != std::string::npos &&
             m.text.find("properties") == std::string::npos;
    }
    for (const auto& d : screen.dialogsAsked) std::fprintf(stderr, "asked: %s\n", d.line2.c_str());
    return good && Bytes() == "Old, Entry\r\nOLDE\r\n";
  });
  // Restored before the check, because an ordinary owner cannot delete files from a folder without
  // write permission.
  fs::permissions(temp.path(), fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_TRUE(ok);
}

TEST_F(ClientListSaveTest, AListCutShortAtLoadingIsNotWrittenOverItsFile) {
  ASSERT_TRUE(platform::WriteTextLines(path, {"Old, Entry", "OLDE"}));
  clients::LoadClientListLines(st, st.clients, kList);
  // Set by hand, since kList is far too short to be cut. Writing a cut list would erase from the
  // file the entries that did not fit in memory.
  st.clients.ListTruncated = true;
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  EXPECT_EQ(Bytes(), "Old, Entry\r\nOLDE\r\n");
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

TEST_F(ClientListSaveTest, DesktopCalendarModeClearsTheSkipMarkAndStillWritesTheList) {
  for (int16_t skip : {0, 1}) {
    clients::LoadClientListLines(st, st.clients, kList);
    st.sync.SyncMode = 2;
    st.main.SkipOutlookWrite = skip;
    // Without this, the file from the first round would satisfy the FileExists check in the
    // second. In the first round there may be nothing to remove, which is no error.
    std::filesystem::remove(path);
    clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
    EXPECT_EQ(st.main.SkipOutlookWrite, 0);
    EXPECT_TRUE(platform::FileExists(path));
    // The status line must end as 36 blanks, so no progress text is left standing after the save.
    EXPECT_EQ(screen.Prompt(1), base::Space(36));
  }
  // No month file is written for the desktop calendar, so the status line never says one was.
  for (const std::string& text : screen.promptsSet[1])
    EXPECT_EQ(text.find("Outlook"), std::string::npos) << text;
}

TEST_F(ClientListSaveTest, HandheldModeWithTransferNoneLeavesTheAddressRows) {
  ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
  clients::LoadClientListLines(st, st.clients, kList);
  st.sync.SyncMode = 1;
  st.sync.HandheldCategoryState = -1;  // would ask, if the copy ran
  // This choice is what has to hold back the copy: handheld mode is on and the list has four
  // entries.
  st.settings.SyncTransferChoice = "6";
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_TRUE(platform::FileExists(path));
  handheld_link::PilotDataM form(folder + "palmdate.mdb");
  // The rows can be counted only if the database opened; the count of 0 then shows that no address
  // was copied, although the list file was written.
  ASSERT_TRUE(form.Ready());
  EXPECT_EQ(form.RecordCount(), 0);
}

}  // namespace
