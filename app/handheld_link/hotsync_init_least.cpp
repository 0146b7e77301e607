// Stand-in: replaced when the handheld link's start-up set-up lands.
#include "handheld_link/hotsync_init_least.h"

#include "app_state.h"

namespace handheld_link::least {

void InitHotsync(AppState& st, int16_t& status) {
  status = 0;
  if (st.sync.HandheldUserFolder.empty()) st.sync.SyncMode = 0;
}

}  // namespace handheld_link::least
