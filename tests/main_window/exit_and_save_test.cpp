// Saving and the ways out of the program on the sample practice: File > Save, the exit
// question in its three forms, the jump to a typed week and the question of a closed window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "main_window/exit_and_save.h"
#include "main_window/loop_test_support.h"
#include "main_window/run_calendar.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/start_parts_of.h"

namespace {

using main_window::CloseOutcome;
using main_window::LoopEntry;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::Typed;

namespace fs = std::filesystem;

// A custom button as the dialog box answers it: its number, and no key.
DialogAnswer Pressed(int n) { return {std::to_string(n), 0, static_cast<int16_t>(n)}; }

// Runs the exit and save commands against real files in the sample practice's folders, starting on
// the week of Monday, March 14, 2022. The helpers first make changes that only memory holds, then
// look into the files for marker texts, which tells whether a save took place.
class ExitAndSave : public main_window_test::StartedCalendar {
 protected:
  void SetUp() override {
    StartedCalendar::SetUp();
    // The start may ask questions of its own; without them, index 0 and the counts refer to the
    // question under test.
    screen.dialogsAsked.clear();
  }
  std::string March() const { return st.settings.DataFolder + "MAR22.CAL"; }
  std::string List() const { return st.settings.DataFolder + "Clients.lst"; }
  std::string Settings() const { return folder + "Userdata.kvr"; }
  static std::string Bytes(const std::string& path) {
    std::string b;
    (void)platform::ReadFileBytes(path, b);
    return b;
  }
  // An appointment typed into March 21 that only memory holds until a save.
  void TypeIntoMarch() {
    // February is the first loaded month, so March's days follow its length: 28 + 21 = 49 is March
    // 21.
    const int day = st.tables.MonthDays[2] + 21;
    st.grid.SlotText(day, 3) = "ZEDZ";
    st.grid.SlotNums(day, 3, calendar_data::kTime) = 1000;
  }
  bool MarchSaved() const { return Bytes(March()).find("ZEDZ") != std::string::npos; }
  // Changing the text alone is not enough: an exit writes the settings only when they are flagged
  // as changed.
  void ChangeSettings() {
    st.settings.UserData[1] = "Changed name";
    st.settings.UserDataChanged = 1;
  }
  // The backup goes to a folder of its own; backup.lst there tells that it ran.
  std::string BackupDir() const { return folder + "bk/"; }
  // The folder is removed first, so that a backup.lst left by an earlier case is not taken for a
  // new backup. The target is itself a setting, so the settings count as changed too.
  void AimBackup() {
    fs::remove_all(BackupDir());
    st.settings.UserData[54] = BackupDir();
    st.settings.UserDataChanged = 1;
  }
  bool BackedUp() const { return fs::exists(BackupDir() + "backup.lst"); }
  bool SettingsSaved() const { return Bytes(Settings()).find("Changed name") != std::string::npos; }
  // Queues the answers in the order the dialogs will take them, posts the command that picks the
  // form (103 save and exit, 102 jump to a week, 0 the form for Escape) and runs this one loop
  // entry. The entry that would follow is returned, not run.
  LoopEntry Ask(int16_t command, std::vector<DialogAnswer> answers) {
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    st.input.PostCommandCode(command);
    return main_window::RunLoopEntry(st, loop, host, LoopEntry::kExitOrJump);
  }
};

TEST_F(ExitAndSave, TheThreeFormsAnswerAsTheirButtonsSay) {
  // The last three fields say whether March was written, whether a backup ran and whether a second
  // dialog was asked.
  struct Case {
    const char* name;
    int16_t command;
    std::vector<DialogAnswer> answers;
    LoopEntry next;
    bool saved, backup, asks2;
  };
  // An answer the form does not accept brings up a second dialog, so such cases queue an Escape to
  // get out: "3/5/4" is refused, then Escape leads to kTop with nothing saved. "SaveExitBackupAll"
  // has two dialogs for another reason, since button 2 asks a further question that button 5
  // answers. A typed date saves as an exit does but goes on to kHandheldWriteBack instead of
  // ending.
  const std::vector<Case> cases = {
      {"SaveExitBackup", 103, {Pressed(1)}, LoopEntry::kEnd, true, true, false},
      {"SaveExitBackupAll", 103, {Pressed(2), Pressed(5)}, LoopEntry::kEnd, true, true, true},
      {"SaveExitExit", 103, {Pressed(3)}, LoopEntry::kEnd, true, false, false},
      {"SaveExitCancel", 103, {Escape()}, LoopEntry::kTop, false, false, false},
      {"SaveExitALetter", 103, {Typed("x"), Escape()}, LoopEntry::kTop, false, false, true},
      {"JumpReturnToCalendar", 102, {Pressed(2)}, LoopEntry::kTop, false, false, false},
      {"JumpOkWithoutDate", 102, {Typed("")}, LoopEntry::kTop, false, false, false},
      {"JumpRefusesThree", 102, {Typed("3"), Escape()}, LoopEntry::kTop, false, false, true},
      {"JumpRefusesFive", 102, {Typed("5"), Escape()}, LoopEntry::kTop, false, false, true},
      {"JumpShortDate", 102, {Typed("3/5/4"), Escape()}, LoopEntry::kTop, false, false, true},
      {"JumpTypedDate", 102, {Typed("03/28/2022")}, LoopEntry::kHandheldWriteBack, true, false, false},
      {"EscapeFormExit", 0, {Pressed(3)}, LoopEntry::kEnd, true, false, false},
      {"EscapeFormBackup", 0, {Typed("4")}, LoopEntry::kEnd, true, true, false},
      {"EscapeFormStay", 0, {Pressed(2)}, LoopEntry::kTop, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that ended the program leaves its end request set, which must not reach the next
    // case.
    st.input.ClearEndRequest();
    // Starting again reads the months from their files, so the appointment typed by the previous
    // case is gone from memory.
    ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(st), "3/15/2022"));
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
    // Kept from before the typing and written back after the case; otherwise a March saved by one
    // case would make MarchSaved true in the next.
    const std::string before = Bytes(March());
    AimBackup();
    TypeIntoMarch();
    EXPECT_EQ(Ask(c.command, c.answers), c.next);
    EXPECT_EQ(MarchSaved(), c.saved);
    EXPECT_EQ(BackedUp(), c.backup);
    EXPECT_EQ(screen.dialogsAsked.size(), c.asks2 ? 2u : 1u);
    // Only the ways out that reach kEnd may request the end; the jump saves too but keeps the
    // program running.
    EXPECT_EQ(st.input.EndRequested, c.next == LoopEntry::kEnd);
    // Going back by a button or an empty date marks the week as one to stay on. For cases that
    // finish with Escape nothing is claimed here.
    if (c.next == LoopEntry::kTop && c.answers.back().answer != base::Chr(27)) {
      EXPECT_EQ(loop.StayOnWeek, 1);
    }
    (void)platform::ReplaceFile(March(), before);
  }
}

