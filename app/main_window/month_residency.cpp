/*
 * Slides the grid's pair of resident months one month forward or back and keeps the cursor's grid
 * day in step. LoadMode is the shared selector: it is set through RequestLoad, and SaveLoadedHalf
 * and ShiftGridHalves act on the half it names. A slide saves the leaving half, shifts the other
 * one across, then loads the new month, and a failed save ends it before the shift. The Ensure
 * functions decide from the shown week whether a slide is needed. Noting the cursor's appointment
 * and writing back the handheld datebook stand apart from this.
 */
#include "main_window/month_residency.h"

#include "clients/client_list.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/appointment_parts.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "calendar_data/appointment_alerts.h"
#include "frame/calendar_view.h"
#include "frame/protocol.h"
#include "main_window/exit_and_save.h"
#include "main_window/window_state.h"
#include "base/dates.h"
#include "base/text.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/pilot_data.h"
#include "base/text_tables.h"

namespace main_window {

namespace {

using calendar_data::kGridRows;
using calendar_data::kStatus;

// Accepts 0 and 13 so that the month before January and the one after December can be looked up
// without a special case; beyond that the length is 0.
int Days(const base::TextTables& tables, int month) {
  return month >= 0 && month <= 13 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

// LoadedHalves is 1 or 2 for a single resident half and 3 for both.
bool HalfResident(const calendar_data::MonthGrid& g, int which) {
  const int16_t halves = g.LoadedHalves();
  return halves == which || halves == 3;
}

// A status alone counts, so a slot with the empty text but a nonzero status is moved along and not
// left behind.
bool Occupied(const calendar_data::MonthGrid& g, int day, int row) {
  return g.SlotText(day, row) != g.EmptySlotText || g.SlotNums(day, row, kStatus) != 0;
}

}  // namespace

// Call it after AddressFirstHalf or AddressSecondHalf, since the grid day is worked out from the
// offset they set.
void RecomputeCursorDay(frame::MainState& m, const calendar_data::MonthGrid& grid) {
  frame::PlaceCursorInWeek(m, grid.GridDayOffset);
}

void SetFebruaryFrom(base::TextTables& tables, int year) { frame::SetFebruaryFor(tables, year); }

bool SaveLoadedHalf(frame::FrameState& st, frame::MainState& main, calendar_data::MonthGrid& g) {
  const int16_t which = g.LoadMode;
  const int16_t month = which == 1 ? main.ShownMonth : which == 2 ? main.NextMonth : 0;
  // Taken before the save, because a successful save drops the half. Month 0 means that the half
  // has no month to write.
  const bool toWrite = month != 0 && HalfResident(g, which) && g.CalendarSaveOnly != 1;
  calendar_data::SaveCalendarFile(st, main, g, which);
  g.RequestLoad(which);
  // The save reports nothing back, so residency is the test. Saving half 1 of 3 should leave 2; if
  // it is still 3, the result is false.
  return !(toWrite && HalfResident(g, which));
}

void ShiftGridHalves(frame::MainState& m, calendar_data::MonthGrid& g, base::TextTables& tables) {
  int16_t& halves = g.LoadedHalves();
  if (g.LoadMode == 2) {
    const int shown = Days(tables, m.ShownMonth);
    const int last = shown + Days(tables, m.NextMonth);
    // With months of 31 and 28 days, days 32 to 59 move to 1 to 28. Empty slots are not copied, so
    // the first half must already have been saved and emptied, or its old entries would show
    // through.
    for (int d = shown + 1; d <= last && d < calendar_data::kGridDays; ++d)
      for (int r = 0; r < kGridRows; ++r)
        if (Occupied(g, d, r)) calendar_data::MoveSlot(g, d, d - shown, r);
    if (halves == 2 || halves == 3) halves = 1;
    g.AddressFirstHalf();
    RecomputeCursorDay(m, g);
    // Comes last because the day counts above are based on the months before the move.
    m.AdvanceResidentMonths();
  } else if (g.LoadMode == 1) {
    // Length of the month about to become the first half. With 28 days, day 31 goes to 59 and then
    // day 3 to 31, a slot that has been vacated by that time.
    const int before = Days(tables, m.ShownMonth - 1);
    // Last day first, so that a slot is never overwritten before it has moved.
    for (int d = Days(tables, m.ShownMonth); d >= 1; --d) {
      for (int r = 0; r < kGridRows; ++r) {
        if (Occupied(g, d, r) && d + before < calendar_data::kGridDays)
          calendar_data::MoveSlot(g, d, d + before, r);
        else
          calendar_data::UnlinkSlot(g, d, r);
      }
    }
    if (halves == 1 || halves == 3) halves = 2;
    g.AddressSecondHalf(before);
    RecomputeCursorDay(m, g);
    m.RetreatResidentMonths();
    // Must follow the retreat, which changes the year read here; February's length depends on it.
    SetFebruaryFrom(tables, m.NextMonthYear);
  }
}

bool SlideMonthsForward(const handheld_merge::AppointmentParts& parts, bool secondOnly) {
  frame::MainState& m = parts.main;
  calendar_data::MonthGrid& g = parts.grid;
  if (!secondOnly) {
    m.FollowShownMonth();
    g.RequestLoad(1);
    if (!SaveLoadedHalf(parts.frame, parts.main, parts.grid)) return false;
    // SaveLoadedHalf leaves LoadMode at 1, while the shift needs 2 to move the second half down.
    g.RequestLoad(2);
    ShiftGridHalves(parts.main, parts.grid, parts.frame.tables);
  }
  m.FollowShownMonth();
  // February's length has to be right before the load, in case the new second month is February.
  SetFebruaryFrom(parts.frame.tables, m.NextMonthYear);
  g.RequestLoad(2, m.NextMonth, m.NextMonthYear);
  int16_t offset = 0;
  ReloadMonthWithHandheld(parts, offset);
  // If the shown week lies in the second month, its days are offset by the first month's length: a
  // February week after a 31-day January gets offset 31.
  if (m.WeekMonth == m.NextMonth) {
    g.AddressSecondHalf(Days(parts.frame.tables, m.ShownMonth));
    RecomputeCursorDay(parts.main, parts.grid);
  }
  return true;
}

bool SlideMonthsBack(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  calendar_data::MonthGrid& g = parts.grid;
  g.RequestLoad(2);
  if (!SaveLoadedHalf(parts.frame, parts.main, parts.grid)) return false;
  g.RequestLoad(1);
  ShiftGridHalves(parts.main, parts.grid, parts.frame.tables);
  m.PrecedeNextMonth();
  g.RequestLoad(1, m.ShownMonth, m.ShownYear);
  int16_t offset = 0;
  ReloadMonthWithHandheld(parts, offset);
  // The shift left the grid addressing the second half; a week in the newly loaded first month
  // needs the offset taken back.
  if (m.WeekMonth == m.ShownMonth) {
    g.AddressFirstHalf();
    RecomputeCursorDay(parts.main, parts.grid);
  }
  return true;
}

bool EnsureNextMonthLoaded(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  const bool following = m.NextMonth == m.ShownMonth + 1;
  if (following && m.WeekStartDay < 15) return true;
  if (following && m.WeekMonth == m.ShownMonth) return true;
  // December and January fail the following test, as 1 is not 13, so this pair has its own line. A
  // NextMonth of 0 means an empty second half: nothing has to be saved or shifted, just loaded.
  if (m.ShownMonth == 12 && m.NextMonth == 1 && m.WeekMonth == 12) return true;
  if (m.NextMonth == 0) return SlideMonthsForward(parts, true);
  return SlideMonthsForward(parts);
}

bool EnsurePreviousMonthLoaded(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  m.FollowShownMonth();
  // No slide for a week starting before the 15th of the second month or after the 15th of the
  // first; other weeks slide back.
  if (m.WeekStartDay < 15 && m.WeekMonth == m.NextMonth) return true;
  if (m.WeekStartDay > 15 && m.WeekMonth == m.ShownMonth) return true;
  return SlideMonthsBack(parts);
}

void ShowAlertsAroundCursor(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  // For cursor day 10 the span would begin at -4, so the earlier month is brought in. The next
  // test then uses the cursor day as recomputed by that slide.
  if (m.CursorDay - 14 < 1) SlideMonthsBack(parts);
  if (m.CursorDay + 14 > Days(parts.frame.tables, m.ShownMonth) + Days(parts.frame.tables, m.ShownMonth + 1)) SlideMonthsForward(parts);
  if (m.View) m.View->SetAlertsVisible(true);
  int16_t command = 0;
  calendar_data::ListAlerts(parts.frame, parts.main, parts.grid, parts.clients, command);
  if (m.View) m.View->SetAlertsVisible(false);
}

void NoteCursorAppointment(WindowState& w, const frame::MainState& m, const calendar_data::MonthGrid& g) {
  // Set before the checks so that -1 marks "nothing noted" on each early way out. The other noted
  // fields then keep their older values and must not be read.
  w.NotedVisit = -1;
  if (m.CursorDay < 0 || m.CursorDay >= calendar_data::kGridDays || m.CursorSlot < 0 || m.CursorSlot >= kGridRows)
    return;
  const std::string& text = g.SlotText(m.CursorDay, m.CursorSlot);
  const char first = text.empty() ? '\0' : text[0];
  if (first != '>' && first != ' ' && g.SlotNums(m.CursorDay, m.CursorSlot, kStatus) < 1000) {
    w.NotedDay = m.CursorDay;
    w.NotedRow = m.CursorSlot;
    w.NotedVisit = g.SlotNums(m.CursorDay, m.CursorSlot, calendar_data::kVisit);
    w.NotedNote = g.SlotNote(m.CursorDay, m.CursorSlot);
  }
}

namespace {

// The datebook written back to the handheld before a restart (FileError set when the control
// failed), and the handheld flags cleared.
void WriteDatebookBeforeRestart(frame::FrameState& st, frame::MainState& main, calendar_data::MonthGrid& grid,
                                handheld_link::SyncState& sync, handheld_link::HandheldForms& forms) {
  st.ClearFileError();
  if (sync.SyncMode == 1) {
    st.screen->SetPrompt(1, "Saving appointment info to Palm desktop datebook.");
    // The control needs the datebook file to itself.
    handheld_link::ReleaseUserDatebook(sync);
    // Without a handheld user the write is skipped, but the unloading and the clearing below still
    // take place, as they do after a failed write.
    if (!st.settings.HandheldUser.empty()) {
      const int status = handheld_link::WritePDB(st.settings, sync, 2, sync.HandheldUserFolder, st.settings.PalmFolder,
                                                 st.settings.DataFolder + handheld_link::kHandheldDatabaseName);
      if (status != 0) {
        st.SetFileError(frame::FileErrorCode::kFailed);
        st.screen->MessageBox(kPalmWriteError, "KEVRA", static_cast<int>(frame::kMbIconStop));
      } else {
        st.screen->SetPrompt(1, "Appointment info saved to Palm desktop datebook." + base::Space(20));
      }
    }
    handheld_link::UnloadPilotData(forms);
    grid.ForgetLoadSyncState();
  } else if (sync.SyncMode == 2) {
    frame::SkipDesktopCalendarWrite(main, false);
    grid.ForgetLoadSyncState();
  }
  frame::SkipDesktopCalendarWrite(main, false);
}

}  // namespace

// The datebook is written before it is loaded, so the load reads what has just been saved. A
// failed write does not stop the load.
void HandheldWriteBack(const handheld_link::MonthLoadParts& parts) {
  WriteDatebookBeforeRestart(parts.frame, parts.main, parts.grid, parts.sync, parts.forms);
  handheld_link::LoadHandheldDatebook(parts);
}

}  // namespace main_window
