// Stand-in: replaced when the deposit form lands.
#include "deposits/deposit_menu_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace deposits {

void RunDepositMenu(AppState& st) { frame::SayNotAvailable(st, "Entering and recalling deposits"); }

}  // namespace deposits
