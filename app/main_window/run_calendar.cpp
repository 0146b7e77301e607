/*
 * Runs the calendar as a state machine: RunLoopFrom passes a LoopEntry to RunLoopEntry, and what
 * the handler returns is the entry run next. A plain pass goes through Top, Repass and
 * RefreshMenus to the dispatcher, and a week that cannot be shown goes to Restart instead. The
 * handlers talk through the input mailbox (pending command, pending key, end request), the cursor
 * in MainState and the key code in LoopState, so the order in which these are cleared and read
 * decides what the dispatcher sees.
 */
#include "main_window/run_calendar.h"

#include "app_state.h"
#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/appointment_engine.h"
#include "clients/client_list_file.h"
#include "frame/colour_scheme.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "main_window/calendar_start.h"
#include "frame/calendar_view.h"
#include "main_window/command_dispatcher.h"
#include "main_window/slot_subroutines.h"
#include "main_window/start_parts.h"
#include "main_window/key_reader.h"
#include "main_window/menu_commands.h"
#include "main_window/month_residency.h"
#include "main_window/calendar_print_link.h"
#include "main_window/typed_slot_entry.h"
#include "main_window/users_menu.h"
#include "main_window/week_display.h"
#include "main_window/week_navigation.h"
#include "main_window/window_state.h"
#include "platform/files.h"

