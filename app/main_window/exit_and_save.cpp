#include "main_window/exit_and_save.h"

#include "backup/backup_restore.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_save.h"
#include "calendar_data/engine_move.h"
#include "clients/client_list.h"
#include "clients/client_list_save.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "main_window/calendar_start.h"
#include "main_window/window_state.h"
#include "frame/settings.h"
#include "frame/screen.h"
#include "base/text_tables.h"

namespace main_window {

using base::Chr;
using frame::Code;
using frame::Command;

const char* const kHotsyncRestart = "You will now need to restart KEVRA to complete the initializing of the hotsync feature.";
const char* const kPalmWriteError = "There was an error writing to the palm datebook!";

namespace {

constexpr const char* kSavedPalm = "Appointment info saved to Palm desktop datebook.";
constexpr const char* kSavingPalm = "Saving appointment info to Palm desktop datebook.";
const std::string kEscape = Chr(27);

void KeepBackupList(frame::FrameState& st, const frame::MainState& main) {
  st.settings.KeepBackupList(main.CurrentUser, st.viewer.BackupList);
}

std::string Database(const frame::Settings& settings) { return settings.DataFolder + "palmdate.mdb"; }

// The settings when they changed; false when they had to be written and could not be.
bool SaveChangedSettings(frame::FrameState& st, bool* wrote = nullptr) {
  frame::Settings& s = st.settings;
  if (s.UserDataChanged != 1 && s.UsersChanged != 1) return true;
  const bool ok = frame::SaveUserData(st);
  if (wrote) *wrote = ok;
  return ok;
}

// The client list; false when it could not be written.
bool SaveList(frame::FrameState& st, clients::ClientList& list, handheld_link::SyncState& sync,
              handheld_link::HandheldForms& forms, frame::MainState& main) {
  st.ClearFileError();
  clients::SaveClientList(st, list, sync, forms, main);
  const bool ok = st.FileError == frame::Code(frame::FileErrorCode::kNone);
  st.ClearFileError();
  return ok;
}

// The datebook (and, from the window's question, the address book) written back to the
// handheld. A failing call of the control counts as written: the exit goes on.
}  // namespace

void WriteHandheldBack(frame::FrameState& st, frame::MainState& main, handheld_link::SyncState& sync,
                       handheld_link::HandheldForms& forms, bool addressBookToo) {
  if (sync.SyncMode == 2) {
    if (!addressBookToo) frame::SkipDesktopCalendarWrite(main, true);
    return;
  }
  if (sync.SyncMode != 1) return;
  st.screen->SetPrompt(1, kSavingPalm);
  if (addressBookToo && st.settings.HandheldUser.empty()) return;
  // The control needs the datebook file to itself.
  handheld_link::ReleaseUserDatebook(sync);
  int status1 = 0;
  if (addressBookToo)
    status1 = handheld_link::WritePDB(st.settings, sync, 1, sync.HandheldUserFolder, st.settings.PalmFolder, Database(st.settings));
  const int status2 = handheld_link::WritePDB(st.settings, sync, 2, sync.HandheldUserFolder, st.settings.PalmFolder, Database(st.settings));
  if (status1 != 0 || status2 != 0)
    st.screen->MessageBox(kPalmWriteError, "KEVRA", static_cast<int>(frame::kMbIconStop));
  else
    st.screen->SetPrompt(1, kSavedPalm + base::Space(9));
  // The next use of the datebook form sees what the control left in the database.
  handheld_link::UnloadPilotData(forms);
}

namespace {

// After a failed save on the way out: what was not saved, and whether to end all the same.
bool EndAnyway(frame::FrameState& st, bool monthsSaved, bool settingsSaved, bool listSaved) {
  std::vector<std::string> notSaved;
  if (!monthsSaved) notSaved.push_back("appointments of a month");
  if (!settingsSaved) notSaved.push_back("the settings");
  if (!listSaved) notSaved.push_back("the " + st.settings.ClientTerm + " list");
  if (notSaved.empty()) return true;
  std::string what;
  for (size_t i = 0; i < notSaved.size(); ++i) what += (i == 0 ? "" : i + 1 == notSaved.size() ? " and " : ", ") + notSaved[i];
  return st.screen->MessageBox("Not everything could be saved: " + what +
                                   " are still in memory only.  End KEVRA anyway and lose them?  Click <No> to go "
                                   "back to the calendar.",
                               "Practice KEVRA", frame::kMbYesNo) == frame::kAnswerYes;
}

// The settings and the client list written on the way out, after the months (`monthsSaved`
// false: one was not). False when something was not saved and the user chose to go back.
bool SaveTheRestOrGoBack(const SaveParts& parts, bool monthsSaved) {
  frame::FrameState& st = parts.frame;
  const bool settingsSaved = SaveChangedSettings(st);
  const bool listSaved = SaveList(st, parts.clients, parts.sync, parts.forms, parts.main);
  return EndAnyway(st, monthsSaved, settingsSaved, listSaved);
}

// When users were added or deleted while another user was current, the main user's settings
// file is written again so that it lists the users that remain.
void KeepUsersInMainFile(frame::FrameState& st, frame::MainState& main) {
  frame::Settings& s = st.settings;
  if (s.UsersChanged != 1 || main.CurrentUser == 0) return;
  s.SetUserExt("KVR");
  frame::BecomeUser(main, 0);
  int16_t mode = frame::kLoadFinalSave;
  if (frame::LoadUserData(st, mode)) (void)frame::SaveUserData(st);
}

// The window goes and every wait ends.
void EndProgram(frame::FrameState& st, WindowState& window) {
  window.WindowClosing = 1;
  st.input.RequestEnd();
}

LoopEntry GoToTypedWeek(frame::FrameState& st, calendar_data::MonthGrid& g, frame::MainState& m, LoopState& loop,
                        std::string& answer) {
  if (answer.empty()) {
    st.screen->Beep();
    answer = loop.LastJumpDate;
  } else {
    loop.LastJumpDate = answer;
    frame::SetWeekToShow(st.tables, answer);
  }
  RaiseRestartCount(st.tables);
  RaiseRestartCount(st.tables);
  ClearMonthGrid(g, m);
  return LoopEntry::kHandheldWriteBack;
}

// The save before the calendar leaves the shown week, then the exit or the jump. `upper` is
// the answer in upper case.
LoopEntry LeaveWeekSave(const ExitParts& parts, LoopState& loop, std::string& answer, const std::string& upper) {
  frame::FrameState& st = parts.frame;
  st.screen->SetPrompt(1, "Saving calendar data." + base::Space(10));
  const bool exiting = upper.size() < 6;
  if (exiting) calendar_data::PutBackWaitingMove(parts);
  const bool saved = SaveShownMonths(st, parts.main, parts.grid);
  // A jump reloads the months from their files: one that could not be written stays, and so
  // does the week.
  if (!saved && !exiting) return LoopEntry::kTop;
  if (exiting) WriteHandheldBack(st, parts.main, parts.sync, parts.forms, false);
  answer = upper;
  frame::FixDateEntry(st, answer);
  if (answer == "3" || upper == "4" || upper == "5") return ExitProgram(parts, loop, upper, saved);
  return GoToTypedWeek(st, parts.grid, parts.main, loop, answer);
}

}  // namespace

SaveParts ExitParts::Save() const { return {frame, main, grid, clients, sync, forms}; }

backup::BackupParts ExitParts::Backup() const { return {{*this}, editor, deposits, backup}; }

bool SaveShownMonths(frame::FrameState& st, frame::MainState& main, calendar_data::MonthGrid& g) {
  const int16_t saveOnly = g.CalendarSaveOnly;
  g.KeepSavedMonthLoaded(1);
  bool saved = true;
  for (int16_t which : {int16_t{1}, int16_t{2}, int16_t{3}}) {
    st.ClearFileError();
    calendar_data::SaveCalendarFile(st, main, g, which);
    if (st.FileError != frame::Code(frame::FileErrorCode::kNone)) saved = false;
  }
  st.ClearFileError();
  g.KeepSavedMonthLoaded(saveOnly);
  g.RequestLoad(3);
  return saved;
}

void RaiseRestartCount(base::TextTables& tables) {
  std::string& count = tables.StartPassCount();
  count = base::StrNum(base::Val(count) + 1);
}

void CalSave(const SaveParts& parts) {
  frame::FrameState& st = parts.frame;
  st.input.Wake();
  st.screen->SetPrompt(1, "SAVING CALENDAR INFO && CLIENT LIST");
  (void)SaveShownMonths(st, parts.main, parts.grid);
  (void)SaveChangedSettings(st);
  (void)SaveList(st, parts.clients, parts.sync, parts.forms, parts.main);
  st.screen->SetPrompt(1, "CALENDAR INFO && CLIENT LIST SAVED.");
}

namespace {

// How the exit question was answered.
enum class ExitAnswer {
  kEscaped,  // Escape: the calendar goes on as it was
  kStay,     // back to the calendar on the shown week
  kLeave,    // an exit or a typed week: `answer` holds it
};

// The exit question in its three forms, asked until it has an answer that acts. For kLeave
// the buttons of the Save & Exit form are already the exit answers "4" and "5".
ExitAnswer AskExitQuestion(frame::FrameState& st, const frame::MainState& main, const calendar_data::MonthGrid& grid,
                           LoopState& loop, std::string& answer) {
  frame::InputMailbox& in = st.input;
  const std::string prepared = answer;
  const std::string tail = "lick <Return to Calendar> or type the date (mm/dd/yyyy)";
  for (;;) {
    KeepBackupList(st, main);
    std::string top =
        "To exit this program click on  <EXIT>, <Backup & EXIT> to backup records modified during this session, or "
        "<Backup All & EXIT> to include files from all ";
    std::string second = "If not, c" + tail;
    std::string third = "of the calendar week you would like to view and click <OK>";
    std::string bottom;
    st.dialog.SetButtons({"OK", "Return to Calendar", "EXIT program", "Backup && EXIT", "Backup All && EXIT"});
    int16_t kind = 1012, layout = 350;
    const int16_t command = in.PendingCommand;
    if (command == Code(Command::kSaveAndExit)) {
      st.dialog.SetButtons({"Backup && EXIT", "Backup All && EXIT", "EXIT program", "Cancel"});
      second.clear();
      third = "active clients in backup.";
      kind = 1011;
      layout = 340;
    } else if (command == Code(Command::kJumpToWeek)) {
      top.clear();
      second = "C" + tail;
      layout = 20;
    } else {
      top += "active clients in backup.";
    }
    answer = prepared;
    if (grid.MonthLoadSyncState == 2) {
      st.screen->MessageBox(kHotsyncRestart, "Practice KEVRA", frame::kMbOk);
      answer = "3";
    } else {
      // Line 4 is shown at the top, line 1 at the bottom.
      frame::ShowDialogBox(st, bottom, third, second, top, kind, answer, loop.LoopKeyCode, layout);
    }
    if (answer == kEscape) {
      const int16_t silent = 1;
      calendar_data::ClearPromptAndBeep(*st.screen, silent);
      return ExitAnswer::kEscaped;
    }
    if (command == Code(Command::kSaveAndExit)) {
      if (answer == "1") answer = "4";
      else if (answer == "2") answer = "5";
    }
    const std::string upper = base::UCase(answer);
    if (answer == Chr(13) || answer == "1" || answer.empty() || answer == "2") {
      loop.StayOnWeek = 1;
      return ExitAnswer::kStay;
    }
    loop.StayOnWeek = 0;
    const bool exitAnswer = answer == "3" || upper == "4" || upper == "5";
    // The jump form offers no way out of the program: there "3" to "5" are short answers.
    if ((exitAnswer && command != Code(Command::kJumpToWeek)) || upper.size() >= 6) return ExitAnswer::kLeave;
    st.screen->Beep();
  }
}

}  // namespace

LoopEntry ExitDialog(const ExitParts& parts, LoopState& loop, std::string& answer) {
  switch (AskExitQuestion(parts.frame, parts.main, parts.grid, loop, answer)) {
    case ExitAnswer::kEscaped:
      return LoopEntry::kTop;
    case ExitAnswer::kStay:
      return LoopEntry::kExitOrJump;
    case ExitAnswer::kLeave:
      break;
  }
  return LeaveWeekSave(parts, loop, answer, base::UCase(answer));
}

LoopEntry ExitProgram(const ExitParts& parts, LoopState& loop, const std::string& answer, bool monthsSaved) {
  if (!SaveTheRestOrGoBack(parts.Save(), monthsSaved)) {
    parts.frame.screen->SetPrompt(1, "");
    return LoopEntry::kTop;
  }
  const std::string upper = base::UCase(answer);
  if (answer != kEscape && loop.LoopKeyCode != 1 && upper != "3") {
    std::string choice = upper;
    backup::BackupRestore(parts.Backup(), choice);
  }
  KeepUsersInMainFile(parts.frame, parts.main);
  EndProgram(parts.frame, parts.window);
  return LoopEntry::kEnd;
}

void SaveAndExit(const ExitParts& parts) {
  LoopState loop;
  const bool saved = SaveShownMonths(parts.frame, parts.main, parts.grid);
  static_cast<void>(ExitProgram(parts, loop, "3", saved));
}

namespace {

// The shorter exit question of a closed window: chr(27) when it was cancelled, else the exit
// question's answer for the button: "3" (exit), "4" (backup) or "5" (backup all).
std::string AskCloseQuestion(frame::FrameState& st, const frame::MainState& m) {
  st.input.PostCommand(Command::kSaveAndExit);
  std::string answer;
  for (;;) {
    st.dialog.SetButtons({"EXIT program", "Backup && EXIT", "Backup All && EXIT", "CANCEL"});
    std::string l1, l2, l3, l4;
    int16_t kind = 1011, key = 0, layout = m.CurrentUser != 0 ? int16_t{30} : int16_t{40};
    answer.clear();
    frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, key, layout);
    if (answer == kEscape) return answer;
    // Only the buttons act: any other key asks again.
    if (answer == "1" || answer == "2" || answer == "3") return base::StrNumNoBlank(base::Val(answer) + 2);
  }
}

// What a closed window writes after its question, cancelled or not: the months, the handheld,
// the settings and the client list. kEnd when the program is to end (everything written, or
// the user ends all the same).
CloseOutcome SaveOnClose(const SaveParts& parts, WindowState& window, bool cancelled) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  const bool monthsSaved = SaveShownMonths(st, m, parts.grid);
  WriteHandheldBack(st, m, parts.sync, parts.forms, true);
  if (cancelled && !monthsSaved) return CloseOutcome::kStay;
  bool wroteSettings = false;
  const bool settingsSaved = SaveChangedSettings(st, &wroteSettings);
  const bool listSaved = SaveList(st, parts.clients, parts.sync, parts.forms, m);
  KeepBackupList(st, m);
  if (cancelled) {
    window.CloseWroteSettings = wroteSettings;
    window.CloseWroteList = listSaved && parts.clients.ListCount > 0;
    window.ExitCancelMark = kEscape;
    return CloseOutcome::kRecover;
  }
  return EndAnyway(st, monthsSaved, settingsSaved, listSaved) ? CloseOutcome::kEnd : CloseOutcome::kStay;
}

}  // namespace

CloseOutcome WindowUnload(const ExitParts& parts) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  if (parts.window.WindowClosing == 1) return CloseOutcome::kEnd;
  // The demonstration works on a copy of the sample practice that goes when it ends; its
  // boxes are answered by the script, so closing the window ends it as its Cancel does.
  if (st.dialog.DemoMode != 0) {
    EndProgram(st, parts.window);
    return CloseOutcome::kEnd;
  }
  std::string answer = AskCloseQuestion(st, m);
  const bool cancelled = answer == kEscape;
  if (!cancelled) calendar_data::PutBackWaitingMove(parts);
  const CloseOutcome saved = SaveOnClose(parts.Save(), parts.window, cancelled);
  if (saved != CloseOutcome::kEnd) return saved;
  if (answer != "3") backup::BackupRestore(parts.Backup(), answer);
  EndProgram(st, parts.window);
  return CloseOutcome::kEnd;
}

}  // namespace main_window
