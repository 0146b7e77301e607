/*
 * Checks how a start takes its instance lock, reads its settings and resets its state. The lock
 * tests need a rival that lives in another process, so OtherCopy forks a child that takes the
 * lock, reports the result through one pipe and waits on a second until its destructor releases
 * it. The StartupTest cases write a settings file into a temporary program folder and pass an
 * AppState through RunStartup, which takes the lock in that same folder. Questions go to a
 * ScriptedScreen, whose answers must be queued before the call that asks.
 */
#include "frame/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app_state.h"
#include "platform/files.h"
#include "platform/lock.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedScreen;

using testing_support::TempFolder;

// A second process that holds the lock until told to let go.
class OtherCopy {
 public:
  explicit OtherCopy(const std::string& tempFolder) {
    // If a pipe can't be made, pid_ stays -1 and held_ false, so the destructor has nothing to
    // release or wait for.
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready_[0]);
      ::close(release_[1]);
      AppState st;
      frame::LockOutcome held = frame::TakeInstanceLock(st, tempFolder);
      // Only Held is reported as H; each other outcome, such as End or RunAnyway, becomes F.
      char c = held == frame::LockOutcome::Held ? 'H' : 'F';
      if (::write(ready_[1], &c, 1) != 1) ::_exit(2);
      // Blocks with st still alive, which keeps the lock taken. It returns on the destructor's
      // byte, or at end of file if the parent goes away. _exit then leaves without running the
      // test program's own exit code a second time.
      if (::read(release_[0], &c, 1) < 0) ::_exit(3);
      ::_exit(0);
    }
    ::close(ready_[1]);
    ::close(release_[0]);
    char c = 0;
    // Waits for the child's report, so the lock has been tried by the time the constructor
    // returns. A child that dies first closes its pipe end, the read gives 0 bytes and held_ stays
    // false.
    if (::read(ready_[0], &c, 1) == 1) held_ = c == 'H';
  }
  ~OtherCopy() {
    if (pid_ <= 0) return;
    char c = 'x';
    // Any byte lets the child go. The wait below means the child has ended when the destructor
    // returns, so a test may count on its lock being gone.
    if (::write(release_[1], &c, 1) != 1) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(ready_[0]);
    ::close(release_[1]);
  }
  bool Held() const { return held_; }

 private:
  int ready_[2] = {-1, -1}, release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(InstanceLock, SecondCopyAsksAndNoEndsIt) {
  TempFolder tmp;
  OtherCopy first(tmp.path());
  ASSERT_TRUE(first.Held());
  EXPECT_TRUE(platform::FileExists(tmp.path() + "direxist.t~t"));

  ScriptedScreen screen;
  AppState second;
  second.screen = &screen;
  screen.messageAnswers.push_back(frame::kAnswerNo);
  EXPECT_EQ(frame::TakeInstanceLock(second, tmp.path()), frame::LockOutcome::End);
  EXPECT_TRUE(second.input.EndRequested);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "A copy of Practice KEVRA is already running on this machine! Accessing data files more than once "
            "simultaneously can result in lost data. Are you sure you want to run another KEVRA? ");
  EXPECT_EQ(screen.messagesShown[0].title, "KEVRA");
  EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo);

  // Yes runs it without the lock, so a third copy still finds the first one's lock.
  screen.messageAnswers.push_back(frame::kAnswerYes);
  // The screen keeps its list of messages across calls: No, Yes and the third copy's No add up to
  // the 3 counted at the end.
  EXPECT_EQ(frame::TakeInstanceLock(second, tmp.path()), frame::LockOutcome::RunAnyway);
  EXPECT_FALSE(second.settings.InstanceLock);
  AppState third;
  third.screen = &screen;
  screen.messageAnswers.push_back(frame::kAnswerNo);
  EXPECT_EQ(frame::TakeInstanceLock(third, tmp.path()), frame::LockOutcome::End);
  EXPECT_EQ(screen.messagesShown.size(), 3u);
}