namespace main_window {

using frame::Code;
using frame::Command;
using frame::PseudoKey;

namespace {

// Repass puts this in LoopKeyCode before the key wait; kClearAndWait uses 0 instead.
constexpr int16_t kNoKeyYet = -99;

// The mark stays set until Recovery clears it, so a cancelled exit is still seen after the wait
// that it interrupted.
bool ExitCancelled(const WindowState& window) { return window.ExitCancelMark == base::Chr(27); }

bool InGrid(int day, int row) {
  return day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
}

// Both parts are needed: the same command with a choice other than -1 is ready for the dispatcher
// and must not be held.
bool HeldSubmenu(const frame::InputMailbox& input, const frame::MainState& main) {
  const int16_t c = input.PendingCommand;
  return (c == Code(Command::kChangeFrequency) || c == Code(Command::kChangeProcedure)) && main.CommandChoice == -1;
}

// The Frequency or Procedure submenu closed without a choice: the command waits in the event
// loop until an item posts its choice, another command or a key arrives, or the program is to
// end. A key or a box click ends the hold and is read as it is.
void WaitOutHeldSubmenu(frame::InputMailbox& input, frame::MainState& main, const WindowState& window,
                        KeyReaderHost& host) {
  // Snapshot of the mailbox at the start of the hold; the wait ends as soon as either value
  // differs from it.
  const int16_t command = input.PendingCommand, key = input.PendingKey;
  host.WaitFor([&input, &main, &window, command, key] {
    const frame::InputMailbox& in = input;
    return !HeldSubmenu(in, main) || in.PendingCommand != command || in.PendingKey != key || in.HasKeys() ||
           in.EndRequested || ExitCancelled(window);
  });
  // Still without a choice, so the wait was ended by something else. The command is dropped and
  // its choice set to 0. A key is cleared only if it was already pending when the hold began; a
  // newer one stays for the dispatcher.
  if (HeldSubmenu(input, main)) {
    input.ClearPendingCommand();
    frame::ChooseCommandVariant(main, 0);
    if (input.PendingKey == key) input.ClearPendingKey();
  }
}

// Finishes a move to another week. The handheld write-back comes before any display, because
// kHandheldWriteBack leads on to a restart that shows the week itself.
LoopEntry AfterWeekMove(const WindowParts& parts, printing::PrintState& print, LoopState& loop) {
  frame::MainState& m = parts.main;
  m.StartWeekMove(loop.LoopKeyCode);
  // Copied before the move so that the cursor can be put back in the same column and slot of the
  // new week.
  const int16_t column = m.CursorColumn, slot = m.CursorSlot;
  // A month that could not be saved keeps the week where it was; the user has been told.
  (void)MoveWeek(parts, loop.LoopKeyCode);
  if (m.WeekReconciled == 1 || parts.grid.MonthLoadSyncState == 2) return LoopEntry::kHandheldWriteBack;
  if (!ShowWeek(parts, print)) return LoopEntry::kRestart;
  m.ResetColourChoice();
  m.PlaceCursorInColumn(column, slot);
  // An appointment being moved can be carried across weeks, so the prompt is given again after the
  // new week is drawn.
  if (parts.editBlock.MovePending >= 1) parts.frame.screen->SetPrompt(1, "Click on new appointment slot.");
  return LoopEntry::kShowSlotInfo;
}

// Start of a full pass: serves a pending redisplay request, then clears what the last operation
// left behind before Repass.
LoopEntry Top(const WindowParts& parts, printing::PrintState& print, claims::ClaimPrintState& claimPrint) {
  frame::MainState& m = parts.main;
  frame::InputMailbox& in = parts.frame.input;
  if (frame::TakeWeekRedisplayRequest(m)) {
    // A handler outside the loop reloaded the grid: the week is shown again from it, as after
    // a cancelled close.
    m.RequestFreshLayout();
    frame::ApplyColorScheme(parts.frame);
    if (!ShowWeek(parts, print)) return LoopEntry::kRestart;
  }
  // A command left here would be found by RefreshMenus and dispatched again without waiting.
  in.ClearPendingCommand();
  // February by the second month's year; every fourth year, century years too.
  frame::SetFebruaryFor(parts.frame.tables, m.NextMonthYear);
  for (int i = 1; i <= 4; ++i) m.SetReportFlag(i, 0);
  claimPrint.EndPrintFromForm();
  parts.record.matching.ForgetListEditText();
  // While an appointment is being moved, a box click counts as Enter. The posted key outlives this
  // clean-up, so RefreshMenus goes straight to the dispatcher with it.
  if (in.PendingKey == Code(PseudoKey::kBoxClick) && parts.editBlock.MovePending >= 1) {
    in.PostPseudoKey(PseudoKey::kEnter);
    frame::PostTypedText(m, base::Chr(13));
  } else {
    in.ClearPendingKey();  // a key left over from the last operation
  }
  return LoopEntry::kRepass;
}

// Brings cursor, menus and slot information into step with the selected box. The cursor is placed
// first, because the cursor day, the menus and the slot information are worked out from it.
LoopEntry Repass(const calendar_data::EngineParts& engine, LoopState& loop) {
  frame::MainState& m = engine.main;
  frame::InputMailbox& in = engine.frame.input;
  loop.LoopKeyCode = kNoKeyYet;
  m.PlaceCursorOnSelectedBox();
  RecomputeCursorDay(engine.main, engine.grid);
  RefreshSlotMenus(engine.frame, engine.main, engine.grid, engine.clients, engine.sync, engine.image, true);
  if (engine.clients.combo->Visible()) engine.clients.combo->Focus();
  RunEngineOperation(engine, calendar_data::EditOp::kSlotInfo);
  // During a move, focus reaching a box is taken as Enter, just as Top does for a click.
  if (in.PendingKey == Code(PseudoKey::kBoxFocus) && engine.editBlock.MovePending >= 1) {
    in.PostPseudoKey(PseudoKey::kEnter);
    frame::PostTypedText(m, base::Chr(13));
  }
  return LoopEntry::kRefreshMenus;
}

// Yields once to waiting events, then either dispatches what they posted or waits for a key. The
// yield can change the mailbox and the window state, which is why the end request and the pending
// input are tested after it and not before.
LoopEntry RefreshMenus(const WindowParts& parts, LoopState& loop, KeyReaderHost& host) {
  frame::MainState& m = parts.main;
  frame::InputMailbox& in = parts.frame.input;
  RefreshSlotMenus(parts.frame, m, parts.grid, parts.clients, parts.sync, parts.image, false);
  if (m.SelectedSlot != 0) m.HoldSelectionOverYield();
  host.YieldOnce();
  m.ReleaseSelectionAfterYield();
  if (HeldSubmenu(in, m)) WaitOutHeldSubmenu(in, m, parts.window, host);
  if (in.EndRequested) return LoopEntry::kEnd;
  // The week has had its paint; its billing line follows, and what else the start left for
  // after it, before anything typed is handled.
  LoadListAfterFirstPaint(parts);
  FillPendingBillingLine(parts);
  host.FinishStart();
  // Input that is already pending skips GetKey, so LoopKeyCode keeps the value it had on entry,
  // such as kNoKeyYet after Repass.
  if (in.PendingCommand != frame::Code(frame::Command::kNone) || in.PendingKey != frame::Code(frame::PseudoKey::kNone)) return LoopEntry::kDispatch;
  frame::ChooseCommandVariant(m, 0);
  if (parts.clients.combo->Visible()) parts.clients.combo->Focus();
  // GetKey takes an int by reference while LoopKeyCode has 16 bits, hence the copy in and back.
  int keyCode = loop.LoopKeyCode;
  GetKey(parts.frame, m, parts.window, parts.clients, host, m.TypedSlotText, keyCode);
  loop.LoopKeyCode = static_cast<int16_t>(keyCode);
  // An end request is tested before a cancelled exit, so it wins when both are set.
  if (in.EndRequested) return LoopEntry::kEnd;
  if (ExitCancelled(parts.window)) return LoopEntry::kRecovery;
  return LoopEntry::kDispatch;
}

// Brings the calendar back after a cancelled exit. The window is rebuilt first, since the menu,
// colour and week calls after it work on that window.
LoopEntry Recovery(const StartParts& parts, KeyReaderHost& host) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  host.RebuildWindow();
  if (m.View) m.View->SetMenuVisible("Cal_users", true);
  // Only what the close wrote is read back: what it could not write is still only here.
  if (parts.window.CloseWroteSettings) ReloadSettingsKeepingUser(st, m);
  if (st.input.EndRequested) return LoopEntry::kEnd;
  m.RequestFreshLayout();
  frame::ForgetTypedText(m);
  frame::ApplyColorScheme(st);
  (void)ShowWeek(parts, parts.print);
  // Taken after the settings were read back, so that the path follows the reloaded settings.
  const std::string list = clients::ClientListPath(st.settings);
  if (parts.window.CloseWroteList && platform::FileExists(list))
    clients::LoadClientList({st, parts.clients, parts.sync, parts.record, parts.editor, parts.engineStatement, parts.forms}, list);
  // Reset once used, so that a later cancelled close reads back only what that close wrote.
  parts.window.CloseWroteSettings = false;
  parts.window.CloseWroteList = false;
  // The single-instance lock was never let go: the window was rebuilt, the program did not
  // end, so no copy started meanwhile can have taken it.
  parts.window.ExitCancelMark.clear();
  // A WeekReconciled left at 1 would send the next week move to the handheld write-back.
  frame::ForgetWeekReconciled(m);
  frame::WithdrawReconcile(m);
  return LoopEntry::kRestart;
}

// Turns the result of one restart pass into the next entry; kRestart makes the loop run another
// pass.
LoopEntry Restart(const StartParts& parts) {
  switch (RestartPass(parts)) {
    case PassResult::kShown:
      return LoopEntry::kTop;
    case PassResult::kRestart:
      return LoopEntry::kRestart;
    case PassResult::kEnd:
      break;
  }
  parts.frame.input.RequestEnd();
  return LoopEntry::kEnd;
}

}  // namespace

