// The backup on the way out, over a small practice: what lands in each user's backup folder,
// backup.lst and backup.bak, the month and deposit ranges, which users are backed up, and the
// failures that leave something out (always named before the program ends).
#include "backup/backup_restore.h"
#include "backup/backup_target.h"

#include <gtest/gtest.h>

#include "backup_fixture.h"
#include "support/scripted_screen.h"

namespace backup_test {
namespace {

using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::Press;

class BackupRun : public BackupPractice {
 protected:
  // Runs one backup over the fixture's state. The tests pass "4" for the months, deposit years and
  // client files the state names, and "5" for the wider backup that asks which client files to
  // take.
  void Run(const std::string& code) {
    std::string choice = code;
    backup::BackupRestore({st.Appointments(), st.editor, st.deposits, st.backup}, choice);
  }
};

TEST_F(BackupRun, TheMainUsersListIsGoldenAndThePreviousOneIsKept) {
  // An earlier list must be in place, since the test expects its bytes to turn up in backup.bak.
  Put(Backup() + "backup.lst", "previous list\r\n");
  Run("4");
  // The stamp comes from the fixture's fixed clock. The main user's files are listed by bare name,
  // without a folder.
  EXPECT_EQ(FileBytes(Backup() + "backup.lst"),
            "03-04-2004 at 17:45:10\r\nMAR04.CAL\r\nAPR04.CAL\r\nchecks04.dat\r\nchecks04.dir\r\nABC.pat\r\nClients.lst\r\n");
  EXPECT_EQ(FileBytes(Backup() + "backup.bak"), "previous list\r\n");
  for (const char* name : {"MAR04.CAL", "APR04.CAL", "checks04.dat", "checks04.dir", "ABC.pat", "Clients.lst"})
    EXPECT_EQ(FileBytes(Backup() + name), FileBytes(data + name)) << name;
  // The notes and the settings are copied too, but the list above does not name them.
  EXPECT_EQ(FileBytes(Backup() + "ABC.not"), "notes");
  // The fixture writes the target without a closing backslash; the run adds it both in the copied
  // settings and in memory. UserData counts from 1, so entry 54 is the fixture's lines[53].
  EXPECT_NE(FileBytes(Backup() + "userdata.kvr").find("C:\\KEVRA\\BACKUP\\"), std::string::npos);
  EXPECT_EQ(st.settings.UserData[54], "C:\\KEVRA\\BACKUP\\");
  // The streamed text is evaluated only when the check fails, and then there is a first message to
  // index.
  EXPECT_TRUE(screen.messagesShown.empty()) << screen.messagesShown[0].text;
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(BackupRun, AnotherUserGoesBelowTheTargetFromItsInfoFolderOn) {
  // The argument becomes the second user's entry in UserBackupLists: client codes, each ended by
  // kSep.
  AddOtherUser("XYZ" + kSep);
  Run("4");
  // The data folder INFO\JOHN SMITH loses its space on the way to the target and becomes
  // INFO/JOHNSMITH.
  const std::string mine = Backup() + "INFO/JOHNSMITH/";
  const std::string listed = "C:\\KEVRA\\BACKUP\\INFO\\JOHNSMITH\\";
  // Unlike the main user's list, this one gives each file with its full DOS path below the target.
  EXPECT_EQ(FileBytes(mine + "backup.lst"), "03-04-2004 at 17:45:10\r\n" + listed + "MAR04.CAL\r\n" + listed +
                                                "APR04.CAL\r\n" + listed + "checks04.dat\r\n" + listed +
                                                "checks04.dir\r\n" + listed + "XYZ.pat\r\n" + listed + "Clients.lst\r\n");
  EXPECT_EQ(FileBytes(mine + "XYZ.pat"), "other client");
  // This user's notes get a NOTES folder of their own, where the main user's lie beside the client
  // files.
  EXPECT_EQ(FileBytes(mine + "NOTES/XYZ.not"), "other notes");
  EXPECT_EQ(FileBytes(mine + "checks04.dat"), "other dat");
  EXPECT_TRUE(fs::exists(mine + "userdata.jsm"));
  // The caller's user and settings are as they were.
  EXPECT_EQ(st.main.CurrentUser, 0);
  EXPECT_EQ(st.settings.UserExt, "kvr");
  EXPECT_EQ(st.viewer.BackupList, "");
}

TEST_F(BackupRun, AUserWhoChangedNothingIsNotBackedUp) {
  for (const char* code : {"4", "5"}) {
    SCOPED_TRACE(code);
    // An empty change list is what leaves this user out, even when code "5" asks for everything.
    AddOtherUser("");
    // Answers the client file question of code "5" with None.
    screen.dialogAnswers = {Button(5)};
    Run(code);
    EXPECT_FALSE(fs::exists(Backup() + "INFO/JOHNSMITH/backup.lst"));
    EXPECT_TRUE(fs::exists(Backup() + "backup.lst"));
  }
}

TEST_F(BackupRun, AnEmptyListStillBacksUpSettingsMonthsDepositsAndTheClientList) {
  // For the main user an empty list drops only the client files; a second user with an empty list
  // is skipped altogether.
  st.settings.UserBackupLists = {""};
  Run("4");
  EXPECT_EQ(Lines(Backup() + "backup.lst"),
            (std::vector<std::string>{"03-04-2004 at 17:45:10", "MAR04.CAL", "APR04.CAL", "checks04.dat", "checks04.dir",
                                      "Clients.lst"}));
  EXPECT_TRUE(fs::exists(Backup() + "userdata.kvr"));
  EXPECT_FALSE(fs::exists(Backup() + "ABC.pat"));
}

TEST_F(BackupRun, BackupAllWidensTheMonthsAndAsksWhichClientFiles) {
  // A month a year before the range and one a year after it exist; one in between does not.
  Put(data + "MAR03.CAL", testing_support::MonthFile(""));
  Put(data + "APR05.CAL", testing_support::MonthFile(""));
  screen.dialogAnswers = {Button(5)};
  Run("5");
  const std::vector<std::string> lines = Lines(Backup() + "backup.lst");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "MAR03.CAL");
  EXPECT_EQ(lines[2], "MAR04.CAL");
  EXPECT_EQ(lines[4], "APR05.CAL");
  EXPECT_EQ(lines.back(), "Clients.lst");
  EXPECT_FALSE(fs::exists(Backup() + "ABC.pat")) << "None backs up no client file";
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Which Client files do you want to backup?");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 150);
  EXPECT_EQ(st.dialog.DialogCaptions[3], "All active Clients && insurance files.");
}

TEST_F(BackupRun, BackupAllWalksTheClientListByTheAnswer) {
  // The fixture's client list marks CDE with "**" as closed and has @INS as an insurer, but only
  // ABC has a file there. Without these two files the cases below could not tell a skipped client
  // from a missing file.
  Put(data + "CDE.pat", "closed");
  Put(data + "@INS.pat", "insurer");
  struct Case { int answer; bool closed, insurer; };
  // Answer 1 takes active clients only, 2 adds closed ones, 3 adds insurers and 4 takes all three
  // kinds.
  for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, false, true}, Case{4, true, true}}) {
    SCOPED_TRACE(c.answer);
    // Emptied for each case, or a file copied under an earlier answer would still be found.
    fs::remove_all(Backup());
    fs::create_directories(Backup());
    screen.dialogAnswers = {Button(c.answer)};
    Run("5");
    EXPECT_TRUE(fs::exists(Backup() + "ABC.pat"));
    EXPECT_EQ(fs::exists(Backup() + "CDE.pat"), c.closed);
    EXPECT_EQ(fs::exists(Backup() + "@INS.pat"), c.insurer);
  }
  EXPECT_EQ(st.clients.ListCount, 0) << "the working list in memory stays as it was";
}

