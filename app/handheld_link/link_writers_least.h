// Stand-in: replaced when the desktop-calendar exchange lands.
// The desktop calendar's exchange month files that the client-list save writes: nothing is
// written yet.
#pragma once

#include <cstdint>

struct AppState;

namespace handheld_link {

// Returns at once while SkipOutlookWrite is 1; otherwise "writes" the months of the link
// (none yet) and sets SkipOutlookWrite to 1, as after a full write.
void WriteOutlookMonthFiles(AppState& st, int16_t month, int16_t year);

}  // namespace handheld_link
