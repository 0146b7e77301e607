// The restore of the last or the previous backup and of everything, over a backup that the
// backup itself made of the small practice: the order of the copies, the questions, the month
// range, and a restore cut off at any point never leaving the practice half overwritten.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "backup/backup_restore.h"
#include "backup/restore_transaction.h"
#include "calendar_data/month_file.h"
#include "backup_fixture.h"
#include "support/scripted_screen.h"

namespace backup_test {
namespace {

using testing_support::Button;
using testing_support::MonthFile;
using testing_support::Rec;

struct Stop : std::runtime_error {
  Stop() : std::runtime_error("stopped") {}
};

class RestoreRun : public BackupPractice {
 protected:
  void SetUp() override {
    BackupPractice::SetUp();
    std::string code = "4";
    backup::BackupRestore({st.Appointments(), st.editor, st.deposits, st.backup}, code);
    ASSERT_TRUE(fs::exists(Backup() + "backup.lst"));
    // The practice moves on after the backup: every file it holds changes.
    for (const char* name : {"MAR04.CAL", "APR04.CAL"}) Put(data + name, MonthFile(Rec(12, 1000, "ABC") + Rec(14, 900, "NEW")));
    Put(data + "checks04.dat", "later deposits");
    Put(data + "ABC.pat", "later client file, longer than before");
    Put(folder + "NOTES/ABC.not", "later notes");
    Put(data + "Clients.lst", "Able, Bea\r\nABC\r\nNew, Ned\r\nNNN\r\n");
    before = Snapshot();
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
  }
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& dir : {data, folder + "NOTES/"})
      for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = FileBytes(e.path().string());
    return files;
  }
  std::string Restore(const std::string& code, std::vector<int> answers) {
    screen.messageAnswers.assign(answers.begin(), answers.end());
    std::string choice = code;
    backup::BackupRestore({st.Appointments(), st.editor, st.deposits, st.backup}, choice);
    return choice;
  }
  bool RestoredEverything() const {
    for (const char* name : {"MAR04.CAL", "APR04.CAL", "checks04.dat", "checks04.dir", "ABC.pat", "Clients.lst"})
      if (FileBytes(data + name) != FileBytes(Backup() + name)) return false;
    return FileBytes(folder + "NOTES/ABC.not") == FileBytes(Backup() + "ABC.not");
  }
  std::map<std::string, std::string> before;
};

TEST_F(RestoreRun, TheLastBackupComesBackInListOrder) {
  std::vector<std::string> copied;
  st.backup.CopyFault = [&copied](const std::string& from, const std::string&) {
    copied.push_back(platform::NameOf(from));
    return platform::IoStatus::Ok();
  };
  // The month files lose the appointment on day 14 that the backup lacks.
  screen.dialogAnswers = {Button(3), Button(3)};
  EXPECT_EQ(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), " 0");
  EXPECT_EQ(copied, (std::vector<std::string>{"MAR04.CAL", "APR04.CAL", "checks04.dat", "checks04.dir", "ABC.pat",
                                              "ABC.not", "Clients.lst"}));
  EXPECT_TRUE(RestoredEverything());
  EXPECT_EQ(screen.messagesShown[0].text,
            "This backup disk was made on 03-04-2004 at 17:45:10.  Are you sure you want to restore these files?");
  EXPECT_FALSE(fs::exists(data + backup::kStagingFolderName));
  EXPECT_EQ(st.deposits.DepositYearOpen, deposits::kNoDepositYear);
  EXPECT_EQ(st.viewer.BackupList, "");
}

TEST_F(RestoreRun, ADeclinedFirstQuestionKeepsTheCodeAndEveryFile) {
  EXPECT_EQ(Restore("9", {frame::kAnswerNo}), "9");
  EXPECT_EQ(Restore("10", {frame::kAnswerNo}), "9");
  EXPECT_EQ(Restore("8", {frame::kAnswerCancel}), "8");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RestoreRun, ThePreviousBackupReadsBackupBak) {
  EXPECT_EQ(Restore("10", {}), "9");
  EXPECT_EQ(screen.messagesShown.back().text, "There was an error locating the file, BACKUP.BAK, on 'C:\\KEVRA\\BACKUP\\'!");
  Put(Backup() + "backup.bak", "03-01-2004 at 09:00:00\r\nABC.pat\r\n");
  EXPECT_EQ(Restore("10", {frame::kAnswerYes, frame::kAnswerNo}), " 0");
  EXPECT_EQ(FileBytes(data + "ABC.pat"), "client file");
  EXPECT_EQ(FileBytes(data + "checks04.dat"), "later deposits") << "only what backup.bak names";
}

