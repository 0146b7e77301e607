// Keeping the other-month tables safe across loads: a month changed there since its load is
// written to its month file before another month replaces it, so no load throws changes away.
#pragma once

#include <cstdint>

namespace frame {
struct FrameState;
struct MainState;
struct WeekView;
}  // namespace frame

namespace calendar_data {

struct MonthGrid;

// Before a load (which: the loader's mode): when the other-month tables differ from what
// their last load brought, writes them to the month they came from - before a load into the
// other-month tables, and before that same month is loaded into a grid half (which from then
// on holds the month, so the other copy is never written back). The request words (LoadMode,
// LoadMonth, LoadYear) are left as they were; OtherMonth is 0 afterwards.
void KeepOtherMonthChanges(frame::FrameState& fs, frame::MainState& m, MonthGrid& g, int16_t which);
// After a load into the other-month tables: remembers what they now hold and from which
// month; a copy of a month that a grid half holds is never written back.
void NoteOtherMonthLoaded(MonthGrid& grid, const frame::WeekView& week);
// Writes the other-month tables to the file of month/year (OtherMonth set only around the
// save) and remembers them as saved.
void SaveOtherMonth(frame::FrameState& fs, frame::MainState& m, MonthGrid& g, int16_t month, int16_t year);
// Which month the other-month tables were last loaded from (0 none).
int16_t OtherMonthHeld(const MonthGrid& grid);
int16_t OtherMonthHeldYear(const MonthGrid& grid);

}  // namespace calendar_data
