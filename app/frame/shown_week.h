// The week display's steps on frame's parts: the day number of each column, the minutes past
// its slot that each cell's appointment starts, the week move and the start's wish to paint
// the week first, and the focus the display gives the selected box.
#pragma once

namespace frame {

struct DialogState;
struct MainState;
struct WeekView;

// WeekWork(1..8): the day of the month each column shows, counted on from the week's Monday
// past the end of its month (`mondayMonthDays` long) into the next; 8 is the day after Sunday.
void FillWeekWork(WeekView& w, int mondayMonthDays);

// Forgets the minutes past their slots of every cell's appointment: a week's cells are worked
// out afresh, so a late start in another week never shifts them.
void ForgetCellMinuteOffsets(WeekView& w);
// Notes that the appointments shown in column c from row `fromRow` to the last row start
// `minutes` past their slots.
void SetColumnMinuteOffsetFrom(WeekView& w, int c, int fromRow, int minutes);

// True (and the move forgotten) when the last week move was made with `key`.
bool TakeWeekMove(WeekView& w, int key);

// Takes the start's wish to paint the week before its billing line is worked out: true (and
// the wish withdrawn) when it was made.
bool TakePaintWeekFirst(MainState& m);

// Asks that the focus the calendar next gives to an appointment box count as a fresh
// selection, even of the box already selected.
void AskFocusAsSelection(DialogState& d);

}  // namespace frame
