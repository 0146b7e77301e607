#include "calendar_data/month_grid.h"

namespace calendar_data {

void EmptySlot(MonthGrid& g, int day, int row) {
  g.SlotText(day, row) = g.EmptySlotText;
  g.SlotNote(day, row).clear();
  for (int f = 0; f <= kLinked; ++f) g.SlotNums(day, row, f) = 0;
  g.SlotNums(day, row, kEntry) = -1;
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
