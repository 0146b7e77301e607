// Stand-in: replaced when the on-screen claim form lands.
// Least form of the on-screen CMS-1500 claim form (hcfaform), until the claim form editor is
// built: showing it records the call and returns, leaving the working copy EditLines as it was.
#pragma once

#include <cstdint>

struct AppState;

namespace claims {

struct HcfaFormState {
  int16_t ShownCount = 0;  // how often the claim form was shown to edit client information
};

// Unloads the claim form, shows it modally over EditLines and unloads it again.
void hcfaform(AppState& st);

}  // namespace claims
