// The calendar's print commands: the Print menu, the quick summaries, F8 and the claim form's
// print request reach the print command dispatcher through here, and the calendar acts on
// its one-letter answer: the week printed on one sheet, the week shown again, the calendar
// question, or the day range of a one-week or four-week calendar print.
#pragma once

#include <cstdint>

#include "main_window/loop_state.h"

namespace calendar_data {
struct EngineParts;
struct MonthGrid;
}  // namespace calendar_data

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace frame {
struct MainState;
}  // namespace frame

namespace printing {
struct PrintCommandParts;
}  // namespace printing

namespace main_window {

struct WindowParts;

// Where a day range of the calendar print stands once its months are resident.
enum class RangeResult {
  kReady,              // first and last are grid day indexes of resident days
  kHandheldWriteBack,  // a month load asked for the handheld write-back: nothing is printed
  kNotPrinted,         // a month could not be saved before the next one came in: nothing is printed
};

// The shown week: first = WeekStartDay + GridDayOffset, last = first + 6.
void OneWeekRange(const frame::MainState& main, const calendar_data::MonthGrid& grid, int16_t& first, int16_t& last);

// One week before the shown week to two weeks after it (28 days). The month before comes in
// when the range starts before the first loaded day (index 0 is no day: it holds the
// halves marker), the month after when it ends past the loaded days; should it still end
// past them, the months slide forward one more (the leaving month saved, as in a week move),
// so the range never reaches outside the grid.
RangeResult FourWeekRange(const handheld_merge::AppointmentParts& parts, int16_t& first, int16_t& last);

// Runs the pending print command (500..520, or the print key with none pending) and acts on
// the letter it answers: the command runs on `command`, the week display and the months a
// calendar print brings in on `engine`.
LoopEntry CalendarPrintLink(const printing::PrintCommandParts& command, const WindowParts& engine,
                            LoopState& loop);

}  // namespace main_window
