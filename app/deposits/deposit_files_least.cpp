/*
 * Turns a non-negative year into one from 1980 to 2079 and records it.
 */
#include "deposits/deposit_files_least.h"

#include "app_state.h"

namespace deposits {

void OpenDepositFiles(AppState& st, int16_t& year) {
  int y = year % 100 + 1900;
  if (y < 1980) y += 100;
  year = static_cast<int16_t>(y);
  st.kevra.DepositYearOpen = year;
}

}  // namespace deposits
