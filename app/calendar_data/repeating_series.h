// Repeating series: a client who comes every week, several times a week or every other week
// is entered once, and each later week's empty slot is filled by carrying the appointment
// forward from the same row of an earlier week. And the question asked when an appointment
// would land in a slot that someone else's series holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "handheld_merge/appointment_parts.h"

namespace frame {
struct FrameState;
struct MainState;
}

namespace calendar_data {

struct MonthGrid;

using WeekWorkArray = std::array<int16_t, 10>;

// Asks "Someone is already scheduled for" the date and row time of grid slot (day, row)
// unless its code is 10..19 or 100 and above. dayOfMonth 0 on entry: month and dayOfMonth
// are worked out from the day index. "Leave appointment as scheduled" adds 10 to the slot's
// code when no date was passed. answer comes back chr(13) or "1" (leave), "2" (reschedule) or
// chr(27); dayOfMonth is 0 again on return.
void CheckDoubleBooking(frame::FrameState& st, MonthGrid& grid, const frame::MainState& main, WeekWorkArray& work,
                        int16_t& dayOfMonth, int16_t& firstPass, int16_t& month, int16_t& day, int16_t& row,
                        std::string& answer);

// Fills or marks the grid slot (day, row) of the shown week from the same row `weeks` weeks
// back (further back where the code found there asks for it): copies a weekly, several-a-week
// or every-other-week appointment with the next visit number, marks the off week of an
// every-other-week client, or leaves the slot. weeks keeps the final distance; EngineMode the
// last tens digit seen; SeriesCountFlag becomes 1 once a week without a carried appointment
// was met.
void WalkRepeatingSeries(const handheld_merge::AppointmentParts& parts, WeekWorkArray& work, int16_t& weeks,
                         int16_t& day, int16_t& row, int16_t& offset);

}  // namespace calendar_data
