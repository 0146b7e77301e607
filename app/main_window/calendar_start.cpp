#include "main_window/calendar_start.h"
#include "frame/protocol.h"
#include "main_window/first_run_setup.h"

#include <filesystem>
#include <memory>
#include <set>

#include "backup/backup_target.h"
#include "base/clock.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/deposit_store.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "backup/restore_transaction.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "clients/client_list_file.h"
#include "clients/field_catalog.h"
#include "clients/file_names.h"
#include "clients/list_entries.h"
#include "deposits/deposit_days.h"
#include "frame/colour_scheme.h"
#include "base/dates.h"
#include "frame/date_entry.h"
#include "frame/settings_file.h"
#include "frame/start_values.h"
#include "base/text.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/sync_state.h"
#include "intake_fees/default_fees.h"
#include "intake_fees/procedure_table.h"
#include "frame/calendar_view.h"
#include "main_window/month_residency.h"
#include "main_window/start_parts.h"
#include "main_window/window_state.h"
#include "calendar_data/time_slots.h"
#include "main_window/week_display.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "claims/edi_table.h"
#include "printing/print_sink.h"

namespace main_window {

using namespace base;


namespace {


bool FolderExists(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(platform::ResolvePath(folder), ec);
}

void ReloadSettingsSub(frame::FrameState& st) {
  int16_t mode = frame::kLoadLoopStart;
  frame::LoadUserData(st, mode);
  st.security.ForgetLoadAnswers();
}

// The date check of a week date that gives no year from 1992 on. kEnd for chr(27), kRestart
// for an empty answer, kShown (go on) once a date with a "-" was typed.
PassResult AskForWeekDate(frame::FrameState& st) {
  const std::string& date = st.tables.StartWeekDate();
  for (;;) {
    const std::string head = date.empty() ? std::string() : "Computer set to " + date;
    bool cancelled = false;
    std::string answer = st.screen->InputBox(head + ".   Type the correct date:", frame::kProgramTitle, date, -1, -1, &cancelled);
    if (cancelled) answer.clear();
    frame::SetWeekToShow(st.tables, answer);
    if (answer == Chr(27)) return PassResult::kEnd;
    if (answer.empty()) return PassResult::kRestart;
    frame::SetWeekToShow(st.tables, base::Replace(date, "/", "-"));
    if (InStr(date, "-") != 0) return PassResult::kShown;
  }
}

}  // namespace

void CalendarFirstEntry(const StartParts& parts, const std::string& commandLine) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  frame::Settings& s = st.settings;
  intake_fees::ConnectFeeHooks(st, parts.clients);
  s.UsePatientTerm(false);
  frame::TakeToday(m, st.clock.Now());

  frame::SkipDesktopCalendarWrite(m, false);
  if (parts.sync.SyncMode > 0) {
    handheld_link::LoadHandheldDatebook(parts);
    if (s.HandheldUser.empty() && parts.sync.SyncMode == 1) parts.sync.SwitchLinkOff();
  }
  m.RequestRelayout();
  parts.window.StartAlertsShown.clear();
  s.StartOtherUserExts();

  frame::BeginSessionTables(st.tables, base::Replace(base::Len(commandLine) < 2 ? m.TodayText : commandLine, "-", "/"));
  parts.window.StartDateCopy = st.tables.StartWeekDate();

  frame::SetStartValues(st, m);
  calendar_data::ClearForStart(parts.grid);
}

void FirstMonthOfWeek(int weekMonth, int weekStartDay, int weekYear, int16_t& month, int16_t& year) {
  year = static_cast<int16_t>(weekYear);
  month = static_cast<int16_t>(weekStartDay > 15 ? weekMonth : weekMonth - 1);
  if (month == 0) {
    month = 12;
    year = static_cast<int16_t>(weekYear - 1);
  }
}

