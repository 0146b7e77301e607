// The Kevra screen's parts of a whole test state, for the tests that drive the screen's wait,
// its handlers and the deposit menu over one AppState.
#pragma once

#include "app_state.h"
#include "deposits/kevra_parts.h"

inline deposits::KevraParts KevraPartsOf(AppState& st) {
  return st.Kevra();
}
