// The Users menu on the sample practice: codes from captions, the new user's code question
// and folder, adding, switching there and back, and deleting users.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/restore_transaction.h"
#include "base/text.h"
#include "main_window/loop_test_support.h"
#include "main_window/run_calendar.h"
#include "main_window/users_menu.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using main_window::LoopEntry;
using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;

namespace fs = std::filesystem;

// Character 180 separates the codes in OtherUserExts, so the tests build their lists of taken
// codes with it, as in "KVR", the separator, "ANN".
const std::string kSep = base::Chr(180);

// A code is three characters wide, in capitals and padded with blanks on the right. "Al = AL" ends
// in " AL", which becomes "AL " because the blanks move behind the letters; "Ann =AB " already
// ends in a full code and stays as it is.
TEST(UserCodes, ComeFromTheLastThreeCharactersOfTheCaption) {
  EXPECT_EQ(main_window::UserCodeFromCaption("Ann =AB "), "AB ");
  EXPECT_EQ(main_window::UserCodeFromCaption("Ann Smith=ANN"), "ANN");
  EXPECT_EQ(main_window::UserCodeFromCaption("Al = AL"), "AL ");
  EXPECT_EQ(main_window::NormaliseUserCode(" al"), "AL ");
  EXPECT_TRUE(main_window::UserCodeTaken("KVR" + kSep + "ANN", "kvr"));
  EXPECT_TRUE(main_window::UserCodeTaken("KVR" + kSep + "ann", "ANN")) << "the test ignores case, as file names do";
  EXPECT_FALSE(main_window::UserCodeTaken("KVR" + kSep + "ANN", "AN1"));
  // The code becomes part of a folder name (INFOABC) and a file extension (Userdata.ANN), so a
  // path separator, a colon or ".." must be refused before it gets that far. The blank that pads a
  // two letter code is allowed.
  for (const char* bad : {"../", "a/b", "a:", "..", "a\\"}) EXPECT_FALSE(main_window::UserCodeIsSafe(bad)) << bad;
  EXPECT_TRUE(main_window::UserCodeIsSafe("AB "));
}

// Works on a started calendar. The dialogs shown during the start are dropped in SetUp, so
// dialogsAsked[0] is the first question of the test itself, and the main data folder is set to
// INFO/, from which a new user's folder name is formed.
class Users : public main_window_test::StartedCalendar {
 protected:
  void SetUp() override {
    StartedCalendar::SetUp();
    screen.dialogsAsked.clear();
    st.settings.MainDataFolder = folder + "INFO/";
  }
  // Replaces any answers still waiting, then runs the new user's questions; the answers are used
  // up in the order given. Returns what NewUserSetup returns: true once a code and folder are
  // settled, false when the user escapes.
  bool Setup(std::vector<testing_support::DialogAnswer> answers, std::string caption = "Ann Smith") {
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    caption_ = caption;
    return main_window::NewUserSetup(st, loop, caption_, code_, dataFolder_);
  }
  // caption_ goes in as the bare name and comes back with the code added, "Ann Smith" as "Ann
  // Smith=ABC". code_ and dataFolder_ are results only.
  std::string caption_, code_, dataFolder_;
};