PassResult RestartPass(const StartParts& parts) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  calendar_data::MonthGrid& g = parts.grid;
  printing::SetPrinterControlChars(parts.print);
  frame::SkipDesktopCalendarWrite(m, false);
  frame::ForgetWeekReconciled(m);
  if (g.MonthLoadSyncState == 2) {
    g.ForgetLoadSyncState();
    handheld_link::LoadHandheldDatebook(parts);
  }
  g.ForgetLoadSyncState();
  st.viewer.StartBackupList();
  frame::ForgetPassLeftovers(m);
  frame::CountStartPass(st.tables);

  for (;;) {
    int16_t firstMonday = 0;
    calendar_data::ParseCalendarDate(st.tables, g, m, m.WeekYear, m.WeekMonth, firstMonday, m.WeekStartDay);
    frame::TakeHandheldWeekYear(m);
    if (m.WeekYear >= 1992) break;
    const PassResult asked = AskForWeekDate(st);
    if (asked != PassResult::kShown) return asked;
  }

  calendar_data::BuildTimeSlots(st, m);
  // The settings and the client list are loaded by the first pass that gets this far, even
  // when the date question made it a later pass: the loop never runs without them.
  if (!parts.window.FirstPassLoaded) {
    parts.window.FirstPassLoaded = true;
    ReloadSettingsSub(st);
    if (st.input.EndRequested) return PassResult::kEnd;
    // The user's EDI provider information belongs with his settings.
    claims::ReadEdiInfoFile(st, parts.edi);
    // A restore cut off by a stop is finished or undone before any data file is read.
    backup::FinishInterruptedRestore(st);
    printing::SetPrinterControlChars(parts.print);
    calendar_data::BuildTimeSlots(st, m);
    frame::ApplyColorScheme(st);
    int unused = 0;
    clients::BuildFieldPrompts(st, parts.record, unused);
    intake_fees::FindDefaultProcedure(st.settings.UserData, st.settings.DefaultProcedure);
    frame::MarkChecksSaved(m);
    ReadClientListSub({st, m, parts.window, parts.print, parts.clients, parts.record, parts.engineStatement,
                       parts.claimPrint, parts.editor, parts.engine, parts.sync, parts.forms});
    // Only a list that holds entries can lack their file names (a list left for after the
    // paint holds none yet, and its arrays are not made until it is read).
    if (parts.clients.ListCount >= 1 && parts.clients.ListFiles[1].empty()) RebuildListFileNames(st, parts.clients);
    RemoveLeftoverTempFiles(st.settings, m);
  }

  deposits::ForgetOpenYear(parts.deposits);
  // The deposit files widen their year by their own two-digit window (2085 would read as
  // 1985): they get a copy, so the week's year stays as parsed.
  int16_t depositYear = m.WeekYear;
  // A failure has been shown to the user; the week opens all the same.
  (void)deposits::OpenDepositFiles(parts.deposits, *st.screen, st.settings.DataFolder, depositYear);
  SetFebruaryFrom(st.tables, m.WeekYear);
  return LoadWeekMonths(parts, parts.print);
}

bool StartCalendar(const StartParts& parts, const std::string& commandLine) {
  CalendarFirstEntry(parts, commandLine);
  for (;;) {
    const PassResult r = RestartPass(parts);
    if (r == PassResult::kShown) return true;
    if (r == PassResult::kEnd) return false;
  }
}

void ClearMonthGrid(calendar_data::MonthGrid& g, frame::MainState& m) {
  const int lastRow = std::min<int>(m.SlotsPerDay, calendar_data::kGridRows - 1);
  auto clear = [&](calendar_data::TextTable& texts, calendar_data::TextTable& notes,
                   calendar_data::NumberTable& nums) {
    for (int d = 0; d < texts.Days(); ++d) {
      for (int r = 0; r <= lastRow; ++r) {
        texts(d, r) = g.EmptySlotText;
        notes(d, r) = g.EmptySlotText;
        for (int f = 1; f < calendar_data::kEntry; ++f) nums(d, r, f) = 0;
        nums(d, r, calendar_data::kEntry) = -1;
      }
    }
  };
  clear(g.SlotText, g.SlotNote, g.SlotNums);
  clear(g.PrevSlotText, g.PrevSlotNote, g.PrevSlotNums);
  m.ForgetResidentMonths();
}

void ReloadMonthSub(const handheld_merge::AppointmentParts& parts) {
  int16_t offset = 0;
  ReloadMonthWithHandheld(parts, offset);
}

void SetTermMenuCaptions(const frame::Settings& s, clients::ClientList& c, const frame::MainState& m) {
  const std::string& term = s.ClientTerm;
  c.ShowSelectAllCaption(c.SelectedCount != 0 ? "Unelect All" : "Select All");
  frame::CalendarView* view = m.View;
  if (view == nullptr) return;
  view->SetMenuCaption("disp_phone", term + " Phone #'s");
  view->SetMenuCaption("Edit_Notes", term + " Notes");
  view->SetMenuCaption("Edit_List", "&" + term + " List");
  view->SetMenuCaption("edit_add", "&Add new " + term + "/Ins. Co.         Ctrl+A");
  view->SetMenuCaption("Cal_Hcfa_add", "&Add new " + term + "/Ins. Co.");
  view->SetMenuCaption("Prnt_List", term + " &List");
  view->SetMenuCaption("Spec_Sel1", "S&elect " + term + "/Ins. Co.");
  view->SetMenuCaption("Spec_UnSelA", c.SelectAllCaption);
  view->SetMenuCaption("Spec_UnSel", "Unselect " + term + "/Ins. Co.");
  view->SetMenuCaption("Disp_Status", term + " $ Status");
}

