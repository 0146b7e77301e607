// Stand-in: replaced when the appointment engine's put-back of a waiting move lands.
#include "calendar_data/put_back_move_least.h"

#include "app_state.h"

namespace calendar_data {

void PutBackWaitingMove(AppState& st) {
  if (st.editBlock.MovePending == 0) return;
  st.editBlock.MovePending = 0;
  st.screen->SetPrompt(1, "");
}

}  // namespace calendar_data
