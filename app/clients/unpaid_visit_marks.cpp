/*
 * Sets or clears scan marks; ending a find leaves ScanFlag, PaymentsExamined and SavedWidth as
 * they are.
 */
#include "clients/unpaid_visit_marks.h"

#include "clients/unpaid_visits_state.h"

namespace clients {

void AskForUnpaidVisitScan(UnpaidVisitsState& u) { u.ScanFlag = 1; }

void EndInsurancePaymentFind(UnpaidVisitsState& u) {
  u.FoundPaymentIndex = 0;
  u.FoundVisitIndex = 0;
  u.SavedCaption.clear();
}

}  // namespace clients