TEST_F(RestoreRun, AMonthLastInTheListAsksForTheHandheldCheck) {
  Put(Backup() + "backup.lst", "03-04-2004 at 17:45:10\r\nABC.pat\r\nMAR04.CAL\r\n");
  screen.dialogAnswers = {Button(3)};
  st.main.ReconcilePending = 0;
  EXPECT_EQ(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), " 0");
  EXPECT_EQ(st.main.ReconcilePending, 1);
  EXPECT_EQ(FileBytes(data + "MAR04.CAL"), FileBytes(Backup() + "MAR04.CAL"));
}

TEST_F(RestoreRun, RestoreAllRunsTheMonthsOfAWiderRange) {
  st.grid.CalendarBackupState = {2004, 3, 2004, 3};
  st.backup.CopyFault = [](const std::string&, const std::string&) { return platform::IoStatus::Ok(); };
  screen.dialogAnswers = {Button(3), Button(3), Button(5)};
  EXPECT_EQ(Restore("8", {frame::kAnswerNo}), " 0");
  EXPECT_EQ(FileBytes(data + "MAR04.CAL"), FileBytes(Backup() + "MAR04.CAL"));
  EXPECT_EQ(FileBytes(data + "ABC.pat"), "later client file, longer than before") << "None restores no client file";
  EXPECT_EQ(screen.Prompt(1), Backup() + "DEC05.CAL file not found.");
  ASSERT_FALSE(screen.dialogsAsked.empty());
  EXPECT_EQ(screen.dialogsAsked.back().line2, "Which Client files do you want to restore?");
}

TEST_F(RestoreRun, RestoreAllWalksTheBackupsClientListNotTheWorkingOne) {
  st.clients.ListCount = 0;
  screen.dialogAnswers = {Button(3), Button(3), Button(2)};
  EXPECT_EQ(Restore("8", {frame::kAnswerNo}), " 0");
  EXPECT_EQ(FileBytes(data + "ABC.pat"), "client file");
  EXPECT_EQ(st.clients.ListCount, 0) << "the working list in memory is not replaced";
}

TEST_F(RestoreRun, AStopBeforeTheRenamesLeavesThePracticeAsItWas) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    int copies = 0;
    st.backup.CopyFault = [&copies, n](const std::string&, const std::string&) {
      if (++copies > n) throw Stop();
      return platform::IoStatus::Ok();
    };
    screen.dialogAnswers = {Button(3), Button(3)};
    EXPECT_THROW(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), Stop);
    std::map<std::string, std::string> now = Snapshot();
    for (auto it = now.begin(); it != now.end();)
      it = it->first.find(backup::kStagingFolderName) != std::string::npos ? now.erase(it) : std::next(it);
    EXPECT_EQ(now, before);
    EXPECT_EQ(backup::FinishInterruptedRestore(data, folder + "NOTES/"), backup::InterruptedRestore::kDiscarded);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(RestoreRun, AStopAmongTheRenamesIsCompletedAtTheNextStart) {
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE(k);
    for (const auto& [path, bytes] : before) Put(path, bytes);
    st.backup.RenameFault = [k](int renamed) {
      if (renamed >= k) throw Stop();
      return platform::IoStatus::Ok();
    };
    screen.dialogAnswers = {Button(3), Button(3)};
    EXPECT_THROW(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), Stop);
    st.backup.RenameFault = nullptr;
    // No file is ever short: each is the old one or the backup's.
    for (const char* name : {"MAR04.CAL", "APR04.CAL", "checks04.dat", "ABC.pat", "Clients.lst"}) {
      const std::string now = FileBytes(data + name);
      EXPECT_TRUE(now == FileBytes(Backup() + name) || now == before.at(data + name)) << name;
    }
    screen.messagesShown.clear();
    backup::FinishInterruptedRestore(st);
    EXPECT_TRUE(RestoredEverything());
    EXPECT_FALSE(fs::exists(data + backup::kStagingFolderName));
    ASSERT_EQ(screen.dialogsAsked.size() > 0, true);
    EXPECT_NE(screen.DialogText(screen.dialogsAsked.size() - 1).find("It has now been completed"), std::string::npos);
    // The months read whole.
    const std::vector<std::string> lines = Lines(data + "MAR04.CAL");
    calendar_data::MonthFileReader reader(lines);
    calendar_data::MonthRecord r;
    ASSERT_TRUE(reader.Next(r));
    EXPECT_EQ(r.text, "ABC");
  }
}