PassResult LoadWeekMonths(const WindowParts& parts, printing::PrintState& print) {
  frame::MainState& m = parts.main;
  calendar_data::MonthGrid& g = parts.grid;
  const bool laterPass = base::Val(parts.frame.tables.StartPassCount()) > 1;
  auto loadingPrompt = [&] {
    if (laterPass) {
      int16_t zero = 0;
      calendar_data::ClearCalendarPrompts(*parts.frame.screen, zero);
    }
    parts.frame.screen->SetPrompt(
        1, "LOADING CALENDAR FOR MONTH OF " + parts.frame.tables.MonthAbbr[static_cast<size_t>(g.LoadMonth)] +
               StrNum(g.LoadYear));
  };

  ClearMonthGrid(parts.grid, parts.main);
  parts.frame.screen->SetPrompt(1, WeekCaption(parts.frame.tables, m.WeekMonth, m.WeekStartDay, m.WeekYear));
  g.RequestLoad(1);
  FirstMonthOfWeek(m.WeekMonth, m.WeekStartDay, m.WeekYear, g.LoadMonth, g.LoadYear);
  loadingPrompt();
  frame::BeginWeekMonthsLoad(m, g.LoadMonth);
  ReloadMonthSub(parts);
  if (m.WeekReconciled == 1) {
    HandheldWriteBack(parts);
    return PassResult::kRestart;
  }
  if (g.LoadMonth + 1 > 12)
    g.RequestLoad(2, 1, m.ShownYear + 1);
  else
    g.RequestLoad(2, g.LoadMonth + 1, g.LoadYear);
  loadingPrompt();
  ReloadMonthSub(parts);
  if (g.MonthLoadSyncState == 2 || m.WeekReconciled == 1) {
    HandheldWriteBack(parts);
    return PassResult::kRestart;
  }
  frame::EndReconcile(m);

  parts.window.KeyNavBase = 129;
  frame::FillKeyTables(parts.main);
  m.PlaceCursorInColumn(1, 0);
  RecomputeCursorDay(parts.main, parts.grid);
  SetTermMenuCaptions(parts.frame.settings, parts.clients, parts.main);

  const std::string alertsLine = base::UCase(parts.frame.settings.UserData[58]);
  const bool alertsWanted =
      (parts.clients.ListCount > 0 && (alertsLine == "Y" || alertsLine == "B")) || parts.frame.dialog.DemoMode == 1;
  if (alertsWanted && InStr(parts.window.StartAlertsShown, " 0") == 0) {
    parts.window.StartAlertsShown += " 0";
    SetWeekOffsets(parts.frame.tables, parts.main, parts.grid);
    parts.frame.input.PostCommand(frame::Command::kListAlerts);
    ShowAlertsAroundCursor(parts);
  } else if (parts.clients.ListCount < 1 && !clients::ListLoadPending(parts.clients)) {
    calendar_data::ShowFirstUseHelp(parts.frame);
  }
  if (!ShowWeek(parts, print)) return PassResult::kRestart;
  parts.frame.input.ClearPendingCommand();
  return PassResult::kShown;
}

void RemoveLeftoverTempFiles(const frame::Settings& s, const frame::MainState& m) {
  std::set<std::string> folders;
  for (const std::string* f : {&s.ProgramFolder, &s.DataFolder, &s.NotesFolder})
    if (!f->empty()) folders.insert(platform::WithTrailingSlash(*f));
  if (s.UserData.size() > 54)
    for (const std::string& f : backup::KnownBackupFolders(s.UserData[54], s.UserData[12], s.DataFolder,
                                                           s.ProgramFolder, m.CurrentUser == 0))
      folders.insert(f);
  // The desktop files of the handheld user, one folder per application.
  if (!s.PalmFolder.empty() && platform::IsSafeName(s.HandheldUser)) {
    const std::string user = platform::FindFileNoCase(handheld_link::PalmFolderPath(s, s.PalmFolder), s.HandheldUser);
    std::error_code ec;
    if (!user.empty() && std::filesystem::is_directory(std::filesystem::symlink_status(user, ec)))
      for (const auto& e : std::filesystem::directory_iterator(user, ec))
        if (std::filesystem::is_directory(e.symlink_status(ec))) folders.insert(platform::WithTrailingSlash(e.path().string()));
  }
  for (const std::string& f : folders) platform::RemoveStaleTempFiles(f, kLeftoverTempAgeSeconds);
}

