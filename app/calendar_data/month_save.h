// Writing one month of the month grid to its month file.
#pragma once

#include <cstdint>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace calendar_data {

struct MonthGrid;

// which: 1 first grid half, 2 second grid half, 3 the other-month tables. Writes the month
// file anew (header, carry-over records, one record per occupied slot) by safe replace and,
// unless CalendarSaveOnly is 1, empties the saved half and lowers LoadedHalves. A half that is
// not loaded, or an other month that is not set (or is one of the loaded halves), is not
// written. Leaves LoadMode = which and LoadMonth/LoadYear naming the month.
//
// A failed write leaves the old file whole, sets FileError to 25 and asks the user to retry
// or cancel; after a cancel the half stays loaded (nothing is emptied) and FileError stays 25.
//
// Works on frame's state (the month lengths, the folders, the screen and dialog, FileError),
// the main window's shown and next month and slot times, and the grid.
void SaveCalendarFile(frame::FrameState& fs, frame::MainState& m, MonthGrid& g, int16_t which);

}  // namespace calendar_data
