/*
 * Moves the shown week by seven days, keeps the months it needs in the grid, and leads to the exit
 * question. MoveWeek takes a snapshot, then MoveBack or MoveAhead changes the Monday, the grid
 * offset and the cursor day, and has months loaded or slid when the week nears or crosses a
 * month's end. A false result means that a month step failed; the snapshot is then put back unless
 * the months had already slid. ExitOrJump hands the start week's date to ExitDialog and turns its
 * answer into the loop's next entry.
 */
#include "main_window/week_navigation.h"

#include <array>
#include <string>

#include "calendar_data/calendar_prompts.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_merge/appointment_parts.h"
#include "frame/date_entry.h"
#include "main_window/exit_and_save.h"
#include "main_window/month_residency.h"
#include "base/text_tables.h"

namespace main_window {

namespace {

constexpr int16_t kWeekBack = 129, kWeekAhead = 130, kScheduleNextWeek = 59;

// Indexes 0 and 13 are read from the table as well; a month outside 0 to 13 counts as 0 days.
int Days(const base::TextTables& tables, int month) {
  return month >= 0 && month <= 13 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

// What a week move changes, kept so that a move whose month could not be saved is undone.
struct WeekSnapshot {
  int16_t weekStartDay, weekMonth, weekYear, gridDayOffset, cursorDay;
  int16_t shownMonth, shownYear, nextMonth, nextMonthYear;
  // February's length lives in the shared tables and not in the main state, so it is kept and put
  // back separately.
  int february;

  WeekSnapshot(const frame::MainState& m, const calendar_data::MonthGrid& grid, const base::TextTables& tables)
      : weekStartDay(m.WeekStartDay),
        weekMonth(m.WeekMonth),
        weekYear(m.WeekYear),
        gridDayOffset(grid.GridDayOffset),
        cursorDay(m.CursorDay),
        shownMonth(m.ShownMonth),
        shownYear(m.ShownYear),
        nextMonth(m.NextMonth),
        nextMonthYear(m.NextMonthYear),
        february(tables.MonthDays[2]) {}

  void Restore(frame::MainState& m, calendar_data::MonthGrid& grid, base::TextTables& tables) const {
    m.PlaceWeek(weekStartDay, weekMonth, weekYear);
    if (gridDayOffset == 0)
      grid.AddressFirstHalf();
    else
      grid.AddressSecondHalf(gridDayOffset);
    m.PlaceCursorOnDay(cursorDay);
    m.HoldShownMonth(shownMonth, shownYear);
    m.HoldNextMonth(nextMonth, nextMonthYear);
    frame::SetFebruaryDays(tables, february);
  }
};

bool MoveBack(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  m.ShiftWeekStart(-7);
  RecomputeCursorDay(parts.main, parts.grid);
  if (m.WeekStartDay >= 1) return true;
  // The month steps back first so that the earlier month's length is added: Monday March 3 becomes
  // -4, and with 28 days in February it ends as the 24th.
  m.WeekMonthBack();
  m.ShiftWeekStart(Days(parts.frame.tables, m.WeekMonth));
  parts.grid.AddressFirstHalf();
  RecomputeCursorDay(parts.main, parts.grid);
  if (m.WeekMonth != m.ShownMonth) return EnsurePreviousMonthLoaded(parts);
  return true;
}

bool MoveAhead(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  m.ShiftWeekStart(7);
  RecomputeCursorDay(parts.main, parts.grid);
  // The 13 below reaches the Sunday of the following week. With months of 31 and 30 days and an
  // offset of 31, Monday the 17th gives 61 and loads nothing, while the 18th gives 62 and asks for
  // the next month.
  if (m.WeekStartDay <= Days(parts.frame.tables, m.WeekMonth)) {
    // The Monday stays in its month: the week after it must still find its days resident.
    if (m.WeekStartDay + parts.grid.GridDayOffset + 13 > Days(parts.frame.tables, m.ShownMonth) + Days(parts.frame.tables, m.NextMonth))
      return EnsureNextMonthLoaded(parts);
    return true;
  }
  // The old month's length comes off before WeekMonthAhead changes WeekMonth: the 28th of a 31-day
  // month has become 35 and ends as the 4th.
  m.ShiftWeekStart(-Days(parts.frame.tables, m.WeekMonth));
  parts.grid.AddressSecondHalf(Days(parts.frame.tables, m.ShownMonth));
  RecomputeCursorDay(parts.main, parts.grid);
  if (m.WeekMonthAhead()) {
    RecomputeCursorDay(parts.main, parts.grid);
    // A week month of 1 does not compare greater than 12, so a December still held as NextMonth
    // needs this test of its own.
    if (m.NextMonth == 12) {
      if (!SlideMonthsForward(parts)) return false;
      if (m.WeekMonth > m.NextMonth && !SlideMonthsForward(parts)) return false;
    }
  } else if (m.WeekMonth > m.NextMonth) {
    if (!SlideMonthsForward(parts)) return false;
  }
  if (m.WeekMonth != m.NextMonth) return EnsureNextMonthLoaded(parts);
  return true;
}

}  // namespace

bool MoveWeek(const handheld_merge::AppointmentParts& parts, int16_t loopKeyCode) {
  if (loopKeyCode != kWeekBack && loopKeyCode != kWeekAhead && loopKeyCode != kScheduleNextWeek) return true;
  const WeekSnapshot before(parts.main, parts.grid, parts.frame.tables);
  const bool moved = loopKeyCode == kWeekBack ? MoveBack(parts) : MoveAhead(parts);
  // A month leaves memory only through a successful save. When the first one needed failed,
  // nothing moved and the week goes back to where it was; after a slide that did succeed the
  // grid holds other months and the new week stays.
  const bool slid = parts.main.ShownMonth != before.shownMonth || parts.main.ShownYear != before.shownYear;
  if (!moved && !slid) before.Restore(parts.main, parts.grid, parts.frame.tables);
  return moved;
}

LoopEntry ExitOrJump(const ExitParts& parts, LoopState& loop) {
  frame::FrameState& st = parts.frame;
  std::string date = st.tables.StartWeekDate();
  frame::FixDateEntry(st, date);
  // Cleared before the dialog, so that a 1 found afterwards was set while this question was open.
  loop.StayOnWeek = 0;
  const LoopEntry next = ExitDialog(parts, loop, date);
  if (next != LoopEntry::kExitOrJump) return next;
  if (loop.StayOnWeek == 1) calendar_data::ClearPromptAndBeep(*st.screen, st.settings.DaysShown);
  return LoopEntry::kTop;
}

}  // namespace main_window
