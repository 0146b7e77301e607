// Stand-in: replaced when the appointment editing lands.
#include "calendar_data/edit_appointment_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace calendar_data {

// The result names the operation in a sentence's subject position. Both slot information numbers
// share one text, and a number without its own case, such as 0, 5 or 7, leaves the switch and gets
// the general wording at the end.
std::string EditOperationName(int16_t operation) {
  switch (static_cast<EditOp>(operation)) {
    case EditOp::kSlotInfo:
    case EditOp::kSlotInfoQuiet:
      return "The slot information";
    case EditOp::kInfoLine:
      return "The info line and fee of an appointment";
    case EditOp::kChange:
      return "Changing an appointment";
    case EditOp::kMove:
      return "Moving or rescheduling an appointment";
    case EditOp::kMoveDone:
      return "Completing a move";
    case EditOp::kCancelSkip:
      return "Cancelling or skipping an appointment";
    case EditOp::kApptMenu:
      return "The Appt. menu";
    case EditOp::kNoShowCharge:
      return "A no show with charge";
    case EditOp::kPermanentCancel:
      return "A permanent cancel";
    case EditOp::kMonthBilling:
      return "The month's billing total";
    case EditOp::kWeekBilling:
      return "The week's billing total";
  }
  return "This appointment operation";
}

// The block is only read here, so EditOperation, MovePending and the other kept values are the
// same after the call as before it.
void EditAppointment(AppState& st, AppointmentEditBlock& block) {
  const int16_t op = block.EditOperation;
  // The slot information has nothing to show until the editor is in place.
  if (op == static_cast<int16_t>(EditOp::kSlotInfo) || op == static_cast<int16_t>(EditOp::kSlotInfoQuiet)) return;
  // Operation 6, for example, is announced as "Moving or rescheduling an appointment".
  frame::SayNotAvailable(st, EditOperationName(op));
}

}  // namespace calendar_data
