#include "frame/shown_week.h"

#include <cstddef>
#include <cstdint>

#include "frame/dialog_state.h"
#include "frame/main_state.h"

namespace frame {

void FillWeekWork(WeekView& w, int mondayMonthDays) {
  for (int k = 1; k <= 8; ++k) {
    const int d = w.WeekStartDay + k - 1;
    w.WeekWork[static_cast<size_t>(k)] = static_cast<int16_t>(d > mondayMonthDays ? d - mondayMonthDays : d);
  }
}

void ForgetCellMinuteOffsets(WeekView& w) {
  for (auto& column : w.CellMinuteOffset) column.fill(0);
}

void SetColumnMinuteOffsetFrom(WeekView& w, int c, int fromRow, int minutes) {
  for (int r = fromRow; r <= 17; ++r) w.SetCellMinuteOffset(c, r, minutes);
}

bool TakeWeekMove(WeekView& w, int key) {
  if (w.WeekMoveKey != key) return false;
  w.WeekMoveKey = 0;
  return true;
}

bool TakePaintWeekFirst(MainState& m) {
  const bool wished = m.PaintWeekFirst;
  m.PaintWeekFirst = false;
  return wished;
}

// The calendar's box-focus handler reads 2 in the dialog box's open mark as this request; a
// box call under way marks it 1, none 0.
void AskFocusAsSelection(DialogState& d) { d.Args.open = 2; }

}  // namespace frame