// A restore killed from outside: a child process runs it and stops in a hook at the chosen
// point, where the parent kills it outright, with no chance to clean up.
class KilledRestore : public RestoreRun {
 protected:
  // Runs the restore in a child that waits, killable, once `arm` says so. True when the
  // child was killed there; false when the restore ran to its end first.
  bool RunAndKill(const std::function<void(std::function<void()>)>& arm) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      const int out = fds[1];
      arm([out] {
        const char c = 'k';
        (void)!write(out, &c, 1);
        for (;;) pause();
      });
      screen.dialogAnswers = {Button(3), Button(3)};
      Restore("9", {frame::kAnswerYes, frame::kAnswerNo});
      const char c = 'd';
      (void)!write(out, &c, 1);
      _exit(0);
    }
    close(fds[1]);
    char c = 0;
    const bool stopped = read(fds[0], &c, 1) == 1 && c == 'k';
    close(fds[0]);
    if (stopped) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return stopped;
  }
};

TEST_F(KilledRestore, KilledWhileCopyingLeavesThePracticeUntouched) {
  for (int n = 0; n <= 6; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(RunAndKill([this, n](std::function<void()> wait) {
      st.backup.CopyFault = [n, copies = 0, wait](const std::string&, const std::string&) mutable {
        if (copies++ == n) wait();
        return platform::IoStatus::Ok();
      };
    }));
    EXPECT_TRUE(fs::exists(data + backup::kStagingFolderName));
    EXPECT_EQ(backup::FinishInterruptedRestore(data, folder + "NOTES/"), backup::InterruptedRestore::kDiscarded);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(KilledRestore, KilledWhileRenamingIsCompletedAtTheNextStart) {
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE(k);
    for (const auto& [path, bytes] : before) Put(path, bytes);
    ASSERT_TRUE(RunAndKill([this, k](std::function<void()> wait) {
      st.backup.RenameFault = [k, wait](int renamed) {
        if (renamed == k) wait();
        return platform::IoStatus::Ok();
      };
    }));
    for (const char* name : {"MAR04.CAL", "APR04.CAL", "checks04.dat", "ABC.pat", "Clients.lst"}) {
      const std::string now = FileBytes(data + name);
      EXPECT_TRUE(now == FileBytes(Backup() + name) || now == before.at(data + name)) << name;
    }
    EXPECT_EQ(backup::FinishInterruptedRestore(data, folder + "NOTES/"), backup::InterruptedRestore::kCompleted);
    EXPECT_TRUE(RestoredEverything());
    const std::vector<std::string> lines = Lines(data + "APR04.CAL");
    calendar_data::MonthFileReader reader(lines);
    calendar_data::MonthRecord r;
    EXPECT_FALSE(reader.Next(r)) << "the backup's April holds no appointment";
  }
}

// The practice's files other than the two folders the journal may reach, with their bytes.
std::map<std::string, std::string> OutsideOf(const std::string& root, const std::vector<std::string>& inside) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string path = e.path().string();
    bool in = false;
    for (const std::string& f : inside) in = in || path.rfind(f, 0) == 0;
    if (!in) files[path] = e.is_regular_file() ? FileBytes(path) : std::string("<") + (e.is_symlink() ? "link" : "folder") + ">";
  }
  return files;
}

// Moves everything of the program folder into `to` inside it, as a practice carried to
// another computer or folder.
void MoveAll(const std::string& from, const std::string& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().string() + "/" != to) fs::rename(e.path(), to + e.path().filename().string());
}

TEST_F(KilledRestore, KilledWhileRenamingThenMovedIsFinishedWhereThePracticeIsNow) {
  for (int k : {1, 4}) {
    SCOPED_TRACE(k);
    for (const auto& [path, bytes] : before) Put(path, bytes);
    ASSERT_TRUE(RunAndKill([this, k](std::function<void()> wait) {
      st.backup.RenameFault = [k, wait](int renamed) {
        if (renamed == k) wait();
        return platform::IoStatus::Ok();
      };
    }));
    const std::string moved = folder + "MOVED" + std::to_string(k) + "/";
    MoveAll(folder, moved);
    EXPECT_EQ(backup::FinishInterruptedRestore(moved + "INFO/", moved + "NOTES/"), backup::InterruptedRestore::kCompleted);
    for (const char* name : {"MAR04.CAL", "APR04.CAL", "checks04.dat", "checks04.dir", "ABC.pat", "Clients.lst"})
      EXPECT_EQ(FileBytes(moved + "INFO/" + name), FileBytes(moved + "BACKUP/" + name)) << name;
    EXPECT_EQ(FileBytes(moved + "NOTES/ABC.not"), FileBytes(moved + "BACKUP/ABC.not"));
    EXPECT_FALSE(fs::exists(moved + "INFO/" + backup::kStagingFolderName));
    EXPECT_FALSE(fs::exists(data)) << "nothing is made where the practice was";
    MoveAll(moved, folder);
    fs::remove(moved);
  }
}

