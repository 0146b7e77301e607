// Stand-in: replaced when saving and exit lands.
// The exit question, the jump to another week and the user switch as the command loop
// reaches them. Least form: File > Save & Exit (103) saves the loaded months and the changed
// settings and ends the program; the jump, the other ways to the exit question and the user
// switch say that they are not available yet and stay on the shown week.
#pragma once

#include <string>

#include "main_window/loop_state.h"

struct AppState;

namespace main_window {

// `answer` is the pre-filled date of the jump form. Continues at kEnd when the program is to
// end; otherwise sets loop.StayOnWeek to 1 and returns kExitOrJump for the caller to finish.
LoopEntry ExitDialog(AppState& st, LoopState& loop, std::string& answer);

// Saves what the program must not lose when it ends: the resident months and the other month
// (in place) and the settings when they changed. False when something could not be saved (the
// user has been told; everything is still in memory).
bool SaveBeforeEnding(AppState& st);

// The Users menu's switch to another user (902); continues at kTop.
LoopEntry SwitchUser(AppState& st, LoopState& loop);

}  // namespace main_window
