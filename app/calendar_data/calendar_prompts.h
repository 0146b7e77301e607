// Clearing the calendar window's prompt lines (least form: only what the frame's helpers use).
#pragma once

#include <cstdint>
#include "frame/screen.h"

namespace calendar_data {

// which 0..3 clears prompt line 0; a negative value clears lines 0 to 3; 4 and above
// clears nothing.
void ClearCalendarPrompts(frame::Screen& screen, int16_t& which);

// Clears the calendar's first prompt line and beeps unless silent is not 0.
void ClearPromptAndBeep(frame::Screen& screen, const int16_t& silent);

}  // namespace calendar_data
