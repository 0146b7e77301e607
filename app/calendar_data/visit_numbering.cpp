/*
 * Keeps a client's visits numbered in order of day and row: it finds the visit before an
 * appointment, gives the appointment the next number and runs on through the later ones. The two
 * Find routines take number, series code, note and procedure from the earlier visit and, unless
 * EngineMode is above 0, hand over to the matching Renumber routine. One pair starts in the
 * two-month grid, the other in the month held in the other-month tables. Those tables hold one
 * month at a time and serve both pairs, so a changed month must be saved before LoadOther brings
 * in another.
 */
#include "calendar_data/visit_numbering.h"

#include <algorithm>

#include "calendar_data/appointment_alerts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_reload.h"
#include "calendar_data/other_month.h"
#include "base/dates.h"
#include "base/text.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/settings.h"

namespace calendar_data {

namespace {

using base::InStr;
using base::Left;
using base::Len;
using base::StrNum;

// One set of slot tables: the grid halves or the other-month tables.
struct Slots {
  // References into the month tables, not copies: a write changes the grid itself, and after
  // LoadOther the same references show the newly loaded month.
  TextTable& text;
  TextTable& note;
  NumberTable& nums;
};
Slots GridSlots(MonthGrid& g) { return {g.SlotText, g.SlotNote, g.SlotNums}; }
Slots OtherSlots(MonthGrid& g) { return {g.PrevSlotText, g.PrevSlotNote, g.PrevSlotNums}; }

// February has 29 days in a year that divides by 4.

void MonthAfter(int16_t& month, int16_t& year) {
  if (++month > 12) {
    month = 1;
    ++year;
  }
}
void MonthBefore(int16_t& month, int16_t& year) {
  if (--month < 1) {
    month = 12;
    --year;
  }
}

// Comes first in the four public routines, because GridEnd and ApplyGrid read NextMonth and
// NextMonthYear.
void NameNextMonth(frame::WeekView& m) {
  m.FollowShownMonth();
}

int ShownDays(const frame::WeekView& m) { return base::DaysInMonth(m.ShownMonth, m.ShownYear); }
// Grid days run on from the shown month into the next, as far as the table has room: with 31 and
// 28 days the last index is 59, and index 32 is the first day of the second month.
int GridEnd(const frame::WeekView& m) {
  return std::min(kGridDays - 1, ShownDays(m) + base::DaysInMonth(m.NextMonth, m.NextMonthYear));
}
int Rows(const frame::MainState& m) { return std::clamp<int>(m.SlotsPerDay, 0, kGridRows); }
// Days serve as indexes from 1, so the last usable one is kOtherDays - 1.
int OtherLastDay(int days) { return std::min(days, kOtherDays - 1); }

// A negative code gives a negative or zero remainder, so code -1 matches none of the digits asked
// for here.
bool EndsIn(int code, int digit) { return code % 10 == digit; }
// Holds for 26, 36 or 106, but not for 6 and 16, the codes of a weekly client.
bool SeriesOfSeveralAWeek(int code) { return EndsIn(code, 6) && code != 6 && code != 16; }

// OtherMonth is 0 whenever a numbering routine returns.
struct OtherMonthCleared {
  MonthGrid& g;
  // Runs on early returns too. An inner routine clears OtherMonth as well, so a caller that still
  // needs the month keeps its own copy.
  ~OtherMonthCleared() { g.OtherMonth = 0; }
};

// Replaces what the other-month tables hold. LoadMode, LoadMonth and LoadYear are the reload's
// input and must be set before it.
void LoadOther(const handheld_merge::AppointmentParts& parts, int16_t month, int16_t year) {
  auto& g = parts.grid;
  g.LoadMode = 3;
  g.LoadMonth = month;
  g.LoadYear = year;
  int16_t offset = 0;
  ReloadMonthWithHandheld(parts, offset);
  g.OtherMonthYear = year;
}

// The previous visit found by a search.
struct Previous {
  bool found = false;
  // Set by FindPreviousVisitInGrid alone; it tells which tables day and row refer to.
  bool inGrid = false;
  int day = 0, row = 0;
};

// Searches rows `fromRow` down to 0 of `day`, then days day - 1 down to 1 (rows from the last).
Previous SearchBack(const frame::MainState& m, Slots s, const std::string& entry, int day, int fromRow) {
  // Going backwards, the first hit is the nearest earlier visit. A fromRow of -1, from an
  // appointment in row 0, skips the starting day. Vacation slots, with a status above 999, are
  // passed over.
  Previous p;
  for (int d = day; d >= 1; --d) {
    for (int r = d == day ? fromRow : Rows(m) - 1; r >= 0; --r) {
      if (s.text(d, r) == entry && s.nums(d, r, kStatus) <= 999) {
        p.found = true;
        p.day = d;
        p.row = r;
        return p;
      }
    }
  }
  return p;
}

// Renumbering of one occurrence: true when it counted (and so advanced the number).
struct Renumbering {
  MonthGrid& grid;
  const frame::WeekView& week;
  const std::string& entry;
  // Refers to the caller's variable, so the count runs on without a break from the grid into the
  // months after it.
  int16_t& number;
  int16_t& lastRow;
  int16_t& lastDay;
  int16_t procedure;
  bool renumbered = false;