TEST(InstanceLock, HeldForTheRunAndFreedAtItsEnd) {
  TempFolder tmp;
  ScriptedScreen screen;
  {
    // The inner scope stands for one run: the lock belongs to st's settings and goes when st is
    // destroyed, which is why the copy started after the brace gets it.
    AppState st;
    st.screen = &screen;
    ASSERT_EQ(frame::TakeInstanceLock(st, tmp.path()), frame::LockOutcome::Held);
    ASSERT_TRUE(st.settings.InstanceLock && st.settings.InstanceLock->Held());
    OtherCopy other(tmp.path());
    EXPECT_FALSE(other.Held());
  }
  OtherCopy after(tmp.path());
  EXPECT_TRUE(after.Held());
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST(InstanceLock, NoTemporaryFolderRunsSilently) {
  TempFolder tmp;
  ScriptedScreen screen;
  AppState st;
  st.screen = &screen;
  // The folder "absent/" was not made, so there is no place for a lock file. The start goes on
  // without a lock and without a question.
  EXPECT_EQ(frame::TakeInstanceLock(st, tmp.path() + "absent/"), frame::LockOutcome::NoFolder);
  EXPECT_FALSE(st.settings.InstanceLock);
  EXPECT_TRUE(screen.messagesShown.empty());
}

// A lock file this user may only read (another user's copy made it) still shows the other
// copy. Run as root, the second copy is a child process that has given up root, since root
// may write any file.
TEST(InstanceLock, ALockFileOfAnotherUserStillShowsTheOtherCopy) {
  TempFolder tmp;
  OtherCopy first(tmp.path());
  ASSERT_TRUE(first.Held());
  // Mode 0444 refuses writing even to the file's owner unless that is root. The other file stays
  // writable and the folder searchable, so the read-only lock file is the one obstacle for a
  // different user.
  ASSERT_EQ(::chmod((tmp.path() + "inuse.t~t").c_str(), 0444), 0);
  ASSERT_EQ(::chmod((tmp.path() + "direxist.t~t").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
  // Runs either here or in the forked child, so it gives its result as a bool instead of using
  // EXPECT, whose failure in a child would not reach this process.
  auto secondCopy = [&]() {
    ScriptedScreen screen;
    AppState second;
    second.screen = &screen;
    screen.messageAnswers.push_back(frame::kAnswerNo);
    return frame::TakeInstanceLock(second, tmp.path()) == frame::LockOutcome::End &&
           screen.messagesShown.size() == 1u;
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(secondCopy());
    return;
  }
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group has to go first: once setuid has given up root, setgid would be refused. Exit code
    // 3 tells this failure apart from 1, a wrong answer from the second copy.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    ::_exit(secondCopy() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child ended by a signal has no exit code to read, so this is checked before WEXITSTATUS.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

class StartupTest : public ::testing::Test {
 protected:
  TempFolder program, tmp;
  ScriptedScreen screen;
  AppState st;
  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = program.path();
    ASSERT_TRUE(platform::MakeFolders(program.path() + "INFO/").ok);
  }
  void WriteSettings(std::vector<std::pair<int, std::string>> set) {
    std::vector<std::string> lines(71);
    lines[11] = program.path() + "INFO/";
    for (auto& [n, text] : set) lines[n - 1] = text;
    ASSERT_TRUE(platform::WriteTextLines(program.path() + "Userdata.kvr", lines));
  }
};

TEST_F(StartupTest, FlagsFromTheSettingsLines) {
  struct Case {
    std::string line8, line19, line67;
    int16_t pending, canadian, sync, level;
  } cases[] = {
      {"Springfield, IL 62701", "8.5X11", ",,,,,7,,", 1, 0, 0, 0},
      {"Toronto, Ontario, Canada", "8.5X11~", ", 2, 3,Ann,C:\\Palm\\,1,,0-1,", 0, 1, 1, 0},
      {"Kingston cAnAdA K7L", "~", ", 2, 3,Ann,C:\\Palm\\,7,,2123456,", 0, 1, 0, 2},
      {"", "", ", 2, 3,Ann,C:\\Palm\\,,,0-1,", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line8 + " | " + c.line67);
    // A new state for each case also frees the last case's lock as it goes out of scope; otherwise
    // the next start in the same folder would ask about a second copy.
    AppState s;
    s.screen = &screen;
    s.settings.ProgramFolder = program.path();
    WriteSettings({{8, c.line8}, {19, c.line19}, {67, c.line67}});
    ASSERT_TRUE(frame::RunStartup(s));
    EXPECT_EQ(s.security.PasswordPending, c.pending);
    EXPECT_EQ(s.settings.CanadianMode, c.canadian);
    EXPECT_EQ(s.sync.SyncMode, c.sync);
    EXPECT_EQ(s.settings.SyncModeAtStart, 1);
    EXPECT_EQ(s.sync.SyncModeSetting, 1);
    EXPECT_EQ(s.security.SecurityLevel, c.level);
    EXPECT_EQ(s.settings.MainSettingsLine, c.line67);
    EXPECT_TRUE(s.settings.InstanceLock);
    // The password row stays hidden at every start.
    EXPECT_TRUE(frame::HidePasswordRow(s));
  }
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(StartupTest, StartupStateIsResetAndSized) {
  WriteSettings({});
  // Values left from before the start, which RunStartup has to clear.
  st.security.SecurityLevel = 4;
  st.record.ClientLines[5] = "left over";
  ASSERT_TRUE(frame::RunStartup(st));
  EXPECT_EQ(st.security.SecurityLevel, 0);
  EXPECT_EQ(st.record.ClientLines.size(), 190u);
  EXPECT_EQ(st.record.ClientLines[5], "");
  EXPECT_EQ(st.tables.FieldLinks.size(), 192u);
  EXPECT_EQ(st.tables.PrintColumns.size(), 23u);
  EXPECT_GE(st.settings.UserBackupLists.size(), 65u);
  EXPECT_EQ(st.main.SlotsPerDay, 17);
  EXPECT_EQ(st.security.NewSecurityLevel, -1);
  // The opening screen's load reads neither the code list nor the holidays.
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The lock sits with the practice: a second copy on the same practice is asked about, a
// copy on another practice is not, and nothing goes to the shared temporary folder.
TEST_F(StartupTest, TheLockSitsInThePracticesProgramFolder) {
  WriteSettings({});
  ASSERT_TRUE(frame::RunStartup(st));
  EXPECT_TRUE(platform::FileExists(program.path() + "inuse.t~t"));
  EXPECT_TRUE(platform::FileExists(program.path() + "direxist.t~t"));
  // Must come before the copy on tmp below, which takes a lock in that folder.
  EXPECT_FALSE(platform::FileExists(tmp.path() + "inuse.t~t"));
  OtherCopy samePractice(program.path());
  EXPECT_FALSE(samePractice.Held());
  OtherCopy otherPractice(tmp.path());
  EXPECT_TRUE(otherPractice.Held());
  EXPECT_TRUE(screen.messagesShown.empty());

  // This second start is in the same process as st, and is still asked about because st holds the
  // lock.
  AppState second;
  second.screen = &screen;
  second.settings.ProgramFolder = program.path();
  screen.messageAnswers.push_back(frame::kAnswerNo);
  EXPECT_FALSE(frame::RunStartup(second));
  EXPECT_TRUE(second.input.EndRequested);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, frame::kSecondCopyQuestion);
}

// No settings file is written here, so the start shows one dialog, takes the queued button and
// ends.
TEST_F(StartupTest, MissingSettingsEndTheStart) {
  screen.dialogAnswers.push_back(testing_support::Button(1));
  EXPECT_FALSE(frame::RunStartup(st));
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  // The lock is not taken by a start that ends.
  EXPECT_FALSE(st.settings.InstanceLock);
}

// At level 0 the digest decides: 300 gives no text, 301 gives the keys in capitals. Level 1 gives
// none even at 5000, while levels 2 and 4 give the text even with -1 or 0.
TEST(RunButtons, PasswordTextAndDemonstration) {
  struct Case {
    int16_t level;
    int32_t digest;
    std::string want;
  } cases[] = {
      {0, -1, ""}, {0, 300, ""}, {0, 301, "ABC1"}, {2, -1, "ABC1"}, {1, 5000, ""}, {4, 0, "ABC1"},
  };
  for (const Case& c : cases) {
    AppState st;
    st.settings.PasswordKeys = "abc1";
    st.security.SecurityLevel = c.level;
    st.security.PasswordDigest = c.digest;
    EXPECT_EQ(frame::PasswordTextForRun(st), c.want) << c.level << " " << c.digest;
  }
  AppState st;
  // Set to non-zero values first, so the zeros below show that the demonstration clears them.
  st.security.SecurityLevel = 3;
  st.sync.SyncMode = 1;
  frame::StartDemonstration(st);
  EXPECT_EQ(st.dialog.DemoMode, 1);
  EXPECT_EQ(st.security.SecurityLevel, 0);
  EXPECT_EQ(st.sync.SyncMode, 0);
}

}  // namespace
