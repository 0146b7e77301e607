// The change menu of one appointment (operation 4): its name, visit number and the two kinds
// of comment. The change of time, frequency and procedure are not built yet: they say so.
#include <cmath>

#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/edit_appointment.h"
#include "frame/dialog_box.h"
#include "frame/not_available.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_menu.h"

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
const char* const kAlertMarker = "=ALERT! ";

bool Is(const std::string& a, std::initializer_list<const char*> any) {
  for (const char* x : any)
    if (a == x) return true;
  return false;
}

}  // namespace

void EngineCall::RefuseChange() {
  m_.TypedSlotText.clear();
  const int16_t silent = 1;
  ClearPromptAndBeep(st_, silent);
}

void EngineCall::ChangeMenu() {
  if (!InGrid()) return RefuseChange();
  const int day = m_.CursorDay, row = m_.CursorSlot;
  const int16_t command = st_.input.PendingCommand;
  if (g_.SlotNums(day, row, kProcedure) == 9) return RefuseChange();
  const std::string text = RTrim(g_.SlotText(day, row));
  if (command != kChangeTime && !text.empty() && text.back() == '>') return RefuseChange();

  std::string answer;
  if (command >= kFirstItem && command <= kLastItem) {
    answer = std::string(1, static_cast<char>('0' + command % 10));
  } else if (text.empty()) {
    // An empty slot goes straight to the time: it can take nothing else.
    answer = m_.TypedSlotText;
  } else {
    auto& captions = st_.dialog.DialogCaptions;
    const char* const buttons[] = {"NAME",      "TIME",     "FREQUENCY",
                                   "Reg. Weekly Appt", "Irreg. Appt. (Temp)", "PROCEDURE",
                                   "visit #",   "COMMENT (this sess. only)", "COMMENT (all sess.)",
                                   "CANCEL"};
    for (size_t i = 0; i < std::size(buttons); ++i) captions[i + 1] = buttons[i];
    const frame::DialogReply r =
        frame::AskDialog(st_, "PROCEDURE code <P>; visit # <#>; COMMENT (ALT-F6), press <C>.",
                         "TO CHANGE appointment:  NAME <N>; TIME <T>; FREQUENCY (CTL-F6), press <F>;", "", "", 1,
                         "10", 0, 0);
    if (r.answer == Chr(27) || r.code == 1 || r.layout == 27) return RefuseChange();
    answer = r.answer;
  }
  const bool time = Is(answer, {"T", "t", "2"}) || command == kChangeTime;
  if (text.empty()) {
    if (time) frame::SayNotAvailable(st_, "Changing an appointment's time");
    return RefuseChange();
  }
  if (Is(answer, {"F", "f", "3", "4", "5"})) {
    frame::SayNotAvailable(st_, "Changing an appointment's frequency");
    return RefuseChange();
  }
  if (Is(answer, {"C", "c", "8", "9"})) return ChangeComment(answer, command);
  if (Is(answer, {"P", "p", "6"})) return ChangeProcedure(command);
  if (Is(answer, {"#", "7"})) return ChangeVisitNumber();
  if (Is(answer, {"N", "n", "1"})) return ChangeName();
  if (time) frame::SayNotAvailable(st_, "Changing an appointment's time");
  RefuseChange();
}

void EngineCall::ChangeName() {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  b_.CellText = "Input the correct initials for name and press <ENTER>. ";
  m_.TypedSlotText = g_.SlotText(day, row);
  AskTypedAnswer(true);
  if (!m_.TypedSlotText.empty()) g_.SlotText(day, row) = UCase(m_.TypedSlotText);
  RefuseChange();
}

void EngineCall::ChangeVisitNumber() {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  b_.CellText = "Input the correct visit number and press <ENTER>. ";
  m_.TypedSlotText = base::StrNum(g_.SlotNums(day, row, kVisit));
  for (;;) {
    SetAnswerWidth(6);
    AskTypedAnswer(false);
    if (m_.TypedSlotText.empty()) return RefuseChange();
    const double v = base::RoundHalfEven(base::Val(m_.TypedSlotText));
    // A visit number is a 16-bit value: one that does not fit is asked again.
    if (v >= -32768 && v <= 32767) {
      g_.SlotNums(day, row, kVisit) = static_cast<int16_t>(v);
      break;
    }
    frame::Inform(st_, "A visit number runs from -32768 to 32767.", "Please type it again.");
  }
  if (SelectSlotForRenumber() && selVisit_ >= 1) RenumberAllFollowing(static_cast<int16_t>(selVisit_ + 1));
  RefuseChange();
}

