// Moving the shown week one week back or ahead (across month and year ends, keeping the two
// months that hold it resident), and the way to the exit question and the jump to another
// week.
#pragma once

#include <cstdint>

#include "main_window/exit_parts.h"
#include "main_window/loop_state.h"

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace main_window {

// The move the key code asks for: 129 (PgUp) one week back, 130 (PgDn) or 59 (F1) one week
// ahead, anything else none. The month residency follows. False when a month had to leave
// memory and could not be saved: the week, its offsets and the months then stay as they were.
bool MoveWeek(const handheld_merge::AppointmentParts& parts, int16_t loopKeyCode);

// File > Save & Exit, F10, the jump commands and Escape: the exit question with the week
// date the calendar started with; continues at kTop when the user stays on the week.
LoopEntry ExitOrJump(const ExitParts& parts, LoopState& loop);

}  // namespace main_window