TEST_F(ExitAndSave, TheFormsShowTheirCaptionsAndLines) {
  // Both forms are left by Escape, so the two dialogs stand in the order asked: the exit form at
  // index 0, the jump form at 1.
  Ask(103, {Escape()});
  Ask(102, {Escape()});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[0].layout, 340);
  EXPECT_EQ(screen.dialogsAsked[0].kind, 1011);
  EXPECT_EQ(screen.dialogsAsked[0].line2, "active clients in backup.");
  EXPECT_EQ(screen.dialogsAsked[1].layout, 20);
  EXPECT_EQ(screen.dialogsAsked[1].line3, "Click <Return to Calendar> or type the date (mm/dd/yyyy)");
  EXPECT_EQ(screen.dialogsAsked[1].line4, "");
}

TEST_F(ExitAndSave, SaveTwiceWritesTheSameFilesAndKeepsTheWeek) {
  TypeIntoMarch();
  ChangeSettings();
  main_window::CalSave({st, st.main, st.grid, st.clients, st.sync, st.forms});
  // These bytes from the first save are the measure for the second, which has no new changes and
  // must write the same.
  const std::string march = Bytes(March()), list = Bytes(List()), settings = Bytes(Settings());
  EXPECT_NE(march.find("ZEDZ"), std::string::npos);
  EXPECT_TRUE(SettingsSaved());
  main_window::CalSave({st, st.main, st.grid, st.clients, st.sync, st.forms});
  EXPECT_EQ(Bytes(March()), march);
  EXPECT_EQ(Bytes(List()), list);
  EXPECT_EQ(Bytes(Settings()), settings);
  // Saving must not unload the months or move the week, since the user goes on working in the same
  // calendar.
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
  EXPECT_EQ(st.main.WeekStartDay, 14);
  EXPECT_EQ(screen.prompts[1], "CALENDAR INFO && CLIENT LIST SAVED.");
}

