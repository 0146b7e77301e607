/*
 * Works out the date and time of a calendar slot or image entry and finds its place in the image's
 * doubly linked list, which is ordered by date key and then start time. A table of chain heads by
 * month and year slot gives the point where the walk through the list starts. In entry mode the
 * entry is then linked in and the head table and list front are kept in step; slot mode only
 * reports the neighbour. Separately, a start time is turned into the From and To texts of a
 * datebook row.
 */
#include "handheld_merge/entry_time.h"

#include <utility>

#include "base/text_tables.h"
#include "calendar_data/month_grid.h"
#include "frame/main_state.h"
#include "handheld_link/handheld_image.h"
#include "base/dates.h"
#include "base/text.h"

namespace handheld_merge {

using handheld_link::HandheldImage;
using handheld_link::ImageDateKey;
using handheld_link::IsDead;
using handheld_link::kImageDateKey;
using handheld_link::kImageDay;
using handheld_link::kImageMonth;
using handheld_link::kImageNext;
using handheld_link::kImagePrev;
using handheld_link::kImageTime;
using handheld_link::kImageYear;

namespace {

using Pair = std::pair<int, int>;  // (date key, start time)

int16_t& Num(HandheldImage& im, int e, int column) { return im.HandheldNums[static_cast<size_t>(e)][static_cast<size_t>(column)]; }
int16_t Num(const HandheldImage& im, int e, int column) {
  return im.HandheldNums[static_cast<size_t>(e)][static_cast<size_t>(column)];
}
int16_t& Head(HandheldImage& im, int month, int slot) {
  return im.HandheldChainHead[static_cast<size_t>(month)][static_cast<size_t>(slot)];
}
Pair PairOf(const HandheldImage& im, int e) { return {Num(im, e, kImageDateKey), Num(im, e, kImageTime)}; }
// Num indexes without a range check, so entry numbers taken from links or heads have to pass this
// test first.
bool InUse(const HandheldImage& im, int e) { return e >= 0 && e <= im.HandheldLastEntry; }

// The nearest live entry at or before e, walking towards the front; -1 none.
int LiveAtOrBefore(const HandheldImage& im, int e) {
  // The step count allows one visit per entry, so a chain that runs in a circle still ends the
  // walk.
  for (int steps = 0; InUse(im, e) && steps <= im.HandheldLastEntry; ++steps) {
    if (!IsDead(im, e)) return e;
    e = Num(im, e, kImagePrev);
  }
  return -1;
}

// Links e directly in front of c (c in the list).
void LinkBefore(HandheldImage& im, int e, int c) {
  // The old predecessor is read before c's link to it is overwritten.
  const int p = Num(im, c, kImagePrev);
  Num(im, e, kImagePrev) = static_cast<int16_t>(p);
  Num(im, e, kImageNext) = static_cast<int16_t>(c);
  Num(im, c, kImagePrev) = static_cast<int16_t>(e);
  if (InUse(im, p)) Num(im, p, kImageNext) = static_cast<int16_t>(e);
  // Without a predecessor c was the first entry, so the front of the list has to pass to e.
  if (p < 0) handheld_link::PassFront(im, c, e);
}

// Links e directly after p (p in the list).
void LinkAfter(HandheldImage& im, int e, int p) {
  const int n = Num(im, p, kImageNext);
  Num(im, e, kImagePrev) = static_cast<int16_t>(p);
  Num(im, e, kImageNext) = static_cast<int16_t>(n);
  Num(im, p, kImageNext) = static_cast<int16_t>(e);
  if (InUse(im, n)) Num(im, n, kImagePrev) = static_cast<int16_t>(e);
}

// True when entry a lies in an earlier month than (month, slot) of the image.
bool EarlierMonth(const HandheldImage& im, int a, int month, int slot) {
  // The year slot decides before the month: December in slot 0 is earlier than January in slot 1.
  const int aSlot = handheld_link::YearSlot(im, Num(im, a, kImageYear));
  return aSlot < slot || (aSlot == slot && Num(im, a, kImageMonth) < month);
}

int StartTime(const frame::MainState& main, int slot) {
  const auto& times = main.SlotStartTimes;
  return slot >= 0 && slot < static_cast<int>(times.size()) ? times[static_cast<size_t>(slot)] : 0;
}

bool IsFullYear(int year) { return year >= 100; }
void NextDay(int& month, int& day, int& year) {
  const int length = base::DaysInMonthGregorian(month, base::FullYear(IsFullYear(year) ? year : year % 100));
  if (++day <= (month >= 1 && month <= 12 ? length : 31)) return;
  day = 1;
  if (++month <= 12) return;
  month = 1;
  ++year;
}

std::string DatebookTime(int month, int day, int year, int time) {
  // Each pass takes off one day, so 2430 becomes 30 on the next day and prints as 12:30:00 AM.
  while (time >= 2400) {
    time -= 2400;
    NextDay(month, day, year);
  }
  const int hour = time / 100;
  const std::string monthText = base::StrNum(month);
  return monthText.substr(monthText.size() >= 2 ? monthText.size() - 2 : 0) + "/" + base::LastTwoDigits(day) + "/" +
         base::LastTwoDigits(year) + " " + std::to_string((hour + 11) % 12 + 1) + ":" + base::LastTwoDigits(time % 100) + ":00 " +
         (time < 1200 ? "AM" : "PM");
}

}  // namespace

void BuildDatebookTimes(int month, int day, int year, int time, std::string& from, std::string& to) {
  from = DatebookTime(month, day, year, time);
  // Adding 100 to an hhmm value is one hour: 2330 gives 2430, which DatebookTime carries over to
  // the next day.
  to = DatebookTime(month, day, year, time + 100);
}

// In entry mode the entry must already be out of the list, because linking overwrites its links
// without joining its old neighbours. ThreadEntry unlinks it first for this reason.
void ComputeHandheldEntryTime(HandheldImage& im, const calendar_data::MonthGrid& grid, const frame::MainState& main,
                              const base::TextTables& tables, int16_t& month, int16_t& day, int16_t& year,
                              int16_t& dayIndex, int16_t& slot, int16_t& entry, int16_t& monthHead, int16_t& mode,
                              int16_t& neighbour) {
  year = static_cast<int16_t>(year % 100);
  const bool slotMode = mode == kSlotMode;
  int time = 0;
  if (slotMode) {
    const bool inGrid = dayIndex >= 0 && dayIndex < calendar_data::kGridDays && slot >= 0 && slot < calendar_data::kGridRows;
    time = inGrid ? grid.SlotNums(dayIndex, slot, calendar_data::kTime) : 0;
  } else {
    // For an entry not in use only year has changed by now; the other arguments keep the caller's
    // values.
    if (!InUse(im, entry)) return;
    year = static_cast<int16_t>(Num(im, entry, kImageYear) % 100);
    day = Num(im, entry, kImageDay);
    time = Num(im, entry, kImageTime);
    month = Num(im, entry, kImageMonth) != 0 ? Num(im, entry, kImageMonth) : grid.LoadMonth;
    if (day == 0) day = dayIndex;
  }
  if (time == 0) time = StartTime(main, slot);
  const int yearSlot = handheld_link::YearSlot(im, year);
  const bool inImage = yearSlot >= 0 && yearSlot <= 2 && month >= 1 && month <= 12;
  if (!slotMode && inImage) monthHead = im.HandheldChainHead[static_cast<size_t>(Num(im, entry, kImageMonth))]
                                                              [static_cast<size_t>(yearSlot)];
  // neighbour keeps the caller's value on this return. FindSlotEntry sets a blank FillerMark for
  // its search so that the code below is reached.
  if (tables.FillerMark.empty() || !inImage) return;

  const int16_t key = ImageDateKey(month, day, year);
  const Pair place{key, time};
  // Linking goes on with this copy, since entry may be changed to name another entry at the same
  // date and time.
  const int e = entry;
  if (!slotMode) {
    // The entry is completed with the values it is placed by.
    Num(im, e, kImageMonth) = month;
    Num(im, e, kImageDay) = day;
    Num(im, e, kImageYear) = year;
    Num(im, e, kImageTime) = static_cast<int16_t>(time);
    Num(im, e, kImageDateKey) = key;
  }

  // The first later month of the image's years that has entries.
  int nextHead = -1;
  // Setting m to 0 lets the loop's increment make it January: from December, m is 13, then 0, then
  // 1 in the next year slot.
  for (int m = month + 1, y = yearSlot; y <= 2 && nextHead < 0; ++m) {
    if (m > 12) {
      m = 0;
      ++y;
      continue;
    }
    if (Head(im, m, y) >= 0) nextHead = Head(im, m, y);
  }

  int start = Head(im, month, yearSlot);
  bool madeHead = false;
  if (start < 0) {
    if (!slotMode) {
      Head(im, month, yearSlot) = static_cast<int16_t>(e);
      madeHead = true;
    }
    if (nextHead >= 0) {
      // The entry before the next filled month's head is the last one ahead of the empty month, so
      // the walk can start there.
      start = Num(im, nextHead, kImagePrev);
      if (start < 0) {
        // The month comes before every entry of the list.
        neighbour = -1;
        if (!slotMode) LinkBefore(im, e, nextHead);
        return;
      }
    } else {
      // The nearest earlier month with entries, down to the image's first year.
      for (int m = month - 1, y = yearSlot; y >= 0 && start < 0; --m) {
        // Here 13 becomes 12 through the loop's decrement, which is December of the year slot
        // before.
        if (m < 1) {
          m = 13;
          --y;
          continue;
        }
        start = Head(im, m, y);
      }
      if (start < 0) {
        neighbour = -1;
        if (slotMode) return;
        // The list can still have a front although no month of the table has a head; the new entry
        // then goes before it.
        const int front = im.HandheldCurrentEntry;
        if (InUse(im, front) && front != e) {
          LinkBefore(im, e, front);
        } else {
          Num(im, e, kImagePrev) = -1;
          Num(im, e, kImageNext) = handheld_link::kEndOfList;
        }
        handheld_link::MakeFront(im, e);
        return;
      }
    }
  }

  // Walk on to the first live entry not before the place; dead entries are passed over.
  int c = start, last = start;
  for (int steps = 0; InUse(im, c) && steps <= im.HandheldLastEntry; ++steps) {
    if (c != e && !IsDead(im, c) && PairOf(im, c) >= place) break;
    // last also follows dead entries, so at the end of the list it is the real tail to link
    // behind.
    last = c;
    c = Num(im, c, kImageNext);
  }
  if (InUse(im, c) && PairOf(im, c) == place) {
    neighbour = static_cast<int16_t>(c);
    if (!slotMode) {
      // The entry is not linked, so the head set for its empty month above is taken back.
      if (madeHead) Head(im, month, yearSlot) = handheld_link::kEndOfList;
      entry = static_cast<int16_t>(c);
    }
    return;
  }
  // When the walk stops at its first entry, last is still that entry, so the search goes back from
  // c's own predecessor. Dead entries are skipped for neighbour but stay in the chain: among times
  // 900, 930 (dead) and 1000, a place at 945 reports the 900 entry and is linked directly before
  // 1000.
  const int p = LiveAtOrBefore(im, InUse(im, c) ? Num(im, c, kImagePrev) : last);
  neighbour = static_cast<int16_t>(p);
  if (slotMode) return;
  if (InUse(im, c)) LinkBefore(im, e, c);
  else LinkAfter(im, e, last);
  // With no live entry before it, or only one from an earlier month, the new entry is the first of
  // its month. This also replaces the head when the entry is earlier than the month's first one so
  // far.
  if (p < 0 || EarlierMonth(im, p, month, yearSlot)) Head(im, month, yearSlot) = static_cast<int16_t>(e);
}

}  // namespace handheld_merge
