// Stand-in: replaced when the edit prompt lands.
// The edit prompt of F2 and the Edit menu (client info and fees, the client list, the user
// data, notes, the holiday and other lists). Least form: it says that it is not available
// yet and leaves the key code and the claim-form print request as they were.
#pragma once

#include "main_window/loop_state.h"

struct AppState;

namespace main_window {

void EditPrompt(AppState& st, LoopState& loop);

}  // namespace main_window