TEST_F(KilledRestore, ACopyIsFinishedByItselfAndTheOriginalStaysForItsOwnStart) {
  for (const auto& [path, bytes] : before) Put(path, bytes);
  ASSERT_TRUE(RunAndKill([this](std::function<void()> wait) {
    st.backup.RenameFault = [wait](int renamed) {
      if (renamed == 2) wait();
      return platform::IoStatus::Ok();
    };
  }));
  const std::string copy = folder + "COPY/";
  fs::create_directories(copy);
  for (const char* f : {"INFO", "NOTES", "BACKUP"}) fs::copy(folder + f, copy + f, fs::copy_options::recursive);
  const auto original = Snapshot();
  EXPECT_EQ(backup::FinishInterruptedRestore(copy + "INFO/", copy + "NOTES/"), backup::InterruptedRestore::kCompleted);
  EXPECT_EQ(FileBytes(copy + "INFO/ABC.pat"), FileBytes(Backup() + "ABC.pat"));
  EXPECT_EQ(FileBytes(copy + "NOTES/ABC.not"), FileBytes(Backup() + "ABC.not"));
  EXPECT_EQ(Snapshot(), original) << "the copy's journal does not finish the original";
  EXPECT_EQ(backup::FinishInterruptedRestore(data, folder + "NOTES/"), backup::InterruptedRestore::kCompleted);
  EXPECT_TRUE(RestoredEverything());
}

// A journal of the older form, with whole paths, from before the practice was moved: its
// paths inside the practice are read as names, and it is finished where the practice is now.
TEST_F(RestoreRun, AnOlderJournalIsFinishedAfterAMove) {
  const std::string staging = data + backup::kStagingFolderName + "/";
  Put(staging + "1_ABC.pat", "ABC as backed up");
  Put(staging + "2_ABC.not", "notes as backed up");
  Put(staging + backup::kJournalName, "KEVRA restore journal\r\n" + staging + "1_ABC.pat\r\n" + data + "ABC.pat\r\n" +
                                          staging + "2_ABC.not\r\n" + folder + "NOTES/ABC.not\r\nend\r\n");
  const std::string moved = folder + "MOVED/";
  MoveAll(folder, moved);
  EXPECT_EQ(backup::FinishInterruptedRestore(moved + "INFO/", moved + "NOTES/"), backup::InterruptedRestore::kCompleted);
  EXPECT_EQ(FileBytes(moved + "INFO/ABC.pat"), "ABC as backed up");
  EXPECT_EQ(FileBytes(moved + "NOTES/ABC.not"), "notes as backed up");
  EXPECT_FALSE(fs::exists(data));
}

// A journal made to reach outside the practice: it is refused whole, and no file outside the
// data and notes folders changes, appears or goes.
TEST_F(RestoreRun, ACraftedJournalTouchesNothingOutsideThePractice) {
  const std::string staging = data + backup::kStagingFolderName + "/";
  const std::string outside = folder + "outside/";
  Put(outside + "secret", "outside bytes");
  const std::string head = "KEVRA restore journal 2\r\n", old = "KEVRA restore journal\r\n";
  const std::vector<std::string> journals = {
      head + "1_x\tD\t../Userdata.kvr\r\nend\r\n",
      head + "1_x\tD\t..\\Userdata.kvr\r\nend\r\n",
      head + "1_x\tD\t" + outside + "secret\r\nend\r\n",
      head + "1_x\tD\tC:ABC.pat\r\nend\r\n",
      head + "1_x\tD\tAB\x01" "C.pat\r\nend\r\n",
      head + "1_x\tX\tABC.pat\r\nend\r\n",
      head + "../../outside/secret\tD\tABC.pat\r\nend\r\n",
      head + "..\tD\tABC.pat\r\nend\r\n",
      // The first entry is sound: a refused journal does not do even that.
      head + "1_x\tD\tABC.pat\r\n1_x\tD\t../../outside/secret\r\nend\r\n",
      old + outside + "secret\r\n" + data + "ABC.pat\r\nend\r\n",
      old + staging + "1_x\r\n" + folder + "Userdata.kvr\r\nend\r\n",
      old + staging + "1_x\r\n" + outside + "secret\r\nend\r\n",
      old + "restore.staging/1_x\r\nABC.pat\r\nend\r\n",
      // A staged "file" that is a link to an outside file is not pulled into the practice.
      head + "link\tD\tABC.pat\r\nend\r\n",
  };
  for (const std::string& journal : journals) {
    SCOPED_TRACE(journal);
    fs::remove_all(staging);
    Put(staging + "1_x", "staged bytes");
    fs::create_symlink(outside + "secret", staging + "link");
    Put(staging + backup::kJournalName, journal);
    const auto outsideBefore = OutsideOf(folder, {data, folder + "NOTES/"});
    const std::string abc = FileBytes(data + "ABC.pat");
    std::string failure;
    EXPECT_EQ(backup::FinishInterruptedRestore(data, folder + "NOTES/", &failure), backup::InterruptedRestore::kFailed);
    EXPECT_NE(failure.find("refused"), std::string::npos) << failure;
    EXPECT_EQ(OutsideOf(folder, {data, folder + "NOTES/"}), outsideBefore);
    EXPECT_EQ(FileBytes(data + "ABC.pat"), abc);
    EXPECT_EQ(FileBytes(staging + "1_x"), "staged bytes") << "the staged files stay for a person to look at";
    // The next restore does not throw them away either: it says why it does nothing.
    screen.dialogsAsked.clear();
    EXPECT_EQ(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), "9");
    EXPECT_EQ(FileBytes(staging + "1_x"), "staged bytes");
    ASSERT_FALSE(screen.dialogsAsked.empty());
    EXPECT_NE(screen.DialogText(screen.dialogsAsked.size() - 1).find("an earlier restore"), std::string::npos);
  }
}

