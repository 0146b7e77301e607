// The two ends of a move that the calendar's command loop and window reach outside an
// engine call: checking a drop target before anything changes, and putting a waiting move
// back where it was lifted.
#pragma once

#include "calendar_data/appointment_engine.h"

namespace calendar_data {

// Whether the cursor slot may take the waiting move (the engine's own rules for the target:
// the same client's other slot or another client's appointment keep the move waiting and
// change nothing). Refused with a beep while an engine call waits in a dialog. A target
// that passes is not checked again by the drop that follows.
bool CheckDropTarget(const EngineParts& parts);

// Every way a waiting move ends without a drop (an abandoning mouse press, the exit, a user
// switch) comes here: the appointment goes back to its lift position with the numbers it was
// lifted with, in the grid or, when the week has moved on, in its month's file. Nothing
// happens when no move waits.
void PutBackWaitingMove(const EngineParts& parts);

}  // namespace calendar_data