  bool Apply(Slots s, int d, int r, int16_t month, int reportedDay) {
    if (s.text(d, r) != entry) return false;
    int16_t& visit = s.nums(d, r, kVisit);
    // A negative visit number keeps its sign: with number 7, a slot at -4 becomes -7.
    visit = visit < 0 ? static_cast<int16_t>(-number) : number;
    // A vacation slot has its number by now but returns false, so the next real visit gets the
    // same one: with number 5 both get 5, and the visit after them 6. A next-only search goes on
    // past it for the same reason.
    if (s.nums(d, r, kStatus) >= 1000) return false;
    // Fills in a missing procedure only; a slot that has one keeps it.
    if (s.nums(d, r, kProcedure) == 0) s.nums(d, r, kProcedure) = procedure;
    lastRow = static_cast<int16_t>(r);
    lastDay = static_cast<int16_t>(reportedDay);
    grid.LoadMonth = month;
    ++number;
    renumbered = true;
    return true;
  }
  // Grid slot: its month is the half it lies in.
  bool ApplyGrid(int d, int r) {
    const bool second = d > ShownDays(week);
    // The day is reported as a grid index, not as a day of the month, while LoadMonth gets the
    // month of the half.
    return Apply(GridSlots(grid), d, r, second ? week.NextMonth : week.ShownMonth, d);
  }
};

// The note carried to the next visit (after its alert was checked): the comment for all
// sessions and the separator, unless the procedure text lives in the note (procedure -1).
std::string CarriedNote(const std::string& shown, int16_t procedure) {
  // Text after the separator belongs to one session and is not carried. The separator itself is
  // kept, so that the new session's text can follow it. A note without a separator is carried
  // whole.
  if (procedure == -1) return shown;
  const std::string sep = EntryNoteSeparator();
  const int p = InStr(shown, sep);
  return p > 0 ? Left(shown, p + Len(sep) - 1) : shown;
}

bool LineSaysNo(const frame::Settings& settings) { return base::UCase(Left(settings.UserData[53], 1)) == "N"; }

}  // namespace

// Goes through the rest of the day, then the later grid days, then the month after the grid, with
// one running number throughout. A blank entry returns at once and leaves found and count as the
// caller had them.
void RenumberFollowingVisits(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& mode,
                             std::string& entry, int16_t& found, int16_t& count, int16_t& number, int16_t& lastRow,
                             int16_t& lastDay, int16_t& procedure) {
  auto& g = parts.grid;
  auto& m = parts.main;
  OtherMonthCleared cleared{g};
  NameNextMonth(m);
  if (base::LTrim(entry).empty()) return;
  found = 0;
  count = 0;
  lastRow = 0;
  lastDay = 0;
  Renumbering rn{g, m, entry, number, lastRow, lastDay, procedure};
  const bool nextOnly = mode == 0;
  auto finish = [&] {
    ++count;
    found = 1;
  };

  for (int r = row + 1; r < Rows(m); ++r)
    if (rn.ApplyGrid(day, r) && nextOnly) break;
  if (nextOnly && rn.renumbered) {
    finish();
    return;
  }
  const int end = GridEnd(m);
  // The next-only search covers 14 days, or what is left of the grid if that is less: from day 50
  // of 59 it stops at 59.
  const int lastSearched = nextOnly && day + 14 <= end ? day + 14 : end;
  bool stop = false;
  for (int d = day + 1; d <= lastSearched && !stop; ++d)
    for (int r = 0; r < Rows(m) && !stop; ++r) stop = rn.ApplyGrid(d, r) && nextOnly;
  // A next-only search ends with the grid and loads no further month.
  if (nextOnly) {
    if (rn.renumbered) finish();
    return;
  }

  // The months after the grid, as far as one month beyond it.
  int16_t month = m.NextMonth, year = m.NextMonthYear;
  // The grid already covers NextMonth, so loading starts one month later.
  MonthAfter(month, year);
  for (;;) {
    LoadOther(parts, month, year);
    bool here = false;
    const int days = OtherLastDay(base::DaysInMonth(month, year));
    // Apply stands before the || because it must run for each slot; the other way round, the first
    // hit would keep the later slots from being renumbered.
    for (int d = 1; d <= days; ++d)
      for (int r = 0; r < Rows(m); ++r) here = rn.Apply(OtherSlots(g), d, r, month, d) || here;
    // Without a counted visit in this month nothing is written, and found and count stay 0.
    if (!here) return;
    SaveOtherMonth(parts.frame, parts.main, parts.grid, month, year);
    MonthAfter(month, year);
    // Ends the loop: with January shown, March is loaded, and April, at distance 3, is not.
    const int distance = ((year % 100) * 12 + month) - ((m.ShownYear % 100) * 12 + m.ShownMonth);
    if (distance >= 3) break;
  }
  finish();
}

void FindPreviousVisitInGrid(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit,
                             int16_t& code, std::string& note, int16_t& procedure, bool alertBox) {
  auto& g = parts.grid;
  auto& m = parts.main;
  OtherMonthCleared cleared{g};
  NameNextMonth(m);
  const std::string entry = g.SlotText(day, row);
  // Both parameters are overwritten with the previous visit's values below, but the special values
  // -1 and -999 are still tested after that.
  const int16_t callerCode = code, callerProcedure = procedure;

  Previous prev = SearchBack(m, GridSlots(g), entry, day, row - 1);
  prev.inGrid = prev.found;
  if (!prev.found) {
    // The grid begins with the shown month, so the search goes on in the month before it, and no
    // further back than that.
    int16_t month = m.ShownMonth, year = m.ShownYear;
    MonthBefore(month, year);
    LoadOther(parts, month, year);
    prev = SearchBack(m, OtherSlots(g), entry, OtherLastDay(31), Rows(m) - 1);
  }

  bool renumberOnly = false;
  if (!prev.found) {
    if (LineSaysNo(parts.frame.settings)) parts.record.matching.SetSeriesStep(1);
    // Without an earlier visit there is nothing to carry. If the slot is already numbered 1 and
    // the caller passed visit 0, the later visits are still renumbered from 2; otherwise the work
    // ends here.
    if (!(g.SlotNums(day, row, kVisit) == 1 && visit == 0)) return;
    renumberOnly = true;
  }

  if (!renumberOnly) {
    Slots from = prev.inGrid ? GridSlots(g) : OtherSlots(g);
    visit = from.nums(prev.day, prev.row, kVisit);
    code = from.nums(prev.day, prev.row, kStatus);
    note = from.note(prev.day, prev.row);
    procedure = from.nums(prev.day, prev.row, kProcedure);
    if (prev.inGrid) {
      if (procedure == 7) procedure = parts.frame.settings.DefaultProcedure;
      if (day > 7) {
        const int w1 = day - 7;
        // The slot a week earlier can outweigh the nearest visit: a code ending in 6 there gives
        // code 6. With -1 on entry its full code, note and procedure are taken instead, and the
        // slot two weeks back is tried only if this one is not the same client's.
        const bool sameOneWeek = g.SlotText(w1, row) == entry;
        if (sameOneWeek && EndsIn(g.SlotNums(w1, row, kStatus), 6)) code = 6;
        if (sameOneWeek && callerCode == -1) {
          code = g.SlotNums(w1, row, kStatus);
          note = g.SlotNote(w1, row);
          procedure = g.SlotNums(w1, row, kProcedure);
        } else if (day > 14 && callerCode == -1 && g.SlotText(day - 14, row) == entry) {
          code = g.SlotNums(day - 14, row, kStatus);
          note = g.SlotNote(day - 14, row);
          procedure = g.SlotNums(day - 14, row, kProcedure);
        }
      }
    }

    // Series rules.
    int16_t& ownCode = g.SlotNums(day, row, kStatus);
    // A visit in the month before is compared by row alone; in the grid the distance must also be
    // a multiple of 7, as from day 10 to day 24.
    const bool wholeWeeks = prev.row == row && (!prev.inGrid || (day - prev.day) % 7 == 0);
    if (wholeWeeks) {
      // Only an appointment without a code of its own takes one, reduced to the last digit: 15
      // becomes 5.
      if (ownCode == 0 && EndsIn(code, 5)) ownCode = 5;
      if (ownCode == 0 && EndsIn(code, 4)) ownCode = 4;
    } else if (SeriesOfSeveralAWeek(code)) {
      // In the first seven days the grid has no slot a week earlier to compare with, so the code
      // is taken without that test.
      if (day <= 7 || g.SlotText(day - 7, row) == entry) {
        ownCode = code;
        parts.record.matching.SetSeriesStep(0);
      }
    } else if (!EndsIn(code, 6) && ((code >= 0 && code <= 19) || (code >= 100 && code <= 199))) {
      // A weekly client (6, 16) typed on another day or row stays a weekly client.
      parts.record.matching.SetSeriesStep(1);
    }

    // Number and note.
    ++visit;
    g.SlotNums(day, row, kVisit) = visit;
    // The alert step works on a copy, so note still returns the previous visit's text.
    std::string shown = note;
    CarryNoteWithAlert(parts.frame, shown, visit, GridDateText(parts.main, parts.frame.tables, day), base::RTrim(entry),
                       alertBox);
    std::string carried = CarriedNote(shown, procedure);
    const std::string& own = g.SlotNote(day, row);
    std::string thisSession;
    // The text for this session is split off before the slot's note is overwritten below. A bare
    // separator holds no such text.
    if (!own.empty() && own != EntryNoteSeparator()) {
      std::string head;
      SplitEntryNote(own, head, thisSession);
    }
    if (callerProcedure != -999) g.SlotNote(day, row) = carried + thisSession;
    if (parts.engine.EngineMode > 0) return;
  }

  const int16_t keptVisit = visit, keptProcedure = procedure;
  int16_t mode = 1, found = 0, count = 0, lastRow = 0, lastDay = 0;
  int16_t number = static_cast<int16_t>(g.SlotNums(day, row, kVisit) + 1);
  int16_t ownProcedure = g.SlotNums(day, row, kProcedure);
  std::string client = entry;
  RenumberFollowingVisits(parts, day, row, mode, client, found, count, number, lastRow, lastDay, ownProcedure);
  visit = keptVisit;
  // If the previous visit had no procedure, the appointment's own is returned.
  procedure = keptProcedure != 0 ? keptProcedure : g.SlotNums(day, row, kProcedure);
}

// Numbers on from a slot of the held month through the months after it, and through the grid when
// it gets there. found and count are touched only after a renumbering, so the caller clears them
// first.
void RenumberVisitsInOtherMonth(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row,
                                int16_t& mode, std::string& entry, int16_t& found, int16_t& count, int16_t& number,
                                int16_t& lastRow, int16_t& lastDay, int16_t& procedure) {
  auto& g = parts.grid;
  auto& m = parts.main;
  OtherMonthCleared cleared{g};
  NameNextMonth(m);
  if (base::LTrim(entry).empty()) return;
  int16_t held = g.OtherMonth, heldYear = g.OtherMonthYear;
  g.LoadMode = 3;
  g.LoadMonth = held;
  g.LoadYear = heldYear;
  lastRow = 0;
  lastDay = 0;
  Renumbering rn{g, m, entry, number, lastRow, lastDay, procedure};
  const bool nextOnly = mode == 0;
  bool stop = false;

  // held and heldYear are captured by reference, so the same code works on whichever month the
  // loop below has loaded.
  auto otherMonth = [&](int firstDay, int firstRow) {
    const int days = OtherLastDay(base::DaysInMonth(held, heldYear));
    for (int d = firstDay; d <= days && !stop; ++d)
      for (int r = d == firstDay ? firstRow : 0; r < Rows(m) && !stop; ++r)
        stop = rn.Apply(OtherSlots(g), d, r, held, d) && nextOnly;
  };
  otherMonth(day, row + 1);

  // Goes at most four months on. With January held and April shown, February and March are loaded
  // in turn, then the whole grid is renumbered and the loop ends. With a month after the grid
  // held, one further month is done.
  for (int step = 0; step < 4 && !stop; ++step) {
    int16_t month = held, year = heldYear;
    MonthAfter(month, year);
    const bool isShown = month == m.ShownMonth && year == m.ShownYear;
    const bool isNext = month == m.NextMonth && year == m.NextMonthYear;
    if (isShown || isNext) {
      const int end = GridEnd(m);
      for (int d = 1; d <= end && !stop; ++d)
        for (int r = 0; r < Rows(m) && !stop; ++r) stop = rn.ApplyGrid(d, r) && nextOnly;
      break;
    }
    // Written out before the next month takes its place in the tables.
    SaveOtherMonth(parts.frame, parts.main, parts.grid, held, heldYear);
    LoadOther(parts, month, year);
    held = month;
    heldYear = year;
    otherMonth(1, 0);
    if (!(year < m.ShownYear || (year == m.ShownYear && month < m.ShownMonth))) break;
  }

  if (rn.renumbered) {
    ++count;
    found = 1;
  }
  // However the loop ended, the month held last has not been written yet.
  SaveOtherMonth(parts.frame, parts.main, parts.grid, held, heldYear);
}

void FindPreviousVisit(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit,
                       int16_t& code, std::string& note, int16_t& procedure) {
  auto& g = parts.grid;
  auto& m = parts.main;
  OtherMonthCleared cleared{g};
  NameNextMonth(m);
  // Kept as copies, because loading an earlier month changes what the two fields name.
  const int16_t held = g.OtherMonth, heldYear = g.OtherMonthYear;
  const std::string entry = g.PrevSlotText(day, row);
  auto take = [&](Slots from, const Previous& p) {
    visit = from.nums(p.day, p.row, kVisit);
    code = from.nums(p.day, p.row, kStatus);
    note = from.note(p.day, p.row);
    procedure = from.nums(p.day, p.row, kProcedure);
  };

  Previous prev = SearchBack(m, OtherSlots(g), entry, day, row - 1);
  bool wholeWeeks = false;
  if (prev.found) {
    take(OtherSlots(g), prev);
    // Can be true only for an earlier visit in the same month; one found elsewhere goes through
    // the series rules below.
    wholeWeeks = prev.row == row && (day - prev.day) % 7 == 0;
  } else {
    if (held == 0) return;
    int16_t month = held, year = heldYear;
    MonthBefore(month, year);
    // The month before is then part of the grid. The search starts at the grid's end and so covers
    // the shown month as well.
    if (month == m.NextMonth && year == m.NextMonthYear) {
      prev = SearchBack(m, GridSlots(g), entry, GridEnd(m), Rows(m) - 1);
      if (prev.found) take(GridSlots(g), prev);
    } else {
      // The appointment's month must be in its file before the earlier month replaces it in the
      // tables.
      SaveOtherMonth(parts.frame, parts.main, parts.grid, held, heldYear);
      LoadOther(parts, month, year);
      prev = SearchBack(m, OtherSlots(g), entry, OtherLastDay(base::DaysInMonth(month, year)), Rows(m) - 1);
      if (prev.found) take(OtherSlots(g), prev);
    }
    if (!prev.found) {
      if (LineSaysNo(parts.frame.settings)) parts.record.matching.SetSeriesStep(1);
      return;
    }
    // day and row refer to the appointment's month, so that month has to be back in the tables
    // before the code below writes there.
    if (OtherMonthHeld(parts.grid) != held || OtherMonthHeldYear(parts.grid) != heldYear) {
      SaveOtherMonth(parts.frame, parts.main, parts.grid, month, year);
      LoadOther(parts, held, heldYear);
    }
  }

  if (!wholeWeeks) {
    if (SeriesOfSeveralAWeek(code)) {
      if (day < 8 || g.PrevSlotText(day - 7, row) == entry) {
        g.PrevSlotNums(day, row, kStatus) = code;
        parts.record.matching.SetSeriesStep(0);
      }
    } else if (code < 20 || (code >= 100 && code <= 199)) {
      parts.record.matching.SetSeriesStep(1);
    }
  }

  ++visit;
  g.PrevSlotNums(day, row, kVisit) = visit;
  std::string shown = note;
  CarryNoteWithAlert(parts.frame, shown, visit, StrNum(held) + "/" + StrNum(day) + "/" + StrNum(heldYear),
                     base::RTrim(entry));
  // The whole note is stored, without the cut at the separator that the grid routine makes.
  g.PrevSlotNote(day, row) = shown;
  if (parts.engine.EngineMode > 0) return;

  // Steps on to the following visit: after a previous visit 4 the appointment has 5, the later
  // ones start at 6, and 6 is also what the caller gets back.
  ++visit;
  // The renumbering reads its starting month from these two fields, so they must name the
  // appointment's month before the call.
  g.OtherMonth = held;
  g.OtherMonthYear = heldYear;
  int16_t mode = 1, found = 0, count = 0, lastRow = 0, lastDay = 0;
  int16_t number = visit;
  int16_t ownProcedure = g.PrevSlotNums(day, row, kProcedure);
  std::string client = entry;
  RenumberVisitsInOtherMonth(parts, day, row, mode, client, found, count, number, lastRow, lastDay, ownProcedure);
}

}  // namespace calendar_data
