/*
 * Binds a slot write's parts to the program state by reference; st must outlive them.
 */
#include "handheld_merge/write_back_parts.h"

#include "app_state.h"

namespace handheld_merge {

WriteBackParts WriteBackPartsOf(AppState& st) {
  return {st, st.main, st.grid, st.image, st.sync, st.forms,
          st.clients, st.record, st.fees, st.statement, st.claimPrint};
}

}  // namespace handheld_merge
