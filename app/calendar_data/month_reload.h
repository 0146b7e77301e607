// Bringing a month into the grid or the other-month tables, reconciled with the handheld.
#pragma once

#include <cstdint>

#include "handheld_merge/appointment_parts.h"

namespace calendar_data {

// Loads the month of the request words (LoadMode 1 first half, 2 second half, 3 other-month
// tables; LoadMonth, LoadYear) and lets the handheld reconcile it. A missing or unreadable
// file is an empty month here (FileError back to 0). For a second half, offset becomes
// MonthDays(ShownMonth) and NextMonth / LoadMonth name the month after ShownMonth. When the
// user asks to keep the appointments the handheld no longer has, the half is emptied and
// loaded once more, and both reconciliation flags are cleared. Returns 0, or the
// reconciliation's result when it is neither 0 nor a restore.
int16_t ReloadMonthWithHandheld(const handheld_merge::AppointmentParts& parts, int16_t& offset);

}  // namespace calendar_data
