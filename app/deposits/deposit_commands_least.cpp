// Stand-in: replaced when deposit saving and recall lands.
#include "deposits/deposit_commands_least.h"

#include "app_state.h"
#include "base/text.h"
#include "frame/not_available.h"

namespace deposits {

void SaveRecallOrVoid(AppState& st, int index) {
  if (index < 0 || index >= kMenuButtons) return;
  frame::SayNotAvailable(st, "\"" + base::Trim(st.kevra.LButton[static_cast<size_t>(index)].caption) + "\"");
}

void AskAboutUnsavedChecks(AppState& st) { frame::SayNotAvailable(st, "Saving the unsaved checks"); }

}  // namespace deposits
