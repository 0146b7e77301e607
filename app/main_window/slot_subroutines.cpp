// The small slot subroutines that the calendar's operations share: the selected cell brought
// up to date, and the calls into the visit numbering, the forward scheduling and the note
// split with the noted slot.
#include "main_window/slot_subroutines.h"
#include "main_window/window_state.h"

#include "frame/main_state.h"
#include "handheld_merge/appointment_parts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/schedule_forward.h"
#include "calendar_data/visit_numbering.h"
#include "calendar_data/time_slots.h"

namespace main_window {

namespace {

bool InGrid(int day, int row) {
  return day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
}

}  // namespace

// Always syncs with the current cursor column.
void RefreshSelectedCell(const frame::FrameState& st, frame::MainState& main, const calendar_data::MonthGrid& grid,
                         const clients::ClientList& clients) {
  calendar_data::SyncSelectedAppointment(st, main, grid, clients, main.CursorColumn);
}

// Looks up the visit before the noted appointment; code, entry and procedure are handed on by
// reference and can carry results back to the caller.
void PreviousVisitSub(const handheld_merge::AppointmentParts& parts, const WindowState& window, int16_t& code,
                      std::string& entry, int16_t& procedure) {
  // The search is started with 0 in place of a code of -1.
  if (code == -1) code = 0;
  // Local copies, because the search takes references while the noted appointment in window must
  // stay unchanged.
  int16_t day = window.NotedDay, row = window.NotedRow, visit = window.NotedVisit;
  calendar_data::FindPreviousVisitInGrid(parts, day, row, visit, code, entry, procedure);
}

// Mixes two sources: day, row and visit number come from the noted appointment, but text and
// procedure come from the slot under the cursor, so the cursor must be on the intended slot when
// this is called.
void RenumberVisitsSub(const handheld_merge::AppointmentParts& parts, const WindowState& window, int16_t mode) {
  frame::MainState& m = parts.main;
  std::string entry = CursorSlotText(parts.main, parts.grid);
  int16_t procedure = 0;
  // Outside the grid the procedure stays 0 and no slot is read.
  if (InGrid(m.CursorDay, m.CursorSlot)) procedure = parts.grid.SlotNums(m.CursorDay, m.CursorSlot, calendar_data::kProcedure);
  int16_t day = window.NotedDay, row = window.NotedRow, number = window.NotedVisit;
  // Needed only as arguments; their values are dropped on return.
  int16_t found = 0, count = 0, lastRow = 0, lastDay = 0;
  calendar_data::RenumberFollowingVisits(parts, day, row, mode, entry, found, count, number, lastRow,
                                         lastDay, procedure);
}

// Day and row are passed as copies, so the noted appointment stays as it was.
void ScheduleForwardSub(const handheld_merge::AppointmentParts& parts, const WindowState& window, int16_t weekSteps) {
  int16_t day = window.NotedDay, row = window.NotedRow;
  calendar_data::ScheduleForward(parts, weekSteps, day, row, parts.main.WeekWork);
}

}  // namespace main_window
