// The month picker monthx: one month as a grid of day cells, paged with Next and Prev; the
// picked day comes back in MonthPickResult. This is the picker's logic; the form
// (month_picker_form.h) shows it and feeds it clicks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/month_pick_result.h"
#include "base/text_tables.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {


inline constexpr uint32_t kDayCellColour = 0x00C0E0FF;
inline constexpr uint32_t kMarkedCellColour = 0x00FFC0C0;

// What the picker shows: the DateID caption, which names the shown month, and the 42 day
// cells (row i / 7, column i % 7, column 0 Monday).
struct MonthPickerView {
  std::string caption;
  std::array<std::string, 42> cells;
  std::array<uint32_t, 42> cellColours{};
};

// Fills the grid for a month and year: first Monday in cell 0, else the 1st in cell
// 8 - firstMonday; February has 29 days in every year divisible by 4. The day equal to
// markDay is marked when the month equals result.month (the year is not compared).
void FillMonthGrid(base::TextTables& t, const MonthPickResult& result, int16_t month, int16_t year,
                   MonthPickerView& view);

// The shown month and year, read back from the caption ("MAR, 2004"); 0 when unreadable.
void ShownMonthOf(const base::TextTables& t, const MonthPickerView& view, int16_t& month, int16_t& year);

// Opening: day and done to 0; the month to show is result.month of result.year when markDay
// is set, else the cursor date (CursorDateText), which also sets markDay and month.
void OpenMonthPicker(FrameState& st, MonthPickerView& view);

// "Next" and "Prev": the following or preceding month (over the year's end).
void MonthPickerNext(FrameState& st, MonthPickerView& view);
void MonthPickerPrev(FrameState& st, MonthPickerView& view);

// A click on day cell `cell` (0..41) or on a weekday heading (cell 42..48): the shown month
// and year, the cell's day (0 for an empty cell or a heading), done = 1.
void MonthPickerClick(FrameState& st, const MonthPickerView& view, int cell);

}  // namespace frame
