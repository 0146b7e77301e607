// Stand-in: replaced when the deposit command set lands.
#include "deposits/deposit_commands_least.h"

#include "app_state.h"
#include "base/text.h"
#include "frame/not_available.h"

namespace deposits {

void LButtonClick(AppState& st, int index) {
  if (index < 0 || index >= kMenuButtons) return;
  if (index == 9) {
    // The form is no longer in use: the menu's wait ends and the calendar comes back.
    st.dialog.KevraMode[0] = static_cast<int16_t>(KevraModeWord::kBare);
    return;
  }
  frame::SayNotAvailable(st, "\"" + base::Trim(st.kevra.LButton[static_cast<size_t>(index)].caption) + "\"");
}

}  // namespace deposits
