// After a month is loaded and merged with the handheld image, the slots the merge marked are
// settled here: an appointment gone on the handheld leaves a ">" placeholder (a cancelled one
// stays as cancelled), a text replaced on the handheld becomes the new client's appointment,
// and the user is told which appointments are being deleted, with the offer to restore them.
// While a full reconciliation is pending every loaded slot is tied to its image entry again.
#pragma once

#include <cstdint>

#include "handheld_merge/appointment_parts.h"

namespace handheld_merge {

// The restore question, with the list of the appointments behind it.
extern const char* const kMissingListHead;
extern const char* const kMissingListTail;

// month is not read. result becomes 1 when the user asks to restore the listed appointments
// (the caller then loads the month again); otherwise it is left as it was. Runs only for
// LoadMode -1 .. 2 while SyncMode is 1; LoadMonth is the same afterwards.
void ReconcileWeekWithHandheld(const AppointmentParts& parts, int16_t& month, int16_t& result);

// Settles one marked slot (grid day index, row); the cursor slot is the same afterwards.
void DropSlotMissingOnHandheld(const AppointmentParts& parts, int16_t& day, int16_t& slot);

}  // namespace handheld_merge