TEST_F(ExitAndSave, ExitWritesTheSettingsOnlyWhenTheyChanged) {
  // With the file removed, finding it after the exit proves that the exit wrote it, even though
  // nothing in the list was changed.
  fs::remove(List());
  const std::string settings = Bytes(Settings());
  EXPECT_EQ(Ask(103, {Pressed(3)}), LoopEntry::kEnd);
  EXPECT_EQ(Bytes(Settings()), settings) << "unchanged settings are not written";
  EXPECT_TRUE(platform::FileExists(List())) << "the client list is written";

  st.input.ClearEndRequest();
  ChangeSettings();
  EXPECT_EQ(Ask(103, {Pressed(3)}), LoopEntry::kEnd);
  EXPECT_TRUE(SettingsSaved());
  st.input.ClearEndRequest();
  st.settings.UserData[1] = "Users changed";
  // This round raises UsersChanged by hand, not UserDataChanged as ChangeSettings does: a change
  // to the users also has to get the settings written.
  st.settings.UsersChanged = 1;
  EXPECT_EQ(Ask(103, {Pressed(3)}), LoopEntry::kEnd);
  EXPECT_NE(Bytes(Settings()).find("Users changed"), std::string::npos);
}

TEST_F(ExitAndSave, CancelAfterSaveAndExitSavesNothing) {
  TypeIntoMarch();
  ChangeSettings();
  // All three kinds of data are prepared so that a save would show: a typed appointment, flagged
  // settings and a missing client list.
  fs::remove(List());
  EXPECT_EQ(Ask(103, {Escape()}), LoopEntry::kTop);
  EXPECT_FALSE(MarchSaved());
  EXPECT_FALSE(SettingsSaved());
  EXPECT_FALSE(platform::FileExists(List()));
}

TEST_F(ExitAndSave, ATypedDateRestartsOnItsWeek) {
  TypeIntoMarch();
  ASSERT_EQ(Ask(102, {Typed("03/28/2022")}), LoopEntry::kHandheldWriteBack);
  EXPECT_TRUE(MarchSaved());
  EXPECT_EQ(loop.LastJumpDate, st.tables.StartWeekDate());
  // The jump only saves and records the date. The new week appears after the two entries that
  // follow, so they are run by hand in the loop's order: write-back first, then the restart, which
  // loads the week of March 28.
  main_window::RunLoopEntry(st, loop, host, LoopEntry::kHandheldWriteBack);
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kRestart), LoopEntry::kTop);
  EXPECT_EQ(st.main.WeekStartDay, 28);
  EXPECT_EQ(st.main.WeekMonth, 3);
}

TEST_F(ExitAndSave, AReadOnlyMonthIsToldAndNothingIsLost) {
  // March cannot be written: a folder stands in its place.
  fs::remove(March());
  // A folder of the same name makes both reading and writing March fail, whichever user runs the
  // test.
  fs::create_directory(March());
  TypeIntoMarch();
  const int day = st.tables.MonthDays[2] + 21;
  // The jump: the month stays in memory and so does the week.
  EXPECT_EQ(Ask(102, {Typed("03/28/2022"), Escape()}), LoopEntry::kTop);
  // The typed appointment exists nowhere but in memory, so dropping the month after the failed
  // save would lose it.
  EXPECT_EQ(st.grid.SlotText(day, 3), "ZEDZ");
  EXPECT_EQ(st.main.WeekStartDay, 14);
  // The exit names what was not saved; No goes back to the week.
  // Every message box answers No; only the question whether to end reads it.
  screen.messageAnswers = {frame::kAnswerNo, frame::kAnswerNo, frame::kAnswerNo, frame::kAnswerNo};
  // The exit stops at a question of its own when something was not saved. No cancels the end, so
  // the result is kTop and no end is requested.
  EXPECT_EQ(Ask(103, {Pressed(3), Escape()}), LoopEntry::kTop);
  EXPECT_FALSE(st.input.EndRequested);
  EXPECT_TRUE(Told("Not everything could be saved: appointments of a month"));
  EXPECT_EQ(st.grid.SlotText(day, 3), "ZEDZ");
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
}

TEST_F(ExitAndSave, AReadOnlySettingsFileIsToldAndTheExitAsks) {
  ChangeSettings();
  fs::permissions(Settings(), fs::perms::owner_read | fs::perms::group_read);
  screen.messageAnswers = {frame::kAnswerNo, frame::kAnswerNo, frame::kAnswerNo};
  EXPECT_EQ(Ask(103, {Pressed(3)}), LoopEntry::kTop);
  EXPECT_TRUE(Told(" or its files are read-only: Userdata."));
  EXPECT_TRUE(Told("Not everything could be saved: the settings"));
  // The flag stays up after a failed write, so the settings still count as unsaved and a later
  // exit tries them again.
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(st.settings.UserData[1], "Changed name");
  fs::permissions(Settings(), fs::perms::owner_all);
}