// The two values of refreshAll set separate groups of items, and true does not include the other
// group. A full pass calls it with true from Repass and with false from RefreshMenus.
void RefreshSlotMenus(const frame::FrameState& st, const frame::MainState& m, const calendar_data::MonthGrid& grid,
                      const clients::ClientList& clients, const handheld_link::SyncState& syncState,
                      const handheld_link::HandheldImage& image, bool refreshAll) {
  frame::CalendarView* view = m.View;
  if (view == nullptr) return;
  const std::string text = CursorSlotText(m, grid);
  const std::string& term = st.settings.ClientTerm;
  if (refreshAll) {
    view->SetMenuCaption("disp_phone", base::Left(text, 3) == "GP:" ? "Group members" : term + " Phone #'s");
    // With fewer than two FieldLinks entries this is an empty string, which gives the "Disable
    // Printer" caption. The reference keeps the temporary string alive.
    const std::string& printing = st.tables.FieldLinks.size() > 1 ? st.tables.FieldLinks[1] : std::string();
    view->SetMenuCaption("Prnt_Disable", printing == "N" ? "Enable Printer" : "Disable Printer");
    bool selected = false;
    const clients::ClientList& l = clients;
    // The slot counts as selected only when its whole text equals an entry; exactly one of the two
    // items below is then visible.
    for (int i = 0; i < l.SelectedCount && !selected; ++i)
      selected = l.SelectedClients[static_cast<size_t>(i)] == text;
    view->SetMenuVisible("Spec_Sel1", !selected);
    view->SetMenuVisible("Spec_UnSel", selected);
    return;
  }
  // Outside the grid, status and time count as 0, so the caption offers to set a vacation day; a
  // status of 1000 or more offers to cancel it.
  const bool inGrid = InGrid(m.CursorDay, m.CursorSlot);
  const int16_t status = inGrid ? grid.SlotNums(m.CursorDay, m.CursorSlot, calendar_data::kStatus) : int16_t{0};
  view->SetMenuCaption("Appt_Vacat", status < 1000 ? "&Vacation Day" : "Canc &Vacation Day");
  const int time = inGrid ? grid.SlotNums(m.CursorDay, m.CursorSlot, calendar_data::kTime) : 0;
  // A negative slot turns into a huge index here, fails the size test and gives a row start of 0.
  const size_t row = static_cast<size_t>(m.CursorSlot);
  const int rowStart = row < m.SlotStartTimes.size() ? m.SlotStartTimes[row] : 0;
  // The items stand for 5-minute steps after the row's start: a time of 915 in a row starting at
  // 900 differs by 15 and checks item 3. A time equal to the row start checks none.
  for (int t = 1; t <= 12; ++t) view->SetMenuChecked({"newtime", t}, 5 * t == time - rowStart);
  if (!text.empty() && text[0] == '@')
    view->SetMenuCaption("Edit_Info", "Insurance Co. &Info");
  else if (text.empty() || text[0] == '>')
    view->SetMenuCaption("Edit_Info", term + "/Insur. &Info && Fees");
  else
    view->SetMenuCaption("Edit_Info", term + " &Info && Fees");
  const int16_t sync = syncState.SyncMode, setting = syncState.SyncModeSetting;
  // A combination that no branch matches, such as sync above 0 with setting 1 and a last entry of
  // 20, leaves the caption as it was.
  if (image.HandheldLastEntry > 20 && sync > 0 && setting == 1) {
    view->SetMenuCaption("spec_palm", "Change Hotsync and Security Settings");
  } else if (sync == 0 && setting > 0) {
    view->SetMenuCaption("spec_palm", "Set Security/Activate hotsync");
  } else if (sync == 0 && setting == 0) {
    view->SetMenuCaption("spec_palm", st.security.PasswordPending == 1 ? "Set encryption Level"
                                                                      : "Set Password/encryption Level");
  } else if (sync != 0 && setting == 0) {
    view->SetMenuCaption("spec_palm", "Set Security/Activate hotsync");
    view->SetMenuEnabled("spec_palm", false);
  }
}

