// Visit numbers: a client's first visit is 1, the next 2, and so on across weeks and months.
// The number is derived from the client's previous appointment when one is placed, and the
// client's later appointments are renumbered whenever one is added, removed or moved.
// Occurrences of a client are slots whose entry text equals the client's exactly; a slot with
// a status code of 1000 or more (a vacation day) takes the running number without advancing
// it. Months outside the grid are brought into the other-month tables and written back to
// their files at once; OtherMonth is 0 whenever one of these routines returns.
#pragma once

#include <cstdint>
#include <string>

#include "handheld_merge/appointment_parts.h"

namespace calendar_data {

// For the appointment at grid day index `day`, `row`: finds the client's previous visit (same
// day, earlier days, then the month before ShownMonth), gives the appointment the next visit
// number, carries the series code, the comment for all sessions and the procedure from it,
// shows a due alert and renumbers the client's later visits (not while EngineMode is above 0).
// code -1 on entry takes code, note and procedure of the same slot one or two weeks earlier;
// procedure -999 leaves the appointment's note alone.
// alertBox false: no alert box (a caller that has just shown the alert of this visit).
void FindPreviousVisitInGrid(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit,
                             int16_t& code, std::string& note, int16_t& procedure, bool alertBox = true);

// Renumbers the client's occurrences after (day, row): mode 0 only the next one within 14
// days; any other mode all of them in the grid and the month after it (written to its file).
// found and count are 1 when the routine ended after renumbering; lastRow / lastDay name the
// last slot renumbered and LoadMonth its month.
void RenumberFollowingVisits(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& mode,
                             std::string& entry, int16_t& found, int16_t& count, int16_t& number, int16_t& lastRow,
                             int16_t& lastDay, int16_t& procedure);

// The two twins for an appointment at day of month `day`, `row` of the month held in the
// other-month tables (OtherMonth / OtherMonthYear, set by the caller).
void FindPreviousVisit(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit,
                       int16_t& code, std::string& note, int16_t& procedure);
void RenumberVisitsInOtherMonth(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row,
                                int16_t& mode, std::string& entry, int16_t& found, int16_t& count, int16_t& number,
                                int16_t& lastRow, int16_t& lastDay, int16_t& procedure);

}  // namespace calendar_data
