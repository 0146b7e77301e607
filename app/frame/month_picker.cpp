/*
 * Lays a month out as a grid of day cells and turns a click into a picked date. The shown month is
 * kept in the view's caption: FillMonthGrid writes it, and paging and clicks read it back through
 * ShownMonthOf, so both must agree on its layout. Opening comes first, as it clears the last
 * answer and settles which day is marked.
 */
#include "frame/month_picker.h"

#include "frame/frame_state.h"
#include "base/dates.h"
#include "base/text.h"

namespace frame {

using namespace base;

void FillMonthGrid(TextTables& t, const MonthPickResult& result, int16_t month, int16_t year,
                   MonthPickerView& view) {
  if (month < 1 || month > 12) return;
  const int keptFebruary = t.MonthDays[2];
  // The table is shared, so February's length is changed only while the grid is filled; a return
  // added before the last line would leave it changed.
  t.MonthDays[2] = base::DaysInMonth(2, year);
  int16_t firstMonday = 0;
  FirstWeekdayOfMonth(t, firstMonday, month, year);
  for (size_t i = 0; i < view.cells.size(); ++i) {
    view.cells[i].clear();
    view.cellColours[i] = kDayCellColour;
  }
  view.caption = t.MonthAbbr[static_cast<size_t>(month)] + ", " + std::to_string(year);
  // With the first Monday on the 3rd, the 1st goes in cell 5 and the 3rd in cell 7, under Monday
  // again.
  int cell = firstMonday <= 1 ? 0 : 8 - firstMonday;
  const int days = t.MonthDays[static_cast<size_t>(month)];
  for (int d = 1; d <= days && cell < 42; ++d, ++cell) {
    view.cells[static_cast<size_t>(cell)] = (d < 10 ? " " : "") + std::to_string(d);
    if (month == result.month && d == result.markDay) view.cellColours[static_cast<size_t>(cell)] = kMarkedCellColour;
  }
  t.MonthDays[2] = keptFebruary;
}

void ShownMonthOf(const TextTables& t, const MonthPickerView& view, int16_t& month, int16_t& year) {
  month = 0;
  std::string head = UCase(Left(view.caption, 3));
  for (int m = 1; m <= 12; ++m)
    if (UCase(Left(t.MonthAbbr[static_cast<size_t>(m)], 3)) == head) {
      month = static_cast<int16_t>(m);
      break;
    }
  year = ToInt16(Val(Right(view.caption, 4)));
}

void OpenMonthPicker(FrameState& st, MonthPickerView& view) {
  MonthPickResult& r = st.monthPick;
  r.day = 0;
  r.done = 0;
  int16_t month = r.month, year = r.year;
  if (r.markDay == 0) {
    std::string text = st.links.cursor->CursorDateText();
    int16_t m = 0, d = 0, y = 0;
    ParseDateParts(text, m, d, y);
    month = m;
    year = y;
    r.markDay = d;
    r.month = m;
  }
  FillMonthGrid(st.tables, r, month, year, view);
}

namespace {
void Step(FrameState& st, MonthPickerView& view, int delta) {
  int16_t month = 0, year = 0;
  ShownMonthOf(st.tables, view, month, year);
  if (month == 0) return;
  st.monthPick.done = 0;
  // From December 2004, a step of 1 gives 13, which becomes January 2005.
  month = static_cast<int16_t>(month + delta);
  if (month > 12) {
    month = 1;
    ++year;
  } else if (month < 1) {
    month = 12;
    --year;
  }
  // Paging leaves monthPick.month alone, so the mark shows again on return to that month.
  FillMonthGrid(st.tables, st.monthPick, month, year, view);
}
}  // namespace

void MonthPickerNext(FrameState& st, MonthPickerView& view) { Step(st, view, 1); }
void MonthPickerPrev(FrameState& st, MonthPickerView& view) { Step(st, view, -1); }

void MonthPickerClick(FrameState& st, const MonthPickerView& view, int cell) {
  MonthPickResult& r = st.monthPick;
  ShownMonthOf(st.tables, view, r.month, r.year);
  r.day = (cell >= 0 && cell < 42) ? ToInt16(Val(view.cells[static_cast<size_t>(cell)])) : 0;
  r.done = 1;
}

}  // namespace frame
