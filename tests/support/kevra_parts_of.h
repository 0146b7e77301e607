// The Kevra screen's parts of a whole test state, for the tests that drive the screen's wait,
// its handlers and the deposit menu over one AppState.
#pragma once

#include "app_state.h"
#include "deposits/kevra_parts.h"

inline deposits::KevraParts KevraPartsOf(AppState& st) {
  return {st,        st.main,      st.kevra,  st.deposits, st.entryBox, st.editor, st.clients,
          st.record, st.statement, st.unpaid, st.feeBox,   st.print,    st.claimPrint};
}
