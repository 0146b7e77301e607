// Stand-in: replaced when the handheld datebook loading lands.
#include "handheld_link/datebook_load_least.h"

#include "app_state.h"

namespace handheld_link {

void LoadHandheldDatebook(AppState& st) { st.sync.SyncMode = 0; }

}  // namespace handheld_link
