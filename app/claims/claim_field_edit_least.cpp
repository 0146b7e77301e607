// Stand-in: replaced when editing the on-screen claim form lands.
#include "claims/claim_field_edit_least.h"

#include <cmath>

#include "app_state.h"
#include "claims/claim_editor.h"
#include "claims/claim_field_table.h"

namespace claims {

void EditHcfaField(AppState& st, ClaimWindow& window, int16_t& field) {
  ClaimFormState& f = st.claimForm;
  if (field < 1 || field > f.HcfaFieldCount) return;
  std::string value;
  ClaimFieldValue(st, field, value);
  const auto& pos = f.HcfaFieldPos[static_cast<size_t>(field)];
  const int line = FieldLine(pos[kFieldStart]) + 1;
  const int x = static_cast<int>(std::floor(f.HcfaColumnWidth * (pos[kFieldStart] % 100)));
  const int right = pos[kFieldEnd] % 100;
  const int width = static_cast<int>(std::floor(f.HcfaColumnWidth * (right - pos[kFieldStart] % 100)));
  f.HcfaButtonUp = 0;
  f.EditingField = field;
  window.ShowAnswerBox(x, f.HcfaTopOffset + f.HcfaRowHeight * (line - f.HcfaFirstLine), width, value);
  f.ClaimAction = claim_action::kNone;
  while (f.ClaimAction == claim_action::kNone && f.ClaimAnswerEntered == 0 && st.main.AbortRequest == 0 &&
         f.FormClosing == 0 && st.claimPrint.ClaimFormDirty == 0 && f.HcfaButtonUp <= 0) {
    if (!window.WaitStep()) {
      st.main.AbortRequest = 1;
      break;
    }
  }
  f.EditingField = 0;
  // A click elsewhere is kept for the next input step, so it picks the next field.
  if (f.HcfaButtonUp > 0) f.HcfaKeepClick = 1;
}

}  // namespace claims
