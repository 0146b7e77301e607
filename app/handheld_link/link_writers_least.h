// Stand-in: replaced when the handheld conversion control and the desktop-calendar exchange lands.
// The two writers that the client-list save calls: the conversion control's
// write-back of the handheld database to the desktop software's files, and the desktop
// calendar's exchange month files. Neither writes anything yet; both report success.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace handheld_link {

// Status 0 = success (nothing is written yet, and the call always succeeds).
int WritePDB(AppState& st, int16_t application, const std::string& userFolder, const std::string& palmFolder,
             const std::string& databasePath);

// Returns at once while SkipOutlookWrite is 1; otherwise "writes" the months of the link
// (none yet) and sets SkipOutlookWrite to 1, as after a full write.
void WriteOutlookMonthFiles(AppState& st, int16_t month, int16_t year);

}  // namespace handheld_link
