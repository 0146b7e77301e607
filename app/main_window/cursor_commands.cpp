// The cursor's commands of the calendar loop: the navigation keys' moves among the boxes and
// the Integrate appts walk through every box of the week. Each returns the loop entry it
// continues at.
#include "main_window/cursor_commands.h"

#include "frame/input_mailbox.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/calendar_view.h"
#include "main_window/key_reader.h"
#include "main_window/window_state.h"

namespace main_window {

namespace {

constexpr int16_t kKeyRight = 135, kKeyLeft = 133, kKeyUp = 134, kKeyDown = 136;

}  // namespace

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

LoopEntry CursorMove(frame::MainState& m, frame::InputMailbox& input, LoopState& loop, KeyReaderHost& host,
                     int16_t key) {
  if (key == kKeyLeft) input.PostCommand(frame::Command::kMoveToPreviousDay);
  if (key == kKeyUp) input.PostCommand(frame::Command::kMoveToNextDay);
  loop.FocusTarget = CursorMoveTarget(m.SelectedSlot, key, 7 * m.SlotsPerDay);
  // The key is used up; the focus handler posts the selection move (253) when the cursor
  // moved. At the edge of the grid nothing moves and nothing stays pending, so the loop
  // waits for the next key instead of taking this one again and again.
  input.ClearPendingKey();
  if (loop.FocusTarget != 0) m.HoldSelectionOverYield();
  if (m.View) m.View->BoxGotFocus(loop.FocusTarget);
  host.YieldOnce();
  m.ReleaseSelectionAfterYield();
  input.ClearPendingCommand();
  return LoopEntry::kRefreshMenus;
}

LoopEntry IntegrateWalk(frame::MainState& m, WindowState& w, frame::InputMailbox& in) {
  if (in.PendingCommand == frame::Code(frame::Command::kNone) && in.PendingKey == frame::Code(frame::PseudoKey::kNone)) in.PostCommand(frame::Command::kIntegrate);
  const int16_t lastBox = static_cast<int16_t>(7 * m.SlotsPerDay - 1);
  if (w.IntegrateBox != lastBox) {
    // The walk starts before box 0 (the menu item sets -1), so every box is entered again.
    w.IntegrateBox = static_cast<int16_t>(w.IntegrateBox + 1);
    if (m.View) m.View->BoxGotFocus(w.IntegrateBox);
    in.PostPseudoKey(frame::PseudoKey::kEnter);
    return LoopEntry::kTypedSlotEntry;
  }
  m.PlaceCursorInColumn(w.IntegrateColumn, w.IntegrateSlot);
  if (m.View) m.View->BoxGotFocus(m.CursorSlot * 7 + m.CursorColumn - 1);
  in.ClearPendingCommand();
  in.PostPseudoKey(frame::PseudoKey::kEnter);
  return LoopEntry::kTypedSlotEntry;
}

}  // namespace main_window
