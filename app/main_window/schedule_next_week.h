// The series pass of Schedule Next Week: every slot of the newly shown week is compared with
// the same slot one and two weeks earlier, and the repeating appointments are kept going:
// last week's weekly appointment is carried into this week (the next visit number, its note
// and alert), another appointment in the way is only replaced when the user says so, the off
// week of an every-other-week appointment is marked ">>", an appointment already in place
// has its visit number checked, and the longer series are walked back further.
#pragma once

#include <cstdint>

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace main_window {

// The pass over the shown week (after the week move of F1). Makes the month before resident
// first when the week starts within its first two weeks.
void CheckWeekSeries(const handheld_merge::AppointmentParts& parts);

// One slot of the pass, at grid day index `day` and `row`.
void CheckSlotSeries(const handheld_merge::AppointmentParts& parts, int16_t day, int16_t row);

// What last week's code asks of this week's slot; `weekStep` is raised for the series walk,
// `settled` set when the slot was filled from last week or already holds last week's entry.
void ApplyLastWeekEntry(const handheld_merge::AppointmentParts& parts, int16_t day, int16_t row, int16_t& weekStep, bool& settled);

}  // namespace main_window
