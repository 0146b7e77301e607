// The desktop-calendar exchange: month files in a fixed exchange folder that a desktop
// calendar program reads. The layout of those files is not known to this program, so the
// mode is never switched on (nothing sets SyncMode 2) and the writer below writes no file.
#pragma once

#include <cstdint>

namespace frame {
struct MainState;
}  // namespace frame

namespace handheld_link {

// Returns at once while SkipOutlookWrite is 1; otherwise marks the exchange as done
// (SkipOutlookWrite 1). Gives back whether any month file was written, which is never the case,
// since no exchange layout is built: callers must not tell the user that the calendar was saved.
bool WriteOutlookMonthFiles(frame::MainState& main, int16_t month, int16_t year);

}  // namespace handheld_link
