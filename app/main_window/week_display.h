// The week display: which day of the month each column shows, the months it needs, the week
// caption and weekday headings, the layout of the day columns, every appointment box from
// the month grid, the client combo over the selected box and the count line.
#pragma once

#include <cstdint>
#include <string>
#include "base/text_tables.h"

namespace calendar_data {
struct EngineParts;
struct MonthGrid;
}  // namespace calendar_data

namespace frame {
struct MainState;
}  // namespace frame

namespace printing {
struct PrintParts;
struct PrintState;
}  // namespace printing

namespace main_window {

struct LoopState;
struct WindowParts;

// "Calendar for the Week of Monday, MAR 14, 2022".
std::string WeekCaption(const base::TextTables& tables, int month, int day, int year);
// " 23 clinical appts. scheduled for this week."
std::string CountLine(int count);
// The week's billing line, worked out by the engine, with `countLine` in front of it, as
// prompt line 1.
void WriteBillingLine(const calendar_data::EngineParts& parts, const std::string& countLine);
// Writes the billing line that the start's display of the week left pending, if any.
void FillPendingBillingLine(const WindowParts& parts);
// The shown week's Monday as m/d/yyyy, the week date that a restart, a jump or a user
// switch starts from.
std::string ShownWeekDate(const frame::MainState& m);

// GridDayOffset from the shown week (MonthDays(ShownMonth) when the Monday lies in NextMonth)
// and CursorDay with it.
void SetWeekOffsets(const base::TextTables& tables, frame::MainState& m, calendar_data::MonthGrid& grid);

// Fills every box of the week from the month grid, carrying a late start down its column;
// returns the number of clinical appointments. With WeekImageShown 1 the cells go to the
// text page of the week print instead, each row a line led by its time.
int FillWeekCells(const printing::PrintParts& parts, frame::MainState& m, const calendar_data::MonthGrid& g);

// Shows the week. False when a handheld reconcile asked for the write-back instead: the
// caller then restarts the calendar (nothing was shown).
// With WeekImageShown 1 it prints the week on one page first: it asks for the kind of print;
// the picture print puts back the prompt lines that `loop` kept, the text page is sent as the
// display goes and ends the display after the count line.
bool ShowWeek(const WindowParts& parts, printing::PrintState& print, LoopState* loop = nullptr);

}  // namespace main_window