// The list of taken codes grows by one from case to case, and the code offered moves on with it:
// ANN, then AN1 to AN9, then AN0, then nothing. The third letter gives way to the digit, so the
// code stays three characters wide.
TEST_F(Users, TheDefaultCodeMovesOnWhileItIsTaken) {
  struct Case {
    std::string taken, expected;
  };
  std::string taken = "KVR";
  std::vector<Case> cases = {{taken, "ANN"}};
  taken += kSep + "ANN";
  cases.push_back({taken, "AN1"});
  for (int d = 1; d <= 9; ++d) {
    taken += kSep + "AN" + std::to_string(d);
    // With AN1 to AN8 taken the offer is AN9; once AN9 is taken too it is AN0, since a tenth
    // number would not fit in the one place left.
    cases.push_back({taken, d < 9 ? "AN" + std::to_string(d + 1) : "AN0"});
  }
  taken += kSep + "AN0";
  cases.push_back({taken, ""});  // every code from the two letters is taken: the user types one
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // An accepted code is added to this list, so each case sets the whole list anew. Otherwise the
    // ZQ typed in the first case would be taken in the second.
    st.settings.OtherUserExts = c.taken;
    screen.dialogsAsked.clear();
    // A folder made by an earlier case is offered again: Enter keeps it.
    ASSERT_TRUE(Setup({Typed("ZQ"), Typed("")}));
    // The dialog's recorded answer is the text it offered before anything was typed, which is the
    // default code. What the script types is ZQ, and it comes back padded to three characters.
    EXPECT_EQ(screen.dialogsAsked[0].answer, c.expected);
    EXPECT_EQ(code_, "ZQ ");
  }
}

// A refused answer brings the question back with the reason in it, so the reply to answer n is
// read from dialog n + 1. The blank third answer, given after a refusal, does not end the
// questions either; only "abc" does, which makes six dialogs for six answers.
TEST_F(Users, TypedCodesAreCheckedBeforeTheyNameAFolder) {
  st.settings.OtherUserExts = "KVR";
  ASSERT_TRUE(Setup({Typed("abcd"), Typed("kvr"), Typed(""), Typed("../x"), Typed(".."), Typed("abc")}));
  ASSERT_EQ(screen.dialogsAsked.size(), 6u);
  EXPECT_EQ(screen.dialogsAsked[1].line3, " CODE MUST BE NO MORE THAN 3 CHARACTERS.");
  EXPECT_EQ(screen.dialogsAsked[2].line2, "KVR is already used by another user!");
  EXPECT_EQ(screen.dialogsAsked[4].line3, " CODE MUST BE NO MORE THAN 3 CHARACTERS.") << "../x is four characters";
  EXPECT_NE(screen.dialogsAsked[5].line3, "") << ".. names no folder";
  EXPECT_EQ(code_, "ABC");
  EXPECT_EQ(caption_, "Ann Smith=ABC");
  // The code is put behind the main folder's name and before its slash: INFO/ and ABC give
  // INFOABC/, a folder beside the main one and not inside it.
  EXPECT_EQ(dataFolder_, folder + "INFOABC/");
  EXPECT_TRUE(fs::is_directory(folder + "INFOABC"));
  EXPECT_NE(st.settings.OtherUserExts.find(kSep + "ABC"), std::string::npos);
}

TEST_F(Users, AnExistingFolderIsOfferedAgainAndEscapeGivesUp) {
  st.settings.OtherUserExts = "KVR";
  fs::create_directories(folder + "INFOANN");
  // The first blank answer accepts the offered ANN. Its folder is already there, so a second
  // question follows, and the second blank answer keeps that folder.
  ASSERT_TRUE(Setup({Typed(""), Typed("")}));
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_NE(screen.dialogsAsked[1].line4.find("ANN is already being used for another"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder + "INFOANN/kevra.tmp"));
  EXPECT_EQ(code_, "ANN");
  EXPECT_FALSE(Setup({Escape()}, "Bob"));
}

