/*
 * Exercises loading and saving of a user's settings file against real files in a temporary folder.
 * A load puts file line n into UserData[n], fills in defaults and derives further values such as
 * the folders, the slot length and the Users menu; a save writes 71 lines back, and for the main
 * user the visible other users after them. The tests write a file, call the load or the save, then
 * compare the state, the bytes on disk and the dialogs recorded by the scripted screen. Several of
 * them load or save more than once into the same state, so the order of steps inside a test
 * matters.
 */
#include "frame/settings_file.h"
#include "frame/write_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedScreen;

using testing_support::TempFolder;

// A settings file of `count` lines, line n holding "L<n>" unless given in `lines`.
std::vector<std::string> SettingsLines(int count, std::vector<std::pair<int, std::string>> set = {}) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) out.push_back("L" + std::to_string(n));
  for (auto& [n, text] : set)
    if (n >= 1 && n <= count) out[n - 1] = text;
  return out;
}

using testing_support::FileBytes;

// Gives each test its own folder, scripted screen and state. The state holds only a pointer to the
// screen, so the screen is declared first and is destroyed after it. INFO/ is made in advance
// because the settings written by MainFile name it as the data folder.
class SettingsFileTest : public ::testing::Test {
 protected:
  TempFolder dir;
  ScriptedScreen screen;
  AppState st;

  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
    st.clock.SetFixed({2013, 3, 15, 9, 0, 0, 6});
    ASSERT_TRUE(platform::MakeFolders(dir.path() + "INFO/").ok);
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(dir.path() + name, lines));
  }
  // A full main-user file with a writable data folder, so no first-use question is asked.
  std::vector<std::string> MainFile(std::vector<std::pair<int, std::string>> set = {}) {
    set.insert(set.begin(), {12, dir.path() + "INFO/"});
    return SettingsLines(71, set);
  }
  // LoadUserData takes the mode by reference and may change it. The copy made here absorbs that,
  // so a test that wants to see the changed mode calls frame::LoadUserData itself.
  bool Load(int16_t mode) { return frame::LoadUserData(st, mode); }
};