TEST_F(BackupRun, TheDepositYearsRunFromTheEarliestToTheLatestOpened) {
  Put(data + "checks02.dat", "2002");
  Put(data + "checks02.dir", "i");
  Put(data + "checks03.dat", "2003");
  Put(data + "checks03.dir", "i");
  // The range names only its two ends; 2003 has to be filled in by the walk.
  st.deposits.DepositYearRange = {"2002", "2004"};
  Run("4");
  const std::vector<std::string> lines = Lines(Backup() + "backup.lst");
  const std::vector<std::string> deposits(lines.begin() + 3, lines.begin() + 9);
  EXPECT_EQ(deposits, (std::vector<std::string>{"checks02.dat", "checks02.dir", "checks03.dat", "checks03.dir",
                                                "checks04.dat", "checks04.dir"}));
  // Going through the years must not leave one of them marked as open.
  EXPECT_EQ(st.deposits.DepositYearOpen, deposits::kNoDepositYear);
}

TEST_F(BackupRun, AListedFileMissingFromTheDataFolderIsNamedAndTheWalkGoesOn) {
  // GONE comes before ABC, so the copy of ABC proves that the walk went past the missing file.
  st.settings.UserBackupLists = {"GONE" + kSep + "ABC" + kSep};
  screen.messageAnswers = {frame::kAnswerIgnore};
  Run("4");
  // At least two boxes: the question at the failed copy and the summary at the end.
  ASSERT_GE(screen.messagesShown.size(), 2u);
  EXPECT_NE(screen.messagesShown[0].text.find("GONE.pat' to '"), std::string::npos);
  EXPECT_NE(screen.messagesShown[0].text.find("IGNORE to go on to backup the next file."), std::string::npos);
  EXPECT_TRUE(fs::exists(Backup() + "ABC.pat"));
  EXPECT_TRUE(ToldAbout("Not everything was backed up: " + data + "GONE.pat"));
}