void RebuildListFileNames(frame::FrameState& st, clients::ClientList& c) {
  for (int i = 1; i <= c.ListCount; ++i) {
    const std::string& entry = c.ListEntries[static_cast<size_t>(i)];
    if (entry.empty()) continue;
    std::string code;
    clients::MakeListCode(entry, code);
    c.ListFiles.Set(static_cast<size_t>(i), code);
    int16_t index = static_cast<int16_t>(i);
    // When the numbering runs out the entry would keep a name another entry has, and the
    // two would share one client file: it is numbered apart instead.
    if (i >= 2 && !clients::MakeUniqueFileNames(st, c, index)) clients::NumberFileNameApart(c, index);
  }
}

namespace {

// The program's start shows the week before it reads the list: the week does not need it,
// and a list of thousands of clients costs the start more than the rest of its work. Only
// a start that needs nothing of the list before the week is painted waits with it: no
// handheld merge, no demonstration, no alerts at the start, and a list that holds entries
// (an empty one brings the first-use help with the week). The file is read now, and its
// entries taken from these bytes when the list is first needed.
bool LeaveListForAfterPaint(frame::FrameState& st, const frame::MainState& m, clients::ClientList& list,
                            const handheld_link::SyncState& sync, const std::string& path) {
  if (!m.PaintWeekFirst || sync.SyncMode != 0 || st.dialog.DemoMode == 1) return false;
  const std::string alertsLine = st.settings.UserData.size() > 58 ? base::UCase(st.settings.UserData[58]) : "";
  if (alertsLine == "Y" || alertsLine == "B") return false;
  auto bytes = std::make_shared<std::string>();
  if (!platform::ReadFileBytesAt(platform::ResolvePath(path), *bytes) || !clients::ListBytesHoldEntries(*bytes))
    return false;
  list.DeferLoad([&st, &list, bytes] {
    clients::LoadClientListBytes(st, list, *bytes, clients::ComboFill::kKeepShown);
    if (list.ListFiles[static_cast<size_t>(list.ListCount)].empty() || list.ListFiles[1].empty())
      RebuildListFileNames(st, list);
  });
  return true;
}

}  // namespace

void LoadListAfterFirstPaint(const calendar_data::EngineParts& parts) {
  if (!clients::ListLoadPending(parts.clients)) return;
  clients::LoadPendingList(parts.clients);
  // The selected box's line names its client from the list: it is written again now that
  // the list is in. The loop's operation in hand is left as it was.
  calendar_data::AppointmentEditBlock& block = parts.editBlock;
  const int16_t kept = block.EditOperation;
  block.Ask(calendar_data::EditOp::kSlotInfo);
  calendar_data::EditAppointment(parts, block);
  block.RestoreOperation(kept);
}

bool ReadClientListSub(const ClientListStartParts& parts) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  WindowState& w = parts.window;
  frame::Settings& s = st.settings;
  std::string path;
  for (;;) {
    w.ListOpenFailed = 0;
    path = clients::ClientListPath(st.settings);
    if (platform::FileExists(path)) break;
    w.FirstRunPending = 1;
    if (!FolderExists(s.DataFolder)) {
      w.ListOpenFailed = 0;
      w.ListError = 0;
      frame::PostTypedText(m, s.UserData[0]);
      std::string promptA = s.UserData[0] + " is not a legal path name. Input the path for KEVRA auxiliary files.";
      std::string promptB = " (for example:";
      std::string answer = s.UserData[0];
      frame::AskWritablePath(st, promptA, promptB, answer);
      if (answer == Chr(27)) return false;
      if (!answer.empty()) answer = frame::AddFolderSeparator(answer);
      frame::KeepTypedDataFolder(s, answer);
      // The folder typed here is kept, so the next start does not ask again. A failed save
      // has told the user why; the folder still serves this run.
      if (!answer.empty()) (void)frame::SaveUserData(st);
      continue;
    }
    const std::string patients = platform::JoinPath(s.DataFolder, "patients.lst");
    if (platform::FileExists(patients)) {
      path = patients;
      frame::UsePatientList(s);
    }
    break;
  }
  // The set-up is for a practice without a list. A list found after all (the patient list, or
  // in a folder typed in) stays loaded: the set-up would empty it.
  const bool listFound = platform::FileExists(path);
  if (listFound && w.FirstRunPending != 1 && LeaveListForAfterPaint(st, m, parts.clients, parts.sync, path)) return true;
  clients::LoadClientList({st, parts.clients, parts.sync, parts.record, parts.editor, parts.statement, parts.forms}, path);
  if (parts.clients.ListFiles[static_cast<size_t>(parts.clients.ListCount)].empty())
    RebuildListFileNames(st, parts.clients);
  if (w.FirstRunPending == 1 && !listFound)
    FirstRunSetup({st, m, w, parts.print, parts.clients, parts.record, parts.statement, parts.claimPrint, parts.editor,
                   parts.engine});
  return true;
}

}  // namespace main_window
