// Showing the on-screen claim form over the working record EditLines.
#pragma once

namespace claims {

struct ClaimFormState;

// Shows the claim form window modally and runs its editor until it closes; the caller acts
// on PrintFromClaimForm and ClaimFormDirty afterwards. Nothing happens without a window.
void hcfaform(ClaimFormState& claimForm);

}  // namespace claims
