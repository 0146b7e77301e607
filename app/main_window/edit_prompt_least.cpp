// Stand-in: replaced when the edit prompt lands.
#include "main_window/edit_prompt_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace main_window {

void EditPrompt(AppState& st, LoopState& /*loop*/) {
  frame::SayNotAvailable(st, "Editing client information, lists and user data");
}

}  // namespace main_window
