#include "calendar_data/calendar_prompts.h"

#include "app_state.h"

namespace calendar_data {

void ClearCalendarPrompts(AppState& app, int16_t& which) {
  if (which >= 4) return;
  if (which >= 0) {
    app.screen->SetPrompt(0, "");
    return;
  }
  for (int line = 0; line <= 3; ++line) app.screen->SetPrompt(line, "");
}


void ClearPromptAndBeep(AppState& app, const int16_t& silent) {
  for (int16_t which : {int16_t{4}, int16_t{3}, int16_t{2}}) ClearCalendarPrompts(app, which);
  if (silent == 0) app.screen->Beep();
}

}  // namespace calendar_data
