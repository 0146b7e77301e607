// Stand-in: replaced when the calendar print commands lands.
// The calendar's print link for the Print menu, F8 and the claim form's print request.
// Least form: it says that printing is not available yet; the loop goes on at its top.
#pragma once

#include "main_window/loop_state.h"

struct AppState;

namespace main_window {

LoopEntry CalendarPrintLink(AppState& st, LoopState& loop);

}  // namespace main_window