// Closing the window asks with buttons of its own: here 1 exits without a backup, while in the
// save and exit form 1 makes one. Escape gives kRecover instead of going back to the loop's top.
TEST_F(ExitAndSave, AClosedWindowAsksItsOwnQuestion) {
  struct Case {
    const char* name;
    std::vector<DialogAnswer> answers;
    CloseOutcome outcome;
    bool backup;
  };
  const std::vector<Case> cases = {
      {"Exit", {Pressed(1)}, CloseOutcome::kEnd, false},
      {"Backup", {Pressed(2)}, CloseOutcome::kEnd, true},
      {"BackupAll", {Pressed(3), Pressed(5)}, CloseOutcome::kEnd, true},
      {"ALetterDoesNothing", {Typed("q"), Pressed(1)}, CloseOutcome::kEnd, false},
      {"Cancel", {Escape()}, CloseOutcome::kRecover, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    // The mark and, below, WindowClosing are reset by hand, so that a case does not begin in the
    // middle of the previous one's closing.
    st.window.ExitCancelMark.clear();
    AimBackup();
    EXPECT_EQ(main_window::WindowUnload({st.Window(), st.editor, st.deposits, st.backup}), c.outcome);
    EXPECT_EQ(BackedUp(), c.backup);
    // One dialog for each answer: the letter "q" is used up without effect and the question comes
    // again for button 1.
    EXPECT_EQ(screen.dialogsAsked.size(), c.answers.size());
    EXPECT_EQ(screen.dialogsAsked[0].layout, 40);
    st.window.WindowClosing = 0;
  }
  // With a current user set, the question uses layout 30 instead of 40.
  st.main.CurrentUser = 1;
  screen.dialogAnswers = {Escape()};
  EXPECT_EQ(main_window::WindowUnload({st.Window(), st.editor, st.deposits, st.backup}), CloseOutcome::kRecover)
      << "Escape still cancels";
  EXPECT_EQ(screen.dialogsAsked.back().layout, 30);
}

TEST_F(ExitAndSave, AClosedWindowCancelledSavesAndComesBackOnTheShownWeek) {
  TypeIntoMarch();
  ChangeSettings();
  // The week moves from March 14 to 21, so coming back on the right week can be told from a plain
  // start on the 14th.
  host.Key(0x22);  // Page Down: the week moves on
  // Queued as an event, the close happens while the loop is running, after the key, and the loop
  // itself has to carry out the recovery.
  host.events.push_back([this] {
    screen.dialogAnswers = {Escape()};
    EXPECT_EQ(main_window::WindowUnload({st.Window(), st.editor, st.deposits, st.backup}), CloseOutcome::kRecover);
  });
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);
  EXPECT_EQ(st.main.WeekStartDay, 21) << "the shown week comes back";
  EXPECT_TRUE(MarchSaved());
  EXPECT_TRUE(SettingsSaved());
  // The recovery builds the window again once and uses up the mark, so it cannot start a second
  // time.
  EXPECT_EQ(host.rebuilt, 1);
  EXPECT_EQ(st.window.ExitCancelMark, "");
}

// Cancelling normally recovers by way of a save and a reload from the files. When March cannot be
// written, a reload would lose the typed appointment, so the outcome is kStay and the months
// remain loaded.
TEST_F(ExitAndSave, AClosedWindowWhoseMonthCannotBeSavedStays) {
  fs::remove(March());
  fs::create_directory(March());
  TypeIntoMarch();
  screen.dialogAnswers = {Escape(), Escape()};
  EXPECT_EQ(main_window::WindowUnload({st.Window(), st.editor, st.deposits, st.backup}), CloseOutcome::kStay);
  EXPECT_EQ(st.window.ExitCancelMark, "") << "no recovery reloads the months from their files";
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
}

TEST_F(ExitAndSave, TheWindowClosedByTheExitAsksNothing) {
  // The exit has already asked and saved, so the close that follows it must go straight to kEnd
  // without a second question.
  ASSERT_EQ(Ask(103, {Pressed(3)}), LoopEntry::kEnd);
  screen.dialogsAsked.clear();
  EXPECT_EQ(main_window::WindowUnload({st.Window(), st.editor, st.deposits, st.backup}), CloseOutcome::kEnd);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

}  // namespace
