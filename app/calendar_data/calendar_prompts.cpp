/*
 * Blanks the calendar's prompt lines, on request with a beep.
 */
#include "calendar_data/calendar_prompts.h"

#include "frame/screen.h"

namespace calendar_data {

void ClearCalendarPrompts(frame::Screen& screen, int16_t& which) {
  if (which >= 4) return;
  if (which >= 0) {
    screen.SetPrompt(0, "");
    return;
  }
  for (int line = 0; line <= 3; ++line) screen.SetPrompt(line, "");
}


void ClearPromptAndBeep(frame::Screen& screen, const int16_t& silent) {
  for (int16_t which : {int16_t{4}, int16_t{3}, int16_t{2}}) ClearCalendarPrompts(screen, which);
  if (silent == 0) screen.Beep();
}

}  // namespace calendar_data
