// Stand-in: replaced when the deposit form lands.
// The Kevra form in deposit mode (entering, recalling and printing deposits) as the calendar
// opens it. Least form: it says that the deposit menu is not available yet.
#pragma once

struct AppState;

namespace deposits {

void RunDepositMenu(AppState& st);

}  // namespace deposits
