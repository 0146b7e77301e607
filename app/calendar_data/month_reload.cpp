/*
 * Loads one month into the calendar tables and loads it again when the handheld reconciliation
 * asks for a restore. The request waits in the grid's load words, which a second-half load
 * rewrites. The reconciliation's result then decides whether the loop ends or takes another pass.
 */
#include "calendar_data/month_reload.h"

#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "handheld_merge/week_reconcile.h"

namespace calendar_data {

namespace {

int DaysOf(const base::TextTables& tables, int month) {
  // An out-of-range month counts as 0 days, so a range built from it is empty.
  return month >= 1 && month <= 12 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

}  // namespace

void BlankSlotsForReload(MonthGrid& g) {
  for (int day = 0; day < kGridDays; ++day)
    for (int row = 0; row < kGridRows; ++row) {
      g.SlotText(day, row) = g.EmptySlotText;
      for (int field = kVisit; field <= kLinked; ++field) g.SlotNums(day, row, field) = 0;
      // Entry indexes start at 0, so -1 is what marks a slot with no handheld entry.
      g.SlotNums(day, row, kEntry) = -1;
    }
  for (int day = 0; day < kOtherDays; ++day)
    for (int row = 0; row < kGridRows; ++row) {
      g.PrevSlotText(day, row) = g.EmptySlotText;
      for (int field = kVisit; field <= kLinked; ++field) g.PrevSlotNums(day, row, field) = 0;
      g.PrevSlotNums(day, row, kEntry) = -1;
    }
}

void RequestMonthLoad(MonthGrid& g, int16_t mode, int16_t month, int16_t year) {
  g.RequestLoad(mode, month, year);
}

int16_t ReloadMonthWithHandheld(const handheld_merge::AppointmentParts& parts, int16_t& offset) {
  MonthGrid& g = parts.grid;
  auto& m = parts.main;
  int16_t r = 0;
  for (;;) {
    // Kept because a second-half load moves these words on before a restore needs them.
    const int16_t keptMonth = g.LoadMonth, keptYear = g.LoadYear;
    parts.frame.ClearFileError();
    LoadCalendarFile(parts, g.LoadMode);
    if (parts.frame.FileError > frame::Code(frame::FileErrorCode::kNone))
      parts.frame.ClearFileError();
    if (g.LoadMode == 2) {
      offset = static_cast<int16_t>(DaysOf(parts.frame.tables, m.ShownMonth));
      m.FollowShownMonth();
      g.LoadMonth = m.NextMonth;
      g.LoadYear = m.NextMonthYear;
    }
    // In state 2 the reconciliation is skipped and r keeps its value: 0 on a first pass, 2 after a
    // restore.
    if (g.MonthLoadSyncState != 2) {
      handheld_merge::ReconcileWeekWithHandheld(parts, m.NextMonth, r);
      if (r == 0) {
        if (g.MonthLoadSyncState == 4) g.MonthLoadSyncState = 1;
        return 0;
      }
    }
    if ((r == 1 || r == 3) && (g.LoadMode == 1 || g.LoadMode == 2)) {
      // Restore: the half is read again from its file, keeping the slots the handheld lacks.
      g.LoadMonth = keptMonth;
      g.LoadYear = keptYear;
      // With a 31-day shown month and a 30-day next month, this empties day indexes 32 to 61.
      if (g.LoadMode == 2)
        EmptyDays(g, offset + 1, offset + DaysOf(parts.frame.tables, m.NextMonth));
      else
        EmptyDays(g, 1, DaysOf(parts.frame.tables, m.ShownMonth));
      // Carried into the next pass, where a 2 that still stands ends the reconciliation.
      r = 2;
      continue;
    }
    if (r == 2) {
      frame::EndReconcile(m);
      return 0;
    }
    return r;
  }
}

}  // namespace calendar_data
