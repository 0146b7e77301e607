// Stand-in: replaced when the handheld conversion control and the desktop-calendar exchange lands.
#include "handheld_link/link_writers_least.h"

#include "app_state.h"

namespace handheld_link {

int WritePDB(AppState&, int16_t application, const std::string&, const std::string&, const std::string&) {
  if (application < 0 || application > 4) return 0;
  return 0;
}

void WriteOutlookMonthFiles(AppState& st, int16_t, int16_t) {
  if (st.main.SkipOutlookWrite == 1) return;
  st.main.SkipOutlookWrite = 1;
}

}  // namespace handheld_link