LoopEntry RunLoopEntry(AppState& st, LoopState& loop, KeyReaderHost& host, LoopEntry entry) {
  // Tested before each entry, so no handler starts once the end is requested.
  if (st.input.EndRequested) return LoopEntry::kEnd;
  switch (entry) {
    case LoopEntry::kTop:
      return Top(st.Window(), st.print, st.claimPrint);
    case LoopEntry::kRepass:
      return Repass(st.Engine(), loop);
    case LoopEntry::kRefreshMenus:
      return RefreshMenus(st.Window(), loop, host);
    // Goes to RefreshMenus without Top or Repass, so cursor and slot information stay as they are.
    case LoopEntry::kClearAndWait:
      st.input.ClearPendingCommand();
      st.input.ClearPendingKey();
      loop.LoopKeyCode = 0;
      return LoopEntry::kRefreshMenus;
    case LoopEntry::kShowSlotInfo:
      RecomputeCursorDay(st.main, st.grid);
      RunEngineOperation(st.Engine(), calendar_data::EditOp::kSlotInfo);
      return LoopEntry::kTop;
    case LoopEntry::kAfterWeekMove:
      return AfterWeekMove(st.Window(), st.print, loop);
    // The dispatcher gets the entry as well, since all three share this call.
    case LoopEntry::kDispatch:
    case LoopEntry::kDispatchFromKey:
    case LoopEntry::kKeyChain:
      return CommandDispatcher(st, loop, host, entry);
    case LoopEntry::kTypedSlotEntry:
      return TypedSlotEntry(st.Window(), st.editor, st.claimPrint, loop, host);
    case LoopEntry::kAfterEntryDisplay:
      return AfterEntryDisplay(st.Engine(), loop);
    case LoopEntry::kShowWeek:
      return ShowWeek(st.Window(), st.print) ? LoopEntry::kTop : LoopEntry::kRestart;
    case LoopEntry::kExitOrJump:
      return ExitOrJump({st.Window(), st.editor, st.deposits, st.backup}, loop);
    case LoopEntry::kPrintLink:
      return CalendarPrintLink(st.PrintCommand(), st.Window(), loop);
    case LoopEntry::kRecovery:
      return Recovery({st.Window(), st.print, st.claimPrint, st.edi.tables, st.editor, st.deposits}, host);
    case LoopEntry::kHandheldWriteBack:
      HandheldWriteBack(st.MonthLoad());
      return LoopEntry::kRestart;
    case LoopEntry::kRestart:
      return Restart({st.Window(), st.print, st.claimPrint, st.edi.tables, st.editor, st.deposits});
    case LoopEntry::kEnd:
      break;
  }
  return LoopEntry::kEnd;
}

// A loop and not recursion, so the stack does not grow with the number of passes.
void RunLoopFrom(AppState& st, LoopState& loop, KeyReaderHost& host, LoopEntry entry) {
  while (entry != LoopEntry::kEnd) entry = RunLoopEntry(st, loop, host, entry);
}

// Both day and column are read at the start and written back at the end, even when the start fails
// and the loop never runs.
void RunCalendar(AppState& st, KeyReaderHost& host, int16_t& weekStartDay, int16_t& cursorColumn) {
  frame::MainState& m = st.main;
  m.StartWeekOnDay(weekStartDay);
  m.PlaceCursorOnColumn(cursorColumn);
  // The program's week-date argument, as the start-up left it in StartWeekDate.
  const std::string commandLine = st.tables.StartWeekDate();
  if (StartCalendar({st.Window(), st.print, st.claimPrint, st.edi.tables, st.editor, st.deposits}, commandLine)) {
    LoopState loop;
    RunLoopFrom(st, loop, host, LoopEntry::kTop);
  }
  st.input.RequestEnd();
  weekStartDay = m.WeekStartDay;
  cursorColumn = m.CursorColumn;
}

}  // namespace main_window
