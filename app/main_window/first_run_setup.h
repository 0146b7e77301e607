// The set-up of a new installation, run once when the main user starts without a client
// list: what comes next, the printer font, the print-scaling calibration page and the
// questions about the practice.
#pragma once

struct AppState;

namespace main_window {

extern const char* const kFirstRunMessage;

// Runs only while FirstRunPending is 1, outside the demonstration and for the main user;
// then clears FirstRunPending, so it runs once.
void FirstRunSetup(AppState& st);

}  // namespace main_window
