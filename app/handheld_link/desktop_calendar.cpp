/*
 * Returns false on both paths; the month and year stay unnamed because nothing reads them.
 */
#include "handheld_link/desktop_calendar.h"

#include "frame/main_state.h"

namespace handheld_link {

bool WriteOutlookMonthFiles(frame::MainState& main, int16_t, int16_t) {
  if (main.SkipOutlookWrite == 1) return false;
  frame::SkipDesktopCalendarWrite(main, true);
  return false;
}

}  // namespace handheld_link
