// Stand-in: replaced when the appointment editing lands.
// The appointment editor's entry point as the calendar calls it, with the one editing block it
// always passes. Least form: the slot information (operations 1 and 2) shows nothing, every
// other operation says that it is not available yet.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace calendar_data {

// Operation numbers the calendar hands to EditAppointment.
enum class EditOp : int16_t {
  kSlotInfo = 1,         // the information line of the cursor slot
  kSlotInfoQuiet = 2,    // the same without the prompt lines
  kInfoLine = 3,         // the rest of the info line and the fee (End, Home)
  kChange = 4,           // the Change menu and its keys
  kMove = 6,             // start a move or reschedule
  kMoveDone = 9,         // put the moved appointment at the cursor slot
  kCancelSkip = 12,      // cancel or skip without charge; completes a reschedule
  kApptMenu = 13,        // no show, skip, permanent cancel, vacation day by the command
  kNoShowCharge = 14,    // no show with charge
  kPermanentCancel = 15, // cancel every later session
  kMonthBilling = 16,    // the month's billing total
  kWeekBilling = 17,     // the week's billing total
};

// The variables the calendar keeps for the editor between calls, always passed together. The
// week's month, the cursor column, the week's days and the typed text are the calendar's
// own (week view and selection); the editor reads them from the state.
struct AppointmentEditBlock {
  int16_t InfoLineIndex = 0;   // the info-line step 0..2 of End and Home
  int16_t InfoViewShown = 0;   // 2 while the client line of the list is shown
  std::string EntryPart;       // the entry part of a cell text
  std::string NotePart;        // its note part
  std::string CellText;        // the whole cell text
  int16_t EditOperation = 0;   // the operation of the next call
  int16_t Kept[4] = {};        // four values the editor keeps for itself
  int16_t MovePending = 0;     // 1 reschedule, 2 permanent move waits for its target slot
  std::string EditLetter;      // "c" charge, "t" terminate, " 64" the Change key
  std::string EditExtraText;
  // Element 9 of the editor's cell table: remainder 4 (on division by 10) marks a move that
  // completes as a reschedule.
  int16_t CellDrawCode = 0;
};

// What an operation is called in the message that says it is not available yet.
std::string EditOperationName(int16_t operation);

// Runs block.EditOperation for the cursor slot.
void EditAppointment(AppState& st, AppointmentEditBlock& block);

}  // namespace calendar_data
