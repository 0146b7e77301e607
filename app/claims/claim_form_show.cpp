#include "claims/claim_form_show.h"

#include "app_state.h"

namespace claims {

void hcfaform(AppState& st) {
  if (st.claimForm.RunClaimForm) st.claimForm.RunClaimForm();
}

}  // namespace claims
