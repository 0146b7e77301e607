/*
 * Decides what one pass of the command loop does with a key, typed text or menu command, and tells
 * the loop by the returned LoopEntry where to go on. CommandDispatcher settles drops, prompt lines
 * and the text in the slot box, FromKey then sorts out Enter, Escape and the pending command, and
 * RunRow carries out the table row found for the code. They share LoopState and the input mailbox.
 * Text committed from the box goes first: a command waits in the mailbox while the loop is sent to
 * the typed slot entry.
 */
#include "main_window/command_dispatcher.h"

#include "app_state.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/engine_move.h"
#include "claims/edi_screen.h"
#include "deposits/kevra_parts.h"
#include "clients/client_matching.h"
#include "clients/list_entries.h"
#include "frame/protocol.h"
#include "frame/calendar_view.h"
#include "main_window/cursor_commands.h"
#include "main_window/menu_commands.h"
#include "main_window/slot_subroutines.h"
#include "main_window/find_appointments.h"
#include "main_window/key_reader.h"
#include "main_window/month_residency.h"
#include "main_window/alert_prompt.h"
#include "main_window/typed_slot_entry.h"
#include "main_window/users_menu.h"
#include "main_window/window_state.h"

namespace main_window {

using calendar_data::EditOp;
using frame::Code;
using frame::Command;
using frame::PseudoKey;

namespace {

// Differs from 0 on purpose: 0 lets FromKey take its code from the mailbox, while -99 with an
// empty mailbox only refreshes the menus.
constexpr int16_t kNoKeyYet = -99;
// Used both by the edit prompt's row and by FromKey, which turns some commands into this key, so
// the two must keep the same value.
constexpr int16_t kEditPromptKey = 60;  // F2

// heldAs counts only with Held::kAs: it is the command posted in the key's place while typed text
// is entered. With kDropped nothing is posted, and kNone and kNever rows run at once even when
// text was committed.
KeyChainRow Row(int number, std::vector<int16_t> keys, std::vector<CodeRange> commands, Held held, int16_t heldAs,
                RowOp op) {
  return KeyChainRow{number, std::move(keys), std::move(commands), held, heldAs, op};
}

// The order of the rows is part of their meaning, because the first one that takes a code wins.
// Key 68 stands in rows 15 and 16 and so goes to row 15; command 606 lies within row 27's 600 to
// 620 but is caught by row 24 before it. The row without keys or commands must stay last, as
// FindKeyChainRow falls back on it.
std::vector<KeyChainRow> BuildKeyChain() {
  using H = Held;
  using O = RowOp;
  return {
      Row(1, {}, {{309, 309}}, H::kAs, 309, O::kScreenColours),
      Row(2, {}, {{316, 316}}, H::kNone, 0, O::kMonthBilling),
      Row(3, {}, {{317, 317}}, H::kNone, 0, O::kWeekBilling),
      Row(4, {131}, {{304, 304}}, H::kAs, 304, O::kNextInfo),
      Row(5, {132}, {{305, 305}}, H::kAs, 305, O::kPreviousInfo),
      Row(6, {135}, {}, H::kDropped, 0, O::kRight),
      Row(7, {133}, {{1001, 1001}}, H::kAs, 1001, O::kLeft),
      Row(8, {}, {{709, 709}}, H::kAs, 709, O::kSecuritySettings),
      Row(9, {}, {{711, 711}}, H::kNone, 0, O::kIntegrate),
      Row(10, {}, {{704, 704}, {707, 707}}, H::kAs, 704, O::kSelectAll),
      Row(11, {134}, {{1002, 1002}}, H::kAs, 1002, O::kUp),
      Row(12, {136}, {}, H::kDropped, 0, O::kDown),
      Row(13, {129}, {{302, 302}}, H::kAs, 302, O::kWeekBack),
      Row(14, {130}, {{301, 301}}, H::kNever, 0, O::kWeekAhead),
      Row(15, {68}, {{102, 102}}, H::kAs, 103, O::kExitOrJump),
      Row(16, {68}, {{902, 902}}, H::kAs, 902, O::kUserSwitch),
      Row(17, {63}, {{701, 701}, {705, 705}}, H::kAs, 705, O::kAlertPrompt),
      Row(18, {98}, {{706, 706}}, H::kAs, 706, O::kAlertList),
      Row(19, {64}, {{400, 420}}, H::kDropped, 0, O::kChangeMenu),
      Row(20, {99}, {}, H::kDropped, 0, O::kChangeKey99),
      Row(21, {109}, {}, H::kDropped, 0, O::kChangeKey109),
      Row(22, {}, {{207, 207}}, H::kNone, 0, O::kEdiInfo),
      Row(23, {kEditPromptKey}, {}, H::kDropped, 0, O::kEditPrompt),
      Row(24, {61}, {{606, 607}}, H::kAs, 606, O::kMove),
      Row(25, {59}, {{303, 303}}, H::kAs, 303, O::kScheduleNextWeek),
      Row(26, {83}, {{602, 602}}, H::kAs, 602, O::kCancelSkip),
      Row(27, {62}, {{600, 620}}, H::kDropped, 0, O::kApptMenu),
      Row(28, {97}, {{603, 603}}, H::kAs, 603, O::kPermanentCancel),
      Row(29, {107}, {{601, 601}}, H::kAs, 601, O::kNoShowCharge),
      Row(30, {65}, {{801, 801}}, H::kAs, 801, O::kDeposit),
      Row(31, {}, {{802, 802}}, H::kAs, 802, O::kIncomeReport),
      Row(32, {67}, {{702, 703}, {710, 710}}, H::kAs, 702, O::kFindOrSelect),
      Row(33, {66}, {{500, 520}}, H::kDropped, 0, O::kPrint),
      Row(34, {}, {}, H::kNone, 0, O::kNoRow),
  };
}

namespace {

// A key or command that no row takes. The wake-up of a menu title is no key: it only
// brings the menus up to date, without the beep of an unknown key.
LoopEntry NoRowTakesIt(frame::FrameState& st, frame::MainState& m, LoopState& loop) {
  frame::InputMailbox& in = st.input;
  // Worked out before the key code is cleared below, which would make the test fail and the
  // wake-up beep.
  const bool wake = loop.LoopKeyCode == Code(PseudoKey::kWake) && in.PendingCommand == frame::Code(frame::Command::kNone);
  frame::PostTypedText(m, "\"");
  loop.LoopKeyCode = 0;
  in.ClearPendingKey();
  if (!wake) st.screen->Beep();
  in.ClearPendingCommand();
  return LoopEntry::kRepass;
}

}  // namespace

// Runs one row for the code in LoopKeyCode. Many cases only set the key code and post a command,
// leaving the work to the entry point they return.
LoopEntry RunRow(AppState& st, LoopState& loop, KeyReaderHost& host, const KeyChainRow& row) {
  frame::MainState& m = st.main;
  frame::InputMailbox& in = st.input;
  calendar_data::AppointmentEditBlock& b = st.editBlock;
  // Set before the hold below, so RowRun names the matched row even when its action is put off.
  loop.RowRun = static_cast<int16_t>(row.number);
  // A command met the typed text before the table already; here a key waits for it.
  if (loop.BoxEditCommitted == 1 && (row.held == Held::kAs || row.held == Held::kDropped)) {
    // The return below skips the switch, where this row otherwise asks for the charge, so the
    // request is made here.
    if (row.op == RowOp::kNoShowCharge) b.AskCharge();
    // A command that is already pending is kept. Key 83 with committed text and no command, for
    // example, leaves 602 in the mailbox; key 64, whose row is kDropped, leaves nothing.
    if (row.held == Held::kAs && in.PendingCommand == frame::Code(frame::Command::kNone)) in.PostCommandCode(row.heldAs);
    return LoopEntry::kTypedSlotEntry;
  }
  switch (row.op) {
    case RowOp::kScreenColours:
      return ScreenColours(st, st.main, host);
    case RowOp::kMonthBilling:
      RunEngineOperation(st.Engine(), EditOp::kMonthBilling);
      return LoopEntry::kClearAndWait;
    case RowOp::kWeekBilling:
      RunEngineOperation(st.Engine(), EditOp::kWeekBilling);
      return LoopEntry::kClearAndWait;
    case RowOp::kNextInfo:
      return InfoView(st.Engine(), loop, +1);
    case RowOp::kPreviousInfo:
      return InfoView(st.Engine(), loop, -1);
    case RowOp::kRight:
      return CursorMove(st.main, st.input, loop, host, 135);
    case RowOp::kLeft:
      return CursorMove(st.main, st.input, loop, host, 133);
    case RowOp::kUp:
      return CursorMove(st.main, st.input, loop, host, 134);
    case RowOp::kDown:
      return CursorMove(st.main, st.input, loop, host, 136);
    case RowOp::kSecuritySettings:
      return SecuritySettings(st.MonthLoad(), loop);
    case RowOp::kIntegrate:
      return IntegrateWalk(st.main, st.window, st.input);
    case RowOp::kSelectAll:
      return SelectAll(st.PrintCommand(), loop);
    case RowOp::kWeekBack:
      // The row is reached by key 129 or command 302; from here on both look like the key with its
      // command posted.
      loop.LoopKeyCode = 129;
      in.PostCommand(frame::Command::kBackOneWeek);
      return LoopEntry::kAfterWeekMove;
    case RowOp::kWeekAhead:
      loop.LoopKeyCode = 130;
      in.PostCommand(frame::Command::kAheadOneWeek);
      return LoopEntry::kAfterWeekMove;
    case RowOp::kExitOrJump:
      // Only command 102 means the jump. Key 68 shares the row and goes on with the mailbox as it
      // is.
      if (loop.LoopKeyCode == 102) in.PostCommand(frame::Command::kJumpToWeek);
      return LoopEntry::kExitOrJump;
    case RowOp::kUserSwitch:
      if (loop.LoopKeyCode == 902) in.PostCommand(frame::Command::kMainUser);
      return SwitchUser({{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables},
                        loop);
    case RowOp::kAlertPrompt:
      return AlertPrompt(st.Appointments(), loop);
    case RowOp::kAlertList:
      in.PostCommand(Command::kListAlerts);
      ShowAlertsAroundCursor(st.Appointments());
      loop.LoopKeyCode = 0;
      return LoopEntry::kAfterWeekMove;
    case RowOp::kChangeMenu:
      return ChangeMenu(st.Engine(), loop, 64);
    case RowOp::kChangeKey99:
      return ChangeMenu(st.Engine(), loop, 99);
    case RowOp::kChangeKey109:
      return ChangeMenu(st.Engine(), loop, 109);
    case RowOp::kEdiInfo:
      claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
      return LoopEntry::kShowWeek;
    case RowOp::kEditPrompt:
      return EditPromptAndFollowUp(st.PrintCommand(), st.Appointments(), st.window, loop, host);
    case RowOp::kMove:
      m.CountMovesAsDrop();
      RunEngineOperation(st.Engine(), EditOp::kMove);
      return LoopEntry::kTop;
    case RowOp::kScheduleNextWeek:
      loop.LoopKeyCode = 59;
      in.PostCommand(frame::Command::kScheduleNextWeek);
      return LoopEntry::kAfterWeekMove;
    case RowOp::kCancelSkip:
      loop.LoopKeyCode = 83;
      RunEngineOperation(st.Engine(), EditOp::kCancelSkip);
      return LoopEntry::kTop;
    case RowOp::kApptMenu:
      loop.LoopKeyCode = 62;
      RunEngineOperation(st.Engine(), EditOp::kApptMenu);
      // Cleared only after the engine has run, so the chosen number of 600 to 620 is still pending
      // during the operation but is not left for the next pass.
      in.ClearPendingCommand();
      return LoopEntry::kTop;
    case RowOp::kPermanentCancel:
      b.AskTermination();
      RunEngineOperation(st.Engine(), EditOp::kPermanentCancel);
      return LoopEntry::kTop;
    case RowOp::kNoShowCharge:
      b.AskCharge();
      RunEngineOperation(st.Engine(), EditOp::kNoShowCharge);
      return LoopEntry::kTop;
    case RowOp::kDeposit:
      return DepositForm(st.Kevra());
    case RowOp::kIncomeReport:
      return IncomeReport(st, st.main, st.deposits);
    case RowOp::kFindOrSelect:
      // The selection toggle names the slot's client through the name matching.
      return FindOrSelectClient(st, st.main, st.grid, st.clients,
                                {{}, {}, [&st](int16_t& index) { clients::SelectSlotClient(st.NameEntry(), index); }},
                                host);
    case RowOp::kPrint:
      // Only the key is dropped here; the print command stays pending for the entry point that
      // follows.
      in.ClearPendingKey();
      return LoopEntry::kPrintLink;
    case RowOp::kNoRow:
      break;
  }
  return NoRowTakesIt(st, m, loop);
}

// From the key on: the key code, Enter on a slot, the exit, the frequency keys, the commands, the table.
LoopEntry FromKey(AppState& st, LoopState& loop, KeyReaderHost& host) {
  frame::MainState& m = st.main;
  frame::InputMailbox& in = st.input;
  calendar_data::AppointmentEditBlock& b = st.editBlock;
  // A code set earlier in the pass has precedence. Pending keys outside 1 to 239 are not taken
  // over as key codes.
  if (loop.LoopKeyCode == 0 && in.PendingKey >= 1 && in.PendingKey <= 239) loop.LoopKeyCode = in.PendingKey;
  m.ForgetWeekMoveKey();

  // Empty text counts as Enter, and so does character 254 while a move is pending. A pending
  // command overrules all three cases, so it is never mistaken for Enter.
  const bool enter = m.TypedSlotText.empty() || loop.LoopKeyAscii == 13 || (loop.LoopKeyAscii == 254 && b.MovePending > 0);
  if (enter && in.PendingCommand == frame::Code(frame::Command::kNone)) {
    if (b.MovePending < 1) {
      frame::ForgetTypedText(m);
      return LoopEntry::kTypedSlotEntry;
    }
    // The target is checked before the skip below can change it.
    if (!calendar_data::CheckDropTarget(st.Engine())) return LoopEntry::kAfterEntryDisplay;
    // MovePending is at least 1 here. The last digit of the tenth slot number decides: 24 gives 4
    // and runs the cancel or skip operation, 23 does not unless MovePending is exactly 1.
    if (base::Mod(st.appointmentEdit.MoveSlotNums[9], 10) == 4 || b.MovePending == 1) {
      RunEngineOperation(st.Engine(), EditOp::kCancelSkip);
    } else {
      // Fills in NotedVisit, which the next line reads, so the two cannot be swapped; a value
      // below 1 means no renumbering.
      NoteCursorAppointment(st.window, st.main, st.grid);
      if (st.window.NotedVisit >= 1) RenumberVisitsSub(st.Appointments(), st.window, 1);
    }
    // Comes last on both branches, after the cancel or the renumbering; a refused target has
    // returned before it and leaves the move pending.
    RunEngineOperation(st.Engine(), EditOp::kMoveDone);
    return LoopEntry::kAfterEntryDisplay;
  }

  if (loop.LoopKeyAscii == 27 || in.PendingCommand == Code(Command::kSaveAndExit)) {
    // Leaving waits for committed text: the exit is posted, unless another command is pending, and
    // the text is entered first.
    if (loop.BoxEditCommitted == 1) {
      if (in.PendingCommand == frame::Code(frame::Command::kNone)) in.PostCommand(Command::kSaveAndExit);
      frame::ForgetTypedText(m);
      return LoopEntry::kTypedSlotEntry;
    }
    in.ClearPendingKey();
    return LoopEntry::kExitOrJump;
  }

  // Ctrl+F9 is the menu's Reg. Weekly Appt (choice 0); Alt+F9 the biweekly choice.
  if (loop.LoopKeyCode == 102 || loop.LoopKeyCode == 112) {
    // Must stand before the command step below, which picks the posted command up. Here 102 is
    // still a key code; the menu command of the same number is copied into LoopKeyCode only
    // further down and so reaches its row in the table.
    in.PostCommand(Command::kChangeFrequency);
    frame::ChooseCommandVariant(m, loop.LoopKeyCode == 102 ? 0 : 8);
    loop.LoopKeyCode = 0;
  }

  if (in.PendingCommand >= 1) {
    // The command stays in the mailbox while the text is entered.
    if (loop.BoxEditCommitted == 1) return LoopEntry::kTypedSlotEntry;
    const int16_t c = in.PendingCommand;
    // Any command but 511 withdraws a request to update the receivables only.
    if (c != 511) m.AskReceivablesUpdateOnly(false);
    if ((c >= 201 && c <= 204) || c == 209) {
      // These commands have no rows of their own and share the edit prompt's. The command itself
      // stays pending, so which one was chosen is not lost.
      loop.LoopKeyCode = kEditPromptKey;
    } else if (c == 510) {
      ShowAlertsAroundCursor(st.Appointments());
      loop.LoopKeyCode = 0;
      return LoopEntry::kAfterWeekMove;
    } else {
      // Keys and commands are looked up in the same table by one number: command 304 finds row 4,
      // just as key 131 does.
      loop.LoopKeyCode = c;
    }
  }
  return RunRow(st, loop, host, FindKeyChainRow(loop.LoopKeyCode));
}

}  // namespace

// Compares the code with both lists without knowing whether it came from a key or a menu.
bool KeyChainRow::Takes(int16_t code) const {
  for (int16_t k : keys)
    if (k == code) return true;
  for (const CodeRange& r : commands)
    if (r.Holds(code)) return true;
  return false;
}

// Built at the first call and kept until the program ends, so the row references that
// FindKeyChainRow hands out stay valid.
const std::vector<KeyChainRow>& KeyChain() {
  static const std::vector<KeyChainRow> rows = BuildKeyChain();
  return rows;
}

const KeyChainRow& FindKeyChainRow(int16_t code) {
  const std::vector<KeyChainRow>& rows = KeyChain();
  for (const KeyChainRow& r : rows)
    if (r.Takes(code)) return r;
  return rows.back();
}

// The entry point says how much to skip: kKeyChain goes straight to the table with the key code as
// it stands, kDispatchFromKey leaves out the drop, the prompts and the committing of the box, and
// other values take the whole path.
LoopEntry CommandDispatcher(AppState& st, LoopState& loop, KeyReaderHost& host, LoopEntry from) {
  frame::MainState& m = st.main;
  frame::InputMailbox& in = st.input;
  // Stays 0 when the pass returns before a row is reached.
  loop.RowRun = 0;
  if (from == LoopEntry::kKeyChain) return RunRow(st, loop, host, FindKeyChainRow(loop.LoopKeyCode));
  if (from == LoopEntry::kDispatchFromKey) return FromKey(st, loop, host);

  if (loop.LoopKeyCode == kNoKeyYet && in.PendingCommand == frame::Code(frame::Command::kNone) && in.PendingKey == frame::Code(frame::PseudoKey::kNone)) return LoopEntry::kRefreshMenus;

  frame::CalendarView* view = m.View;
  if (in.PendingKey == Code(PseudoKey::kDrop)) {
    in.PostPseudoKey(PseudoKey::kSelectionKept);
    if (m.DragBoxIndex >= 0 && view) view->BoxClick(m.DragBoxIndex);
    // Read after the click, which may have changed the selected slot.
    loop.FocusTarget = m.SelectedSlot;
    if (view) {
      view->BoxGotFocus(loop.FocusTarget);
      st.clients.combo->Place(view->BoxLeft(loop.FocusTarget), view->BoxTop(loop.FocusTarget));
    }
    // Replaces the drop, so the rest of the pass treats it as a change of box and normally ends at
    // the box focus test below.
    in.PostPseudoKey(PseudoKey::kBoxFocus);
  }

  m.ForgetFocusCount();
  loop.KeptPrompts[0] = st.screen->Prompt(0);
  loop.KeptPrompts[1] = st.screen->Prompt(1);
  if (m.WeekImageShown != 1)
    for (int line = 1; line <= 3; ++line) st.screen->SetPrompt(line, "");

  // From here on only the plain week jump has to be known.
  if (in.PendingCommand == frame::Code(frame::Command::kDisplayJump) || in.PendingCommand == frame::Code(frame::Command::kJumpFirstNumber)) in.PostCommand(frame::Command::kJumpToWeek);
  if (in.PendingCommand == Code(Command::kClientStatus)) in.PostCommand(frame::Command::kCheckReceivables);

  if (in.PendingCommand == Code(Command::kNavigate)) {
    // A navigation key with no typing under way moves at once: nothing is committed.
    in.ClearPendingCommand();
    st.clients.combo->SetText("");
    m.ForgetComboEdit();
    loop.LoopKeyAscii = 0;
    // CommitSlotBox is skipped on this path, so an old 1 would make RunRow hold the navigation key
    // for text that is no longer there.
    loop.BoxEditCommitted = 0;
    return FromKey(st, loop, host);
  }

  // A choice of -1 means none was made yet; the command stays pending while the menus are
  // refreshed.
  if ((in.PendingCommand == Code(Command::kChangeFrequency) || in.PendingCommand == Code(Command::kChangeProcedure)) &&
      m.CommandChoice == -1)
    return LoopEntry::kRefreshMenus;

  if (st.settings.InfoChanged == 1) {
    int16_t one = 1;
    calendar_data::ClearCalendarPrompts(*st.screen, one);
    st.settings.ClearInfoChanged();
  }

  // Tested before the commit, so this pair of characters is not taken for text typed into the
  // slot.
  if (m.TypedSlotText == base::Chr(0) + base::Chr(2)) return LoopEntry::kRepass;

  // The step through unsigned char keeps codes above 127 positive. Where char is signed, 254 would
  // otherwise arrive as -2 and FromKey would miss it as the Enter of a pending move.
  loop.LoopKeyAscii = m.TypedSlotText.empty() ? int16_t{0} : static_cast<int16_t>(static_cast<unsigned char>(m.TypedSlotText[0]));
  CommitSlotBox(st.Appointments(), st.window, loop);
  if (in.PendingKey == Code(PseudoKey::kBoxFocus)) {
    if (loop.BoxEditCommitted == 1) {
      // Moving to another box with committed text drops the command, so only the text is entered.
      in.ClearPendingCommand();
      return LoopEntry::kTypedSlotEntry;
    }
    // During a move the box focus stays in the mailbox for the next pass.
    if (st.editBlock.MovePending == 0) in.ClearPendingKey();
    return LoopEntry::kRepass;
  }
  return FromKey(st, loop, host);
}

}  // namespace main_window
