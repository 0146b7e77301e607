// How the full-screen form shows check-type button 0 in each of its modes: the logic sets
// the mode, the form gives the button its width (twips).
#pragma once

#include "deposits/kevra_items_least.h"

namespace deposits {

constexpr int CheckButtonWidth(CheckButtonMode mode) {
  return mode == CheckButtonMode::kFindInsurancePayment ? 1800 : 1215;
}

}  // namespace deposits
