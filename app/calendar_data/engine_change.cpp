// The change menu of one appointment (operation 4): its name, time, frequency, procedure,
// visit number and the two kinds of comment.
#include "calendar_data/engine_change.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/money.h"
#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "clients/client_combo.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/calendar_view.h"
#include "calendar_data/time_slots.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_menu.h"
#include "statements/statement_state.h"

namespace calendar_data {

using base::Chr;
using base::InStr;
using base::Left;
using base::Mid;
using base::RTrim;
using base::UCase;

namespace {

constexpr int16_t kChangeTime = 402;
constexpr int16_t kFirstItem = 401, kLastItem = 419;
// Eight characters with the final blank. ChangeComment counts them as mark + 7 and mark + 8, so a
// marker of another length needs both places changed.
const char* const kAlertMarker = "=ALERT! ";

// The comparison is exact and minds upper and lower case, so callers list both forms of a letter.
bool Is(const std::string& a, std::initializer_list<const char*> any) {
  for (const char* x : any)
    if (a == x) return true;
  return false;
}

}  // namespace

// Also the normal end of a change: methods return through it after storing their result. It
// forgets the typed text and clears the prompt, but takes back nothing already written to the
// slot.
void EngineCall::RefuseChange() {
  frame::ForgetTypedText(m_);
  const int16_t silent = 1;
  ClearPromptAndBeep(*parts_.frame.screen, silent);
}

// Finds an answer from a menu command, the typed text or the dialog, and hands it to one method
// for each kind of change. Buttons give digits and keys give letters, so each test accepts both.
void EngineCall::ChangeMenu() {
  if (!InGrid()) return RefuseChange();
  const int day = m_.CursorDay, row = m_.CursorSlot;
  const int16_t command = parts_.frame.input.PendingCommand;
  // Procedure 9 is the code a charged cancellation stores, and such an entry can no longer be
  // changed here.
  if (g_.SlotNums(day, row, kProcedure) == 9) return RefuseChange();
  const std::string text = RTrim(g_.SlotText(day, row));
  if (command != kChangeTime && !text.empty() && text.back() == '>') return RefuseChange();

  std::string answer;
  if (command >= kFirstItem && command <= kLastItem) {
    // The last digit of the command is the button number: 406 gives "6", the procedure.
    answer = std::string(1, static_cast<char>('0' + command % 10));
  } else if (text.empty()) {
    // An empty slot goes straight to the time: it can take nothing else.
    answer = m_.TypedSlotText;
  } else {
    parts_.frame.dialog.SetButtons({"NAME",      "TIME",     "FREQUENCY",
                                    "Reg. Weekly Appt", "Irreg. Appt. (Temp)", "PROCEDURE",
                                    "visit #",   "COMMENT (this sess. only)", "COMMENT (all sess.)",
                                    "CANCEL"});
    const frame::DialogReply r = frame::AskDialog(
        parts_.frame, "PROCEDURE code <P>; visit # <#>; COMMENT (ALT-F6), press <C>.",
        "TO CHANGE appointment:  NAME <N>; TIME <T>; FREQUENCY (CTL-F6), press <F>;", "", "", 1, "10", 0, 0);
    if (r.answer == Chr(27) || r.code == 1 || r.layout == 27) return RefuseChange();
    answer = r.answer;
  }
  const bool time = Is(answer, {"T", "t", "2"}) || command == kChangeTime;
  // Tested before the other choices, so that a name, comment or visit number cannot be attached to
  // an empty slot.
  if (text.empty()) {
    if (time) return ChangeTime(answer, command);
    return RefuseChange();
  }
  // Buttons 4 and 5 are the regular weekly and the irregular kind, as their captions say.
  if (Is(answer, {"F", "f", "3", "4", "5"})) return ChangeFrequency(answer, command);
  if (Is(answer, {"C", "c", "8", "9"})) return ChangeComment(answer, command);
  if (Is(answer, {"P", "p", "6"})) return ChangeProcedure(command);
  if (Is(answer, {"#", "7"})) return ChangeVisitNumber();
  if (Is(answer, {"N", "n", "1"})) return ChangeName();
  if (time) return ChangeTime(answer, command);
  RefuseChange();
}

void EngineCall::ChangeName() {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  // AskTypedAnswer takes its prompt from CellText, and the current name is posted as the text to
  // edit. An empty answer leaves the name as it is.
  b_.CellText = "Input the correct initials for name and press <ENTER>. ";
  frame::PostTypedText(m_, g_.SlotText(day, row));
  AskTypedAnswer(true);
  if (!m_.TypedSlotText.empty()) g_.SlotText(day, row) = UCase(m_.TypedSlotText);
  RefuseChange();
}

void EngineCall::ChangeVisitNumber() {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  b_.CellText = "Input the correct visit number and press <ENTER>. ";
  frame::PostTypedText(m_, base::StrNum(g_.SlotNums(day, row, kVisit)));
  for (;;) {
    SetAnswerWidth(6);
    AskTypedAnswer(false);
    if (m_.TypedSlotText.empty()) return RefuseChange();
    // Rounded before the range test, so the value tested is the value stored; a half goes to the
    // even number, 2.5 to 2 and 3.5 to 4.
    const double v = base::RoundHalfEven(base::Val(m_.TypedSlotText));
    // A visit number is a 16-bit value: one that does not fit is asked again.
    if (v >= -32768 && v <= 32767) {
      g_.SlotNums(day, row, kVisit) = static_cast<int16_t>(v);
      break;
    }
    frame::Inform(parts_.frame, "A visit number runs from -32768 to 32767.", "Please type it again.");
  }
  // The selection is made again after the new number is stored, so selVisit_ is that number: a
  // visit changed to 8 lets the following ones go on from 9. Zero and negative numbers leave the
  // later visits alone.
  if (SelectSlotForRenumber() && selVisit_ >= 1) RenumberAllFollowing(static_cast<int16_t>(selVisit_ + 1));
  RefuseChange();
}

void EngineCall::ChangeComment(const std::string& answer, int16_t command) {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  frame::ForgetTypedText(m_);
  bool thisSession = false;
  if (command == 408 || answer == "8") {
    thisSession = true;
  } else if (!(command == 409 || answer == "9")) {
    for (;;) {
      const frame::DialogReply r =
          frame::AskDialog(parts_.frame, "", "Is this comment for this session only? (Y/N) ", "", "", 11, "", 0, 3);
      if (r.answer == Chr(27) || r.layout == 27) return RefuseChange();
      if (Is(r.answer, {"Y", "y", "m"})) {
        thisSession = true;
        break;
      }
      if (Is(r.answer, {"N", "n"})) break;
      parts_.frame.screen->Beep();
    }
  }
  std::string head, tail;
  // The note has two parts: the head holds the comment for all sessions, the tail the comment for
  // this one. Each branch below edits one part and puts the other back unchanged.
  SplitEntryNote(g_.SlotNote(day, row), head, tail);
  const std::string& sep = EntryNoteSeparator();
  if (thisSession) {
    // The individual procedure block (between two part separators) stays as it is.
    const int close = InStr(2, tail, intake_fees::PartSeparator);
    // The search starts at 2 to pass over the opening separator. With "|" standing for it, the
    // tail "|abc|late" has its close at 5, so the block is "|abc|" and only "late" is offered for
    // editing.
    const std::string block = close > 0 ? Left(tail, close) : std::string();
    const std::string comment = close > 0 ? Mid(tail, close + 1) : tail;
    const frame::DialogReply r =
        frame::AskDialog(parts_.frame, "Input or edit the comment for this session (only) and press <ENTER>. ", "", "",
                         "", 12, comment, 0, 1);
    if (frame::Cancelled(r)) return RefuseChange();
    g_.SlotNote(day, row) = head + sep + block + r.answer;
    WriteSlotToHandheld();
    return RefuseChange();
  }
  const int mark = InStr(head, kAlertMarker);
  // The text up to and including the marker is kept out of the edit box and put back in front of
  // the answer. In "Old =ALERT! new" the marker starts at 5, so the first 12 characters are kept
  // and "new" is edited.
  const std::string alert = mark > 0 ? Left(head, mark + 7) : std::string();
  const std::string comment = mark > 0 ? Mid(head, mark + 8) : head;
  const frame::DialogReply r =
      frame::AskDialog(parts_.frame, "", "Input or edit new comment and press <ENTER>. ", "", "", 2, comment, 0, 1);
  if (frame::Cancelled(r)) return RefuseChange();
  g_.SlotNote(day, row) = alert + r.answer + sep + tail;
  const std::string entry = RTrim(g_.SlotText(day, row));
  // Runs after the note is stored, so the selection carries the new text. The message appears only
  // if a following session was found.
  if (SelectSlotForRenumber() && RenumberNext(static_cast<int16_t>(g_.SlotNums(day, row, kVisit) + 1)))
    frame::AskDialog(parts_.frame, "", "Comment is lost in next appointment for " + entry + "! Press <ENTER>.", "", "",
                     11, "", 0, 1);
  RefuseChange();
}

// The range is tested before the conversion to 16 bits. On false the slot keeps its procedure, and
// the callers ask again.
bool EngineCall::SetProcedureNumber(const std::string& text) {
  const double v = base::RoundHalfEven(base::Val(text));
  if (v < -32768 || v > 32767) {
    frame::Inform(parts_.frame, "A procedure number runs from -32768 to 32767.", "Please choose it again.");
    return false;
  }
  g_.SlotNums(m_.CursorDay, m_.CursorSlot, kProcedure) = static_cast<int16_t>(v);
  return true;
}

void EngineCall::ChangeProcedure(int16_t command) {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  std::string answer;
  bool ask = true;
  if (command == 406) {
    const int16_t choice = m_.CommandChoice;
    // A choice of -1 means the command came without a selection: it is dropped and the dialog
    // asks. Choices above 11 all lead to the alternate procedures, like the letter J.
    if (choice == -1) {
      parts_.frame.input.ClearPendingCommand();
    } else {
      answer = choice > 11 ? std::string("j") : base::StrNumNoBlank(choice);
      ask = false;
    }
  }
  for (;;) {
    if (ask) {
      parts_.frame.dialog.SetButtons({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "Cancel"});
      const frame::DialogReply r =
          frame::AskDialog(parts_.frame, "Press letter (A-K) of procedure or <J> for alternate procedure: ",
                           "J: Other - user def'd.  K: Charged No-Show",
                           "E: Testing   F: Hosp.  G: Init. Sess.  H: Spec. report  I: non-clinical ",
                           "A: 50 min indiv.  B: 50 min fam./coup.  C: 30 min indiv.  D: 90 min group ", 1, "12", 0, 0);
      if (r.answer == Chr(27) || r.code == 1 || r.layout == 27) return RefuseChange();
      answer = r.answer;
    }
    // The menu's choice is used once. If it is refused, the next round shows the dialog instead of
    // trying the same value for ever.
    ask = true;
    if (answer == "12") return RefuseChange();
    if (!answer.empty() && answer.size() <= 2) {
      const double v = base::Val(answer);
      // Button numbers become letters, 3 giving 64 + 3 = "C", so buttons and keys share the tests
      // below. A fraction or a number outside 1 to 11 stays as typed.
      if (v >= 1 && v <= 11 && v == std::floor(v)) answer = std::string(1, static_cast<char>(64 + static_cast<int>(v)));
    }
    if (answer == "J" || answer == "j") {
      std::string chosen = answer;
      intake_fees::ChooseProcedure(parts_.frame, parts_.main, parts_.entryBox, parts_.feeBox, chosen);
      if (chosen.empty() || chosen == Chr(27) || chosen == Chr(13)) return RefuseChange();
      // The cast is needed because a plain char may be signed, and a byte of 241 would then
      // compare as a negative number.
      if (static_cast<unsigned char>(chosen[0]) == 241) {
        // An individual procedure text: it goes into this session's note, between separators.
        std::string head, tail;
        SplitEntryNote(g_.SlotNote(day, row), head, tail);
        const std::string& part = intake_fees::PartSeparator;
        const int close = InStr(2, tail, part);
        // An earlier block is cut off before the new one is put in front, so the tail holds one
        // block and the session's comment behind it is kept.
        if (Left(tail, 1) == part && close > 0) tail = Mid(tail, close + 1);
        g_.SlotNote(day, row) = head + EntryNoteSeparator() + part + Mid(chosen, 2) + part + tail;
        g_.SlotNums(day, row, kProcedure) = -1;
        return RefuseChange();
      }
      if (!SetProcedureNumber(chosen)) continue;
      return RefuseChange();
    }
    if (answer == "I" || answer == "i") {
      // The leading "." also tells ChargedNoShow not to ask the charge question for this entry.
      g_.SlotText(day, row) = "." + g_.SlotText(day, row);
      g_.SlotNums(day, row, kProcedure) = 99;
      return RefuseChange();
    }
    int k = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
    // Codes up to 64 are digits and signs. An empty answer, Enter and Escape end the change, while
    // a typed number passes on unchanged and is stored as it is.
    if (k <= 64) {
      if (answer.empty() || answer == Chr(13) || answer == Chr(27)) return RefuseChange();
    } else {
      if (k >= 'a') k -= 32;
      if (k < 'A' || k > 'K') {
        parts_.frame.screen->Beep();
        continue;
      }
      // The letter becomes its place in the alphabet: "c" is 99, less 32 gives 67, less 64 gives
      // 3.
      answer = base::StrNum(k - 64);
    }
    if (answer == "11" || answer == " 11") {
      // The letter "c" makes CancelPermanently, reached through ChargedNoShow, take the cancelling
      // branch rather than the terminating one or the menu.
      b_.EditLetter = "c";
      ChargedNoShow();
      return;
    }
    if (!SetProcedureNumber(answer)) continue;
    return RefuseChange();
  }
}

// --- The time ---

namespace {

// Blank text, a ">" marker and an entry that begins with a blank all count as free.
bool HoldsAppointment(const std::string& text) {
  const std::string t = RTrim(text);
  return !t.empty() && t[0] != '>' && t[0] != ' ';
}

}  // namespace

// Goes from text to an hhmm number and its row before the slot is changed. A time in the same row
// only shifts the cell, while another row means a move through the buffer. Refused input is asked
// again under the Change > Time command and otherwise ends the change.
void EngineCall::ChangeTime(std::string answer, int16_t command) {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  // The quick minutes belong to Change > Time alone: a choice left from another menu is no time.
  const bool quick = command == kChangeTime && m_.CommandChoice >= 1;
  for (;;) {
    if (!(Is(answer, {"T", "t", "2"}) || command == kChangeTime)) return RefuseChange();
    int16_t current = g_.SlotNums(day, row, kTime);
    // A slot without a stored time is taken to begin with its row.
    if (current == 0) current = static_cast<int16_t>(RowStart(row));
    if (quick) {
      int16_t slot = 0;
      const int16_t start = FindTimeSlot(m_.SlotStartTimes, m_.SlotsPerDay, current, slot);
      if (slot < 0 || slot > m_.SlotsPerDay) {
        callEnded_ = true;
        return;
      }
      const int hour = start / 100 * 100;
      // The choice counts steps of five minutes from the row's start. For a row at 930, choice 8
      // gives 30 + 35 = 65 minutes, which the next line turns into 105, and 900 + 105 is 1005.
      int minutes = start - hour + 5 * (m_.CommandChoice - 1);
      if (minutes >= 60) minutes += 40;
      int16_t t = static_cast<int16_t>(hour + minutes);
      answer = HhmmToTimeText(t);
    } else {
      b_.CellText = "Input the correct appointment time and press <ENTER>. ";
      frame::PostTypedText(m_, HhmmToTimeText(current));
      if (!AskTypedAnswer(true)) return RefuseChange();
      answer = m_.TypedSlotText;
      if (Left(answer, 1) == ":") {
        // Minutes alone: the hour is the cursor row's, and no am/pm question is needed.
        const double minutes = base::Val(Mid(answer, 2));
        if (minutes < 0 || minutes > 59 || minutes != std::floor(minutes)) {
          parts_.frame.screen->Beep();
          if (command == kChangeTime) continue;
          return RefuseChange();
        }
        // Dividing and multiplying by 100 drops the row's own minutes: ":45" in the row of 930
        // gives 900 + 45 = 945.
        int16_t t = static_cast<int16_t>(RowStart(row) / 100 * 100 + static_cast<int>(minutes));
        answer = HhmmToTimeText(t);
      } else {
        const std::string suffix = UCase(base::Right(answer, 2));
        if (suffix == "PM") {
          answer = Left(answer, static_cast<int>(answer.size()) - 2) + "pm";
        } else if (suffix != "AM") {
          // Asked only when the answer ends in neither "am" nor "pm"; the suffix added here spares
          // CompleteTypedTime its own question.
          const int yes = parts_.frame.screen->MessageBox("Is this PM?", "Practice KEVRA", frame::kMbYesNo + 32);
          answer = RTrim(answer) + (yes == frame::kAnswerYes ? "pm" : "am");
        }
      }
    }
    if (base::Val(answer) > 23) {
      // A time typed without its colon ("1430").
      parts_.frame.screen->Beep();
      if (command == kChangeTime) continue;
      return RefuseChange();
    }
    break;
  }
  if (!CompleteTypedTime(answer)) return RefuseChange();
  int16_t time = TimeTextToHhmm(answer), newRow = 0;
  if (!NewTimeRow(time, newRow)) {
    frame::Inform(parts_.frame, "There is no row for " + RTrim(answer) + " on the calendar.",
                  "The appointment keeps its time.");
    return RefuseChange();
  }
  if (newRow == row) return SameRowTime(time);
  OtherRowTime(time, newRow);
}

// Decides between morning and afternoon from the strongest hint down: a 24-hour value, an hour
// before the first appointment, a typed P or A, the hour of the cursor row, and last a question.
// Escape at that question is the one way to false.
bool EngineCall::CompleteTypedTime(std::string& answer) {
  const int row = m_.CursorSlot;
  const double value = base::Val(answer);
  const std::string first =
      parts_.frame.settings.FirstApptTime.empty() ? std::string("7:00") : parts_.frame.settings.FirstApptTime;
  const std::string rowText =
      row >= 0 && row < static_cast<int>(m_.SlotTimeText.size()) ? m_.SlotTimeText[static_cast<size_t>(row)] : "";
  bool pm = false;
  if (value > 11) {
    // 12 and the 24-hour hours are complete as they are.
  } else if (base::Val(first) > value) {
    pm = true;  // an hour before the first appointment is one in the afternoon
  } else if (InStr(UCase(answer), "P") > 0) {
    pm = true;
  } else if (InStr(UCase(answer), "A") > 0) {
  } else if (value == base::Val(rowText)) {
    // The same hour as the cursor row is taken to be in that row's half of the day.
    pm = RowStart(row) > 1200;
  } else {
    for (;;) {
      const frame::DialogReply r = frame::AskDialog(parts_.frame, "", "Is this time 'pm'? (Y/N) ", "", "", 1, "", 0, 3);
      if (r.answer == Chr(27) || r.layout == 27) return false;
      if (Is(r.answer, {"Y", "y"})) {
        pm = true;
        break;
      }
      if (Is(r.answer, {"N", "n"})) return true;
      parts_.frame.screen->Beep();
    }
  }
  if (pm) {
    if (InStr(answer, ":") == 0) answer += ":00";
    // The hour is raised by 12 and joined to what follows the colon: "3:15pm" becomes "15:15pm".
    // For "3pm" the colon is added first, "3pm:00", and the result is "15:00".
    answer = base::LTrim(base::StrNum(value + 12)) + ":" + Mid(answer, InStr(answer, ":") + 1);
  }
  if (InStr(answer, ":") == 0) answer += ":00";
  int16_t which = 0;
  ClearCalendarPrompts(*parts_.frame.screen, which);
  return true;
}

// The row of a new time, found before anything moves: a time before the first row is taken
// twelve hours later; false for a time that no shown row holds.
bool EngineCall::NewTimeRow(int16_t& time, int16_t& row) {
  FindTimeSlot(m_.SlotStartTimes, m_.SlotsPerDay, time, row);
  // A time of 300 with no row is tried as 1500. The limit keeps the sum within 16 bits, and the
  // caller's time is changed only if the later one has a row.
  if (row < 0 && time + 1200 <= 32767) {
    const int16_t later = static_cast<int16_t>(time + 1200);
    FindTimeSlot(m_.SlotStartTimes, m_.SlotsPerDay, later, row);
    if (row >= 0) time = later;
  }
  // A row must lie within the day's shown rows and also within the grid's fixed size, since it is
  // used as an index into both.
  return row >= 0 && row < m_.SlotsPerDay && row < kGridRows;
}

void EngineCall::SameRowTime(int16_t time) {
  const int day = m_.CursorDay, row = m_.CursorSlot, column = Column();
  g_.SlotNums(day, row, kTime) = time;
  int16_t which = 0;
  ClearCalendarPrompts(*parts_.frame.screen, which);
  int16_t offset = 0;
  if (time != 0) {
    int16_t slot = 0;
    const int16_t start = FindTimeSlot(m_.SlotStartTimes, m_.SlotsPerDay, time, slot);
    if (slot < 0 || slot > m_.SlotsPerDay) {
      callEnded_ = true;
      return;
    }
    // The offset is in minutes, though both times are hhmm numbers, so 40 is taken off when the
    // hour changes: 1005 against a start of 930 gives 75 - 40 = 35.
    offset = static_cast<int16_t>(time - start - (time / 100 > start / 100 ? 40 : 0));
  }
  g_.GridDayOffset = static_cast<int16_t>(m_.CursorDay - m_.WeekStartDay - column + 1);
  const auto redraw = [&](int r) {
    int16_t d = static_cast<int16_t>(day), c = static_cast<int16_t>(column), rr = static_cast<int16_t>(r), count = 0,
            print = 0, shown = offset;
    calendar_data::ShowAppointmentCell(parts_.frame, parts_.main, parts_.grid, d, c, rr, count, print, shown);
  };
  redraw(row);
  // The name box follows the cell it belongs to. Cells are counted seven to a row, so row 3,
  // column 2 is number 22.
  if (m_.View != nullptr)
    parts_.clients.combo->Place(parts_.clients.combo->Left(), m_.View->BoxTop(row * 7 + column - 1));
  const auto& offsets = m_.CellMinuteOffset[static_cast<size_t>(column)];
  // With the same offset the cells below already stand right, and only the cell itself needed
  // drawing.
  if (offsets[static_cast<size_t>(row)] == offset) return RefuseChange();
  m_.SetCellMinuteOffset(column, row, offset);
  // The empty cells below follow the moved one down, up to the next appointment.
  const int rows = std::min<int>(m_.SlotsPerDay, kGridRows);
  for (int r = row + 1; r < rows; ++r) {
    const std::string& below = g_.SlotText(day, r);
    if (!(below.empty() || below == g_.EmptySlotText || Left(below, 1) == ">")) break;
    m_.SetCellMinuteOffset(column, r, offset);
    redraw(r);
  }
  RefuseChange();
}

// Checks both slots and asks its question before anything changes. It then lifts the appointment,
// marks the old slot, places the buffer at the new row and sets the exact time last.
void EngineCall::OtherRowTime(int16_t time, int16_t newRow) {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  // Nothing to move from an empty slot, and an appointment at the new row is never overwritten.
  if (!HoldsAppointment(g_.SlotText(day, row))) return RefuseChange();
  if (HoldsAppointment(g_.SlotText(day, newRow))) {
    const std::string at = newRow < static_cast<int>(m_.SlotTimeText.size())
                               ? m_.SlotTimeText[static_cast<size_t>(newRow)]
                               : std::string();
    frame::Inform(parts_.frame, "Someone is already scheduled at " + at + " on this day.",
                  "The appointment keeps its time.");
    return RefuseChange();
  }
  // The last digit is the kind even under a vacation mark or a times-per-week digit: 1027 gives 7.
  // Kinds 4 and 7 have no lasting weekly time, so they are not asked about a permanent change.
  const int kind = g_.SlotNums(day, row, kStatus) % 10;
  bool thisWeekOnly = kind == 4 || kind == 7, answeredNo = false;
  while (!thisWeekOnly) {
    const frame::DialogReply r = frame::AskDialog(
        parts_.frame, "", "Is this change of appointment time permanent? (Y/N) ", "", "", 11, "", 0, 3);
    if (r.answer == Chr(27) || r.layout == 27) return RefuseChange();
    if (Is(r.answer, {"N", "n"})) {
      thisWeekOnly = answeredNo = true;
    } else if (Is(r.answer, {"Y", "y"})) {
      break;
    } else {
      parts_.frame.screen->Beep();
    }
  }
  if (!thisWeekOnly) {
    ReportFutureAppointments();
    // The report goes through CursorInGrid, which can move the cursor to another day, so the
    // cursor is put back before the lift works on it.
    m_.PlaceCursor(day, row);
    if (!LiftToBuffer(0)) return RefuseChange();
    g_.SlotNums(day, row, kStatus) = 12;
  } else {
    if (!LiftToBuffer(0)) return RefuseChange();
    g_.SlotNums(day, row, kStatus) = 10;
    g_.SlotText(day, row) = ">";
    // Written while the cursor is still on the old slot, because the next step moves it away.
    WriteSlotToHandheld();
  }
  m_.PlaceCursorOnRow(newRow);
  PlaceFromBuffer();
  // Set after the placement, because the row alone does not hold the minutes the user typed.
  g_.SlotNums(m_.CursorDay, newRow, kTime) = time;
  // Only a "no" to the question makes the moved entry a one-week change; one that was already of
  // kind 7 does not get status 4 here.
  if (answeredNo) g_.SlotNums(m_.CursorDay, newRow, kStatus) = 4;
  WriteSlotToHandheld();
  ShowSlotInfo();
  RefuseChange();
}

// --- The frequency ---

int16_t FrequencyCode(int16_t code, int choice) {
  // The thousands carry the vacation mark: 1026 splits into 1000 and 26. The rules below work on
  // the 26, and the mark is added back at the end.
  const int vacation = code >= 1000 ? code / 1000 * 1000 : 0;
  if (choice == 9) return static_cast<int16_t>(code < 1 ? 5 : vacation + 15);
  const int c = code - vacation, n = choice;
  const int kind = n == 0 || n == 8 ? 7 : 6;
  if (c == 0) return static_cast<int16_t>(vacation + kind);
  int result = c;
  if (kind == 7 || n == 1) {
    result = c / 10 * 10 + kind;
    // An irregular appointment keeps no tens digit: 26 with choice 8 first gives 27 and then 7.
    if (kind == 7 && result >= 11) result = 7;
  }
  if (n >= 2 && n <= 7) {
    // Choices 2 to 7 set the tens digit and keep the kind, so 26 with choice 3 becomes 36. Codes
    // below 20 get kind 6, so 6 also becomes 36, except that choice 7 leaves them unchanged.
    if (c >= 20 && c <= 99) result = n * 10 + c % 10;
    else if (n < 7) result = n * 10 + 6;
  }
  if ((n == 0 || n == 1) && c >= 10) {
    // Once a week: the times-per-week digit goes (26 becomes 6); "No conflict" (1x) stays.
    const std::string digits = std::to_string(c);
    if (digits[0] != '1') result = std::stoi(digits.substr(1));
  }
  return static_cast<int16_t>(vacation + result);
}

// Turns a button, a menu choice or the plain key into the choice number that FrequencyCode
// expects. The menu counts from 0, so its choice is raised by one, and its last entry, 8, arrives
// as 9.
void EngineCall::ChangeFrequency(const std::string& answer, int16_t command) {
  int16_t& code = g_.SlotNums(m_.CursorDay, m_.CursorSlot, kStatus);
  int choice = 0;
  if (answer == "4") {
    choice = 1;
  } else if (answer == "5") {
    choice = 8;
  } else if (command == 403 && m_.CommandChoice >= 0 && m_.CommandChoice <= 8) {
    choice = m_.CommandChoice + 1;
  } else {
    // The menu's own key toggles: toward regular from a temporary or irregular one.
    const int last = code % 10;
    // Kinds 7 and 4 go to 1, the regular weekly appointment; any other kind goes to 0, which
    // stands for irregular.
    choice = last == 7 || last == 4 ? 1 : 0;
  }
  if (choice == 1) {
    int16_t which = 0;
    ClearCalendarPrompts(*parts_.frame.screen, which);
  }
  code = FrequencyCode(code, choice);
  RefuseChange();
}

}  // namespace calendar_data
