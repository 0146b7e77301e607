/*
 * Carries out menu commands for the calendar's command loop by handing the work to the engine,
 * colour, print, deposit or handheld code, then naming the loop entry to run next. The commands
 * talk to that code and to the loop through shared state: the edit block, LoopKeyCode,
 * TypedSlotText and the pending command in the input mailbox. These are therefore set before the
 * call or return that relies on them, and several are reset afterwards.
 */
#include "main_window/menu_commands.h"

#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/month_grid.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "deposits/kevra_parts.h"
#include "deposits/kevra_screen.h"
#include "deposits/income_report.h"
#include "frame/colour_scheme.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/month_load_parts.h"
#include "handheld_link/sync_state.h"
#include "handheld_link/palm_setup.h"
#include "frame/calendar_view.h"
#include "main_window/edit_prompt.h"
#include "main_window/find_appointments.h"
#include "main_window/key_reader.h"
#include "main_window/slot_subroutines.h"
#include "printing/print_command.h"

namespace main_window {

using calendar_data::EditOp;

namespace {

constexpr int16_t kKeyRight = 135, kKeyEnd = 131, kKeyHome = 132;
const char* const kRestartMessage =
    "You must now exit and restart KEVRA to activate the change in settings you just made.";

}  // namespace

void RunEngineOperation(const calendar_data::EngineParts& engine, EditOp op) {
  // The operation is recorded in the edit block first, because EditAppointment receives the block
  // and no separate operation.
  engine.editBlock.Ask(op);
  calendar_data::EditAppointment(engine, engine.editBlock);
}

LoopEntry ScreenColours(frame::FrameState& st, frame::MainState& m, KeyReaderHost& host) {
  frame::Settings& s = st.settings;
  frame::PostTypedText(m, s.UserData[26]);
  frame::ChooseCalendarColors(st, m.TypedSlotText, [&host](uint32_t& colour) { return host.PickColour(colour); });
  s.StoreLine(26, m.TypedSlotText);
  m.RequestRelayout();
  return LoopEntry::kShowWeek;
}

LoopEntry InfoView(const calendar_data::EngineParts& engine, LoopState& loop, int step) {
  calendar_data::AppointmentEditBlock& b = engine.editBlock;
  // The keys themselves (not the menu commands) show the slot's text in the combo first.
  if (loop.LoopKeyCode == kKeyEnd || loop.LoopKeyCode == kKeyHome)
    engine.clients.combo->SetText(CursorSlotText(engine.main, engine.grid));
  // When the step succeeds, the slot's client line is shown directly; otherwise the engine
  // produces the information line.
  if (b.StepInfoPage(step)) {
    ShowSlotClientLine(engine.clients, *engine.frame.screen, engine.main, engine.grid);
  } else {
    RunEngineOperation(engine, EditOp::kInfoLine);
  }
  // Continuing here rather than at kShowWeek keeps the week display from running over the line
  // just shown.
  return LoopEntry::kClearAndWait;
}

LoopEntry SecuritySettings(const handheld_link::MonthLoadParts& parts, LoopState& loop) {
  frame::FrameState& st = parts.frame;
  frame::Settings& s = st.settings;
  // With SyncMode 0 the handheld link is reset first. An old choice of "7" then goes on into the
  // Palm set-up below, while "3", for example, shows the restart message and leaves at
  // kTypedSlotEntry. Any other SyncMode goes straight to the set-up.
  if (parts.sync.SyncMode == 0) {
    // The old choice must be read before the next line overwrites it with "0", since it decides
    // which way the command continues.
    const std::string old = s.SyncTransferChoice;
    s.SetSyncTransferChoice("0");
    const bool seven = base::Val(old) == 7;
    if (!seven) st.screen->MessageBox(kRestartMessage, "Practice KEVRA", frame::kMbOk);
    s.ForgetHandheldLink();
    s.FillUnsetHandheldMonths(1);
    handheld_link::RebuildHotsyncLine67(st);
    if (s.UserExt.empty()) s.KeepMainSettingsLine();
    s.MarkChanged();
    st.input.ClearPendingCommand();
    if (!seven) return LoopEntry::kTypedSlotEntry;
  }
  int16_t pushed = 0;
  handheld_link::RunPalmSetup(parts, pushed);
  s.MarkChanged();
  st.screen->MessageBox(kRestartMessage, "Practice KEVRA", frame::kMbOk);
  // A nonzero value after the set-up leads to the exit entry; zero returns to the week.
  if (pushed != 0) {
    parts.sync.ForgetCalendarPush();
    // The calendar went to the handheld: the program ends without a backup.
    loop.LoopKeyCode = 1;
    st.input.PostCommand(frame::Command::kSaveAndExit);
    return LoopEntry::kExitOrJump;
  }
  return LoopEntry::kShowWeek;
}

LoopEntry SelectAll(const printing::PrintCommandParts& command, LoopState& loop) {
  frame::MainState& m = command.main;
  clients::ClientList& l = command.clients;
  // This is a toggle on the count: with three clients selected it unselects them rather than
  // adding the rest, and only an empty selection selects everyone.
  if (l.SelectedCount != 0) {
    l.UnselectAll();
  } else {
    // The selecting is left to PrintCommand, so the command, the key code 0 and the text "^" must
    // all be in place before it is called.
    command.frame.input.PostCommand(frame::Command::kSelectEveryClient);
    l.ShowSelectAllCaption("Unselect All");
    loop.LoopKeyCode = 0;
    frame::PostTypedText(m, "^");
    printing::PrintCommand(command, m.TypedSlotText, loop.LoopKeyCode);
  }
  // The menu takes its caption from the list after either branch, so the two agree; without a view
  // there is no menu to update.
  if (m.View) m.View->SetMenuCaption("Spec_UnSelA", l.SelectAllCaption);
  return LoopEntry::kShowWeek;
}

LoopEntry ChangeMenu(const calendar_data::EngineParts& engine, LoopState& loop, int16_t key) {
  calendar_data::AppointmentEditBlock& b = engine.editBlock;
  // Key 64 is placed in LoopKeyCode and asked for in the edit block before the engine runs, and
  // the block's letter is cleared afterwards. Other keys run the engine with LoopKeyCode as it
  // stands. Both paths end with the key code at 0.
  if (key == 64) {
    loop.LoopKeyCode = 64;
    b.AskChangeKey();
    RunEngineOperation(engine, EditOp::kChange);
    loop.LoopKeyCode = 0;
    b.ClearLetter();
  } else {
    RunEngineOperation(engine, EditOp::kChange);
    loop.LoopKeyCode = 0;
  }
  calendar_data::ClearPromptAndBeep(*engine.frame.screen, engine.frame.settings.DaysShown);
  RefreshSelectedCell(engine.frame, engine.main, engine.grid, engine.clients);
  return LoopEntry::kShowSlotInfo;
}

LoopEntry EditPromptAndFollowUp(const printing::PrintCommandParts& command,
                                const handheld_merge::AppointmentParts& appointments, WindowState& window,
                                LoopState& loop, KeyReaderHost& host) {
  frame::MainState& m = command.main;
  frame::InputMailbox& input = command.frame.input;
  // The cursor position is saved before the prompt and put back after it, so what follows works on
  // the starting slot even if the prompt moved the cursor.
  const int16_t column = m.CursorColumn, slot = m.CursorSlot;
  EditPrompt(command, appointments, window, loop, host);
  m.PlaceCursorInColumn(column, slot);
  const int16_t fromForm = command.claimPrint.PrintFromClaimForm;
  // The claim form's request is tested before the Right key and so wins over it: 1 with key 135
  // still goes to the print.
  if (fromForm >= 1) {
    loop.LoopKeyCode = 503;
    input.PostCommand(frame::Command::kPrintClaimForm);
    // Cleared so that the print command does not first enter a box's typed text.
    loop.BoxEditCommitted = 0;
    return LoopEntry::kKeyChain;
  }
  if (loop.LoopKeyCode == kKeyRight) return LoopEntry::kDispatchFromKey;
  // At 0 the pending command is dropped before the week is shown; a negative value leaves it
  // pending.
  if (fromForm >= 0) input.ClearPendingCommand();
  return LoopEntry::kShowWeek;
}

LoopEntry DepositForm(const deposits::KevraParts& parts) {
  deposits::RunDepositMenu(parts);
  if (parts.main.View) {
    // Hiding and showing the menu repaints the menu bar after the form.
    parts.main.View->SetMenuVisible("Cal_Deposit", false);
    parts.main.View->SetMenuVisible("Cal_Deposit", true);
  }
  // Drops a file error still recorded after the form, before the loop goes on to the week display.
  parts.frame.ClearFileError();
  return LoopEntry::kShowWeek;
}

LoopEntry IncomeReport(frame::FrameState& st, frame::MainState& main, deposits::DepositStore& deposits) {
  int16_t result = 0;
  deposits::MakeIncomeReport(st, main, deposits, result);
  return LoopEntry::kShowWeek;
}

}  // namespace main_window
