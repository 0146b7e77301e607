// The statement run's steps on a claim form's lines as its walk over the period's visits
// fills them: each line's visit, the posted service lines, the visit tables handed to the
// printer with the form, and the run's whole-form mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "claims/claim_lines.h"

namespace claims {

struct ClaimPrintState;

// Claim line `n` takes its visit's month, year, time (hhmm) and the client's share of its fee.
void NoteClaimLineVisit(ClaimLineTables& lines, std::size_t n, float month, int16_t year, int16_t time,
                        float copayShare);
// Claim line `n`'s day is `day`; "0" is a line without a visit, which ends the form.
void SetClaimLineDay(ClaimLineTables& lines, std::size_t n, const std::string& day);
// Service line `n` posts its visit: date and time, procedure text and procedure number.
void PostServiceLine(ClaimPrintState& cp, std::size_t n, const std::string& dateTime, const std::string& procedure,
                     const std::string& procedureNumber);
// Service line `n` holds no visit: its date, procedure text and number are emptied.
void ClearServiceLine(ClaimPrintState& cp, std::size_t n);
// The walk's visit order and the visits' procedure numbers go to the printer with the form.
void HandOverVisitTables(ClaimLineTables& lines, const VisitNumbers& order, const VisitNumbers& procedures);
// The lines the claim-form editor gave are given up: the next form walks the calendar.
void ForgetEditorServiceLines(ClaimPrintState& cp);
// The run fills whole claim forms (1) or not (0).
void SetWholeFormPrint(ClaimPrintState& cp, int16_t wholeForm);

}  // namespace claims
