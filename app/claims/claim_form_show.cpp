/*
 * Forwards to the RunClaimForm callback, testing it first because calling an empty std::function
 * throws.
 */
#include "claims/claim_form_show.h"

#include "claims/claim_form_state.h"

namespace claims {

void hcfaform(ClaimFormState& claimForm) {
  if (claimForm.RunClaimForm) claimForm.RunClaimForm();
}

}  // namespace claims
