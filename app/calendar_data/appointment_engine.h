// The appointment engine: the one entry through which the calendar acts on the appointment
// under the cursor (information line, info pages and fees, billable totals, lifts into the
// move buffer, and the operations of the change, move and cancel menus).
#pragma once

#include <cstdint>
#include <string>

#include "handheld_merge/appointment_parts.h"

namespace deposits {
struct EntryBoxState;
}
namespace intake_fees {
struct FeeBoxState;
}

namespace frame {
struct MainState;
}

namespace calendar_data {

struct MonthGrid;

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

// The variables the calendar keeps for the engine between calls, always passed together. The
// week's month (WeekMonth), the cursor column (CursorColumn, 0 = the time column), the week's
// days (WeekWork) and the typed text (TypedSlotText) are the calendar's own (week view and
// selection); the engine reads and writes them there.
struct AppointmentEditBlock {
  int16_t InfoLineIndex = 0;   // the info page 0..2 of End and Home
  int16_t InfoViewShown = 0;   // the last page other than 2
  std::string EntryPart;       // the note before its separator: alert and comment for all sessions
  std::string NotePart;        // the note after it: this session's procedure block and comment
  std::string CellText;        // the whole note on entry to a split; the prompt of a typed answer
  int16_t EditOperation = 0;   // the operation of the next call; 0 after a normal return
  // Kept[0..2]: row, day and found flag (1) of the later occurrence the visit search found;
  // Kept[3] is passed along and never used.
  int16_t Kept[4] = {};
  int16_t MovePending = 0;     // 1 reschedule, 2 permanent move waits for its target slot
  std::string EditLetter;      // "c" charge, "t" terminate, " 64" the Change key
  std::string EditExtraText;   // the charge code of a cancellation

  // Asks the next call for this operation.
  void Ask(EditOp op) { EditOperation = static_cast<int16_t>(op); }
  // Puts back the operation in hand once a call borrowed the engine.
  void RestoreOperation(int16_t kept) { EditOperation = kept; }
  // Steps the info page by step, round the three pages; true at the client line page (2),
  // which then counts as the page shown.
  bool StepInfoPage(int step);
  // The info page the next info line call shows.
  void TurnToInfoPage(int16_t page) { InfoLineIndex = page; }
  // The next cancellation is charged.
  void AskCharge() { EditLetter = "c"; }
  // The next cancellation terminates the client's sessions, with no charge code.
  void AskTermination() {
    EditLetter = "t";
    EditExtraText.clear();
  }
  // The Change menu runs as from its key.
  void AskChangeKey() { EditLetter = " 64"; }
  // No letter for the next call.
  void ClearLetter() { EditLetter.clear(); }
};

// What the appointment engine works on: the parts of the appointment routines (it places,
// numbers and moves visits and writes them to the handheld), the calendar's editor block that
// a move's end clears, and the entry box and fee box that the choice of a procedure shows.
struct EngineParts : handheld_merge::AppointmentParts {
  AppointmentEditBlock& editBlock;
  deposits::EntryBoxState& entryBox;
  intake_fees::FeeBoxState& feeBox;
};

// Runs block.EditOperation for the cursor slot (CursorDay, CursorSlot). A call that begins
// while another call or a placement waits in a dialog is refused with a beep and changes
// nothing.
void EditAppointment(const EngineParts& parts, AppointmentEditBlock& block);

// The words of a status and frequency code in the information line.
std::string StatusCodeWords(int code);

// One call of the engine: the working values its steps share. EditAppointment makes one per
// call; the steps are public so that the operations built on them can be tested one by one.
class EngineCall {
 public:
  EngineCall(const EngineParts& parts, AppointmentEditBlock& block);

  // Runs one operation; false when it ended the call early (Operation keeps its value).
  bool Run(int16_t op);

  // The typed-answer dialog over CellText (the prompt) and TypedSlotText (the answer);
  // resetWidth sets the answer width to the default first. True when an answer other than
  // an empty one or Escape came back.
  bool AskTypedAnswer(bool resetWidth);
  int16_t AnswerKey() const { return answerKey_; }
  int16_t AnswerCode() const { return answerCode_; }
  void SetAnswerWidth(int16_t width) { answerCode_ = width; }

