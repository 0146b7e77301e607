/*
 * Copies one appointment of the grid to the same row a number of weeks later, stepping further on
 * while the target is blocked. The target lies either in the grid, which spans the shown month and
 * the next, or in the month after it, which is loaded into the PrevSlot tables when first needed.
 * Both are reached through the same slot reference, so the copying code is shared. Every way out
 * of the loop leads to the save at the end, because an off-week mark may have changed the loaded
 * month even when no appointment was placed.
 */
#include "calendar_data/schedule_forward.h"

#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "calendar_data/other_month.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_write_back.h"

namespace calendar_data {

namespace {

// Status codes whose appointment goes on in later weeks.
bool Carried(int code) { return code <= 0 || code == 5 || code == 6 || (code >= 15 && code <= 92); }

// Blocked targets are stepped over without a question. Code 0 alone does not block, and neither
// does the off-week mark, which ends in two signs rather than one.
bool Blocked(int code, const std::string& text) {
  return code == 7 || code == 17 || (code != 0 && code < 4) || code > 999 || base::RTrim(text) == ">";
}

bool IsEmpty(const MonthGrid& g, const std::string& text) { return text == g.EmptySlotText || base::RTrim(text).empty(); }

// One slot of the grid halves or of the other-month tables.
struct SlotRef {
  TextTable* text = nullptr;
  TextTable* note = nullptr;
  NumberTable* nums = nullptr;
  int day = 0;
  // Day 0 is how slotAt reports a date beyond the loaded month, so it must fail here.
  bool valid() const { return text != nullptr && day >= 1 && day < text->Days(); }
};

}  // namespace

void ScheduleForward(const handheld_merge::AppointmentParts& parts, int16_t& weeks, int16_t& day, int16_t& row,
                     WeekWorkArray& work) {
  MonthGrid& g = parts.grid;
  auto& m = parts.main;
  if (day < 1 || day >= kGridDays || row < 0 || row >= kGridRows) return;
  const int shownDays = base::DaysInMonth(m.ShownMonth, m.ShownYear);
  // With 30 days shown and 31 in the next month the grid ends at 61, so target 64 is the 3rd of
  // the month after.
  const int gridEnd = shownDays + base::DaysInMonth(m.NextMonth, m.NextMonthYear);
  int16_t otherMonth = static_cast<int16_t>(m.NextMonth + 1), otherYear = m.NextMonthYear;
  if (otherMonth > 12) {
    otherMonth = 1;
    ++otherYear;
  }
  const int otherDays = base::DaysInMonth(otherMonth, otherYear);
  bool otherLoaded = false, otherChanged = false;

  SlotRef grid{&g.SlotText, &g.SlotNote, &g.SlotNums, 0};
  SlotRef other{&g.PrevSlotText, &g.PrevSlotNote, &g.PrevSlotNums, 0};
  // The slot `index` (a grid day index, past the grid's end for the month after it).
  auto slotAt = [&](int index) {
    SlotRef s = index <= gridEnd ? grid : other;
    s.day = index <= gridEnd ? index : index - gridEnd;
    if (index > gridEnd && s.day > otherDays) s.day = 0;
    return s;
  };
  auto markOffWeek = [&](int targetIndex) {
    // The week before the target is marked only if it is free. At a distance of one week that is
    // the source slot itself, whose text protects it.
    SlotRef s = slotAt(targetIndex - 7);
    if (!s.valid() || s.day > (s.text == grid.text ? gridEnd : otherDays)) return;
    if (!IsEmpty(g, (*s.text)(s.day, row))) return;
    (*s.text)(s.day, row) = g.EmptySlotText + ">>";
    if (s.text == other.text) otherChanged = true;
  };
  auto saveOther = [&] {
    if (otherChanged) SaveOtherMonth(parts.frame, parts.main, parts.grid, otherMonth, otherYear);
  };

  for (;;) {
    const int16_t code = g.SlotNums(day, row, kStatus);
    if (!Carried(code)) break;
    parts.engine.EngineMode = 0;
    const int target = day + weeks * 7;
    const bool inGrid = target <= gridEnd;
    if (!inGrid) {
      // Only one month past the grid can be held, so a target beyond it ends the search with
      // nothing placed.
      if (target - gridEnd > otherDays || target - gridEnd >= kOtherDays) break;
      if (!otherLoaded) {
        g.LoadMode = 3;
        g.LoadMonth = otherMonth;
        g.LoadYear = otherYear;
        LoadCalendarFile(parts, 3);
        // Set again so that these words name the loaded month whatever the load left in them.
        g.LoadMode = 3;
        g.LoadMonth = otherMonth;
        g.LoadYear = otherYear;
        g.OtherMonthYear = otherYear;
        otherLoaded = true;
      }
    }
    SlotRef t = slotAt(target);
    if (!t.valid()) break;
    std::string& text = (*t.text)(t.day, row);
    const int16_t targetCode = (*t.nums)(t.day, row, kStatus);
    if (Blocked(targetCode, text)) {
      // Ones digit 5 moves two weeks at a time to stay on the client's own weeks: 2 becomes 4, not
      // 3. The caller sees the new distance in weeks.
      if (code % 10 == 5) {
        markOffWeek(target);
        weeks = static_cast<int16_t>(weeks + 2);
      } else {
        weeks = static_cast<int16_t>(weeks + 1);
      }
      continue;
    }
    const std::string& source = g.SlotText(day, row);
    if (!IsEmpty(g, text) && text != source) {
      // Codes 15 to 19 ask no question: another client's appointment then stays as it is.
      const int tens = code / 10;
      if (tens == 1 || tens > 9) break;
      std::string answer = inGrid ? "*" : "?";
      // The date asked about is the target's, while day and row passed below are the source's. A
      // date other than 0 keeps CheckDoubleBooking from working one out from the source day and
      // from adding 10 to the source's code.
      int16_t dayOfMonth = static_cast<int16_t>(inGrid && target > shownDays ? target - shownDays : t.day);
      int16_t month = inGrid ? (target > shownDays ? m.NextMonth : m.ShownMonth) : otherMonth;
      int16_t firstPass = 0;
      CheckDoubleBooking(parts.frame, g, m, work, dayOfMonth, firstPass, month, day, row, answer);
      if (answer.empty() || answer == base::Chr(13) || answer == "1") break;
      if (answer != "2" && answer != base::Chr(27)) break;
    }
    text = g.SlotText(day, row);
    NumberTable& nums = *t.nums;
    nums(t.day, row, kTime) = g.SlotNums(day, row, kTime);
    nums(t.day, row, kProcedure) = g.SlotNums(day, row, kProcedure);
    nums(t.day, row, kStatus) = code;
    nums(t.day, row, kVisit) = 0;
    std::string head, tail;
    SplitEntryNote(g.SlotNote(day, row), head, tail);
    if (base::Len(head) > 3) (*t.note)(t.day, row) = head + EntryNoteSeparator() + tail;
    if (!inGrid) otherChanged = true;
    markOffWeek(target);
    if (inGrid) {
      g.LoadMode = 1;
      if (parts.sync.SyncMode == 1) {
        std::string none;
        int16_t d = static_cast<int16_t>(target), r = row;
        int16_t entry = nums(t.day, row, kEntry);
        if (entry < 0) entry = -1;
        int16_t mode = 1, result = 0;
        handheld_merge::WriteHandheldEntry(handheld_merge::WriteBackOf(parts), none, d, r, entry, mode, result);
      }
    } else {
      g.LoadMode = 3;
    }
    // One appointment is placed per call; the loop repeats only for blocked targets.
    break;
  }
  // What went into the month after the grid reaches its file now, so the next load of that
  // month cannot drop it.
  saveOther();
}

}  // namespace calendar_data
