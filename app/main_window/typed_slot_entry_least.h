// Stand-in: replaced when typed appointment entry lands.
// Typed slot entry as the command loop reaches it: Enter on a slot, the text of a box that
// was left, the alert prompt of F5, and the display after an entry. Least form: nothing
// typed is entered; each says that it is not available yet and the loop goes on.
#pragma once

#include "main_window/loop_state.h"

struct AppState;

namespace main_window {

class KeyReaderHost;

// The common tail of most passes; continues at kRepass.
LoopEntry TypedSlotEntry(AppState& st, LoopState& loop, KeyReaderHost& host);
// Redraws the selected cell and shows its information; continues at kTop.
LoopEntry AfterEntryDisplay(AppState& st, LoopState& loop);
// Finds a box whose typed text is still to be entered (sets loop.BoxEditCommitted). This
// form finds none and leaves the flag as it is.
void CommitSlotBox(AppState& st, LoopState& loop);
// F5, Set/Edit Alert (701) and Cancel Alert (705); continues at kShowSlotInfo.
LoopEntry AlertPrompt(AppState& st, LoopState& loop);

}  // namespace main_window