TEST_F(SettingsFileTest, ShortFileStartsEmptyAndTakesTheDefaults) {
  // A previous user's lines must not survive in a shorter file of the next user.
  Write("Userdata.kvr", MainFile({{50, "main user's line 50"}, {68, "22"}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[50], "main user's line 50");
  st.settings.UserExt = "abc";
  Write("Userdata.abc", SettingsLines(40, {{12, dir.path() + "INFO/"}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[40], "L40");
  EXPECT_EQ(st.settings.UserData[41], "");
  EXPECT_EQ(st.settings.UserData[50], "");
  EXPECT_EQ(st.settings.UserData[67], "");
  EXPECT_EQ(st.settings.UserData[68], "11");
  EXPECT_EQ(st.settings.UserData[69], "");
  EXPECT_EQ(st.settings.UserData[70], "7:00");
  EXPECT_EQ(st.settings.UserData[71], "60");
  EXPECT_EQ(st.settings.SlotMinutes, 60);
  EXPECT_EQ(st.settings.FirstApptTime, "7:00");
}

TEST_F(SettingsFileTest, DefaultsAndDerivedLines) {
  struct Case {
    std::string line39, line43, line68, line70, line71;
    std::string want39, wantTerm, want68, want70, want71;
    int16_t wantMinutes;
  } cases[] = {
      {"HCFA1500", "1", "22", "abc", "0", "HCFA1500", "Patient", "22", "7:00", "60", 60},
      {"12345678901", "2", "", "8:30", "45", "CMS1500", "Client", "11", "8:30", "45", 45},
      {"", "text", "03", "0", "x", "", "Client", "03", "7:00", "60", 60},
      {"1234567890", "", "", " 9:00", "30", "1234567890", "Client", "11", " 9:00", "30", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line70 + "/" + c.line71);
    Write("Userdata.kvr", MainFile({{39, c.line39}, {43, c.line43}, {68, c.line68}, {70, c.line70}, {71, c.line71}}));
    // All rows load into the same state, so a value must not carry over: the second row leaves 45
    // minutes, and the third has to bring 60 back.
    ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
    EXPECT_EQ(st.settings.UserData[39], c.want39);
    EXPECT_EQ(st.settings.ClientTerm, c.wantTerm);
    EXPECT_EQ(st.settings.UserData[68], c.want68);
    EXPECT_EQ(st.settings.UserData[70], c.want70);
    EXPECT_EQ(st.settings.UserData[71], c.want71);
    EXPECT_EQ(st.settings.SlotMinutes, c.wantMinutes);
  }
}

TEST_F(SettingsFileTest, DataFolderGetsItsClosingSeparator) {
  struct Case {
    std::string line12, want12, wantDataFolder;
  } cases[] = {
      {dir.path() + "INFO", dir.path() + "INFO/", dir.path() + "INFO/"},
      {dir.path() + "INFO/  ", dir.path() + "INFO/", dir.path() + "INFO/"},
      // INFO/ is in the program folder: the old program folder's name stands for it.
      {"C:\\KEVRA\\INFO", "C:\\KEVRA\\INFO\\", dir.path() + "INFO/"},
      // Nothing of that name there: the whole text lies inside the program folder.
      {"C:\\KEVRA\\DATA", "C:\\KEVRA\\DATA\\", dir.path() + "KEVRA/DATA/"},
      {"INFO\\", "INFO\\", dir.path() + "INFO/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line12);
    Write("Userdata.kvr", SettingsLines(71, {{12, c.line12}, {56, "notes\\"}}));
    ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
    EXPECT_EQ(st.settings.UserData[12], c.want12);
    EXPECT_EQ(st.settings.UserData[0], c.want12);
    EXPECT_EQ(st.settings.DataFolder, c.wantDataFolder);
    EXPECT_EQ(st.settings.NotesFolder, dir.path() + "notes/");
  }
  // No row may raise a question, not even the one leading to KEVRA/DATA/, which SetUp does not
  // create.
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(SettingsFileTest, FirstUseSetsTheDataAndNotesFolders) {
  Write("Userdata.kvr", SettingsLines(71, {{12, " "}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  // The shipped layout spells the folder INFO; its spelling is kept.
  EXPECT_EQ(st.settings.UserData[12], dir.path() + "INFO/");
  EXPECT_EQ(st.settings.UserData[56], dir.path() + "notes/");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// Walks down the chain of files in one state: the user's own file, the one with the code padded on
// the left to three characters, then Userdata.org, then the fatal message. Each step uses what the
// earlier one left, so the steps can't be reordered. The padded file counts as the user's own and
// leaves the change flag at 0; the shipped one sets it to 1.
TEST_F(SettingsFileTest, FallbackChainAndFatalEnd) {
  // The user's own file is missing: the padded-code file is read.
  st.settings.UserExt = "ab";
  Write("Userdata. ab", MainFile({{1, "padded"}}));
  Write("Userdata.org", MainFile({{1, "shipped"}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[1], "padded");
  EXPECT_EQ(st.settings.UserDataChanged, 0);

  // Then the shipped defaults, which ask for the user's own file at the next save.
  st.settings.UserExt = "xyz";
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[1], "shipped");
  EXPECT_EQ(st.settings.UserDataChanged, 1);

  // A restore of a missing user's file reads nothing and says nothing.
  int16_t mode = frame::kLoadRestore;
  // A marker: if the restore read any file, even the shipped one still present here, this text
  // would be replaced. The load returns true all the same, and only the mode of -1 tells the
  // caller that nothing was read.
  st.settings.UserData[1] = "kept";
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(st.settings.UserData[1], "kept");
  EXPECT_TRUE(screen.dialogsAsked.empty());

  // Nothing at all: the message and the end.
  ASSERT_TRUE(platform::RemoveFile(dir.path() + "Userdata.org"));
  // The answer has to be queued before the load, because the message is shown and answered inside
  // that call.
  screen.dialogAnswers.push_back(testing_support::Button(1));
  EXPECT_FALSE(Load(frame::kLoadOpeningScreen));
  EXPECT_TRUE(st.input.EndRequested);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const frame::DialogArgs& a = screen.dialogsAsked[0];
  EXPECT_EQ(a.line1, "  Click <OK>");
  EXPECT_EQ(a.line2,
            "Essential files were not found on the current directory. USERDATA.KVR or USERDATA.ORG must be present.");
  EXPECT_EQ(a.line3, "");
  EXPECT_EQ(a.line4, "");
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.layout, 1);
}

// On a file system that tells cases apart, opening the name as "Userdata.kvr" would miss this
// file, and there is no Userdata.org to fall back on, so the load would fail.
TEST_F(SettingsFileTest, FileNamesMatchWhateverTheirCase) {
  Write("USERDATA.KVR", MainFile({{1, "upper case name"}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[1], "upper case name");
}

TEST_F(SettingsFileTest, UserLinesBecomeMenuItemsOncePerRun) {
  std::vector<std::string> lines = MainFile({{1, "Dr. Ann Main {12 Arial}"}});
  lines.push_back("Bob Second =bob");
  lines.push_back("Cy Third =cy ");
  lines.push_back("Di Fourth =di4");
  Write("Userdata.kvr", lines);

  // The opening screen's load does no Users-menu work.
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserMenu.size(), 1u);
  EXPECT_EQ(st.settings.UserMenu[0].caption, "Main User");
  EXPECT_FALSE(st.settings.UserAddEnabled);

  base::InitTextTables(st.tables);
  ASSERT_TRUE(Load(frame::kLoadLoopStart));
  ASSERT_EQ(st.settings.UserMenu.size(), 4u);
  EXPECT_EQ(st.settings.UserMenu[0].caption, "Dr. Ann Main =kvr");
  EXPECT_EQ(st.settings.UserMenu[1].caption, "Bob Second =bob");
  EXPECT_EQ(st.settings.UserMenu[2].caption, "Cy Third =cy ");
  EXPECT_EQ(st.settings.UserMenu[3].caption, "Di Fourth =di4");
  EXPECT_TRUE(st.settings.UserMenu[3].visible);
  EXPECT_FALSE(st.settings.UserMenu[3].checked);
  const std::string mark = base::Chr(180);
  EXPECT_EQ(st.settings.OtherUserExts, mark + "bob" + mark + "cy " + mark + "di4");
  EXPECT_TRUE(st.settings.UserAddEnabled);

  // A second load of the same file must not append the users again, neither to the menu nor to the
  // list of codes.
  ASSERT_TRUE(Load(frame::kLoadLoopStart));
  EXPECT_EQ(st.settings.UserMenu.size(), 4u);
  EXPECT_EQ(st.settings.OtherUserExts, mark + "bob" + mark + "cy " + mark + "di4");
}

TEST_F(SettingsFileTest, OlderLayoutUsersInLines68To71) {
  Write("Userdata.kvr",
        MainFile({{68, "Bob Second =bob"}, {69, "Cy Third =cy "}, {70, ""}, {71, "Never Read =nvr"}}));
  base::InitTextTables(st.tables);
  ASSERT_TRUE(Load(frame::kLoadLoopStart));
  ASSERT_EQ(st.settings.UserMenu.size(), 3u);
  EXPECT_EQ(st.settings.UserMenu[1].caption, "Bob Second =bob");
  EXPECT_EQ(st.settings.UserMenu[2].caption, "Cy Third =cy ");
  // The user lines are emptied and the defaults refill them.
  EXPECT_EQ(st.settings.UserData[68], "11");
  EXPECT_EQ(st.settings.UserData[69], "");
  EXPECT_EQ(st.settings.UserData[70], "7:00");
  // A user line after the first empty one is not read as a user; as a slot length it is 0.
  EXPECT_EQ(st.settings.UserData[71], "60");
  EXPECT_EQ(st.settings.OtherUserExts, base::Chr(180) + "bob" + base::Chr(180) + "cy ");
  EXPECT_TRUE(st.settings.UserAddEnabled);
}

TEST_F(SettingsFileTest, LineOneWithItsFontPart) {
  struct Case {
    std::string line1, caption;
  } cases[] = {
      {"Dr. Ann Main{12 Arial}", "Dr. Ann Main=kvr"},
      {"{12 Arial}Dr. Ann Main", "Dr. Ann Main=kvr"},
      {"Dr. Ann Main", "Dr. Ann Main=kvr"},
  };
  base::InitTextTables(st.tables);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    Write("Userdata.kvr", MainFile({{1, c.line1}}));
    ASSERT_TRUE(Load(frame::kLoadFinalSave));
    EXPECT_EQ(st.settings.UserMenu[0].caption, c.caption);
    EXPECT_EQ(st.settings.UserData[1], c.line1);
  }
  // The shipped placeholder name takes the menu caption instead.
  st.settings.UserMenu[0].caption = "Main User";
  Write("Userdata.kvr", MainFile({{1, "Your Name {12 Arial}"}}));
  ASSERT_TRUE(Load(frame::kLoadFinalSave));
  EXPECT_EQ(st.settings.UserData[1], "Main{12 Arial}");
}

TEST_F(SettingsFileTest, MainSettingsLineWinsForTheMainUserOnly) {
  st.settings.MainSettingsLine = ",main,";
  Write("Userdata.kvr", MainFile({{67, ",file,"}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[67], ",main,");
  st.settings.UserExt = "bob";
  Write("Userdata.bob", MainFile({{67, ",bob's,"}}));
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(st.settings.UserData[67], ",bob's,");
}

// Only the text before the first comma survives from the old line; the other fields come from the
// state. The two month counts are written with a leading blank. The last field joins the security
// level and the digest without a separator, so level 2 and 123456 give "2123456", while a digest
// of -1 leaves the level alone: "0".
TEST(SecurityHotsyncLine, RebuiltExactly) {
  AppState st;
  st.settings.UserData[67] = "R1, 9, 9,old,old,old,old,55,";
  st.settings.MonthsBack = 2;
  st.settings.MonthsAhead = 3;
  st.settings.HandheldUser = "Ann";
  st.settings.PalmFolder = "C:\\Palm\\";
  st.settings.SyncTransferChoice = "1";
  st.settings.SyncSetting7 = "x";
  st.security.SecurityLevel = 0;
  st.security.PasswordDigest = -1;
  EXPECT_EQ(frame::BuildSecurityHotsyncLine(st), "R1, 2, 3,Ann,C:\\Palm\\,1,x,0,");  // no password: no digits
  st.security.SecurityLevel = 2;
  st.security.PasswordDigest = 123456;
  // With no old line the first field is empty, so the result begins with a comma.
  st.settings.UserData[67] = "";
  EXPECT_EQ(frame::BuildSecurityHotsyncLine(st), ", 2, 3,Ann,C:\\Palm\\,1,x,2123456,");
}

TEST(SecurityHotsyncLine, ReadAtStartUp) {
  // The last field is split after its first digit: "2123456" gives level 2 and digest 123456,
  // "0-1" gives 0 and -1, and " 3777" gives 3 and 777 after its blank is skipped. A choice of "7"
  // turns SyncMode from 1 to 0. An empty choice beside a folder is taken as "7", but two blanks
  // are kept as they are and leave SyncMode alone. In the row with three commas the handheld user
  // is still read, as empty text.
  struct Case {
    std::string line;
    int16_t syncIn;
    int16_t wantBack, wantAhead;
    std::string wantUser, wantFolder, wantChoice, wantField7;
    int16_t wantSync, wantLevel;
    int32_t wantDigest;
  } cases[] = {
      {"r, 2, 3,Ann,C:\\Palm\\,7,f7,2123456,", 1, 2, 3, "Ann", "C:\\Palm\\", "7", "f7", 0, 2, 123456},
      {"r, 2, 3,Ann,C:\\Palm\\,,f7,0-1,", 1, 2, 3, "Ann", "C:\\Palm\\", "7", "f7", 0, 0, -1},
      {"r, 2, 3,Ann,,  ,f7,0-1,", 1, 2, 3, "Ann", "", "  ", "f7", 1, 0, -1},
      {"r, 2, 3,Ann,C:\\Palm\\,1,f7, 3777,", 1, 2, 3, "Ann", "C:\\Palm\\", "1", "f7", 1, 3, 777},
      // Only three commas: the months are read, the rest keeps its earlier values.
      {"r, 4, 5,", 1, 4, 5, "", "earlier", "earlier", "earlier", 1, 9, 999},
      // No eighth comma: the security values stay.
      {"r, 2, 3,Ann,P,1,f7,2123", 1, 2, 3, "Ann", "P", "1", "f7", 1, 9, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each row gets a fresh state filled with markers, "earlier", 9 and 999, so a field the reader
    // left alone can be told from one it wrote.
    AppState st;
    st.sync.SyncMode = c.syncIn;
    st.settings.PalmFolder = "earlier";
    st.settings.SyncTransferChoice = "earlier";
    st.settings.SyncSetting7 = "earlier";
    st.settings.HandheldUser = "earlier";
    st.security.SecurityLevel = 9;
    st.security.PasswordDigest = 999;
    // The marker stays only in the row where this field must survive; in the others it starts
    // empty and has to come from the line.
    if (c.wantField7 != "earlier") st.settings.SyncSetting7.clear();
    frame::ReadSecurityHotsyncLine(st, c.line);
    EXPECT_EQ(st.settings.MonthsBack, c.wantBack);
    EXPECT_EQ(st.settings.MonthsAhead, c.wantAhead);
    EXPECT_EQ(st.settings.HandheldUser, c.wantUser);
    EXPECT_EQ(st.settings.PalmFolder, c.wantFolder);
    EXPECT_EQ(st.settings.SyncTransferChoice, c.wantChoice);
    EXPECT_EQ(st.settings.SyncSetting7, c.wantField7);
    EXPECT_EQ(st.sync.SyncMode, c.wantSync);
    EXPECT_EQ(st.security.SecurityLevel, c.wantLevel);
    EXPECT_EQ(st.security.PasswordDigest, c.wantDigest);
  }
}

// Each save copies the file as it stands to the day's backup before writing the new one. After the
// first save B15 therefore holds the original, and after the second it holds the result of the
// first; the original is gone by then.
TEST_F(SettingsFileTest, TwoSavesOnOneDayKeepOneBackupOfTheEarlierFile) {
  Write("Userdata.kvr", MainFile({{1, "first"}}));
  st.main.BackupDayText = "15";
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  // Taken as raw bytes before any save, because the save overwrites the file and the backup must
  // match it byte for byte.
  const std::string original = FileBytes(dir.path() + "Userdata.kvr");
  st.settings.UserData[1] = "second";
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(FileBytes(dir.path() + "userdata.B15"), original);
  const std::string afterFirstSave = FileBytes(dir.path() + "Userdata.kvr");
  st.settings.UserData[1] = "third";
  st.settings.UserDataChanged = 1;
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(FileBytes(dir.path() + "userdata.B15"), afterFirstSave);
  EXPECT_EQ(st.settings.UserDataChanged, 0);
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(dir.path() + "Userdata.kvr", lines));
  ASSERT_EQ(lines.size(), 71u);
  EXPECT_EQ(lines[0], "third");
  // The write went to the existing file, not to a second one of another letter case.
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "userdata.kvr").empty());
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "userdata.kvr"), dir.path() + "Userdata.kvr");
  // ReadTextLines has already stripped the line ends, so the raw bytes are read to see that each
  // line is written with carriage return and line feed.
  std::string bytes = FileBytes(dir.path() + "Userdata.kvr");
  EXPECT_EQ(bytes.substr(0, 7), "third\r\n");
}

TEST_F(SettingsFileTest, OtherUserSavesNoBackupAndNoUserLines) {
  st.settings.UserExt = "=bob";
  st.settings.UserData[1] = "Bob Second";
  st.settings.UserMenu.push_back({"Someone =abc", true, true, false});
  st.main.CurrentUser = 1;
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(st.settings.UserExt, "bob");
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(dir.path() + "userdata.bob", lines));
  EXPECT_EQ(lines.size(), 71u);
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "userdata.B15"), "");
  EXPECT_EQ(st.settings.UserMenu[1].caption, "Bob Second =bob");
}

TEST_F(SettingsFileTest, ShortUserCodeIsPaddedInItsMenuCaption) {
  st.settings.UserExt = "= cy";
  st.settings.UserData[1] = "Cy Third {10 Arial}";
  st.main.CurrentUser = 2;
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(st.settings.UserExt, "cy");
  EXPECT_EQ(st.settings.UserMenu[2].caption, "Cy Third  =cy ");
  EXPECT_TRUE(platform::FileExists(dir.path() + "userdata.cy"));
}

// Of the four entries after the main user only Bob and Di are written: Cy is hidden and the last
// has no caption. That gives 71 + 2 = 73 lines, with Bob at index 71.
TEST_F(SettingsFileTest, MainUserSavesTheVisibleUsers) {
  st.settings.UserData[1] = "{12 Arial}Dr. Ann Main";
  st.settings.UserMenu = {{"Main User", true, true, true},
                          {"Bob Second =bob", true, true, false},
                          {"Cy Third =cy ", false, true, false},
                          {"Di Fourth =di4", true, true, false},
                          {"", true, true, false}};
  ASSERT_TRUE(frame::SaveUserData(st));
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(dir.path() + "userdata.kvr", lines));
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[71], "Bob Second =bob");
  EXPECT_EQ(lines[72], "Di Fourth =di4");
  EXPECT_EQ(st.settings.UserMenu[0].caption, "Dr. Ann Main =kvr");
  int16_t last = 0;
  // Gives 3, the position of Di, the last entry with a caption; the empty entry 4 does not raise
  // it, though it is marked visible.
  frame::CountUsers(st, last);
  EXPECT_EQ(last, 3);
}

TEST_F(SettingsFileTest, EmptyProviderNameHidesTheUsersItem) {
  st.settings.UserData[1] = "";
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(st.settings.UserMenu[0].caption, "");
  EXPECT_FALSE(st.settings.UserMenu[0].visible);
}

// With SyncMode 0 the line is written back untouched, even if it does not have the expected
// fields. With SyncMode 1 only "keep" remains of it, followed by the months 2 and 3, four empty
// fields and the level 0. The rebuilt text also goes into MainSettingsLine, which takes precedence
// at the main user's next load, so the two have to agree.
TEST_F(SettingsFileTest, Line67IsRebuiltOnlyWhenTheLinkIsInUse) {
  st.settings.UserData[67] = "keep,as,it,is";
  st.sync.SyncMode = 0;
  ASSERT_TRUE(frame::SaveUserData(st));
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(dir.path() + "userdata.kvr", lines));
  EXPECT_EQ(lines[66], "keep,as,it,is");

  st.sync.SyncMode = 1;
  st.settings.MonthsBack = 2;
  st.settings.MonthsAhead = 3;
  st.security.PasswordDigest = -1;
  ASSERT_TRUE(frame::SaveUserData(st));
  ASSERT_TRUE(platform::ReadTextLines(dir.path() + "userdata.kvr", lines));
  EXPECT_EQ(lines[66], "keep, 2, 3,,,,,0,");
  EXPECT_EQ(st.settings.MainSettingsLine, "keep, 2, 3,,,,,0,");
}

TEST_F(SettingsFileTest, ReadOnlyFileIsReportedAndKeptWhole) {
  Write("Userdata.kvr", MainFile({{1, "old"}}));
  const std::string before = FileBytes(dir.path() + "Userdata.kvr");
  // The mode bits stop an ordinary user from writing; they do not bind root.
  ASSERT_EQ(::chmod((dir.path() + "Userdata.kvr").c_str(), 0444), 0);
  st.settings.UserData[1] = "new";
  st.settings.UserDataChanged = 1;
  EXPECT_FALSE(frame::SaveUserData(st));
  EXPECT_EQ(FileBytes(dir.path() + "Userdata.kvr"), before);
  // The flag has to stay set after a failed save, or the change in memory would pass as saved.
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            frame::NotWritableMessage(dir.path(), "Userdata.kvr",
                                      platform::IoStatus::Fail(platform::kErrPermissionDenied, "")));
  EXPECT_NE(screen.messagesShown[0].text.find("The folder " + dir.path() + " or its files are read-only"),
            std::string::npos);
  // A second save meets the same cause: nothing more is shown, the change stays in memory.
  EXPECT_FALSE(frame::SaveUserData(st));
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(st.settings.UserDataChanged, 1);
}

// The day's backup may be replaced only if the new file can be written. If the copy were made
// first, a failed save would cost the user this morning's backup and leave "current" in its place.
TEST_F(SettingsFileTest, AFailedSaveLeavesTheDaysBackupAsItWas) {
  Write("Userdata.kvr", MainFile({{1, "current"}}));
  Write("userdata.B15", {"the backup of this morning"});
  st.main.BackupDayText = "15";
  ASSERT_EQ(::chmod((dir.path() + "Userdata.kvr").c_str(), 0444), 0);
  st.settings.UserData[1] = "new";
  EXPECT_FALSE(frame::SaveUserData(st));
  EXPECT_EQ(FileBytes(dir.path() + "userdata.B15"), "the backup of this morning\r\n");
}

// A folder that is gone gets a different message from a read-only one: a beep and the full path of
// the file, whose name is built in lower case because there is no existing file to take the
// spelling from.
TEST_F(SettingsFileTest, MissingProgramFolderIsReported) {
  st.settings.ProgramFolder = dir.path() + "gone/";
  st.settings.UserDataChanged = 1;
  EXPECT_FALSE(frame::SaveUserData(st));
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(screen.beeps, 1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Path not Found for " + dir.path() + "gone/userdata.kvr");
}

// The first two texts are the question. When both are empty the path is tried without asking, and
// a question comes only if it cannot be written to; when they are filled the user is asked even
// about a writable path. The path goes in as the suggested answer and comes back as the result.
TEST_F(SettingsFileTest, AskWritablePath) {
  // A writable folder without a question: comes back with its separator, the probe gone.
  std::string a, b, path = dir.path() + "INFO";
  frame::AskWritablePath(st, a, b, path);
  EXPECT_EQ(path, dir.path() + "INFO/");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_FALSE(platform::FileExists(dir.path() + "INFO/kevra.tmp"));
  EXPECT_EQ(st.settings.InfoChanged, 1);

  // A folder that cannot be written: the retry texts, then a good answer.
  a.clear();
  b.clear();
  path = dir.path() + "missing/";
  // The typed folder lacks its closing separator and comes back with one, so an answer goes
  // through the same treatment as a path passed in.
  screen.dialogAnswers.push_back(testing_support::Typed(dir.path() + "INFO"));
  frame::AskWritablePath(st, a, b, path);
  EXPECT_EQ(path, dir.path() + "INFO/");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const frame::DialogArgs& q = screen.dialogsAsked[0];
  EXPECT_EQ(q.line4, "'" + dir.path() +
                         "missing/' is not a legal path name or the disk can not be WRITTEN to. Try again now or click "
                         "<CANCEL> and edit path in USERDATA later");
  EXPECT_EQ(q.line3, "selecting 'UserData' from the EDIT menu.  To try again, enter path name (for example:");
  EXPECT_EQ(q.line2, "C:\\KEVRA\\INFO) and press <ENTER>.  If this is confusing, just click <CANC> to skip this user.");
  EXPECT_EQ(q.line1, "");
  EXPECT_EQ(q.kind, 1002);
  EXPECT_EQ(q.layout, 2);
  EXPECT_EQ(q.answer, dir.path() + "missing/");

  // An empty answer comes back empty; Escape gives up.
  a = "Where?";
  b = "Folder:";
  path = dir.path();
  screen.dialogAnswers.push_back(testing_support::Typed(""));
  frame::AskWritablePath(st, a, b, path);
  EXPECT_EQ(path, "");
  a = "Where?";
  b = "Folder:";
  path = dir.path();
  screen.dialogAnswers.push_back(testing_support::Escape());
  frame::AskWritablePath(st, a, b, path);
  EXPECT_EQ(path, std::string(1, '\x1b'));
  EXPECT_EQ(screen.unexpected, 0);
}

}  // namespace

// One row of the fee hook test: whether an update is waiting, whether the save can succeed, and
// how often the update must then run.
struct FeeHookCase {
  const char* name;
  int16_t pending;
  bool writable;    // the settings file can be written
  int wantUpdates;  // runs of the default-fee update
};

// Joins the settings fixture with gtest's parameter interface, so each row runs with its own
// folder and state.
class SaveRunsTheFeeHooks : public SettingsFileTest, public ::testing::WithParamInterface<FeeHookCase> {};

TEST_P(SaveRunsTheFeeHooks, UpdateRunsAfterTheDefaultProcedureOnlyWhenPendingAndSaved) {
  const FeeHookCase& c = GetParam();
  // SetUp made no such folder, so the save fails.
  if (!c.writable) st.settings.ProgramFolder = dir.path() + "missing/";
  st.settings.UserData[29] = "60*";
  st.settings.ApplyDefaultFeesPending = c.pending;
  int updates = 0;
  int16_t procedureSeenByUpdate = 0;
  st.settings.Hooks.findDefaultProcedure = [](const std::vector<std::string>& lines, int16_t& procedure) {
    procedure = lines[29] == "60*" ? 3 : 1;
  };
  // Notes the default procedure at the moment the update runs. Seeing 3 there proves that the
  // finder's answer was stored before the fees were applied; the other order would apply them for
  // the old procedure.
  st.settings.Hooks.applyDefaultFees = [&] {
    ++updates;
    procedureSeenByUpdate = st.settings.DefaultProcedure;
  };
  EXPECT_EQ(frame::SaveUserData(st), c.writable);
  EXPECT_EQ(updates, c.wantUpdates);
  if (c.wantUpdates > 0) {
    EXPECT_EQ(procedureSeenByUpdate, 3);
  }
  EXPECT_EQ(st.settings.DefaultProcedure, c.writable ? 3 : 1);
}

// The last argument turns each row's name into part of the test name, so the names must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(Cases, SaveRunsTheFeeHooks,
                         ::testing::Values(FeeHookCase{"Pending", 1, true, 1}, FeeHookCase{"NotPending", 0, true, 0},
                                           FeeHookCase{"SaveFailed", 1, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both hooks are optional. Without them the save succeeds, the default procedure stays 4 and the
// waiting update stays marked, since nothing has carried it out.
TEST_F(SettingsFileTest, SaveWithoutFeeHooksStillSaves) {
  st.settings.ApplyDefaultFeesPending = 1;
  st.settings.DefaultProcedure = 4;
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(st.settings.DefaultProcedure, 4);
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 1);
}

namespace {

// The page-end text of the print engine is prepared through frame's hook after every load
// and every save; no hook set is no failure.
TEST_F(SettingsFileTest, LoadAndSaveRunThePrinterHook) {
  // The first load runs before the hook is set and must succeed without it; counting starts only
  // with the second load.
  Write("Userdata.kvr", MainFile());
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  int calls = 0;
  st.settings.Hooks.setPrinterControlChars = [&calls] { ++calls; };
  ASSERT_TRUE(Load(frame::kLoadOpeningScreen));
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(frame::SaveUserData(st));
  EXPECT_EQ(calls, 2);
  // Only the hook's count matters for this mode, so the load's own result is not checked.
  Load(frame::kLoadLoopStart);
  EXPECT_EQ(calls, 3);
}

}  // namespace
