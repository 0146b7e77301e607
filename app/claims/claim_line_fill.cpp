/*
 * Small writers that put a visit's data into the claim line tables and the posted service lines;
 * no index is checked, so the caller keeps n in range.
 */
#include "claims/claim_line_fill.h"

#include "claims/claim_print_state.h"

namespace claims {

void NoteClaimLineVisit(ClaimLineTables& lines, std::size_t n, float month, int16_t year, int16_t time,
                        float copayShare) {
  // These four tables end at 13, one short of the day table's 14.
  lines.ClaimLineMonth[n] = month;
  lines.ClaimLineYear[n] = year;
  lines.ClaimLineTime[n] = time;
  lines.ClaimLineCopayShare[n] = copayShare;
}

void SetClaimLineDay(ClaimLineTables& lines, std::size_t n, const std::string& day) { lines.ClaimLineDay[n] = day; }

void PostServiceLine(ClaimPrintState& cp, std::size_t n, const std::string& dateTime, const std::string& procedure,
                     const std::string& procedureNumber) {
  auto& row = cp.ServiceLines[n];
  // Only entries 1, 2 and 4 change here, the same three ClearServiceLine empties.
  row[1] = dateTime;
  row[2] = procedure;
  row[4] = procedureNumber;
}

void ClearServiceLine(ClaimPrintState& cp, std::size_t n) {
  auto& row = cp.ServiceLines[n];
  row[1].clear();
  row[2].clear();
  row[4].clear();
}

void HandOverVisitTables(ClaimLineTables& lines, const VisitNumbers& order, const VisitNumbers& procedures) {
  // Whole-array copies, so later changes to the caller's tables don't reach the printer's.
  lines.VisitIndex = order;
  lines.VisitProcedure = procedures;
}

void ForgetEditorServiceLines(ClaimPrintState& cp) { cp.ServiceLines[0][2].clear(); }

void SetWholeFormPrint(ClaimPrintState& cp, int16_t wholeForm) { cp.WholeFormPrint = wholeForm; }

}  // namespace claims
