#include "handheld_link/desktop_calendar.h"

#include "app_state.h"

namespace handheld_link {

bool WriteOutlookMonthFiles(AppState& st, int16_t, int16_t) {
  if (st.main.SkipOutlookWrite == 1) return false;
  st.main.SkipOutlookWrite = 1;
  return false;
}

}  // namespace handheld_link
