#include "main_window/schedule_next_week.h"

#include <string>

#include "calendar_data/engine_words.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/appointment_parts.h"
#include "handheld_merge/write_back_parts.h"
#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/appointment_alerts.h"
#include "calendar_data/repeating_series.h"
#include "calendar_data/visit_numbering.h"
#include "frame/dialog_box.h"
#include "handheld_merge/entry_write_back.h"
#include "main_window/month_residency.h"
#include "main_window/week_display.h"

namespace main_window {

using calendar_data::kEntry;
using calendar_data::kProcedure;
using calendar_data::kStatus;
using calendar_data::kTime;
using calendar_data::kVisit;

namespace {

// The status code of a grid day index, 0 before the grid's first day.
int16_t CodeAt(const calendar_data::MonthGrid& grid, int day, int row) {
  return day >= 1 && day < calendar_data::kGridDays ? grid.SlotNums(day, row, kStatus) : int16_t{0};
}

void WriteToHandheld(const handheld_merge::WriteBackParts& parts, int16_t day, int16_t row) {
  calendar_data::MonthGrid& g = parts.grid;
  std::string none;
  int16_t entry = g.SlotNums(day, row, kEntry) >= 0 ? g.SlotNums(day, row, kEntry) : int16_t{-1};
  int16_t d = day, r = row, result = 0;
  handheld_merge::WriteHandheldEntry(parts, none, d, r, entry, g.LoadMode, result);
  if (entry >= 0) calendar_data::NameSlotEntry(g, day, row, entry);
}

// The slot already holds last week's entry: a visit number that does not follow last week's
// is pointed out; nothing changes.
void CheckVisitNumber(frame::FrameState& st, frame::MainState& main, const calendar_data::MonthGrid& g, int16_t day,
                      int16_t row) {
  const int16_t lastCode = g.SlotNums(day - 7, row, kStatus);
  const int16_t visit = g.SlotNums(day, row, kVisit), lastVisit = g.SlotNums(day - 7, row, kVisit);
  const std::string& text = g.SlotText(day, row);
  if (lastCode >= 10 || visit == lastVisit + 1 || visit <= -1 || base::Left(text, 1) == ".") return;
  st.screen->Beep();
  const frame::DialogReply r = frame::AskDialog(
      st, "", "Check visit # for " + base::RTrim(text) + ".  Press <ENTER> to continue.", "", "", 11, "", 0, 1);
  frame::PostTypedText(main, r.answer);
}

// Last week's weekly appointment carried into this slot. False when the user kept the
// appointment that holds the slot (nothing more is done for it).
bool Carry(const handheld_merge::AppointmentParts& parts, int16_t day, int16_t row, int tens, bool& settled, bool& pending) {
  calendar_data::MonthGrid& g = parts.grid;
  frame::MainState& m = parts.main;
  const int16_t c0 = g.SlotNums(day, row, kStatus);
  if (c0 == 11 || c0 == 12 || c0 == 13 || (c0 >= 1 && c0 <= 3) || c0 < 0 || c0 > 999) return true;
  const int last = day - 7;
  if (g.SlotText(day, row) == g.SlotText(last, row)) {
    settled = true;
    CheckVisitNumber(parts.frame, parts.main, g, day, row);
    return true;
  }
  if (c0 == 14) return true;
  if (c0 != 0) {
    // With no question asked the slot stays as scheduled, whatever an earlier answer was.
    frame::ForgetTypedText(m);
    int16_t dayOfMonth = 0, firstPass = 0, month = 0, d = day, r = row;
    calendar_data::CheckDoubleBooking(parts.frame, parts.grid, m, m.WeekWork, dayOfMonth, firstPass, month, d, r, m.TypedSlotText);
    const std::string& a = m.TypedSlotText;
    // Escape leaves the appointment that is there, as the question's default does.
    if (a.empty() || a == base::Chr(13) || a == "1" || a == base::Chr(27)) return false;
  }
  settled = true;
  int16_t procedure = g.SlotNums(last, row, kProcedure);
  if (procedure == 7 && g.SlotNums(last, row, kVisit) == 1) procedure = parts.frame.settings.DefaultProcedure;
  int16_t code = g.SlotNums(last, row, kStatus);
  if (code >= 15 && code <= 19) code = static_cast<int16_t>(code - 10);
  calendar_data::CarryAppointment(g, last, day, row, procedure, code);
  pending = true;
  if (tens > 1) {
    // Several visits a week: the number follows the client's actual previous visit.
    int16_t d = day, r = row, visit = 0, previousCode = 0, previousProcedure = 0;
    std::string previousNote;
    calendar_data::FindPreviousVisitInGrid(parts, d, r, visit, previousCode, previousNote,
                                           previousProcedure);
    return true;
  }
  const int16_t visit = static_cast<int16_t>(g.SlotNums(last, row, kVisit) + 1);
  std::string note = g.SlotNote(last, row);
  calendar_data::CarryNoteWithAlert(parts.frame, note, visit, calendar_data::GridDateText(parts.main, parts.frame.tables, day),
                                    base::RTrim(g.SlotText(day, row)));
  calendar_data::NumberSlotVisit(g, day, row, visit, note);
  return true;
}

}  // namespace

void ApplyLastWeekEntry(const handheld_merge::AppointmentParts& parts, int16_t day, int16_t row, int16_t& weekStep, bool& settled) {
  calendar_data::MonthGrid& g = parts.grid;
  calendar_data::EngineWords& words = parts.engine;
  bool pending = false;
  const int16_t c = CodeAt(parts.grid, day - 7, row);
  if (c > 999) {
    ++weekStep;
  } else {
    int t = 0, u = c;
    if (c >= 10) {
      t = c / 10;
      u = c - 10 * t;
    }
    switch (u) {
      case 1:
      case 2:
      case 3:
        ++weekStep;
        words.MarkWeekWithoutCarry();
        break;
      case 4:
      case 7:
        ++weekStep;
        if (t == 0) words.MarkWeekWithoutCarry();
        break;
      case 5:
        calendar_data::MarkEmptySlotCarried(g, day, row);
        ++weekStep;
        words.MarkWeekWithoutCarry();
        break;
      case 6:
        if (!Carry(parts, day, row, t, settled, pending)) return;
        break;
      case 0:
        if (t == 1 || t >= 12) {
          ++weekStep;
        } else if (t >= 2) {
          weekStep = static_cast<int16_t>(weekStep + 2);
          words.MarkWeekWithoutCarry();
        }
        break;
      case 9:
        ++weekStep;
        if (t != 1 && t < 12) words.MarkWeekWithoutCarry();
        break;
      default:  // 8, and codes below 0
        break;
    }
  }
  if (pending && parts.sync.SyncMode > 0) WriteToHandheld(handheld_merge::WriteBackOf(parts), day, row);
}

void CheckSlotSeries(const handheld_merge::AppointmentParts& parts, int16_t day, int16_t row) {
  int16_t weekStep = 1;
  bool settled = false;
  const int16_t own = CodeAt(parts.grid, day, row);
  if (own == 12 || own == 13) return;
  const int16_t last = CodeAt(parts.grid, day - 7, row);
  if (last == 0 || last == 7 || last == 17) {
    parts.engine.MarkWeekWithoutCarry();
  } else {
    parts.engine.StartSeriesWalk();
    parts.grid.RequestLoad(1);
    ApplyLastWeekEntry(parts, day, row, weekStep, settled);
    if (settled) return;
  }
  const int16_t c2 = CodeAt(parts.grid, day - 14, row);
  bool walk = false;
  if (base::Mod(c2, 10) == 5 && weekStep == 1)
    walk = true;
  else if ((c2 == 1 || c2 == 4 || c2 == 6) && weekStep < 2)
    walk = false;
  else
    walk = weekStep != 1;
  if (!walk) return;
  int16_t d = day, r = row, result = 0;
  calendar_data::WalkRepeatingSeries(parts, parts.main.WeekWork, weekStep, d, r, result);
}

void CheckWeekSeries(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  if (m.WeekStartDay + parts.grid.GridDayOffset <= 14) {
    // Last week and the week before must be in the grid. A month that could not be saved
    // keeps the grid as it was; the slots whose earlier weeks are not resident then count
    // those weeks as empty.
    (void)EnsurePreviousMonthLoaded(parts);
    SetWeekOffsets(parts.frame.tables, parts.main, parts.grid);
  }
  // A reconciled week goes to the handheld write-back first; the display hands over to it.
  if (m.WeekReconciled == 1) return;
  const int first = m.WeekStartDay + parts.grid.GridDayOffset;
  for (int d = first; d < first + parts.frame.settings.DaysShown && d < calendar_data::kGridDays; ++d)
    for (int r = 0; r < m.SlotsPerDay && r < calendar_data::kGridRows; ++r)
      CheckSlotSeries(parts, static_cast<int16_t>(d), static_cast<int16_t>(r));
}

}  // namespace main_window
