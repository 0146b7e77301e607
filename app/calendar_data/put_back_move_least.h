// Stand-in: replaced when the appointment engine's put-back of a waiting move lands.
// Before the calendar leaves the shown week for good (an exit, a user switch), an appointment
// that waits for its move target goes back to where it was. Least form: the waiting move is
// given up (its appointment never left its slot in this version) and the prompt cleared.
#pragma once

struct AppState;

namespace calendar_data {

void PutBackWaitingMove(AppState& st);

}  // namespace calendar_data