void EngineCall::ChangeComment(const std::string& answer, int16_t command) {
  const int day = m_.CursorDay, row = m_.CursorSlot;
  m_.TypedSlotText.clear();
  bool thisSession = false;
  if (command == 408 || answer == "8") {
    thisSession = true;
  } else if (!(command == 409 || answer == "9")) {
    for (;;) {
      const frame::DialogReply r =
          frame::AskDialog(st_, "", "Is this comment for this session only? (Y/N) ", "", "", 11, "", 0, 3);
      if (r.answer == Chr(27) || r.layout == 27) return RefuseChange();
      if (Is(r.answer, {"Y", "y", "m"})) {
        thisSession = true;
        break;
      }
      if (Is(r.answer, {"N", "n"})) break;
      st_.screen->Beep();
    }
  }
  std::string head, tail;
  SplitEntryNote(g_.SlotNote(day, row), head, tail);
  const std::string& sep = EntryNoteSeparator();
  if (thisSession) {
    // The individual procedure block (between two part separators) stays as it is.
    const int close = InStr(2, tail, intake_fees::PartSeparator);
    const std::string block = close > 0 ? Left(tail, close) : std::string();
    const std::string comment = close > 0 ? Mid(tail, close + 1) : tail;
    const frame::DialogReply r = frame::AskDialog(
        st_, "Input or edit the comment for this session (only) and press <ENTER>. ", "", "", "", 12, comment, 0, 1);
    if (frame::Cancelled(r)) return RefuseChange();
    g_.SlotNote(day, row) = head + sep + block + r.answer;
    WriteSlotToHandheld();
    return RefuseChange();
  }
  const int mark = InStr(head, kAlertMarker);
  const std::string alert = mark > 0 ? Left(head, mark + 7) : std::string();
  const std::string comment = mark > 0 ? Mid(head, mark + 8) : head;
  const frame::DialogReply r =
      frame::AskDialog(st_, "", "Input or edit new comment and press <ENTER>. ", "", "", 2, comment, 0, 1);
  if (frame::Cancelled(r)) return RefuseChange();
  g_.SlotNote(day, row) = alert + r.answer + sep + tail;
  const std::string entry = RTrim(g_.SlotText(day, row));
  if (SelectSlotForRenumber() && RenumberNext(static_cast<int16_t>(g_.SlotNums(day, row, kVisit) + 1)))
    frame::AskDialog(st_, "", "Comment is lost in next appointment for " + entry + "! Press <ENTER>.", "", "", 11, "",
                     0, 1);
  RefuseChange();
}

bool EngineCall::SetProcedureNumber(const std::string& text) {
  const double v = base::RoundHalfEven(base::Val(text));
  if (v < -32768 || v > 32767) {
    frame::Inform(st_, "A procedure number runs from -32768 to 32767.", "Please choose it again.");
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
    if (choice == -1) {
      st_.input.PendingCommand = 0;
    } else {
      answer = choice > 11 ? std::string("j") : base::StrNumNoBlank(choice);
      ask = false;
    }
  }
  for (;;) {
    if (ask) {
      auto& captions = st_.dialog.DialogCaptions;
      for (int i = 1; i <= 11; ++i) captions[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i - 1));
      captions[12] = "Cancel";
      const frame::DialogReply r = frame::AskDialog(
          st_, "Press letter (A-K) of procedure or <J> for alternate procedure: ",
          "J: Other - user def'd.  K: Charged No-Show",
          "E: Testing   F: Hosp.  G: Init. Sess.  H: Spec. report  I: non-clinical ",
          "A: 50 min indiv.  B: 50 min fam./coup.  C: 30 min indiv.  D: 90 min group ", 1, "12", 0, 0);
      if (r.answer == Chr(27) || r.code == 1 || r.layout == 27) return RefuseChange();
      answer = r.answer;
    }
    ask = true;
    if (answer == "12") return RefuseChange();
    if (!answer.empty() && answer.size() <= 2) {
      const double v = base::Val(answer);
      if (v >= 1 && v <= 11 && v == std::floor(v)) answer = std::string(1, static_cast<char>(64 + static_cast<int>(v)));
    }
    if (answer == "J" || answer == "j") {
      std::string chosen = answer;
      intake_fees::ChooseProcedure(st_, chosen);
      if (chosen.empty() || chosen == Chr(27) || chosen == Chr(13)) return RefuseChange();
      if (static_cast<unsigned char>(chosen[0]) == 241) {
        // An individual procedure text: it goes into this session's note, between separators.
        std::string head, tail;
        SplitEntryNote(g_.SlotNote(day, row), head, tail);
        const std::string& part = intake_fees::PartSeparator;
        const int close = InStr(2, tail, part);
        if (Left(tail, 1) == part && close > 0) tail = Mid(tail, close + 1);
        g_.SlotNote(day, row) = head + EntryNoteSeparator() + part + Mid(chosen, 2) + part + tail;
        g_.SlotNums(day, row, kProcedure) = -1;
        return RefuseChange();
      }
      if (!SetProcedureNumber(chosen)) continue;
      return RefuseChange();
    }
    if (answer == "I" || answer == "i") {
      g_.SlotText(day, row) = "." + g_.SlotText(day, row);
      g_.SlotNums(day, row, kProcedure) = 99;
      return RefuseChange();
    }
    int k = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
    if (k <= 64) {
      if (answer.empty() || answer == Chr(13) || answer == Chr(27)) return RefuseChange();
    } else {
      if (k >= 'a') k -= 32;
      if (k < 'A' || k > 'K') {
        st_.screen->Beep();
        continue;
      }
      answer = base::StrNum(k - 64);
    }
    if (answer == "11" || answer == " 11") {
      b_.EditLetter = "c";
      ChargedNoShow();
      return;
    }
    if (!SetProcedureNumber(answer)) continue;
    return RefuseChange();
  }
}

}  // namespace calendar_data
