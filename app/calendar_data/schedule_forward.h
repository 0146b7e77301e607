// Carrying a standing appointment forward: the weekly or every-other-week appointment of a
// slot is copied into the same row one interval later, past blocked weeks, so that the
// series goes on after an occurrence was typed, cancelled or moved for one week.
#pragma once

#include <cstdint>

#include "calendar_data/repeating_series.h"
#include "handheld_merge/appointment_parts.h"

namespace calendar_data {

// Copies the appointment at grid (day, row) `weeks` weeks on (1, or 2 for an every-other-week
// code). A blocked target (vacation, vacated, cancelled and some other codes) moves the copy
// on by another interval; weeks returns the interval finally used or given up. Another
// client's appointment at the target is kept unless the double-booking question is answered
// Reschedule. A target past the grid goes into the month after it, written to that month's
// file at once; one past that month is not scheduled.
void ScheduleForward(const handheld_merge::AppointmentParts& parts, int16_t& weeks, int16_t& day, int16_t& row,
                     WeekWorkArray& work);

}  // namespace calendar_data
