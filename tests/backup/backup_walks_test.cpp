// The backup target as the settings give it, the replace questions of a restore, the check
// that a month file from the backup loses no appointment, and the list walk's entries.
#include "backup/backup_walks.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>

#include "backup/backup_restore.h"
#include "backup/backup_target.h"
#include "backup_fixture.h"
#include "support/scripted_screen.h"

namespace backup_test {
namespace {

using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::MonthFile;
using testing_support::Rec;

// These helpers answer a box by letter. The answers that settle all further files are given by
// digit below, "3" for yes and "4" for no, and "5" is Quit.
DialogAnswer Yes() { return {"Y", 0, 0}; }
DialogAnswer No() { return {"N", 0, 0}; }

// Each target goes through normalising first, and the result is then mapped to a folder on disk.
// An empty `used` stands for a bare drive, so IsBareDrive must hold exactly when TargetFolderPath
// gives nothing.
TEST_F(BackupPractice, TargetsAreNormalisedAndNameTheirFolder) {
  struct Case { std::string target, normalised, used; };
  // The info folder falls back to "A:" in both spellings, as the settings write it and as the disk
  // path in `data`, so a backup is not aimed at the files it copies. "B:\\" keeps its backslash
  // and still counts as a bare drive, while a folder gains the closing separator that later name
  // joining relies on.
  const std::vector<Case> cases = {
      {"B", "B:", ""},
      {"", "A:", ""},
      {"C:\\KEVRA\\INFO\\", "A:", ""},
      {data, "A:", ""},
      {" A:", "A:", ""},
      {"B:\\", "B:\\", ""},
      {"/media/usb", "/media/usb/", "/media/usb/"},
      {"C:\\KEVRA\\BACKUP", "C:\\KEVRA\\BACKUP\\", folder + "BACKUP/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string n = backup::NormaliseBackupTarget(c.target, "C:\\KEVRA\\INFO\\", data, folder);
    EXPECT_EQ(n, c.normalised);
    EXPECT_EQ(backup::TargetFolderPath(n, folder), c.used);
    EXPECT_EQ(backup::IsBareDrive(n), c.used.empty());
  }
  // Line 54 after a backup holds the normalised target.
  WriteSettings("kvr", "C:\\KEVRA\\INFO\\", "C:\\KEVRA\\NOTES\\", "/proc/kevra-nowhere");
  // Linux lets nobody create a folder under /proc, so no backup can be written to this target. The
  // setting must still come back with its closing slash.
  screen.messageAnswers = {frame::kAnswerNo};
  std::string choice = "4";
  backup::BackupRestore({st.Appointments(), st.editor, st.deposits, st.backup}, choice);
  EXPECT_EQ(st.settings.UserData[54], "/proc/kevra-nowhere/");
}

// The part begins at the folder whose name starts with INFO, in either letter case, and runs to
// the end of the path. Blanks are dropped, slashes become backslashes and a closing backslash is
// added, so "/srv/kevra/INFO/ann lee/" gives "INFO\annlee\". Without such a folder, as in
// "D:\PRACTICE\DATA\", everything behind the drive is kept.
TEST_F(BackupPractice, TheUsersPartStartsAtItsInfoFolderWithoutBlanks) {
  EXPECT_EQ(backup::UserBackupPart("C:\\KEVRA\\INFO\\JOHN SMITH\\"), "INFO\\JOHNSMITH\\");
  EXPECT_EQ(backup::UserBackupPart("c:\\kevra\\info2\\x"), "info2\\x\\");
  EXPECT_EQ(backup::UserBackupPart("D:\\PRACTICE\\DATA\\"), "PRACTICE\\DATA\\");
  EXPECT_EQ(backup::UserBackupPart("/srv/kevra/INFO/ann lee/"), "INFO\\annlee\\");
}

// The blank inside "/mnt/b disk/" must survive the round trip, so the written form cannot be split
// at blanks.
TEST_F(BackupPractice, RememberedDriveFoldersReadBackAsWritten) {
  backup::DriveFolders folders = {{"A:", "/media/floppy/"}, {"B:", "/mnt/b disk/"}};
  EXPECT_EQ(backup::ParseDriveFolders(backup::FormatDriveFolders(folders)), folders);
  // Each line breaks a different rule: the first names no drive, the second gives a path that is
  // not absolute, and the third has a digit where the drive letter belongs. Such lines are dropped
  // and the rest is still read.
  EXPECT_TRUE(backup::ParseDriveFolders("junk\r\nA:=relative\r\n1:=/x\r\n").empty());
}

// A restore call over two folders of the practice: the backup copy in BACKUP/, the file it
// would replace in INFO/.
class RestoreChecks : public BackupPractice {
 protected:
  void SetUp() override {
    BackupPractice::SetUp();
    call.choice = "9";
    call.restore = true;
    // With this on, an older or shorter backup copy raises the replace question. The tests of lost
    // appointments turn it off, so that the loss question is the one they count.
    call.checkReplacements = true;
    // A restore reads from the backup, so the backup folder is also the source. In a backup call
    // it equals destFolder instead, as the list walk test sets it.
    call.backupPath = call.sourceFolder = Backup();
    call.destFolder = data;
    call.notesFolder = folder + "NOTES/";
    // Messages name the backup place by this text, while the files are opened through backupPath.
    call.targetText = "C:\\KEVRA\\BACKUP\\";
  }
  // Sets a file's last change to the day and time given (local time).
  static void Stamp(const std::string& path, int hour, int minute, int second, int day = 4) {
    std::tm tm{};
    // Years count from 1900 and months from 0, so these values give March 2004, the 3/4/2004 that
    // the question text shows.
    tm.tm_year = 104;
    tm.tm_mon = 2;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies, so the hour stays the
    // local hour that was asked for.
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    struct timeval times[2] = {{t, 0}, {t, 0}};
    // A failed ASSERT leaves just this helper; the calling test runs on with the file's old time.
    ASSERT_EQ(utimes(path.c_str(), times), 0);
  }
  // Writing a file sets its time to the present, so Stamp has to come after Pair, not before it.
  void Pair(const std::string& name, const std::string& backupBytes, const std::string& dataBytes) {
    Put(Backup() + name, backupBytes);
    Put(data + name, dataBytes);
  }
  backup::BackupCall call;
};

// The day decides first, then the half of the day, then hour and minute with 12 counted as 0. So
// 12:30 is older than 13:00, and 13:00 is not taken for older than 12:30 although 1 is less than
// 12. Seconds do not count: 10:15:05 against 10:15:50 raises no question. Length is compared as
// well and has its own wording, alone or together with age.
TEST_F(RestoreChecks, TheReplaceQuestionComparesDayHalfHourAndMinute) {
  // The first three numbers stamp the backup copy and the next three the practice's copy. The last
  // one is the backup copy's day; the practice's copy stays on Stamp's default day, the 4th.
  struct Case {
    const char* name;
    int bh, bm, bs, dh, dm, ds, bday;
    std::string backupBytes;
    std::string line2;  // empty: no question
  };
  const std::string newerOlder = "You are about to replace a newer file with an older one. ";
  const std::vector<Case> cases = {
      {"AmAgainstPm", 11, 59, 0, 12, 1, 0, 4, "same", newerOlder},
      {"TwelveAgainstOne", 12, 30, 0, 13, 0, 0, 4, "same", newerOlder},
      {"OneAgainstTwelve", 13, 0, 0, 12, 30, 0, 4, "same", ""},
      {"OtherSecondsOnly", 10, 15, 5, 10, 15, 50, 4, "same", ""},
      {"OlderDay", 23, 0, 0, 1, 0, 0, 3, "same", newerOlder},
      {"OlderAndShorter", 9, 0, 0, 10, 0, 0, 4, "sh",
       "You are about to replace a newer and larger file with an older and smaller one. "},
      {"ShorterOnly", 11, 0, 0, 10, 0, 0, 4, "sh", "You are about to replace a larger file with a smaller one.  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen keeps the questions of earlier rows, and the checks below count them and read the
    // first one.
    screen.dialogsAsked.clear();
    Pair("ABC.pat", c.backupBytes, "same");
    Stamp(Backup() + "ABC.pat", c.bh, c.bm, c.bs, c.bday);
    Stamp(data + "ABC.pat", c.dh, c.dm, c.ds);
    // The answer is assigned, not appended, so one left unused by a row without a question does
    // not reach the next row.
    screen.dialogAnswers = {No()};
    // The name without an extension stands for the client file ABC.pat. A declined file still
    // gives kGoOn, since a No concerns this file and does not end the walk.
    EXPECT_EQ(backup::CopyBackupFile(st, st.main, st.backup, call, "ABC"), backup::Step::kGoOn);
    if (c.line2.empty()) {
      EXPECT_TRUE(screen.dialogsAsked.empty());
      EXPECT_EQ(FileBytes(data + "ABC.pat"), c.backupBytes);
      continue;
    }
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    const frame::DialogArgs& q = screen.dialogsAsked[0];
    EXPECT_EQ(q.line2, c.line2);
    EXPECT_EQ(q.layout, 250);
    EXPECT_EQ(q.line1, "Are you sure you want to do this? ");
    EXPECT_TRUE(call.leftOut);
    EXPECT_EQ(FileBytes(data + "ABC.pat"), "same") << "No keeps the file";
  }
  // The texts name length and time.
  Pair("ABC.pat", "sh", "same");
  // The backup copy is 50 seconds older, but the minute differs, 45 against 46, so it counts as
  // older. It is also shorter, 2 bytes against 4.
  Stamp(Backup() + "ABC.pat", 17, 45, 10);
  Stamp(data + "ABC.pat", 17, 46, 0);
  screen.dialogsAsked.clear();
  screen.dialogAnswers = {No()};
  (void)backup::CopyBackupFile(st, st.main, st.backup, call, "ABC");
  // The times are shown on a twelve-hour clock with seconds, although the comparison leaves the
  // seconds out: 17:45:10 becomes 5:45:10 PM.
  EXPECT_EQ(screen.dialogsAsked[0].line4,
            Backup() + "ABC.pat is 2 bytes in length and was last modified on 3/4/2004  at 5:45:10 PM.   ");
  EXPECT_EQ(st.dialog.DialogCaptions[5], "Quit Restore");
}

// The answer given for the client file is kept in the call, and the month walk that follows reads
// it there. Both functions must therefore be given the same BackupCall.
TEST_F(RestoreChecks, AnswersForAllCarryIntoTheMonthQuestions) {
  for (const char* all : {"3", "4"}) {
    SCOPED_TRACE(all);
    // The call outlives the round, so without this reset the "3" of the first round would settle
    // the second one without a question.
    call.answerForAll = backup::AnswerForAll::kNone;
    Pair("ABC.pat", "old", "new");
    Pair("MAR04.CAL", MonthFile(""), MonthFile(""));
    Stamp(Backup() + "ABC.pat", 9, 0, 0);
    Stamp(data + "ABC.pat", 10, 0, 0);
    Stamp(Backup() + "MAR04.CAL", 9, 0, 0);
    Stamp(data + "MAR04.CAL", 10, 0, 0);
    // The NEW record shows which copy ends up in the data folder. The practice's own month holds
    // no records, so the check for lost appointments has nothing to ask about.
    Put(Backup() + "MAR04.CAL", MonthFile(Rec(1, 900, "NEW")));
    // Rewriting the file gave it the present time, which would make the backup copy the newer one,
    // so the older stamp is put back.
    Stamp(Backup() + "MAR04.CAL", 9, 0, 0);
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {DialogAnswer{all, 0, 0}};
    (void)backup::CopyBackupFile(st, st.main, st.backup, call, "ABC");
    backup::CopyMonthRange(st, st.main, st.backup, call, 2004, 3, 2004, 3);
    EXPECT_EQ(screen.dialogsAsked.size(), 1u) << "the month is not asked about";
    const bool yes = std::string(all) == "3";
    EXPECT_EQ(FileBytes(data + "ABC.pat"), yes ? "old" : "new");
    EXPECT_EQ(FileBytes(data + "MAR04.CAL").find("NEW") != std::string::npos, yes);
  }
}

// Modulo twelve, 12:30 counts as hour 0 and 13:00 as hour 1, so the backup copy is the older one.
// Both months are stamped alike and either would raise the question; Quit on March must keep April
// from being asked about.
TEST_F(RestoreChecks, TheMonthQuestionComparesHoursModuloTwelveAndQuitEndsTheWalk) {
  Pair("MAR04.CAL", MonthFile(""), MonthFile(""));
  Pair("APR04.CAL", MonthFile(""), MonthFile(""));
  for (const char* name : {"MAR04.CAL", "APR04.CAL"}) {
    Stamp(Backup() + name, 12, 30, 0);
    Stamp(data + name, 13, 0, 0);
  }
  screen.dialogAnswers = {DialogAnswer{"5", 0, 0}};
  backup::CopyMonthRange(st, st.main, st.backup, call, 2004, 3, 2004, 4);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u) << "12 PM is older than 1 PM; Quit ends the month walk";
  // The month question ends in two blanks where the same sentence for other files ends in one, so
  // the two texts cannot share a constant.
  EXPECT_EQ(screen.dialogsAsked[0].line2, "You are about to replace a newer file with an older one.  ");
  EXPECT_EQ(st.dialog.DialogCaptions[5], "Quit Restoring Calendar Files");
}

// The records of the practice's month are looked up in the backup's month, and one that is not
// there raises a question before the file is replaced. No and Escape keep the month; Yes and the
// third button let it be replaced.
TEST_F(RestoreChecks, AMonthThatLosesAnAppointmentIsAskedAbout) {
  call.checkReplacements = false;
  // LOST lies between two records that both files hold. The comparison must pick up again behind
  // it, otherwise ZZZ would raise a second question.
  const std::string kept = MonthFile(Rec(3, 900, "AAA") + Rec(12, 1000, "LOST") + Rec(20, 1400, "ZZZ"));
  const std::string fromBackup = MonthFile(Rec(3, 900, "AAA") + Rec(20, 1400, "ZZZ"));
  struct Case { DialogAnswer answer; bool replaced; };
  for (const Case& c : {Case{No(), false}, Case{Escape(), false}, Case{Button(3), true}, Case{Yes(), true}}) {
    SCOPED_TRACE(c.answer.answer);
    Pair("MAR04.CAL", fromBackup, kept);
    // April's present file is empty and loses nothing, so it is replaced without a question and
    // the count stays at one.
    Pair("APR04.CAL", MonthFile(Rec(1, 800, "NEWAPR")), MonthFile(""));
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {c.answer};
    backup::CopyMonthRange(st, st.main, st.backup, call, 2004, 3, 2004, 4);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    const frame::DialogArgs& q = screen.dialogsAsked[0];
    // The sentence starts in line4 and runs on in line3. The record's 1000 is shown as 10:00.
    EXPECT_EQ(q.line4, data + "MAR04.CAL, a calendar file being replaced, contains an entry on MAR 12 at 10:00");
    EXPECT_EQ(q.line3, "for LOST that is not contained in " + Backup() + "MAR04.CAL.");
    EXPECT_EQ(q.line2, "You are about to lose appointment data by replacing this calendar file!  ");
    EXPECT_EQ(q.layout, 230);
    // The month is kept or replaced as a whole file; records of the two copies are not merged.
    EXPECT_EQ(FileBytes(data + "MAR04.CAL"), c.replaced ? fromBackup : kept);
    EXPECT_NE(FileBytes(data + "APR04.CAL").find("NEWAPR"), std::string::npos) << "the next month is handled";
  }
}

// An empty file and one without records are treated alike: neither holds an appointment, so each
// of the practice's two records is asked about. The result is true when the month may be replaced.
TEST_F(RestoreChecks, AHeaderOnlyBackupMonthAsksAboutEveryRecord) {
  call.checkReplacements = false;
  for (const std::string& backupBytes : {std::string(), MonthFile("")}) {
    Pair("MAR04.CAL", backupBytes, MonthFile(Rec(2, 900, "ONE") + Rec(4, 900, "TWO", 1, 1000)));
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {Yes(), Yes()};
    EXPECT_TRUE(backup::CheckMonthFileLoss(st, st.main, call, "MAR04.CAL"));
    ASSERT_EQ(screen.dialogsAsked.size(), 2u);
    // The rfind at position 0 tests how the line begins. The record with the extra arguments is
    // called vacation in the question, not by its text TWO.
    EXPECT_EQ(screen.dialogsAsked[1].line3.rfind("for vacation that", 0), 0u);
  }
  // With no records in the practice's month there is nothing to lose, whatever the backup holds.
  Pair("MAR04.CAL", MonthFile(""), MonthFile(""));
  EXPECT_TRUE(backup::CheckMonthFileLoss(st, st.main, call, "MAR04.CAL"));
  fs::remove(Backup() + "MAR04.CAL");
  // A restore cannot go on with a month file that is not there, so the result is false and the
  // user is told. With `restore` off, the same absent file gives true.
  EXPECT_FALSE(backup::CheckMonthFileLoss(st, st.main, call, "MAR04.CAL"));
  EXPECT_TRUE(ToldAbout("There was an error locating the file, " + Backup() + "MAR04.CAL, on 'C:\\KEVRA\\BACKUP\\'!"));
  call.restore = false;
  EXPECT_TRUE(backup::CheckMonthFileLoss(st, st.main, call, "MAR04.CAL"));
}

// The .dir file holds the index to its .dat file. If it came back alone it would stand beside
// newer data, so the No given for the .dat covers both.
TEST_F(RestoreChecks, ADirectoryAfterADeclinedDataFileIsLeftOutToo) {
  Pair("checks04.dat", "o", "newer");
  Pair("checks04.dir", "d", "x");
  Stamp(Backup() + "checks04.dat", 9, 0, 0);
  Stamp(data + "checks04.dat", 10, 0, 0);
  Put(Backup() + "ABC.pat", "restored client file");
  // Each entry ends with a separator, and the .dat must stand before its .dir for the answer to
  // carry over. ABC comes last to show that the No reaches no further than the pair.
  st.viewer.BackupList = "checks04.dat" + kSep + "checks04.dir" + kSep + "ABC" + kSep;
  screen.dialogAnswers = {No()};
  backup::WalkBackupList({st.Appointments(), st.editor, st.deposits, st.backup}, call);
  EXPECT_EQ(FileBytes(data + "checks04.dat"), "newer");
  EXPECT_EQ(FileBytes(data + "checks04.dir"), "x");
  EXPECT_EQ(FileBytes(data + "ABC.pat"), "restored client file");
}

TEST_F(BackupPractice, TheListWalkSkipsEmptyEntriesAndRefusesUnsafeNames) {
  backup::BackupCall call;
  call.choice = "4";
  call.mainUser = false;
  // This is the backup folder as entries and backup.lst write it, and backupPath is the same place
  // on disk. A full path in the list is taken when it begins with this text.
  call.backupText = "C:\\KEVRA\\BACKUP\\INFO\\X\\";
  call.backupPath = call.destFolder = Backup();
  call.sourceFolder = data;
  call.notesFolder = folder + "NOTES/";
  Put(data + "ABC.pat", "a");
  Put(data + "MAR04.CAL", "m");
  // The two empty entries are passed over and the name in another folder is dropped without a
  // report. "..x" is refused and reported in notBackedUp, and "trailing" does not count because no
  // separator closes it.
  st.viewer.BackupList = kSep + "ABC" + kSep + kSep + "C:\\KEVRA\\BACKUP\\INFO\\X\\MAR04.CAL" + kSep +
                         "C:\\ELSEWHERE\\APR04.CAL" + kSep + "C:\\KEVRA\\BACKUP\\INFO\\X\\..x" + kSep + "trailing";
  // The list file has to be opened before the walk, which adds a line for each copied file below
  // the date line.
  ASSERT_TRUE(backup::OpenBackupList(st, st.main, call));
  backup::WalkBackupList({st.Appointments(), st.editor, st.deposits, st.backup}, call);
  EXPECT_EQ(Lines(Backup() + "backup.lst"),
            (std::vector<std::string>{"03-04-2004 at 17:45:10", "C:\\KEVRA\\BACKUP\\INFO\\X\\ABC.pat",
                                      "C:\\KEVRA\\BACKUP\\INFO\\X\\MAR04.CAL"}));
  ASSERT_EQ(call.notBackedUp.size(), 1u);
  EXPECT_NE(call.notBackedUp[0].find("..x"), std::string::npos);
  EXPECT_FALSE(fs::exists(Backup() + "APR04.CAL"));
}

// A .nbk file is kept in the notes folder, so notesFolder takes the place of sourceFolder in a
// backup and of destFolder in a restore.
TEST_F(BackupPractice, ArchivedNotesGoFromAndToTheNotesFolder) {
  backup::BackupCall call;
  call.choice = "4";
  call.backupText = "C:\\KEVRA\\BACKUP\\";
  call.backupPath = call.destFolder = Backup();
  call.sourceFolder = data;
  call.notesFolder = folder + "NOTES/";
  Put(folder + "NOTES/OLD.nbk", "archived notes");
  EXPECT_EQ(backup::CopyBackupFile(st, st.main, st.backup, call, "OLD.nbk"), backup::Step::kGoOn);
  EXPECT_EQ(FileBytes(Backup() + "OLD.nbk"), "archived notes");
  call.restore = true;
  call.sourceFolder = Backup();
  call.destFolder = data;
  // The practice's copy is removed so that the bytes found afterwards can only have come from the
  // backup.
  fs::remove(folder + "NOTES/OLD.nbk");
  EXPECT_EQ(backup::CopyBackupFile(st, st.main, st.backup, call, "OLD.nbk"), backup::Step::kGoOn);
  EXPECT_EQ(FileBytes(folder + "NOTES/OLD.nbk"), "archived notes");
  EXPECT_FALSE(fs::exists(data + "OLD.nbk"));
}

TEST_F(BackupPractice, AFailedCopyLeavesTheOlderBackupCopyWhole) {
  backup::BackupCall call;
  call.choice = "4";
  call.backupPath = call.destFolder = Backup();
  call.sourceFolder = data;
  Put(Backup() + "ABC.pat", "older copy");
  // The fault stands in for a full disk and fails whatever copy is tried.
  st.backup.CopyFault = [](const std::string&, const std::string&) {
    return platform::IoStatus::Fail(platform::kErrDiskFull, "full");
  };
  screen.messageAnswers = {frame::kAnswerAbort};
  // The step is still kGoOn after Abort, so a caller cannot tell from it that copying has ended;
  // that is held in stopCopying.
  EXPECT_EQ(backup::CopyBackupFile(st, st.main, st.backup, call, "ABC"), backup::Step::kGoOn);
  EXPECT_TRUE(call.stopCopying);
  EXPECT_EQ(FileBytes(Backup() + "ABC.pat"), "older copy");
  // After ABORT nothing more is copied or listed in the call.
  st.backup.CopyFault = nullptr;
  // The fault is gone and this copy could succeed, so it is stopCopying that leaves the older
  // bytes in place.
  EXPECT_EQ(backup::CopyBackupFile(st, st.main, st.backup, call, "ABC"), backup::Step::kGoOn);
  EXPECT_EQ(FileBytes(Backup() + "ABC.pat"), "older copy");
}

}  // namespace
}  // namespace backup_test