TEST_F(BackupRun, AbortInTheDepositFilesStopsLaterCopiesButNotLaterSettingsAndLists) {
  AddOtherUser("XYZ" + kSep);
  // The hook sees the source path of a copy and can refuse it. Both users have a checks04.dat, so
  // the test for "JOHN" limits the refusal to the main user's.
  st.backup.CopyFault = [](const std::string& from, const std::string&) {
    return from.find("checks04.dat") != std::string::npos && from.find("JOHN") == std::string::npos
               ? platform::IoStatus::Fail(platform::kErrPermissionDenied, "refused")
               : platform::IoStatus::Ok();
  };
  screen.messageAnswers = {frame::kAnswerAbort};
  Run("4");
  // What was copied before the abort stays listed; the refused file and those after it do not
  // appear.
  EXPECT_EQ(Lines(Backup() + "backup.lst"), (std::vector<std::string>{"03-04-2004 at 17:45:10", "MAR04.CAL", "APR04.CAL"}));
  const std::string mine = Backup() + "INFO/JOHNSMITH/";
  // The abort carries over to the next user, whose list is still written but holds only the stamp,
  // and whose settings still arrive.
  EXPECT_EQ(Lines(mine + "backup.lst"), (std::vector<std::string>{"03-04-2004 at 17:45:10"}));
  EXPECT_TRUE(fs::exists(mine + "userdata.jsm"));
  EXPECT_FALSE(fs::exists(mine + "XYZ.pat"));
  EXPECT_TRUE(ToldAbout("the copying was stopped"));
}

TEST_F(BackupRun, AFullDiskAsksAbortRetryIgnore) {
  auto fullOnce = [this](int answer) {
    bool failed = false;
    // The flag is captured by value in a mutable lambda, so it lives in the stored hook after
    // fullOnce returns; a reference would dangle. Only the first copy of ABC.pat fails, which lets
    // a retry succeed.
    st.backup.CopyFault = [failed](const std::string& from, const std::string&) mutable {
      if (failed || from.find("ABC.pat") == std::string::npos) return platform::IoStatus::Ok();
      failed = true;
      return platform::IoStatus::Fail(platform::kErrDiskFull, "full");
    };
    screen.messageAnswers = {answer};
  };
  {
    SCOPED_TRACE("ignore");
    fullOnce(frame::kAnswerIgnore);
    Run("4");
    EXPECT_NE(screen.messagesShown[0].text.find(". Disk full.  Click <ABORT> to copy no further files or insert another "
                                                "(empty) disk and click <RETRY> to go on."),
              std::string::npos);
    EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbAbortRetryIgnore);
    EXPECT_FALSE(fs::exists(Backup() + "ABC.pat"));
    EXPECT_TRUE(fs::exists(Backup() + "Clients.lst")) << "the walk went on";
    EXPECT_TRUE(ToldAbout("Not everything was backed up: " + data + "ABC.pat"));
  }
  {
    SCOPED_TRACE("retry in another folder");
    // The ignore pass left a "Not everything was backed up" message, which would fail the last
    // check of this pass.
    screen.messagesShown.clear();
    fs::create_directories(folder + "SECOND");
    fullOnce(frame::kAnswerRetry);
    // Retry leads to a folder question, and the rest of the backup goes to the folder given here.
    screen.folderAnswers = {folder + "SECOND/"};
    Run("4");
    const std::string second = folder + "SECOND/";
    // The second folder gets its own list with a fresh stamp. It starts at the file that failed,
    // so the months and deposits copied earlier are not repeated.
    EXPECT_EQ(Lines(second + "backup.lst"),
              (std::vector<std::string>{"03-04-2004 at 17:45:10", "ABC.pat", "Clients.lst"}));
    EXPECT_EQ(FileBytes(second + "ABC.not"), "notes");
    EXPECT_TRUE(ToldAbout("When restoring from these disks"));
    EXPECT_FALSE(ToldAbout("Not everything was backed up"));
  }
}

