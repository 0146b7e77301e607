// Least form of the main window's time-slot table: the start time and display text of every
// row of a day, from the first appointment time and the slot length. The calendar window's
// own builder (which also captions the time labels) replaces it.
#pragma once

#include <string>

struct AppState;

namespace main_window {

// Fills SlotStartTimes and SlotTimeText (rows 0..SlotsPerDay + 1).
void BuildTimeSlotsLeast(AppState& st, const std::string& firstApptTime, int slotMinutes);

}  // namespace main_window
