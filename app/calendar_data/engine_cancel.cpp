// The engine's operations that take an appointment out of its week without moving it:
// the cancel menu, skipping, charged and uncharged cancellations, terminating, the
// therapist's vacation day, the charge question and the report of future appointments.
#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/schedule_forward.h"
#include "calendar_data/visit_numbering.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_write_back.h"
#include "handheld_merge/entry_write_back.h"
#include "base/text_tables.h"
#include "statements/statement_state.h"

namespace calendar_data {

using base::Chr;
using base::InStr;
using base::Left;
using base::Len;
using base::StrNum;
using base::UCase;

namespace {

// ChangeProcedure tests the same number. While this command is pending, even the answer "no
// charge" carries the code "9", so the cancellation still takes the charged path and the entry
// stays in its slot.
constexpr int16_t kChangeProcedureCommand = 406;
constexpr int kFieldStatus = 3;

std::string FirstChar(const std::string& s) { return Left(s, 1); }

// A month outside 1 to 12 gives 0, so the table is not read out of range and a caller that
// subtracts the result changes nothing.
int DaysOf(const base::TextTables& tables, int month) {
  return month >= 1 && month <= 12 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

// The text that a charged cancellation gives an entry: "/CANC" appended within ten
// characters, or the first eight and "/C" for an entry too long to keep more of the mark.
std::string CancelledText(const std::string& text) {
  if (Len(text) >= 10) return Left(text, 8) + "/C";
  // "SMITH" becomes "SMITH/CANC", and an eight-letter entry ends in "/C". A nine-letter entry has
  // room for the slash alone, which is why MarkChargedCancellation also takes a final "/" as the
  // mark.
  return Left(text + "/CANC", 10);
}

// A reduced charge the procedure field can carry in cents: none, or $1.00 up to $319.99.
bool ChargeFits(double charge) { return charge == 0 || (charge >= 1 && charge < 320); }

// Accepts an optional sign in front, at most one decimal point and at least one digit: "12.5"
// passes, while ".", "1.2.3" and "12x" do not. Blanks around the number are ignored, which lets
// the caller replace a leading "$" by a blank.
bool IsNumberText(const std::string& text) {
  const std::string t = base::Trim(text);
  if (t.empty()) return false;
  bool digit = false, point = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if ((c == '-' || c == '+') && i == 0) {
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

// This is more than a test: for a column from 1 to 7 it first moves the cursor to that column's
// day, and only then checks the bounds. With the time column (0) the cursor day stays as it was.
// Callers therefore read CursorDay after this call, not before.
bool EngineCall::CursorInGrid() {
  if (m_.CursorColumn >= 1 && m_.CursorColumn <= 7) {
    const int16_t d = DayOfColumn();
    if (d >= 1 && d < kGridDays) m_.PlaceCursorOnDay(d);
  }
  return InGrid();
}

// Both orders do the same work and end by clearing the prompt silently. They differ in whether the
// information line is drawn before or after the handheld is written, so a change made to the slot
// must be complete before this call.
void EngineCall::EndSteps(bool infoFirst) {
  if (infoFirst) {
    ShowSlotInfo();
    WriteSlotToHandheld();
  } else {
    WriteSlotToHandheld();
    ShowSlotInfo();
  }
  const int16_t silent = 1;
  ClearPromptAndBeep(*parts_.frame.screen, silent);
}

// Fills the selection (day, row, visit, text) from which the renumbering methods work, and puts
// the slot's note into b_.CellText. Markers, blank entries and vacation rows (status 1000 and up)
// are refused. On false the earlier selection is still there, so a caller must not go on to
// renumber.
bool EngineCall::SelectSlotForRenumber() {
  const int d = m_.CursorDay, r = m_.CursorSlot;
  const std::string& text = g_.SlotText(d, r);
  const std::string first = FirstChar(text);
  if (first == ">" || first == " " || base::RTrim(text).empty() || g_.SlotNums(d, r, kStatus) >= 1000) return false;
  selDay_ = static_cast<int16_t>(d);
  selRow_ = static_cast<int16_t>(r);
  selVisit_ = g_.SlotNums(d, r, kVisit);
  selText_ = text;
  b_.CellText = g_.SlotNote(d, r);
  return true;
}

// Needs a successful SelectSlotForRenumber first. It runs the renumbering in mode 1 and drops what
// was found, so b_.Kept is not touched.
void EngineCall::RenumberAllFollowing(int16_t number) {
  int16_t day = selDay_, row = selRow_, mode = 1, found = 0, count = 0, lastRow = 0, lastDay = 0;
  int16_t procedure = g_.SlotNums(day, row, kProcedure);
  std::string entry = selText_;
  RenumberFollowingVisits(parts_, day, row, mode, entry, found, count, number, lastRow, lastDay, procedure);
}

// Mode 0 instead of 1, with the outcome kept: row, day and found flag go to b_.Kept[0] to [2].
// ReportFutureAppointments reads the row and day for its message, and Terminate reads the flag.
bool EngineCall::RenumberNext(int16_t number) {
  int16_t day = selDay_, row = selRow_, mode = 0, found = 0, count = 0, lastRow = 0, lastDay = 0;
  int16_t procedure = g_.SlotNums(day, row, kProcedure);
  std::string entry = selText_;
  RenumberFollowingVisits(parts_, day, row, mode, entry, found, count, number, lastRow, lastDay, procedure);
  b_.Kept[0] = lastRow;
  b_.Kept[1] = lastDay;
  b_.Kept[2] = found;
  return found == 1;
}

void EngineCall::CarryForward(int16_t weeks) {
  int16_t day = m_.CursorDay, row = m_.CursorSlot;
  ScheduleForward(parts_, weeks, day, row, m_.WeekWork);
}

void EngineCall::MarkChargedCancellation() {
  const int d = m_.CursorDay, r = m_.CursorSlot;
  // The charge code is stored before the test for an existing mark, so an entry that is already
  // marked still takes the new code while its text and note stay as they are.
  g_.SlotNums(d, r, kProcedure) = static_cast<int16_t>(base::Val(b_.EditExtraText));
  const std::string text = base::RTrim(g_.SlotText(d, r));
  if (InStr(text, "/C") > 0 || base::Right(text, 1) == "/") return;
  g_.SlotText(d, r) = CancelledText(text);
  // The value -1 stands for the normal charge: it adds no note, and the code just stored remains.
  // An amount replaces that code by cents, and the limit of 320 keeps them within 16 bits (319.99
  // gives 31999).
  if (charge_ > -1 && charge_ < 320) {
    g_.SlotNote(d, r) += "  CANCELLED - CHARGE= $" + StrNum(charge_) + ":";
    // The half is added because the conversion cuts off decimals: 19.99 * 100 can come out just
    // under 1999 and would otherwise be stored as 1998.
    g_.SlotNums(d, r, kProcedure) = static_cast<int16_t>(static_cast<int>(charge_ * 100 + 0.5));
  }
}

// The order matters: the series is carried forward and the later visits renumbered while the slot
// still holds the appointment. After that the slot is either marked in place, when EditExtraText
// holds a charge code, or lifted out and replaced by ">".
void EngineCall::CommonCancellation() {
  const int d = m_.CursorDay, r = m_.CursorSlot;
  const std::string oldText = base::RTrim(g_.SlotText(d, r));
  if (!SelectSlotForRenumber()) {
    EndSteps();
    return;
  }
  const int16_t code = g_.SlotNums(d, r, kStatus);
  // The last digit decides how far the series is carried: 5 means two weeks, 6 one week, and other
  // digits nothing. Status 26 gives 6, so it is carried one week.
  if (code % 10 == 5) CarryForward(2);
  else if (code % 10 == 6) CarryForward(1);
  // The cancelled visit's own number is handed on, not one more as in ChangeVisitNumber, so a
  // cancelled visit 5 passes 5 to the renumbering.
  RenumberAllFollowing(selVisit_);
  const bool oldBlank = base::Trim(oldText).empty();
  const std::string cancNote = EntryNoteSeparator() + "CANC:" + oldText;
  if (!b_.EditExtraText.empty()) {
    MarkChargedCancellation();
    // A note with "CANCELLED" holds the reduced charge that was just written; replacing it by the
    // plain "CANC:" note would lose the amount.
    if (InStr(g_.SlotNote(d, r), "CANCELLED") == 0 && !oldBlank) g_.SlotNote(d, r) = cancNote;
    int16_t& status = g_.SlotNums(d, r, kStatus);
    status = static_cast<int16_t>(status == 10 ? 0 : 10);
  } else {
    // The lift has to come before the text becomes ">", since the buffer takes the appointment
    // from this slot. If it fails, the steps that overwrite the slot are left out.
    if (!LiftToBuffer(0)) {
      EndSteps();
      return;
    }
    g_.SlotNums(d, r, kStatus) = 10;
    if (!oldBlank) g_.SlotNote(d, r) = cancNote;
    g_.SlotText(d, r) = ">";
  }
  EndSteps();
}

// Handles, in this order, an entry that begins with a blank, an empty slot, an entry that can
// simply be cleared, and an appointment in a series, which goes on to CommonCancellation without a
// charge.
void EngineCall::SkipWithoutCharge() {
  if (!CursorInGrid()) return;
  const int d = m_.CursorDay, r = m_.CursorSlot;
  std::string& text = g_.SlotText(d, r);
  if (FirstChar(text) == " ") {
    g_.SlotNums(d, r, kStatus) = 10;
    if (b_.EditExtraText.empty()) text = ">";
    EndSteps();
    return;
  }
  if (text == g_.EmptySlotText || text.empty()) {
    text = ">";
    g_.SlotNums(d, r, kStatus) = 10;
    int t = RowStart(r) + m_.CellMinuteOffset[static_cast<size_t>(Column())][static_cast<size_t>(r)];
    // Times are hhmm numbers, so minutes past 59 need 40 more to reach the next hour: a row at 945
    // with an offset of 20 gives 965, which becomes 1005.
    if (t % 100 >= 60) t += 40;
    g_.SlotNums(d, r, kTime) = static_cast<int16_t>(t);
    b_.MovePending = 0;
    EndSteps(true);
    return;
  }
  const int16_t visit = g_.SlotNums(d, r, kVisit), code = g_.SlotNums(d, r, kStatus);
  bool found = false;
  // Only visit 1 looks for a later session. If there is one, the entry is not just cleared,
  // because the rest of the series has to be renumbered.
  if (visit == 1 && SelectSlotForRenumber()) found = RenumberNext(1);
  // Clears the slot for a marker, a vacation row, status 12 or 13, or a visit below 2 with no
  // later session found. Visit 3 with status 6 matches none of these and is cancelled as part of
  // its series.
  if (FirstChar(text) == ">" || code >= 1000 || code == 13 || code == 12 || (visit < 2 && !found)) {
    text = g_.EmptySlotText;
    for (int f = 0; f <= 3; ++f) g_.SlotNums(d, r, f) = 0;
    g_.SlotNote(d, r).clear();
    const int16_t e = g_.SlotNums(d, r, kEntry);
    auto& image = parts_.image;
    if (e >= 0 && e < static_cast<int>(image.HandheldNums.size()) &&
        e < static_cast<int>(image.HandheldRecordPos.size()) && image.HandheldRecordPos[static_cast<size_t>(e)] >= 0) {
      handheld_link::MarkImageState(image, e, 4);
      // The image entry is marked in any case; the datebook record is deleted only in sync mode 1
      // and once the datebook stands on it.
      if (parts_.sync.SyncMode == 1 && PositionDatebook(e)) {
        handheld_link::UsePilotData(parts_.forms, parts_.frame.settings).MarkDeleted();
        if (!handheld_link::CommitDatebookRecord(parts_.forms, parts_.frame.settings, parts_.sync))
          parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
      }
      parts_.frame.ClearFileError();
    }
    g_.SlotNums(d, r, kLinked) = 0;
    EndSteps();
    return;
  }
  // An empty code sends CommonCancellation down its uncharged branch, whatever an earlier charge
  // question left in these two fields.
  charge_ = -1;
  b_.EditExtraText.clear();
  CommonCancellation();
}

// Three results work together. An empty code with charge 0 is no charge, "9" with -1 the normal
// charge, and "9" with an amount a reduced one. An answer of character 27 means the user gave up,
// and the caller must test it before using the others.
void EngineCall::AskCancellationCharge(double& charge, std::string& code, std::string& answer) {
  code.clear();
  charge = 0;
  for (;;) {
    parts_.frame.dialog.SetButtons({"NO CHARGE", "Normal CHARGE", "Reduced CHARGE", "Cancel"});
    const frame::DialogReply r = frame::AskDialog(
        parts_.frame, "Should this cancellation be charged to the " + parts_.frame.settings.ClientTerm + "?", "", "",
        "", 11, "", 0, 140);
    answer = r.answer;
    if (FirstChar(answer) == Chr(27) || r.code == 27) {
      answer = Chr(27);
      return;
    }
    if (answer == "1") {
      if (parts_.frame.input.PendingCommand == kChangeProcedureCommand) {
        code = "9";
        charge = 0;
      }
      return;
    }
    if (answer == "2") {
      code = "9";
      charge = -1;
      return;
    }
    if (answer == "4") {
      answer = Chr(27);
      return;
    }
    if (answer != "3") {
      parts_.frame.screen->Beep();
      continue;
    }
    // Escape in the amount box gives up the whole question and does not return to the four
    // buttons; an amount that is refused is asked again here.
    for (;;) {
      const frame::DialogReply typed = frame::AskDialog(
          parts_.frame, "Input the charge for this appointment followed by <ENTER>.", "", "", "", 12, "", 0, 1);
      answer = typed.answer;
      if (FirstChar(answer) == Chr(27) || typed.code == 27) {
        answer = Chr(27);
        return;
      }
      if (FirstChar(answer) == "$") answer[0] = ' ';
      const double amount = base::Val(answer);
      // The amount lives in the procedure field as cents: what it cannot hold is asked again.
      if (IsNumberText(answer) && ChargeFits(amount)) {
        code = "9";
        charge = amount;
        return;
      }
      parts_.frame.screen->Beep();
      parts_.frame.screen->MessageBox("A reduced charge must be 0 or from $1.00 to $319.99.", "Practice KEVRA",
                                      frame::kMbOk);
    }
  }
}

// The answer replaces TypedSlotText, so CancelPermanently can no longer find "C" or "T" there and
// goes by EditLetter. CancelMenu and ChangeProcedure set that letter before they call. Entries
// that begin with "." or ">" are not asked about a charge.
void EngineCall::ChargedNoShow() {
  if (!CursorInGrid()) return;
  const std::string first = FirstChar(g_.SlotText(m_.CursorDay, m_.CursorSlot));
  if (first != "." && first != ">") AskCancellationCharge(charge_, b_.EditExtraText, m_.TypedSlotText);
  if (FirstChar(m_.TypedSlotText) == Chr(27)) {
    int16_t which = 0;
    ClearCalendarPrompts(*parts_.frame.screen, which);
    return;
  }
  CancelPermanently();
}

void EngineCall::CancelPermanently() {
  if (!CursorInGrid()) return;
  const int d = m_.CursorDay, r = m_.CursorSlot;
  const std::string& text = g_.SlotText(d, r);
  // No appointment here (an empty slot, a marker): nothing to cancel.
  if (base::RTrim(text).empty() || FirstChar(text) == " " || FirstChar(text) == ">") {
    parts_.frame.screen->Beep();
    return;
  }
  // An uncharged appointment with status 4, which OtherRowTime gives to a move for one week, is
  // lifted and closed with 13; no later visit is looked for or renumbered.
  if (g_.SlotNums(d, r, kStatus) == 4 && b_.EditExtraText.empty()) {
    if (LiftToBuffer(0)) g_.SlotNums(d, r, kStatus) = 13;
    EndSteps();
    return;
  }
  const std::string& letter = b_.EditLetter;
  const std::string& typed = m_.TypedSlotText;
  if (letter == "c" || typed == "C") {
    CommonCancellation();
    return;
  }
  if (letter == "t" || typed == "T") {
    Terminate();
    return;
  }
  parts_.frame.screen->Beep();
  // Without a usable letter the menu is opened. It sets EditLetter and comes back here through
  // ChargedNoShow.
  CancelMenu();
}

void EngineCall::Terminate() {
  const int d = m_.CursorDay, r = m_.CursorSlot;
  ReportFutureAppointments();
  // The report just made has set Kept[2], so later visits are renumbered only if it found one.
  if (b_.Kept[2] == 1 && SelectSlotForRenumber()) RenumberAllFollowing(g_.SlotNums(d, r, kVisit));
  if (!b_.EditExtraText.empty()) {
    MarkChargedCancellation();
    g_.SlotNums(d, r, kStatus) = 13;
  } else if (LiftToBuffer(0)) {
    g_.SlotNums(d, r, kStatus) = 13;
  }
  EndSteps();
}

void EngineCall::ReportFutureAppointments() {
  if (!CursorInGrid()) return;
  // Reset first, so that an early return reads as "none found" in Terminate.
  b_.Kept[2] = 0;
  if (!SelectSlotForRenumber()) return;
  // The next visit is given the number it should have anyway, one more than this one, so the call
  // serves to find it.
  if (!RenumberNext(static_cast<int16_t>(selVisit_ + 1))) return;
  parts_.frame.screen->Beep();
  int day = b_.Kept[1];
  const int16_t month = g_.LoadMonth;
  // The day can be counted on past the end of the shown month: day 33 after a month of 31 days is
  // reported as day 2 of the next one.
  if (month == m_.NextMonth && m_.NextMonth != m_.ShownMonth) day -= DaysOf(parts_.frame.tables, m_.ShownMonth);
  const int row = b_.Kept[0];
  const std::string time =
      row >= 0 && row < static_cast<int>(m_.SlotTimeText.size()) ? m_.SlotTimeText[static_cast<size_t>(row)] : "";
  frame::AskDialog(parts_.frame, "Press <ENTER>.",
                   "Future appointment(s)" + StrNum(month) + "/" + StrNum(day) + " at " + time +
                       " already scheduled, left unchanged!",
                   "", "", 1, "", 0, 1);
}

// A command from 601 to 619 answers the menu without showing it, and others open the dialog.
// Button numbers and commands are both turned into the letters S, C, T and V, which the later
// steps test.
void EngineCall::CancelMenu() {
  if (!CursorInGrid()) return;
  const int d = m_.CursorDay, r = m_.CursorSlot;
  const bool vacation = g_.SlotNums(d, r, kStatus) >= 1000;
  const std::string line3 = std::string("Terminate or canc. w/o resched. ;  ") +
                            (vacation ? "to cancel VACATION day for the therapist."
                                      : "if this is a VACATION day for the therapist.");
  const std::string line4 = "Select SKIP  w/o charge;  CANCEL this appt,";
  int16_t command = parts_.frame.input.PendingCommand;
  for (;;) {
    if (command == 602) {
      SkipWithoutCharge();
      return;
    }
    std::string answer;
    int16_t answerKey = 0;
    bool shown = false;
    if (command == 604) {
      answer = "4";
    } else if (command == 605) {
      command = 604;
      answer = "4";
    } else if (command < 601 || command > 619) {
      parts_.frame.dialog.SetButtons(
          {"SKIP w/o Charge", "CANCEL w/ Charge", "TERMINATE or Canc w/o Resch.", vacation ? "Canc. Vacat." : "Vacat. Day"});
      const frame::DialogReply reply = frame::AskDialog(parts_.frame, "", "", line3, line4, 21, "", 0, 40);
      answer = reply.answer;
      answerKey = reply.code;
      shown = true;
    }
    answer = UCase(answer);
    if (answer == "3") answer = "T";
    else if (answer == "1") answer = "S";
    else if (answer == "2") answer = "C";
    else if (answer == "4") answer = "V";
    if (FirstChar(answer) == Chr(27) || answerKey == 27) {
      int16_t which = 0;
      ClearCalendarPrompts(*parts_.frame.screen, which);
      return;
    }
    if (command == 601) answer = "C";
    else if (command == 602) answer = "S";
    else if (command == 603) answer = "T";
    else if (command == 604) answer = "V";
    b_.EditLetter = base::LCase(answer);
    // The letter is left in both EditLetter and the typed text, the two places CancelPermanently
    // looks at.
    frame::PostTypedText(m_, answer);
    if (answer == "S") {
      SkipWithoutCharge();
      return;
    }
    const std::string& text = g_.SlotText(d, r);
    // A blank slot or a marker can take part in a vacation day, but has no appointment to cancel
    // or terminate.
    if ((FirstChar(text) == " " || FirstChar(text) == ">" || base::RTrim(text).empty()) && answer != "V") {
      parts_.frame.screen->Beep();
      return;
    }
    if (command == 601 || command == 603 || answer == "C" || answer == "T") {
      ChargedNoShow();
      return;
    }
    if (answerKey == 1) return;
    if (answer == "V") {
      VacationDay(vacation);
      return;
    }
    // A command the menu has no choice for ends here instead of asking for ever.
    if (!shown) {
      parts_.frame.screen->Beep();
      return;
    }
  }
}

// Works from the cursor row to the end of the day, so rows above the cursor keep their state.
// Marking adds 1000 to the status and unmarking takes it off, so 26 becomes 1026 and returns to 26
// with its frequency intact. Rows already in the wanted state are not changed twice.
void EngineCall::VacationDay(bool unmark) {
  const int d = m_.CursorDay;
  const int16_t keptSlot = m_.CursorSlot;
  const int rows = std::min<int>(m_.SlotsPerDay, kGridRows);
  for (int r = keptSlot; r < rows; ++r) {
    int16_t& code = g_.SlotNums(d, r, kStatus);
    const std::string text = g_.SlotText(d, r);
    const bool appointment = !text.empty() && FirstChar(text) != " " && FirstChar(text) != ">";
    const int16_t visit = g_.SlotNums(d, r, kVisit);
    bool changed = false;
    if (!unmark && code < 1000) {
      code = static_cast<int16_t>(code + 1000);
      changed = true;
    } else if (unmark && code >= 1000) {
      code = static_cast<int16_t>(code - 1000);
      changed = true;
    }
    if (changed && appointment) {
      int16_t day = static_cast<int16_t>(d), row = static_cast<int16_t>(r), mode = 1, found = 0, count = 0,
              lastRow = 0, lastDay = 0, procedure = g_.SlotNums(d, r, kProcedure);
      // A blocked visit 5 hands its number 5 on to the later sessions; when the day is released it
      // counts again, and they go on from 6.
      int16_t number = static_cast<int16_t>(unmark ? visit + 1 : visit);
      std::string entry = text;
      RenumberFollowingVisits(parts_, day, row, mode, entry, found, count, number, lastRow, lastDay, procedure);
    }
    // WriteSlotToHandheld works on the cursor slot, so the cursor has to follow the loop; the kept
    // row is restored at the end.
    m_.PlaceCursorOnRow(r);
    WriteSlotToHandheld();
    int16_t e = g_.SlotNums(d, r, kEntry);
    auto& image = parts_.image;
    if (parts_.sync.SyncMode == 1 && e >= 1 && e < static_cast<int>(image.HandheldText.size())) {
      handheld_link::SetImageText(image, e, g_.SlotNums(d, r, kStatus) < 1000 ? text : "vacation");
      std::string none;
      int16_t day = static_cast<int16_t>(d), row = static_cast<int16_t>(r), result = 0;
      handheld_merge::WriteHandheldEntry(handheld_merge::WriteBackOf(parts_), none, day, row, e, g_.LoadMode, result);
    }
  }
  m_.PlaceCursorOnRow(keptSlot);
  int16_t which = 0;
  ClearCalendarPrompts(*parts_.frame.screen, which);
}

}  // namespace calendar_data