// What a stop at the very end leaves (every file in place, the folder being removed) is read
// as a restore that was completed, never as one that did nothing.
TEST_F(RestoreRun, AStopWhileTheFinishedFolderGoesIsACompletedRestore) {
  screen.dialogAnswers = {Button(3), Button(3)};
  EXPECT_EQ(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), " 0");
  ASSERT_TRUE(RestoredEverything());
  for (bool withJournal : {true, false}) {
    SCOPED_TRACE(withJournal);
    const std::string finished = data + backup::kFinishedFolderName + "/";
    fs::create_directories(finished);
    if (withJournal) Put(finished + backup::kJournalName, "KEVRA restore journal 2\r\n1_ABC.pat\tD\tABC.pat\r\nend\r\n");
    screen.dialogsAsked.clear();
    backup::FinishInterruptedRestore(st);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_NE(screen.DialogText(0).find("It has now been completed"), std::string::npos);
    EXPECT_FALSE(fs::exists(finished));
    EXPECT_TRUE(RestoredEverything());
  }
}

// A journal that cannot be written (the disk full) leaves the practice as it was, and the
// user is told that nothing was restored, not that the rest comes at the next start.
TEST_F(RestoreRun, AJournalThatCannotBeWrittenRestoresNothingAndSaysSo) {
  const std::string staging = data + backup::kStagingFolderName + "/";
  st.backup.CopyFault = [staging](const std::string&, const std::string&) {
    fs::create_directories(staging + backup::kJournalName + "/full");
    return platform::IoStatus::Ok();
  };
  screen.dialogAnswers = {Button(3), Button(3)};
  Restore("9", {frame::kAnswerYes, frame::kAnswerNo});
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(fs::exists(staging));
  bool nothing = false, rest = false;
  for (size_t n = 0; n < screen.dialogsAsked.size(); ++n) {
    nothing = nothing || screen.DialogText(n).find("Nothing was restored") != std::string::npos;
    rest = rest || screen.DialogText(n).find("The rest is put in place") != std::string::npos;
  }
  EXPECT_TRUE(nothing);
  EXPECT_FALSE(rest);
  EXPECT_EQ(backup::FinishInterruptedRestore(data, folder + "NOTES/"), backup::InterruptedRestore::kNone);
}

// A staging folder left by a restore killed while copying is undone, and the user told, when
// the next restore begins; it is never removed without a word.
TEST_F(RestoreRun, TheNextRestoreTellsOfAnEarlierOneLeftUnfinished) {
  const std::string staging = data + backup::kStagingFolderName + "/";
  Put(staging + "1_ABC.pat", "half a restore");
  screen.dialogAnswers = {Button(3), Button(3), Button(3)};
  EXPECT_EQ(Restore("9", {frame::kAnswerYes, frame::kAnswerNo}), " 0");
  ASSERT_FALSE(screen.dialogsAsked.empty());
  EXPECT_NE(screen.DialogText(0).find("interrupted before any file was replaced"), std::string::npos);
  EXPECT_TRUE(RestoredEverything());
}

}  // namespace
}  // namespace backup_test
