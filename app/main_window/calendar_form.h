#pragma once

struct AppState;

namespace main_window {

// Builds the calendar window (the program's main form), shows it and runs
// its key loop until the user quits.
void ShowCalendarWindow(AppState& st);

}  // namespace main_window