TEST_F(BackupRun, PathNotFoundWithIgnorePassesOverItsFolder) {
  // A backup folder that goes away after the list was written.
  st.backup.CopyFault = [](const std::string& from, const std::string&) {
    // Months and deposit files still copy; the refusals begin with the client files.
    return from.find(".pat") != std::string::npos || from.find(".lst") != std::string::npos
               ? platform::IoStatus::Fail(platform::kErrPathNotFound, "gone")
               : platform::IoStatus::Ok();
  };
  // Two client files and Clients.lst make three refused copies, yet one answer is enough, because
  // Ignore covers the whole folder.
  st.settings.UserBackupLists = {"ABC" + kSep + "DEF" + kSep};
  Put(data + "DEF.pat", "d");
  screen.messageAnswers = {frame::kAnswerIgnore};
  Run("4");
  int boxes = 0;
  for (const auto& m : screen.messagesShown)
    if (m.text.find("skip all files from this path") != std::string::npos) ++boxes;
  EXPECT_EQ(boxes, 1) << "the later files for that folder are passed over without a box";
  // Files passed over without a box must still be named in the summary.
  EXPECT_TRUE(ToldAbout(data + "DEF.pat"));
  EXPECT_TRUE(ToldAbout(data + "Clients.lst"));
}

TEST_F(BackupRun, TheFloppyPromptAndTheFolderThatStandsForTheDrive) {
  target = "B";
  WriteSettings("kvr", "C:\\KEVRA\\INFO\\", "C:\\KEVRA\\NOTES\\", target);
  fs::create_directories(folder + "FLOPPY");
  // Escape and the second button must both count as cancelling.
  for (const DialogAnswer& cancel : {Escape(), Press(2)}) {
    SCOPED_TRACE("cancel " + std::to_string(cancel.pressed));
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {cancel};
    Run("4");
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line4, "Insert a formatted disk into your B: floppy drive");
    EXPECT_EQ(screen.dialogsAsked[0].line3, "and click <OK>.  If you do not have such a disk, click <CANC>.");
    EXPECT_EQ(screen.dialogsAsked[0].layout, 2);
    // A cancelled prompt ends the matter: the folder question comes only after OK.
    EXPECT_TRUE(screen.foldersAsked.empty());
    EXPECT_TRUE(ToldAbout("the disk prompt was cancelled"));
    // The bare "B" of the settings has become "B:" in memory, although nothing was copied.
    EXPECT_EQ(st.settings.UserData[54], "B:");
  }
  {
    SCOPED_TRACE("ok");
    // Drops the cancellation messages of the loop above, which the last check here would otherwise
    // find.
    screen.messagesShown.clear();
    screen.dialogAnswers = {Press(1)};
    screen.folderAnswers = {folder + "FLOPPY/"};
    Run("4");
    ASSERT_EQ(screen.foldersAsked.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(screen.foldersAsked[0].title.rfind("Insert a formatted disk into your B: floppy drive", 0), 0u);
    EXPECT_EQ(Lines(folder + "FLOPPY/backup.lst")[0], "03-04-2004 at 17:45:10");
    // The chosen folder is recorded for the drive, under the program folder, and can be read back
    // by drive name.
    EXPECT_EQ(backup::ReadDriveFolders(folder).at("B:"), folder + "FLOPPY/");
    EXPECT_FALSE(ToldAbout("the disk prompt was cancelled"));
  }
}

TEST_F(BackupRun, AnEmptyBackupLineAsksForTheDiskAndThenForItsFolder) {
  // Line 54 is empty in a new practice's settings: the backup goes to the A: drive, whose
  // folder the user chooses after OK on the disk prompt.
  target = "";
  WriteSettings("kvr", "C:\\KEVRA\\INFO\\", "C:\\KEVRA\\NOTES\\", target);
  fs::create_directories(folder + "DISK");
  screen.dialogAnswers = {Press(1)};
  screen.folderAnswers = {folder + "DISK/"};
  Run("4");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line4, "Insert a formatted disk into your A: floppy drive");
  ASSERT_EQ(screen.foldersAsked.size(), 1u);
  EXPECT_TRUE(fs::exists(folder + "DISK/backup.lst"));
  EXPECT_TRUE(fs::exists(folder + "DISK/Clients.lst"));
  EXPECT_FALSE(ToldAbout("the disk prompt was cancelled"));
  // The empty line must lead to these two questions and to no others the script did not foresee.
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(BackupRun, AUserWithoutASettingsFileIsNamed) {
  AddOtherUser("XYZ" + kSep);
  // AddOtherUser has just written this file, so it can be removed only afterwards; the user stays
  // in the menu with changes to back up.
  fs::remove(folder + "Userdata.jsm");
  Run("4");
  EXPECT_TRUE(ToldAbout("userdata.jsm is missing"));
  // The other user's missing settings do not keep the main user's backup from being made.
  EXPECT_TRUE(fs::exists(Backup() + "backup.lst"));
}

}  // namespace
}  // namespace backup_test
