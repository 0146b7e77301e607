// Stand-in: replaced when the on-screen claim form lands.
#include "claims/hcfa_form_least.h"

#include "app_state.h"

namespace claims {

void hcfaform(AppState& st) {
  if (st.hcfaForm.ShownCount < INT16_MAX) ++st.hcfaForm.ShownCount;
}

}  // namespace claims
