#include "calendar_data/calendar_prompts.h"

#include "app_state.h"

namespace calendar_data {

void ClearCalendarPrompts(AppState& app, int16_t& which) {
  if (app.screen == nullptr || which >= 4) return;
  if (which >= 0) {
    app.screen->SetPrompt(0, "");
    return;
  }
  for (int line = 0; line <= 3; ++line) app.screen->SetPrompt(line, "");
}

}  // namespace calendar_data
