// Clearing the calendar window's prompt lines (least form: only what the frame's helpers use).
#pragma once

#include <cstdint>

struct AppState;

namespace calendar_data {

// which 0..3 clears prompt line 0; a negative value clears lines 0 to 3; 4 and above
// clears nothing.
void ClearCalendarPrompts(AppState& app, int16_t& which);

}  // namespace calendar_data
