// Stand-in: replaced when the full-screen form lands.
#include "deposits/kevra_items_least.h"

#include "app_state.h"
#include "clients/unpaid_visits.h"

namespace deposits {

void ClickVisitItem(AppState& st, int index) {
  st.kevra.visitListIndex = index;
  int16_t count = 0;
  clients::FindUnpaidInsuranceVisits(st, count);
}

void ClickCheckTypeButton(AppState& st) {
  KevraItems& k = st.kevra;
  if (k.checkMode != CheckButtonMode::kFindInsurancePayment) return;
  clients::UnpaidVisitsState& u = st.unpaid;
  // ScanFlag is set before the lookup, so the lookup runs with it at 1; ClickVisitItem leaves it
  // as it is.
  u.ScanFlag = 1;
  // With no saved caption the button keeps its text. Clearing after the restore stops a later
  // click restoring it again.
  if (!u.SavedCaption.empty()) {
    k.checkCaption = u.SavedCaption;
    u.SavedCaption.clear();
  }
  k.checkMode = CheckButtonMode::kCheckType;
  k.checkVisible = false;
  int16_t count = 0;
  clients::FindUnpaidInsuranceVisits(st, count);
}

}  // namespace deposits
