// Searching one month file for appointments, without touching the month grid.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace calendar_data {

// Scans the month file of month/year for records (time 500..2300) whose upper-cased entry
// text or note contains the search text (upper-cased in place; empty matches all). Each
// match is put in front of `found` as " m/d/yyyy:hhmm - text" CR LF, hhmm being the start of
// the row that holds the time, so a month's lines come out in reverse file order. A missing
// or unreadable file sets FileError to 25 and leaves `found` as it was.
void SearchCalendarFile(frame::FrameState& fs, const frame::MainState& main, int16_t& month, int16_t& year,
                        std::string& found, std::string& text);

}  // namespace calendar_data