TEST_F(Users, AddSwitchAndBackKeepTheWeekAndWriteEachUsersFiles) {
  st.settings.OtherUserExts = "KVR";
  // This change exists only in memory. Finding it in Userdata.kvr further down proves that the
  // switch saved the leaving user's settings.
  st.settings.UserData[1] = "Main changed";
  st.settings.UserDataChanged = 1;
  const std::string mainCaption = st.settings.UserMenu[0].caption;
  // Button 1 chooses adding, and the name comes from the input box.
  screen.dialogAnswers = {Button(1)};
  screen.inputAnswers = {"Ann"};
  main_window::AddDeleteUser(st, st.main, st.window);
  // Adding does not switch by itself. It puts the item in the menu and leaves command 902 and the
  // item's index behind for SwitchUser, which asks for the code; until then the caption is the
  // bare name.
  ASSERT_EQ(st.input.PendingCommand, 902);
  ASSERT_EQ(st.window.SwitchUserIndex, 2) << "after the sample practice's other user";
  EXPECT_EQ(st.settings.UserMenu[2].caption, "Ann");

  screen.dialogAnswers = {Typed("")};
  ASSERT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            LoopEntry::kRestart);
  EXPECT_NE(base::UCase(st.settings.UserExt), "KVR");
  EXPECT_EQ(st.main.CurrentUser, 2);
  EXPECT_TRUE(st.settings.UserMenu[2].checked);
  EXPECT_FALSE(st.settings.UserMenu[0].checked);
  // Users can be added only from the main user, so this goes off here and comes on again after the
  // switch back.
  EXPECT_FALSE(st.settings.UserAddEnabled);
  // Written by the settings save, which puts a blank before the "=".
  EXPECT_EQ(st.settings.UserMenu[2].caption, "Ann =ANN");
  EXPECT_TRUE(Told("Data file for Ann=ANN could not be found."));
  // The leaving user's settings were written before Ann's were made from them.
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(folder + "Userdata.kvr", bytes));
  EXPECT_NE(bytes.find("Main changed"), std::string::npos);
  ASSERT_TRUE(platform::FileExists(folder + "Userdata.ANN"));
  EXPECT_TRUE(fs::is_directory(folder + "INFOANN/NOTES"));
  EXPECT_EQ(st.settings.DataFolder, folder + "INFOANN/");
  EXPECT_EQ(st.security.PasswordDigest, 0);
  // SwitchUser only asks for a restart; the restart entry then brings the calendar up on the new
  // folder. The week of the 14th must survive it, while the client list is empty because Ann's
  // folder is new.
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kRestart), LoopEntry::kTop);
  EXPECT_EQ(st.main.WeekStartDay, 14);
  EXPECT_EQ(st.clients.ListCount, 0);

  // Index 0 is the main user's item. Going back must bring his folder and his six clients again,
  // still in the same week.
  st.window.SwitchUserIndex = 0;
  st.window.UserSwitchMark = 0;
  ASSERT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            LoopEntry::kRestart);
  EXPECT_EQ(st.main.CurrentUser, 0);
  EXPECT_TRUE(st.settings.UserMenu[0].checked);
  EXPECT_TRUE(st.settings.UserAddEnabled);
  EXPECT_EQ(st.settings.DataFolder, folder + "INFO/");
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kRestart), LoopEntry::kTop);
  EXPECT_EQ(st.main.WeekStartDay, 14);
  EXPECT_EQ(st.clients.ListCount, 6);
}

// A restore of the other user cut off after its journal was written is finished when the
// program switches to him, and a save of his killed earlier leaves no temporary file there.
TEST_F(Users, TheOtherUsersInterruptedRestoreIsFinishedAtTheSwitch) {
  const std::string other = folder + "BOK/";
  const std::string staging = other + backup::kStagingFolderName + "/";
  fs::create_directories(staging);
  // The staged copy and the journal entry that pairs it with its final name are what the cut-off
  // restore leaves behind. Finishing it means that 1_FOSA.pat ends up as FOSA.pat and the staging
  // folder goes.
  ASSERT_TRUE(platform::ReplaceFile(staging + "1_FOSA.pat", "FOSA as backed up"));
  ASSERT_TRUE(platform::WriteTextLines(staging + backup::kJournalName, backup::JournalLines({{"1_FOSA.pat", 'D', "FOSA.pat"}})));
  const std::string leftover = other + ".FOSA.pat.0123abcd.tmp~";
  ASSERT_TRUE(platform::ReplaceFile(leftover, "half a save"));
  fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // This file is made as old as the leftover above, so age cannot tell them apart. Only the name
  // can: the program's own files begin with a dot and end in ".tmp~".
  const std::string someoneElses = other + "FOSA.pat.tmp";
  ASSERT_TRUE(platform::ReplaceFile(someoneElses, "not ours"));
  fs::last_write_time(someoneElses, fs::file_time_type::clock::now() - std::chrono::hours(1));

  st.window.SwitchUserIndex = 1;
  st.window.UserSwitchMark = 0;
  ASSERT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            LoopEntry::kRestart);
  EXPECT_EQ(st.settings.DataFolder, other);
  EXPECT_EQ(testing_support::FileBytes(other + "FOSA.pat"), "FOSA as backed up");
  EXPECT_FALSE(fs::exists(staging));
  bool told = false;
  // The notice may come at any place among the dialogs of the switch, so all of them are searched.
  for (size_t n = 0; n < screen.dialogsAsked.size(); ++n)
    told = told || screen.DialogText(n).find("It has now been completed") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(someoneElses)) << "only the program's own temporary files go";
}

