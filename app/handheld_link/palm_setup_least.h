// Stand-in: replaced when the handheld link set-up lands.
// The handheld and security settings form `Palmsetup` as the calendar opens it. Least form:
// the security settings dialog, then a message that the handheld and desktop-calendar
// settings are not available yet; it never transfers the calendar to the handheld.
#pragma once

#include <cstdint>

struct AppState;

namespace handheld_link {

// Runs the form until the user leaves it. calendarPushed comes back 1 when the form
// transferred the calendar to the handheld (never, in this form).
void RunPalmSetup(AppState& st, int16_t& calendarPushed);

}  // namespace handheld_link
