// The parts that the name entry, the new-client form and the client record's preparation
// work on, taken from a test's whole state.
#pragma once

#include "app_state.h"
#include "clients/name_entry_parts.h"

namespace testing_support {

inline clients::NameEntryParts NameEntryPartsOf(AppState& st) {
  return {st, st.main, st.grid, st.clients, st.record, st.editor, st.statement, st.kevra, st.intake, st.fees,
          st.entryBox};
}

inline intake_fees::ClientInfoParts ClientInfoPartsOf(AppState& st) { return NameEntryPartsOf(st).ClientInfo(); }

}  // namespace testing_support
