// Bringing a month into the grid or the other-month tables, reconciled with the handheld.
#pragma once

#include <cstdint>

#include "handheld_merge/appointment_parts.h"

namespace calendar_data {

struct MonthGrid;

// Loads the month of the request words (LoadMode 1 first half, 2 second half, 3 other-month
// tables; LoadMonth, LoadYear) and lets the handheld reconcile it. A missing or unreadable
// file is an empty month here (FileError back to 0). For a second half, offset becomes
// MonthDays(ShownMonth) and NextMonth / LoadMonth name the month after ShownMonth. When the
// user asks to keep the appointments the handheld no longer has, the half is emptied and
// loaded once more, and both reconciliation flags are cleared. Returns 0, or the
// reconciliation's result when it is neither 0 nor a restore.
int16_t ReloadMonthWithHandheld(const handheld_merge::AppointmentParts& parts, int16_t& offset);

// Every slot of the grid and of the other-month tables loses its text, its visit, status,
// link and handheld entry before the months are loaded again (a restore put other files in
// place); the start times and the notes stay for the loads to overwrite.
void BlankSlotsForReload(MonthGrid& g);
// The request words of the next load: LoadMode `mode` for the month `month` of `year`
// (the grid's own RequestLoad).
void RequestMonthLoad(MonthGrid& g, int16_t mode, int16_t month, int16_t year);

}  // namespace calendar_data
