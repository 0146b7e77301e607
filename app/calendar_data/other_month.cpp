/*
 * Keeps a snapshot of the other-month tables beside the live ones and compares the two to decide
 * whether a save is due before a load. NoteOtherMonthLoaded takes the snapshot after a load,
 * KeepOtherMonthChanges checks it before the next, and SaveOtherMonth refreshes it once the file
 * is written. They share OtherMonthLoaded in the grid, where month 0 means nothing is to be
 * written back.
 */
#include "calendar_data/other_month.h"

#include "calendar_data/month_grid.h"
#include "calendar_data/month_save.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"

namespace calendar_data {

namespace {

bool ChangedSinceLoad(const MonthGrid& g) {
  const OtherMonthCopy& c = g.OtherMonthLoaded;
  for (int d = 0; d < kOtherDays; ++d) {
    for (int r = 0; r < kGridRows; ++r) {
      if (g.PrevSlotText(d, r) != c.text(d, r) || g.PrevSlotNote(d, r) != c.note(d, r)) return true;
      for (int f = 0; f < kSlotFields; ++f)
        if (g.PrevSlotNums(d, r, f) != c.nums(d, r, f)) return true;
    }
  }
  return false;
}

}  // namespace

void NoteOtherMonthLoaded(MonthGrid& g, const frame::WeekView& m) {
  OtherMonthCopy& c = g.OtherMonthLoaded;
  const bool inGrid = (g.LoadMonth == m.ShownMonth && g.LoadYear == m.ShownYear) ||
                      (g.LoadMonth == m.NextMonth && g.LoadYear == m.NextMonthYear);
  // Month 0 fails the 1..12 check in KeepOtherMonthChanges, which then returns before comparing.
  c.month = inGrid ? int16_t{0} : g.LoadMonth;
  c.year = g.LoadYear;
  c.text = g.PrevSlotText;
  c.note = g.PrevSlotNote;
  c.nums = g.PrevSlotNums;
}

void SaveOtherMonth(frame::FrameState& fs, frame::MainState& m, MonthGrid& g, int16_t month, int16_t year) {
  const int16_t keptYear = g.OtherMonthYear;
  g.OtherMonth = month;
  g.OtherMonthYear = year;
  // The earlier error is set aside so that `saved` reflects this save alone; it returns on
  // success, while a new error stays.
  const int errorBefore = fs.FileError;
  fs.ClearFileError();
  SaveCalendarFile(fs, m, g, 3);
  const bool saved = fs.FileError == frame::Code(frame::FileErrorCode::kNone);
  if (fs.FileError == frame::Code(frame::FileErrorCode::kNone)) fs.SetFileErrorNumber(errorBefore);
  g.OtherMonth = 0;
  g.OtherMonthYear = keptYear;
  // After a failed save, or one to another month, the snapshot stays, so the tables still count as
  // changed.
  if (saved && g.OtherMonthLoaded.month == month && g.OtherMonthLoaded.year == year) {
    // What the file now holds.
    g.OtherMonthLoaded.text = g.PrevSlotText;
    g.OtherMonthLoaded.note = g.PrevSlotNote;
    g.OtherMonthLoaded.nums = g.PrevSlotNums;
  }
}

void KeepOtherMonthChanges(frame::FrameState& fs, frame::MainState& m, MonthGrid& g, int16_t which) {
  OtherMonthCopy& c = g.OtherMonthLoaded;
  if (c.month < 1 || c.month > 12) return;
  bool intoGrid = false;
  if (which == 1 || which == 2) {
    // The month a grid-half load brings in (the second half is the month after ShownMonth).
    int16_t month = g.LoadMonth, year = g.LoadYear;
    if (which == 2) {
      month = static_cast<int16_t>(m.ShownMonth + 1);
      year = m.ShownYear;
      // ShownMonth 12 of 2023 gives 13, which becomes month 1 of 2024.
      if (month > 12) {
        month = 1;
        ++year;
      }
    }
    if (month != c.month || year != c.year) return;
    intoGrid = true;
  } else if (which != 3 && which != 4) {
    return;
  }
  if (ChangedSinceLoad(g)) {
    // SaveOtherMonth is handed the whole grid, so the pending load's request is put back
    // afterwards.
    const int16_t mode = g.LoadMode, month = g.LoadMonth, year = g.LoadYear;
    SaveOtherMonth(fs, m, g, c.month, c.year);
    g.LoadMode = mode;
    g.LoadMonth = month;
    g.LoadYear = year;
  }
  // Dropped even when nothing had changed.
  if (intoGrid) c.month = 0;
}

int16_t OtherMonthHeld(const MonthGrid& g) { return g.OtherMonthLoaded.month; }
int16_t OtherMonthHeldYear(const MonthGrid& g) { return g.OtherMonthLoaded.year; }

}  // namespace calendar_data
