// Stand-in: replaced when the claim form lands.
// What the claim form shares with the month picker: the last mouse-down
// position on the claim form's picture (30000 = none).
#pragma once

#include <cstdint>

namespace claims {

struct ClaimClickState {
  int16_t HcfaClickX = 30000;
  int16_t HcfaClickY = 30000;
};

}  // namespace claims
