// The appointment engine: the one entry through which the calendar acts on the appointment
// under the cursor (information line, info pages and fees, billable totals, lifts into the
// move buffer, and the operations of the change, move and cancel menus).
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace calendar_data {

// Operation numbers the calendar hands to EditAppointment (0 is taken as kChange).
enum class EditOp : int16_t {
  kSlotInfo = 1,         // the information line of the cursor slot
  kSlotInfoTyped = 2,    // the same after a typed entry, with the inactive-account question
  kInfoLine = 3,         // the info pages and the fee (End, Home)
  kChange = 4,           // the Change menu and its keys
  kTypedAnswer = 5,      // the typed-answer dialog alone
  kMove = 6,             // start a move or reschedule
  kLiftA = 7,            // lift the cursor slot into move buffer A
  kLiftB = 8,            // lift it into move buffer B
  kMoveDone = 9,         // put the moved appointment at the cursor slot
  kFutureReport = 10,    // report already scheduled future appointments
  kTypedAnswerToo = 11,  // the typed-answer dialog alone
  kCancelSkip = 12,      // cancel or skip without charge; completes a reschedule
  kApptMenu = 13,        // no show, skip, permanent cancel, vacation day by the command
  kNoShowCharge = 14,    // no show with charge
  kPermanentCancel = 15, // cancel every later session
  kMonthBilling = 16,    // the month's billing total
  kWeekBilling = 17,     // the week's billing total
};

// The variables the calendar keeps for the editor between calls, always passed together. The
// week's month, the cursor column (0 = the time column), the week's days and the typed text
// are the calendar's own (week view and selection); the editor reads them from the state.
struct AppointmentEditBlock {
  int16_t InfoLineIndex = 0;   // InfoPage: the info page 0..2 of End and Home
  int16_t InfoViewShown = 0;   // 2 while the client line of the list is shown
  int16_t InfoPageKept = 0;    // the last page other than 2
  std::string EntryPart;       // NoteHead: the note before its separator
  std::string NotePart;        // NoteTail: the note after it
  std::string CellText;        // NoteText: the whole note; the prompt of a typed answer
  int16_t EditOperation = 0;   // the operation of the next call; 0 after a normal return
  int16_t Kept[4] = {};        // next occurrence row, day, found flag, and one spare
  int16_t MovePending = 0;     // 1 reschedule, 2 permanent move waits for its target slot
  std::string EditLetter;      // "c" charge, "t" terminate, " 64" the Change key
  std::string EditExtraText;   // the charge code of a cancellation
  // Element 9 of the editor's cell table: remainder 4 (on division by 10) marks a move that
  // completes as a reschedule.
  int16_t CellDrawCode = 0;
  // The answer key and code of the last typed answer: 13 Enter, 27 Escape, else the first
  // character's code; code 0 after Enter, 1 after Escape.
  int16_t AnswerKey = 0, AnswerCode = 0;
};

// What an operation is called in the message that says it is not available yet.
std::string EditOperationName(int16_t operation);

// Runs block.EditOperation for the cursor slot (CursorDay, CursorSlot). A call that begins
// while another call or a placement waits in a dialog is refused with a beep.
void EditAppointment(AppState& st, AppointmentEditBlock& block);

// The datebook From and To of a slot on the date "mm/dd/yy" at time t (hhmm; 2400 and later
// lie on the next day): "mm/dd/yy h:mm:00 AM", To one hour after From.
void DatebookTimes(int month, int day, int year, int t, std::string& from, std::string& to);

// The words of a status and frequency code in the information line.
std::string StatusCodeWords(int code);

}  // namespace calendar_data
