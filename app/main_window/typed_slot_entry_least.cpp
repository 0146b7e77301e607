// Stand-in: replaced when typed appointment entry lands.
#include "main_window/typed_slot_entry_least.h"

#include "app_state.h"
#include "base/text.h"
#include "frame/not_available.h"
#include "main_window/dispatcher_operations.h"

namespace main_window {

LoopEntry TypedSlotEntry(AppState& st, LoopState& loop, KeyReaderHost& /*host*/) {
  loop.BoxEditCommitted = 0;
  // Nothing is entered: the slot keeps its text, as after an entry that is refused, and the
  // Enter that brought the text here is used up. A held command runs in the next pass.
  st.main.TypedSlotText = base::RTrim(CursorSlotText(st));
  st.input.PendingKey = 0;
  // The Integrate appts walk enters every box in turn; it is told once, when it ends.
  if (st.input.PendingCommand != 711) frame::SayNotAvailable(st, "Entering a typed text into a slot");
  return LoopEntry::kRepass;
}

LoopEntry AfterEntryDisplay(AppState& st, LoopState& /*loop*/) {
  RefreshSelectedCell(st);
  st.editBlock.EditOperation = static_cast<int16_t>(calendar_data::EditOp::kSlotInfo);
  calendar_data::EditAppointment(st, st.editBlock);
  return LoopEntry::kTop;
}

void CommitSlotBox(AppState& /*st*/, LoopState& /*loop*/) {}

LoopEntry AlertPrompt(AppState& st, LoopState& /*loop*/) {
  frame::SayNotAvailable(st, "Setting, editing or cancelling an alert");
  return LoopEntry::kShowSlotInfo;
}

}  // namespace main_window
