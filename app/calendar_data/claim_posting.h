// Posting the service lines of an on-screen claim form back into the appointment calendar:
// every filled line becomes a visit of the claim's client on its day, unless that visit
// already stands there.
#pragma once

#include <string>

#include "handheld_merge/appointment_parts.h"

namespace claims {
struct ClaimPrintState;
}

namespace calendar_data {

// Posts one service line of the client of CurrentClientFile / ClientLines. dateTime is the
// date of service (m/d/y, optionally ":" and the time as hhmm), procedure the procedure
// text, marker the claim editor's marker of the line. Days of the two grid months change in
// memory; any other month is loaded into the other-month tables, changed and written back
// at once. dateTime comes back as date, ":" and time (the row's start time with a leading
// blank where a row was taken); procedure may come back as the table's code or with "@" and
// a fee typed for an unlisted procedure. ProcedureFeeTable is left with the client's table
// of the year of the date of service. A date that is no day of its month, or a client file
// name that gives no code, posts nothing and is told.
void PostVisitToCalendar(const handheld_merge::AppointmentParts& parts, std::string& dateTime, std::string& procedure,
                         const std::string& marker);

// What the command loop does after the on-screen claim form closed (unless CurrentCode is
// Escape): posts service lines 1 to 6 in order, columns 1, 2 and 4, with EngineMode 0 during
// the calls and 9 after them.
void PostClaimServiceLines(const handheld_merge::AppointmentParts& parts, claims::ClaimPrintState& claimPrint);

}  // namespace calendar_data
