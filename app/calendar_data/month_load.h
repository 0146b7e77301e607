// Reading one month file into the month grid.
#pragma once

#include <cstdint>

#include "handheld_link/month_load_parts.h"

namespace calendar_data {

// which (the caller passes LoadMode): 1 first grid half, 2 second grid half (always the
// month after ShownMonth), 3 the other-month tables, 4 the other-month tables for a month
// pushed to the handheld. The caller sets LoadMonth and LoadYear first; afterwards they name
// the month that was loaded.
//
// Every record is checked: damaged, unplaceable and duplicate records are reported with
// questions the user may silence for the rest of the run. A record that cannot be placed is
// kept in the month's carry-over file, so the next save copies it back into the month file;
// only a record the user deletes on purpose is dropped. Grid-half loads also write the
// month's holidays. A missing month file is an empty month (FileError 25, no message).
void LoadCalendarFile(const handheld_link::MonthLoadParts& parts, int16_t which);

}  // namespace calendar_data
