// The appointments of a range of calendar days as printed day pages of the calendar page
// size (settings line 17): pages narrower than 4.3 inches two to a sheet in booklet order,
// wider ones one to a sheet. Days without appointments are left out.
#pragma once

#include <cstdint>
#include <string>

#include "printing/print_parts.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace printing {

// Prints grid days firstDay..lastDay (clamped to the loaded month grid). A missing page width
// or left margin is asked for first; `answer` receives the typed answers. firstDay and
// lastDay come back as the left and right day of the last sheet printed (0 for an empty
// right page), unchanged when nothing was printed.
void PrintCalendar(const PrintParts& parts, const calendar_data::MonthGrid& grid, int16_t& firstDay, int16_t& lastDay,
                   std::string& answer);

}  // namespace printing
