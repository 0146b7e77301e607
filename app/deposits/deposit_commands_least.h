// Stand-in: replaced when the deposit command set lands.
// The deposit menu's buttons: each command says that it is not available yet, and "Return
// to Calendar Screen (ESC)" leaves the menu.
#pragma once

struct AppState;

namespace deposits {

void LButtonClick(AppState& st, int index);

}  // namespace deposits
