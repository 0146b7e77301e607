/*
 * Empties, moves and marks single slots of a MonthGrid that the caller owns; no state is kept
 * here. A slot is spread over three tables, text, note and six numbers, under the same day and
 * row, so a step that changes one table leaves the other two as they were. An index outside a
 * table throws std::out_of_range from the table's own check.
 */
#include "calendar_data/month_grid.h"

#include <array>
#include <cstring>

namespace calendar_data {

void EmptySlot(MonthGrid& g, int day, int row) {
  g.SlotText(day, row) = g.EmptySlotText;
  g.SlotNote(day, row).clear();
  for (int f = 0; f <= kLinked; ++f) g.SlotNums(day, row, f) = 0;
  g.SlotNums(day, row, kEntry) = -1;
}

// A negative first throws, while a last past 63 is cut off. Day index 0 in the range also resets
// the LoadedHalves marker to 0, since it lives in that day's first field.
void EmptyDays(MonthGrid& g, int first, int last) {
  // The empty text is nearly always empty, and clearing a text costs less than copying one.
  const bool emptyIsEmpty = g.EmptySlotText.empty();
  for (int d = first; d <= last && d < kGridDays; ++d) {
    std::string* texts = g.SlotText.DayRows(d);
    std::string* notes = g.SlotNote.DayRows(d);
    for (int r = 0; r < kGridRows; ++r) {
      if (emptyIsEmpty)
        texts[r].clear();
      else
        texts[r] = g.EmptySlotText;
      notes[r].clear();
    }
    // The day's fields in one copy: 0 in fields 0..4 and -1 in field 5 of every row.
    static_assert(kLinked + 1 == kEntry && kEntry + 1 == kSlotFields, "an empty slot's fields: 0..4 = 0, 5 = -1");
    static constexpr auto kEmptyFields = [] {
      std::array<int16_t, kGridRows * kSlotFields> f{};
      for (int r = 0; r < kGridRows; ++r) f[static_cast<size_t>(r * kSlotFields + kEntry)] = -1;
      return f;
    }();
    // Only the day's first index is checked; the copy relies on its 18 rows of 6 fields (108
    // numbers) lying side by side.
    std::memcpy(g.SlotNums.Fields(d, 0), kEmptyFields.data(), sizeof kEmptyFields);
  }
}

void ClearOtherMonth(MonthGrid& g) {
  // Zeroes field 5 too, so it has to come before the loop that sets it to -1.
  g.PrevSlotNums.Clear();
  for (int d = 0; d < kOtherDays; ++d) {
    for (int r = 0; r < kGridRows; ++r) {
      g.PrevSlotText(d, r) = g.EmptySlotText;
      g.PrevSlotNums(d, r, kEntry) = -1;
      g.PrevSlotNote(d, r).clear();
    }
  }
}

void ClearForStart(MonthGrid& g) {
  EmptyDays(g, 0, kGridDays - 1);
  ClearOtherMonth(g);
  g.EmptySlotText.clear();
  g.ForgetLoadSyncState();
}

void MoveSlot(MonthGrid& g, int from, int to, int row) {
  g.SlotText(to, row) = g.SlotText(from, row);
  g.SlotNote(to, row) = g.SlotNote(from, row);
  for (int f = 0; f <= kEntry; ++f) g.SlotNums(to, row, f) = g.SlotNums(from, row, f);
  // Comes last, so from and to must differ: with equal indexes the appointment would be wiped.
  EmptySlot(g, from, row);
}

void UnlinkSlot(MonthGrid& g, int day, int row) { g.SlotNums(day, row, kEntry) = -1; }

void NameSlotEntry(MonthGrid& g, int day, int row, int16_t entry) { g.SlotNums(day, row, kEntry) = entry; }

void CarryAppointment(MonthGrid& g, int from, int to, int row, int16_t procedure, int16_t status) {
  g.SlotNums(to, row, kProcedure) = procedure;
  g.SlotNums(to, row, kStatus) = status;
  g.SlotText(to, row) = g.SlotText(from, row);
  g.SlotNums(to, row, kTime) = g.SlotNums(from, row, kTime);
}

void NumberSlotVisit(MonthGrid& g, int day, int row, int16_t visit, const std::string& note) {
  g.SlotNums(day, row, kVisit) = visit;
  g.SlotNote(day, row) = note;
}

void RewriteSlotTexts(MonthGrid& g, int days, int lastRow,
                      const std::function<std::string(const std::string&)>& rewrite) {
  // Starts at 1 because day index 0 holds no appointments. Free slots go through rewrite too, so
  // it must cope with an empty text and with markers.
  for (int day = 1; day <= days && day < g.SlotText.Days(); ++day)
    for (int row = 0; row <= lastRow && row < kGridRows; ++row) {
      std::string& t = g.SlotText(day, row);
      t = rewrite(t);
    }
}

void SetSlotProcedure(MonthGrid& g, int day, int row, int16_t procedure) {
  g.SlotNums(day, row, kProcedure) = procedure;
}

void MarkEmptySlotCarried(MonthGrid& g, int day, int row) {
  if (g.SlotText(day, row).empty()) g.SlotText(day, row) = g.EmptySlotText + ">>";
}

bool IsFreeSlotText(const MonthGrid& g, const std::string& text) {
  // With a blank empty text, "", ">" and the carried ">>" all count as free.
  return text == g.EmptySlotText || (!text.empty() && text[0] == '>');
}

}  // namespace calendar_data
