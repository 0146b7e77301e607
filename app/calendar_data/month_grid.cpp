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
    std::memcpy(g.SlotNums.Fields(d, 0), kEmptyFields.data(), sizeof kEmptyFields);
  }
}

void ClearOtherMonth(MonthGrid& g) {
  g.PrevSlotNums.Clear();
  for (int d = 0; d < kOtherDays; ++d) {
    for (int r = 0; r < kGridRows; ++r) {
      g.PrevSlotText(d, r) = g.EmptySlotText;
      g.PrevSlotNums(d, r, kEntry) = -1;
      g.PrevSlotNote(d, r).clear();
    }
  }
}

bool IsFreeSlotText(const MonthGrid& g, const std::string& text) {
  return text == g.EmptySlotText || (!text.empty() && text[0] == '>');
}

}  // namespace calendar_data