TEST_F(Users, ClickingTheCheckedUserOrEscapeInTheCodeQuestionChangesNothing) {
  // User 0 is already the current one, so the result is kTop and no restart is asked for.
  st.window.SwitchUserIndex = 0;
  EXPECT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            LoopEntry::kTop);
  EXPECT_EQ(st.main.CurrentUser, 0);
  screen.dialogAnswers = {Button(1)};
  screen.inputAnswers = {"Bob"};
  // Bob's item is in the menu before his code is asked for, so Escape at that question has to take
  // it out again as well as keep the current user.
  main_window::AddDeleteUser(st, st.main, st.window);
  screen.dialogAnswers = {Escape()};
  EXPECT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            LoopEntry::kTop);
  EXPECT_EQ(st.main.CurrentUser, 0);
  EXPECT_TRUE(st.settings.UserMenu[0].checked);
  EXPECT_FALSE(st.settings.UserMenu[2].visible) << "the new item goes";
  EXPECT_EQ(st.settings.UserMenu[2].caption, "");
}

// The answer may be the number as the list shows it, colon included, or a name in any case. A
// number or name that fits no item is reported, and a blank answer deletes nothing.
TEST_F(Users, DeleteTakesANumberANameOrNothing) {
  struct Case {
    const char* answer;
    bool deleted;
    // Null where the case checks no message.
    const char* told;
  };
  const std::vector<Case> cases = {
      {"2", false, "names no user"},
      {"1:", true, nullptr},
      {"ann", true, nullptr},
      {"", false, "No user was deleted."},
      {"zzz", false, "names no user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Deleting empties and hides the item but leaves its place in the menu, so the item is built
    // again for each case.
    st.settings.UserMenu.resize(2);
    st.settings.UserMenu[1] = frame::UserMenuItem{"Ann Smith=ANN", true, true, false};
    screen.messagesShown.clear();
    screen.dialogAnswers = {Button(2), Typed(c.answer)};
    main_window::AddDeleteUser(st, st.main, st.window);
    EXPECT_EQ(st.settings.UserMenu[1].caption.empty(), c.deleted);
    EXPECT_EQ(st.settings.UserMenu[1].visible, !c.deleted);
    if (c.told) {
      EXPECT_TRUE(Told(c.told));
    }
    // The dialogs pile up over the cases, so the list of users is read from the latest one.
    EXPECT_EQ(screen.dialogsAsked.back().line4, "1:Ann Smith=ANN");
  }
  // With no other user there is nothing to delete.
  st.settings.UserMenu.resize(1);
  // No second answer is scripted: with only the main user left, a message takes the place of the
  // question.
  screen.dialogAnswers = {Button(2)};
  main_window::AddDeleteUser(st, st.main, st.window);
  EXPECT_TRUE(Told("there is no user other than the main user"));
}

}  // namespace