  // The information line (false: suppressed, the call ends).
  bool ShowSlotInfo();
  void ShowTypedEntryInfo();
  void RefreshInfoLine();
  void BuildInfoLine();
  const std::string& Line() const { return line_; }

  // Info pages, the fee of the cursor slot and the totals.
  void ShowInfoPage(bool fromTotal);
  void BillableTotal();

  // Lifts the cursor column's slot into the buffer at base 0 (A) or 6 (B). False when its
  // handheld record could not be reached: slot, image and buffer are then as they were, and
  // the caller must stop.
  bool LiftToBuffer(int base);
  // Puts buffer A back into the cursor column's slot, re-dating its handheld entry.
  void PlaceFromBuffer();
  // Gives the handheld entry e the date of the cursor slot and writes it.
  void RedateHandheldEntry(int16_t e);
  // Brings the cursor slot into the handheld image and datebook (when a link is on) and
  // redraws its cell.
  void WriteSlotToHandheld();

  // Day index of the cursor column in the shown week (sets GridDayOffset as the week does).
  int16_t DayOfColumn();

  // Taking an appointment out of its week without moving it (engine_cancel.cpp).
  void CancelMenu();                 // the cancel menu and the vacation day
  void SkipWithoutCharge();          // skip or cancel without charge
  void ChargedNoShow();              // ask the charge, then cancel
  void CancelPermanently();          // one-time removal, charged cancellation or terminate
  void ReportFutureAppointments();   // the next occurrence, renumbered and reported
  // Whether a cancellation is charged: charge 0 none, -1 the normal fee, else the typed
  // amount; code "9" when charged; answer starts with chr(27) after Escape.
  void AskCancellationCharge(double& charge, std::string& code, std::string& answer);
  double Charge() const { return charge_; }

  // The change menu (engine_change.cpp): operation 4, by PendingCommand 401 to 419 or the
  // menu's dialog.
  void ChangeMenu();

  // Moving an appointment (engine_move.cpp).
  void PickUpForMove();     // lift the cursor slot for a move
  void DropAppointment();   // put the lifted appointment into the cursor slot
  // Whether the cursor slot may take the waiting move. False, with nothing changed and the
  // move still waiting, for the same client's slot other than the lift position, and for
  // another client's appointment once the double-booking question has been answered: an
  // appointment already there is never overwritten by a drop.
  bool DropTargetAccepted();

 private:
  bool InGrid() const;
  int Column() const;
  int RowStart(int row) const;
  void AskInactive(int entry);
  void HandheldConsistency();
  bool PositionDatebook(int16_t e);
  void DateOfDay(int dayIndex, int& month, int& day, int& year) const;
  void UnlinkFromChain(int16_t e);
  void EndSteps(bool infoFirst = false);
  void CommonCancellation();
  void Terminate();
  void VacationDay(bool unmark);
  void MarkChargedCancellation();
  void CarryForward(int16_t weeks);
  bool SelectSlotForRenumber();
  void RenumberAllFollowing(int16_t number);
  bool RenumberNext(int16_t number);
  void LookUpPreviousVisit(int16_t visit);
  void FinishDrop();
  bool CursorInGrid();
  void RefuseChange();
  void ChangeName();
  void ChangeVisitNumber();
  void ChangeComment(const std::string& answer, int16_t command);
  void ChangeProcedure(int16_t command);
  bool SetProcedureNumber(const std::string& text);
  void ChangeTime(std::string answer, int16_t command);
  bool CompleteTypedTime(std::string& answer);
  bool NewTimeRow(int16_t& time, int16_t& row);
  void SameRowTime(int16_t time);
  void OtherRowTime(int16_t time, int16_t row);
  void ChangeFrequency(const std::string& answer, int16_t command);

  EngineParts parts_;
  AppointmentEditBlock& b_;
  MonthGrid& g_;
  frame::MainState& m_;
  int16_t op_ = 0;
  std::string line_;
  int16_t matchCounter_ = 0;
  int16_t answerKey_ = 0, answerCode_ = 0;
  bool unpriced_ = false;
  bool inTotal_ = false;
  // Set when a step ends the whole call early: the operation then keeps its number.
  bool callEnded_ = false;
  double charge_ = 0;
  // The slot chosen for renumbering by SelectSlotForRenumber.
  int16_t selDay_ = 0, selRow_ = 0, selVisit_ = 0;
  std::string selText_;
};

}  // namespace calendar_data
