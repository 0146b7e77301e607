/*
 * Runs calendar commands against the shared AppState and answers each with the LoopEntry at which
 * the command loop goes on. Besides that return value, operations talk to the loop through the
 * pending command and key in st.input and through LoopKeyCode, so what is posted or cleared before
 * a return decides what happens next. Appointment work goes through one shared edit block, whose
 * fields must be filled before the edit is called. The slot subroutines at the end adapt the
 * cursor and the noted slot to the arguments of the calendar_data routines.
 */
#include "main_window/dispatcher_operations.h"

#include "app_state.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/edit_appointment.h"
#include "calendar_data/schedule_forward.h"
#include "calendar_data/visit_numbering.h"
#include "deposits/kevra_screen.h"
#include "deposits/income_report.h"
#include "frame/colour_scheme.h"
#include "frame/protocol.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/palm_setup.h"
#include "frame/calendar_view.h"
#include "main_window/edit_prompt.h"
#include "main_window/find_appointments.h"
#include "main_window/key_reader.h"
#include "calendar_data/time_slots.h"
#include "printing/print_command.h"

namespace main_window {

using calendar_data::EditOp;

namespace {

constexpr int16_t kKeyRight = 135, kKeyLeft = 133, kKeyUp = 134, kKeyDown = 136, kKeyEnd = 131, kKeyHome = 132;
const char* const kRestartMessage =
    "You must now exit and restart KEVRA to activate the change in settings you just made.";

// The operation number travels inside the shared edit block, so other inputs such as EditLetter
// must be in place before this call.
void Edit(AppState& st, EditOp op) {
  st.editBlock.EditOperation = static_cast<int16_t>(op);
  calendar_data::EditAppointment(st, st.editBlock);
}

// The limits are the full size of the grid, not SlotsPerDay, and negative indexes are refused too.
bool InGrid(int day, int row) {
  return day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
}

}  // namespace

std::string CursorSlotText(const AppState& st) {
  const frame::MainState& m = st.main;
  return InGrid(m.CursorDay, m.CursorSlot) ? st.grid.SlotText(m.CursorDay, m.CursorSlot) : std::string();
}

// Boxes are numbered from 0, row by row, seven to a row. With 70 boxes, Right from 6 gives 7, the
// first box of the next row, while Down from 65 would give 72, past 69, so 65 stays.
int16_t CursorMoveTarget(int16_t selected, int16_t key, int boxes) {
  const int last = boxes - 1;
  int target = selected;
  switch (key) {
    case kKeyRight:
      target = selected >= last ? selected : selected + 1;
      break;
    case kKeyLeft:
      target = selected < 1 ? selected : selected - 1;
      break;
    case kKeyUp:
      target = selected - 7 < 0 ? selected : selected - 7;
      break;
    case kKeyDown:
      target = selected + 7 > last ? selected : selected + 7;
      break;
    default:
      break;
  }
  return static_cast<int16_t>(target);
}

LoopEntry ScreenColours(AppState& st, KeyReaderHost& host) {
  frame::MainState& m = st.main;
  frame::Settings& s = st.settings;
  // TypedSlotText carries the colour setting into the chooser and back out, so whatever text it
  // held before is lost.
  m.TypedSlotText = s.UserData[26];
  frame::ChooseCalendarColors(st, m.TypedSlotText, [&host](uint32_t& colour) { return host.PickColour(colour); });
  s.UserDataChanged = 1;
  s.UserData[26] = m.TypedSlotText;
  m.RepaintAll = 1;
  return LoopEntry::kShowWeek;
}

LoopEntry InfoView(AppState& st, LoopState& loop, int step) {
  calendar_data::AppointmentEditBlock& b = st.editBlock;
  // The keys themselves (not the menu commands) show the slot's text in the combo first.
  if (loop.LoopKeyCode == kKeyEnd || loop.LoopKeyCode == kKeyHome) st.clients.combo->SetText(CursorSlotText(st));
  b.InfoLineIndex = static_cast<int16_t>(b.InfoLineIndex + step);
  // A step of 1 either way needs one correction at most: 2 + 1 = 3 becomes 0, and 0 - 1 = -1
  // becomes 2.
  if (b.InfoLineIndex > 2) b.InfoLineIndex = static_cast<int16_t>(b.InfoLineIndex - 3);
  if (b.InfoLineIndex < 0) b.InfoLineIndex = static_cast<int16_t>(b.InfoLineIndex + 3);
  // View 2 is shown by its own routine; views 0 and 1 go through the edit block, which reads the
  // index set above.
  if (b.InfoLineIndex == 2) {
    b.InfoViewShown = 2;
    ShowSlotClientLine(st);
  } else {
    Edit(st, EditOp::kInfoLine);
  }
  return LoopEntry::kClearAndWait;
}

LoopEntry CursorMove(AppState& st, LoopState& loop, KeyReaderHost& host, int16_t key) {
  frame::MainState& m = st.main;
  // Left and Up post a command that stands only while the focus change and the yield below run;
  // Right and Down leave the pending command alone until then.
  if (key == kKeyLeft) st.input.PendingCommand = frame::Code(frame::Command::kMoveToPreviousDay);
  if (key == kKeyUp) st.input.PendingCommand = frame::Code(frame::Command::kMoveToNextDay);
  loop.FocusTarget = CursorMoveTarget(m.SelectedSlot, key, 7 * m.SlotsPerDay);
  // The key is used up; the focus handler posts the selection move (253) when the cursor
  // moved. At the edge of the grid nothing moves and nothing stays pending, so the loop
  // waits for the next key instead of taking this one again and again.
  st.input.PendingKey = frame::Code(frame::PseudoKey::kNone);
  // The flag must be up before the focus change and stay up through the yield. A move to box 0
  // goes without it.
  if (loop.FocusTarget != 0) m.YieldWithSelection = 1;
  if (m.View) m.View->BoxGotFocus(loop.FocusTarget);
  host.YieldOnce();
  m.YieldWithSelection = 0;
  st.input.PendingCommand = frame::Code(frame::Command::kNone);
  return LoopEntry::kRefreshMenus;
}

LoopEntry SecuritySettings(AppState& st, LoopState& loop) {
  frame::Settings& s = st.settings;
  if (st.sync.SyncMode == 0) {
    // The old choice is copied before it is overwritten, because it decides below whether the
    // setup runs. With 7 there is no message here and control falls through to the setup; any
    // other value ends in the early return.
    const std::string old = s.SyncTransferChoice;
    s.SyncTransferChoice = "0";
    const bool seven = base::Val(old) == 7;
    if (!seven) st.screen->MessageBox(kRestartMessage, "Practice KEVRA", frame::kMbOk);
    s.HandheldUser.clear();
    s.PalmFolder.clear();
    if (s.MonthsBack == 0) s.MonthsBack = 1;
    if (s.MonthsAhead == 0) s.MonthsAhead = 1;
    handheld_link::RebuildHotsyncLine67(st);
    if (s.UserExt.empty()) s.MainSettingsLine = s.UserData[67];
    s.UserDataChanged = 1;
    st.input.PendingCommand = frame::Code(frame::Command::kNone);
    if (!seven) return LoopEntry::kTypedSlotEntry;
  }
  int16_t pushed = 0;
  handheld_link::RunPalmSetup(st, pushed);
  s.UserDataChanged = 1;
  st.screen->MessageBox(kRestartMessage, "Practice KEVRA", frame::kMbOk);
  if (pushed != 0) {
    st.sync.CalendarPushedToHandheld = 0;
    // The calendar went to the handheld: the program ends without a backup.
    loop.LoopKeyCode = 1;
    // The posted command and the returned entry belong together: the exit row finds both the
    // command and key code 1 waiting.
    st.input.PendingCommand = frame::Code(frame::Command::kSaveAndExit);
    return LoopEntry::kExitOrJump;
  }
  return LoopEntry::kShowWeek;
}

LoopEntry IntegrateWalk(AppState& st) {
  frame::MainState& m = st.main;
  frame::InputMailbox& in = st.input;
  constexpr int16_t kIntegrate = 711;
  // Posted again only when neither a command nor a key is waiting, so other pending input is not
  // overwritten.
  if (in.PendingCommand == frame::Code(frame::Command::kNone) && in.PendingKey == frame::Code(frame::PseudoKey::kNone)) in.PendingCommand = kIntegrate;
  const int16_t lastBox = static_cast<int16_t>(7 * m.SlotsPerDay - 1);
  // Each call enters one box, and IntegrateBox keeps the place between calls. With 10 slots a day
  // the last box is 69: from -1, 70 calls enter boxes 0 to 69 and the next one ends the walk.
  if (m.IntegrateBox != lastBox) {
    // The walk starts before box 0 (the menu item sets -1), so every box is entered again.
    m.IntegrateBox = static_cast<int16_t>(m.IntegrateBox + 1);
    if (m.View) m.View->BoxGotFocus(m.IntegrateBox);
    in.PendingKey = frame::Code(frame::PseudoKey::kEnter);
    return LoopEntry::kTypedSlotEntry;
  }
  m.CursorColumn = m.IntegrateColumn;
  m.CursorSlot = m.IntegrateSlot;
  // CursorColumn counts from 1 and boxes from 0, hence the -1: slot 2, column 3 is box 2 * 7 + 3 -
  // 1 = 16.
  if (m.View) m.View->BoxGotFocus(m.CursorSlot * 7 + m.CursorColumn - 1);
  // With no Integrate command pending the walk stops, though Enter is still posted for the box the
  // cursor returns to.
  in.PendingCommand = frame::Code(frame::Command::kNone);
  in.PendingKey = frame::Code(frame::PseudoKey::kEnter);
  return LoopEntry::kTypedSlotEntry;
}

LoopEntry SelectAll(AppState& st, LoopState& loop) {
  frame::MainState& m = st.main;
  clients::ClientList& l = st.clients;
  // A single selected client is enough to make this an unselect; only a count of 0 selects
  // everyone.
  if (l.SelectedCount != 0) {
    l.SelectedCount = 0;
    l.SelectAllCaption = "Select All";
  } else {
    st.input.PendingCommand = frame::Code(frame::Command::kSelectEveryClient);
    l.SelectAllCaption = "Unselect All";
    loop.LoopKeyCode = 0;
    // The select-all request reaches the print command as the text "^" with key code 0, so both
    // are set before the call.
    m.TypedSlotText = "^";
    printing::PrintCommand(st, m.TypedSlotText, loop.LoopKeyCode);
  }
  if (m.View) m.View->SetMenuCaption("Spec_UnSelA", l.SelectAllCaption);
  return LoopEntry::kShowWeek;
}

LoopEntry ChangeMenu(AppState& st, LoopState& loop, int16_t key) {
  calendar_data::AppointmentEditBlock& b = st.editBlock;
  // For 64 the key code and letter are set just for the edit and reset afterwards. Other keys run
  // with the LoopKeyCode and EditLetter already there, and that letter is kept.
  if (key == 64) {
    loop.LoopKeyCode = 64;
    b.EditLetter = " 64";
    Edit(st, EditOp::kChange);
    loop.LoopKeyCode = 0;
    b.EditLetter.clear();
  } else {
    Edit(st, EditOp::kChange);
    loop.LoopKeyCode = 0;
  }
  calendar_data::ClearPromptAndBeep(st, st.settings.DaysShown);
  RefreshSelectedCell(st);
  return LoopEntry::kShowSlotInfo;
}

LoopEntry EditPromptAndFollowUp(AppState& st, LoopState& loop, KeyReaderHost& host) {
  frame::MainState& m = st.main;
  const int16_t column = m.CursorColumn, slot = m.CursorSlot;
  EditPrompt(st, loop, host);
  // The cursor goes back to where it was before the prompt, whatever the editing did to it, so the
  // follow-up works on the same slot.
  m.CursorColumn = column;
  m.CursorSlot = slot;
  const int16_t fromForm = st.claimPrint.PrintFromClaimForm;
  // A value of 1 or more turns into a claim form print, run straight from the key chain. At 0 the
  // pending command is dropped below; a negative value leaves it pending.
  if (fromForm >= 1) {
    loop.LoopKeyCode = 503;
    st.input.PendingCommand = frame::Code(frame::Command::kPrintClaimForm);
    loop.BoxEditCommitted = 0;
    return LoopEntry::kKeyChain;
  }
  // Tested before the pending command is cleared, so a Right that ended the prompt is dispatched
  // with that command intact.
  if (loop.LoopKeyCode == kKeyRight) return LoopEntry::kDispatchFromKey;
  if (fromForm >= 0) st.input.PendingCommand = frame::Code(frame::Command::kNone);
  return LoopEntry::kShowWeek;
}

LoopEntry DepositForm(AppState& st) {
  deposits::RunDepositMenu(st);
  if (st.main.View) {
    // Hiding and showing the menu repaints the menu bar after the form.
    st.main.View->SetMenuVisible("Cal_Deposit", false);
    st.main.View->SetMenuVisible("Cal_Deposit", true);
  }
  st.FileError = frame::Code(frame::FileErrorCode::kNone);
  return LoopEntry::kShowWeek;
}

LoopEntry IncomeReport(AppState& st) {
  int16_t result = 0;
  deposits::MakeIncomeReport(st, result);
  return LoopEntry::kShowWeek;
}

// Takes the week column, which counts from 1, and not CursorDay, the index into the grid.
void RefreshSelectedCell(AppState& st) { calendar_data::SyncSelectedAppointment(st, st.main.CursorColumn); }

void PreviousVisitSub(AppState& st, int16_t& code, std::string& entry, int16_t& procedure) {
  frame::MainState& m = st.main;
  // This changes the caller's own variable: a code of -1 comes back as 0 unless the search sets
  // another.
  if (code == -1) code = 0;
  // The noted position is passed as local copies, so changes to these arguments do not reach
  // MainState.
  int16_t day = m.NotedDay, row = m.NotedRow, visit = m.NotedVisit;
  calendar_data::FindPreviousVisitInGrid(st, day, row, visit, code, entry, procedure);
}

void RenumberVisitsSub(AppState& st, int16_t mode) {
  frame::MainState& m = st.main;
  // The text and procedure come from the cursor's slot, but the renumbering starts from the noted
  // slot. Outside the grid they are empty and 0.
  std::string entry = CursorSlotText(st);
  int16_t procedure = 0;
  if (InGrid(m.CursorDay, m.CursorSlot)) procedure = st.grid.SlotNums(m.CursorDay, m.CursorSlot, calendar_data::kProcedure);
  int16_t day = m.NotedDay, row = m.NotedRow, number = m.NotedVisit;
  int16_t found = 0, count = 0, lastRow = 0, lastDay = 0;
  calendar_data::RenumberFollowingVisits(st, day, row, mode, entry, found, count, number, lastRow, lastDay, procedure);
}

void ScheduleForwardSub(AppState& st, int16_t weekSteps) {
  frame::MainState& m = st.main;
  int16_t day = m.NotedDay, row = m.NotedRow;
  // Day and row are copies, while WeekWork is the shared field itself.
  calendar_data::ScheduleForward(st, weekSteps, day, row, m.WeekWork);
}

void SplitNoteSub(AppState& st) {
  calendar_data::AppointmentEditBlock& b = st.editBlock;
  // CellText must be filled first; the two parts are kept in the shared edit block, not returned.
  calendar_data::SplitEntryNote(b.CellText, b.EntryPart, b.NotePart);
}

}  // namespace main_window
