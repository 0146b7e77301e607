// Least form of the alert list of the appointment routines: the alerts set in the slot notes
// of the days around the cursor, shown in a message box.
#pragma once

#include <cstdint>

struct AppState;

namespace main_window {

// Sets command to 706 and SelectedCount to 0; collects the notes holding "=ALERT! " of grid
// days CursorDay - 14 .. CursorDay + 14 and shows them, or "There are no Alerts set.".
void ListAlerts(AppState& st, int16_t& command);

}  // namespace main_window
