// Moving an appointment: the pick-up that lifts it into move buffer B, the drop into the
// slot the user clicked, the check of that slot, and the put-back of a move given up.
#include "calendar_data/engine_move.h"

#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/appointment_alerts.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "calendar_data/other_month.h"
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
#include "statements/statement_state.h"

namespace calendar_data {

using base::Chr;
using base::Left;

namespace {

// Either of these as the pending command settles the kind of the move without the question. The
// one exception is a last status digit of 4 or 7, which makes even the permanent command a
// temporary move.
constexpr int16_t kPermanentMoveCommand = 606, kTemporaryMoveCommand = 607;
constexpr int16_t kTemporary = 1, kPermanent = 2;
const char* const kClickPrompt = "Click on new appointment hour.";

// The date of the lift slot: the grid day index at the lift counted from the month shown
// then.
void LiftDate(const AppointmentEditState& move, int16_t& month, int16_t& year, int& dom) {
  // The lift day may lie past the end of its month, because the grid numbers two months in one
  // run. Lifted as day 34 with December shown, the slot is January 3 of the following year: 34 -
  // 31 = 3, and month 13 wraps to 1.
  month = move.MoveLiftMonth;
  year = move.MoveLiftYear;
  dom = move.MoveLiftDay;
  const int days = base::DaysInMonth(month, year);
  if (days > 0 && dom > days) {
    dom -= days;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

// The lift day in the shown grid's day numbering: a lift in the shown month or the month
// after it keeps its date when the week has crossed a month end (December to November,
// January to December); a lift before the grid gives 0, one after it 999.
int LiftDayInGrid(const AppointmentEditState& move, const frame::WeekView& m) {
  int16_t month = 0, year = 0;
  int dom = 0;
  LiftDate(move, month, year, dom);
  if (month == m.ShownMonth && year == m.ShownYear) return dom;
  if (month == m.NextMonth && year == m.NextMonthYear) return base::DaysInMonth(m.ShownMonth, m.ShownYear) + dom;
  // Counting in months keeps the order right across a year end: December of year 2000 is 24012 and
  // January of 2001 is 24013.
  return year * 12 + month < m.ShownYear * 12 + m.ShownMonth ? 0 : 999;
}

// A slot that a temporary move emptied holds ">" and so counts as free again. This is not the
// exact opposite of HoldsAppointment: a text with a leading blank and letters after it can fail
// both tests.
bool IsFree(const MonthGrid& g, const std::string& text) {
  return text == g.EmptySlotText || base::RTrim(text).empty() || Left(text, 1) == ">";
}

bool HoldsAppointment(const std::string& text) {
  const std::string t = base::RTrim(text);
  return !t.empty() && t[0] != '>' && t[0] != ' ';
}

// Writes buffer B into one slot of a set of tables.
void PutBufferInto(const AppointmentEditState& move, TextTable& text, TextTable& note, NumberTable& nums, int day,
                   int row, bool keepEntry) {
  // Buffer B starts at index 6 of the move's numbers, in the slot's own field order, with its text
  // and note at 6 and 7 of the texts.
  for (int f = 0; f < kSlotFields; ++f) nums(day, row, f) = move.MoveSlotNums[static_cast<size_t>(6 + f)];
  // An entry number belongs to the loaded grid. A slot written into another month's tables gets no
  // link and entry -1, which the tests for an entry of 0 or more pass over.
  if (!keepEntry) {
    nums(day, row, kLinked) = 0;
    nums(day, row, kEntry) = -1;
  }
  text(day, row) = move.MoveSlotTexts[6];
  note(day, row) = move.MoveSlotTexts[7];
}

// The buffer itself is not emptied. MoveLifted alone says whether its contents count, so a caller
// must be done with the move before calling this.
void EndMove(AppointmentEditState& move, AppointmentEditBlock& block, frame::DragState& drag) {
  move.MoveLifted = false;
  move.DropChecked = false;
  block.MovePending = 0;
  drag.ForgetMouseMoves();
}

}  // namespace

// Lifts the cursor slot in three stages: settle whether the move is temporary or permanent, record
// where the slot was, then fill buffer B and mark the slot. MoveLifted is set only after the
// buffer is filled, so the drop and the put-back ignore a lift that stopped early.
void EngineCall::PickUpForMove() {
  auto& move = parts_.appointmentEdit;
  if (!CursorInGrid()) return;
  const int d = m_.CursorDay, r = m_.CursorSlot;
  if (base::RTrim(g_.SlotText(d, r)).empty()) return;
  // A second lift would overwrite the waiting one in the buffer.
  if (move.MoveLifted) {
    parts_.frame.screen->Beep();
    return;
  }
  const int16_t command = parts_.frame.input.PendingCommand;
  const int last = g_.SlotNums(d, r, kStatus) % 10;
  int16_t kind = 0;
  // A temporary drop leaves a last digit of 4 or 7, so an appointment already moved that way is
  // lifted as temporary again, whatever the command.
  if (last == 4 || last == 7 || command == kTemporaryMoveCommand) {
    kind = kTemporary;
  } else if (command == kPermanentMoveCommand) {
    kind = kPermanent;
  } else if (command == 0) {
    kind = kTemporary;
  } else {
    while (kind == 0) {
      int16_t which = 0;
      ClearCalendarPrompts(*parts_.frame.screen, which);
      const frame::DialogReply reply =
          frame::AskDialog(parts_.frame, "Is this change of appointment time permanent?", "", "", "", 11, "", 0, 4);
      // Escape leaves before the slot or the buffer is touched. Any answer other than Y or N beeps
      // and asks again.
      if (Left(reply.answer, 1) == Chr(27) || reply.layout == 27) return;
      const std::string a = base::UCase(reply.answer);
      if (a == "Y") kind = kPermanent;
      else if (a == "N") kind = kTemporary;
      else
        parts_.frame.screen->Beep();
    }
  }
  const auto recordLift = [&] {
    b_.CellText = g_.SlotNote(d, r);
    move.MoveLiftDay = static_cast<int16_t>(d);
    move.MoveLiftRow = static_cast<int16_t>(r);
    move.MoveLiftVisit = g_.SlotNums(d, r, kVisit);
    // The day number means something only together with the month shown now, since the user may
    // page to another week before the drop.
    move.MoveLiftMonth = m_.ShownMonth;
    move.MoveLiftYear = m_.ShownYear;
  };
  if (kind == kPermanent) {
    ReportFutureAppointments();
    m_.PlaceCursor(d, r);
    recordLift();
    if (!LiftToBuffer(6)) return;
    g_.SlotNums(d, r, kStatus) = 12;
  } else {
    const int16_t weeks = last == 5 ? 2 : 1;
    recordLift();
    std::string note = b_.CellText;
    ShowAppointmentAlert(parts_.frame, m_, g_, parts_.clients, note);
    // This runs while the slot still has its old code and text, both of which change below.
    CarryForward(weeks);
    int16_t& code = g_.SlotNums(d, r, kStatus);
    // Only the last digit changes, so 1005 becomes 1004 and 26 becomes 24. It is done before the
    // lift so that a put-back brings the changed code with it.
    if (last == 5 || last == 6) code = static_cast<int16_t>(code - last + 4);
    if (!LiftToBuffer(6)) return;
    g_.SlotText(d, r) = ">";
    g_.SlotNums(d, r, kStatus) = 10;
  }
  g_.SlotNums(d, r, kTime) = move.MoveSlotNums[6];
  move.MoveLifted = true;
  move.DropChecked = false;
  b_.MovePending = kind;
  parts_.frame.screen->SetPrompt(1, kClickPrompt);
  WriteSlotToHandheld();
}

bool EngineCall::DropTargetAccepted() {
  auto& move = parts_.appointmentEdit;
  if (!move.MoveLifted || !CursorInGrid()) return false;
  const int d = m_.CursorDay, r = m_.CursorSlot;
  // The lift slot is tested first, before its text is compared with the lifted one, so that a move
  // can be ended where it began.
  if (LiftDayInGrid(parts_.appointmentEdit, m_) == d && move.MoveLiftRow == r) return true;
  const std::string text = base::RTrim(g_.SlotText(d, r));
  bool keepWaiting = false;
  if (text == move.MoveSlotTexts[6]) {
    parts_.frame.screen->Beep();
    keepWaiting = true;
  } else if (HoldsAppointment(text)) {
    // Someone else's appointment: asked as any double booking, and kept either way; the move
    // waits for another slot.
    int16_t month = m_.ShownMonth;
    // Day 33 under a shown month of 31 days is announced as day 2 of the next month.
    int dayOfMonth = d;
    const int shownDays = base::DaysInMonth(m_.ShownMonth, m_.ShownYear);
    if (d > shownDays) {
      month = m_.NextMonth;
      dayOfMonth -= shownDays;
    }
    const std::string time =
        r < static_cast<int>(m_.SlotTimeText.size()) ? m_.SlotTimeText[static_cast<size_t>(r)] : std::string();
    parts_.frame.dialog.SetButtons({"Leave appointment as scheduled (Default)", "Reschedule"});
    frame::AskDialog(
        parts_.frame, "",
        "Someone is already scheduled for" + base::StrNum(month) + "/" + base::StrNum(dayOfMonth) + " at " + time + ".",
        "", "", 11, "", 0, 20);
    keepWaiting = true;
  }
  if (!keepWaiting) return true;
  // The next press must not count as abandoning the move.
  m_.CountMovesAsDrop();
  parts_.frame.screen->SetPrompt(1, kClickPrompt);
  return false;
}

void EngineCall::LookUpPreviousVisit(int16_t visit) {
  int16_t day = m_.CursorDay, row = m_.CursorSlot;
  // The search works on local copies, so whatever it leaves in them does not reach the slot.
  int16_t code = g_.SlotNums(day, row, kStatus), procedure = -999;
  std::string note = g_.SlotNote(day, row);
  FindPreviousVisitInGrid(parts_, day, row, visit, code, note, procedure, false);
}

void EngineCall::FinishDrop() {
  const int d = m_.CursorDay, r = m_.CursorSlot;
  int t = RowStart(r) + m_.CellMinuteOffset[static_cast<size_t>(Column())][static_cast<size_t>(r)];
  // Times are written as hours times 100 plus minutes: 950 and an offset of 15 give 965, and
  // adding 40 makes it 1005. One carry is enough only while the minutes add up to less than 100.
  if (t % 100 >= 60) t += 40;
  g_.SlotNums(d, r, kTime) = static_cast<int16_t>(t);
  EndMove(parts_.appointmentEdit, parts_.editBlock, m_);
  parts_.frame.screen->SetPrompt(1, "");
}

void EngineCall::DropAppointment() {
  auto& move = parts_.appointmentEdit;
  int16_t one = 1;
  ClearCalendarPrompts(*parts_.frame.screen, one);
  // Nothing was lifted: there is nothing to drop.
  if (!move.MoveLifted || !CursorInGrid()) return;
  // An acceptance already given by CheckDropTarget is used up here, so the user is not asked twice
  // and the next drop is checked afresh.
  if (!move.DropChecked && !DropTargetAccepted()) return;
  move.DropChecked = false;
  const int d = m_.CursorDay, r = m_.CursorSlot;
  const int16_t targetVisit = g_.SlotNums(d, r, kVisit);
  // The target's old status has to be saved before the loop below overwrites it; the temporary
  // code is built from it further down.
  move.MoveSlotNums[12] = g_.SlotNums(d, r, kStatus);
  for (int f = 0; f < kSlotFields; ++f) g_.SlotNums(d, r, f) = move.MoveSlotNums[static_cast<size_t>(6 + f)];
  g_.SlotText(d, r) = move.MoveSlotTexts[6];
  g_.SlotNote(d, r) = move.MoveSlotTexts[7];
  const std::string& text = g_.SlotText(d, r);
  const int16_t e = g_.SlotNums(d, r, kEntry);
  if (parts_.sync.SyncMode == 1 && !text.empty() && text != ">" && e >= 0 && g_.SlotNums(d, r, kLinked) >= 1)
    RedateHandheldEntry(e);
  const int liftDay = LiftDayInGrid(parts_.appointmentEdit, m_);
  // Dropped where it was lifted, the appointment keeps its lifted numbers: no visit is renumbered,
  // and neither code nor time is worked out anew.
  if (liftDay == d && move.MoveLiftRow == r) {
    EndMove(parts_.appointmentEdit, parts_.editBlock, m_);
    parts_.frame.screen->SetPrompt(1, "");
    WriteSlotToHandheld();
    return;
  }
  // A lift before the grid has day 0 and also counts as earlier, but it has no grid row to
  // renumber from, so it takes the other branch.
  const bool later = liftDay < d || (liftDay == d && move.MoveLiftRow < r);
  if (later && liftDay >= 1) {
    int16_t day = static_cast<int16_t>(liftDay), row = move.MoveLiftRow, mode = 1, found = 0, count = 0,
            lastRow = 0, lastDay = 0, number = move.MoveLiftVisit, procedure = g_.SlotNums(d, r, kProcedure);
    std::string entry = text;
    RenumberFollowingVisits(parts_, day, row, mode, entry, found, count, number, lastRow, lastDay, procedure);
  } else {
    LookUpPreviousVisit(targetVisit);
  }
  if (b_.MovePending == kTemporary) {
    const int c = move.MoveSlotNums[12];
    int code = 4;
    if (c >= 1) {
      // The target's tens and higher digits stay and the last becomes 4, or 7 if it was 1, 2, 3 or
      // 7. A target of 1023 gives 1027, 10 gives 14, and 0 gives plain 4.
      code = c / 10 * 10 + 4;
      const int lastDigit = c % 10;
      if (lastDigit == 1 || lastDigit == 2 || lastDigit == 3 || lastDigit == 7) code += 3;
    }
    g_.SlotNums(d, r, kStatus) = static_cast<int16_t>(code);
  } else if (b_.MovePending == kPermanent) {
    parts_.record.matching.SetSeriesStep(0);
  }
  // This clears MovePending, so it must follow the branches that read the kind of move.
  FinishDrop();
  WriteSlotToHandheld();
}

bool CheckDropTarget(const EngineParts& parts) {
  auto& edit = parts.appointmentEdit;
  if (edit.EditorBusy) {
    parts.frame.screen->Beep();
    return false;
  }
  if (!edit.MoveLifted) return false;
  bool accepted = false;
  {
    // The check may open a dialog; while it is open, a second call meets this flag and is turned
    // away.
    edit.EditorBusy = true;
    EngineCall call(parts, parts.editBlock);
    accepted = call.DropTargetAccepted();
    edit.EditorBusy = false;
  }
  edit.DropChecked = accepted;
  return accepted;
}

void PutBackWaitingMove(const EngineParts& parts) {
  auto& move = parts.appointmentEdit;
  auto& m = parts.main;
  MonthGrid& g = parts.grid;
  if (!move.MoveLifted) {
    parts.editBlock.MovePending = 0;
    return;
  }
  const int shownDays = base::DaysInMonth(m.ShownMonth, m.ShownYear);
  // With months of 31 and 28 days the grid runs from 1 to 59, and days 32 to 59 are the second
  // half. Each half is used only if its bit in LoadedHalves is set.
  const int gridEnd = shownDays + base::DaysInMonth(m.NextMonth, m.NextMonthYear);
  const int day = LiftDayInGrid(move, m), row = move.MoveLiftRow;
  const std::string lifted = move.MoveSlotTexts[6];
  // The lifted text itself also fits, for a slot whose text was not replaced by ">".
  const auto fits = [&](const std::string& text) { return IsFree(g, text) || base::RTrim(text) == lifted; };
  const int loaded = g.LoadedHalves();
  const bool firstHalf = day >= 1 && day <= shownDays && (loaded & 1) != 0;
  const bool secondHalf = day > shownDays && day <= gridEnd && (loaded & 2) != 0;
  bool placed = false;
  if (row >= 0 && row < kGridRows && (firstHalf || secondHalf)) {
    if (fits(g.SlotText(day, row))) {
      PutBufferInto(move, g.SlotText, g.SlotNote, g.SlotNums, day, row, true);
      if (parts.sync.SyncMode == 1 && g.SlotNums(day, row, kEntry) >= 0) {
        // Give the handheld entry its date again, as a drop at this slot would.
        const int16_t keptDay = m.CursorDay, keptSlot = m.CursorSlot;
        // RedateHandheldEntry is given only the entry number, so the cursor stands on the lift
        // slot for the call and then returns.
        m.PlaceCursor(day, row);
        EngineCall call(parts, parts.editBlock);
        call.RedateHandheldEntry(g.SlotNums(day, row, kEntry));
        m.PlaceCursor(keptDay, keptSlot);
      }
      placed = true;
    }
  } else if (row >= 0 && row < kGridRows) {
    // The week has moved on: the lift slot is in its month's file.
    int16_t month = 0, year = 0;
    int dom = 0;
    LiftDate(move, month, year, dom);
    if (dom >= 1 && dom < kOtherDays) {
      g.LoadMode = 3;
      g.LoadMonth = month;
      g.LoadYear = year;
      LoadCalendarFile(parts, 3);
      g.OtherMonthYear = year;
      // After a failed read nothing is placed or saved, so the month's file is not overwritten
      // from tables that were not filled.
      if (parts.frame.FileError == frame::Code(frame::FileErrorCode::kNone) && fits(g.PrevSlotText(dom, row))) {
        PutBufferInto(move, g.PrevSlotText, g.PrevSlotNote, g.PrevSlotNums, dom, row, false);
        SaveOtherMonth(parts.frame, parts.main, parts.grid, month, year);
        // A failed save also counts as not placed and leads to the message below.
        placed = parts.frame.FileError == frame::Code(frame::FileErrorCode::kNone);
      }
    }
  }
  if (!placed) {
    parts.frame.screen->MessageBox(
        "The appointment of " + lifted +
            " that waited to be moved could not be put back where it was: its slot is taken or "
            "its month could not be read. Please enter it again.",
        "Practice KEVRA", frame::kMbOk);
  }
  // The move ends even when nothing could be placed, so the message is then the user's only notice
  // of the lost appointment.
  EndMove(move, parts.editBlock, m);
  parts.frame.screen->SetPrompt(1, "");
}

}  // namespace calendar_data
