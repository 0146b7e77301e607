// The calendar's start-up steps on frame's parts: today's date as the start keeps it, the
// session's text tables, the fixed values of the window (rows, separators, print columns,
// billing options, function-key codes), the count of start passes and the handheld's years.
#pragma once

#include <string>

namespace base {
struct DateTime;
struct TextTables;
}  // namespace base

namespace frame {

struct FrameState;
struct MainState;

// Takes `now` as today: TodayText as mm-dd-yyyy, the handheld's second base year as the
// text's last two digits, and the backup day as the day between its dashes.
void TakeToday(MainState& m, const base::DateTime& now);

// Starts the session's field links afresh (the week date, the printer answer and the pass
// count forgotten) and names `weekDate` as the date whose week the calendar shows.
void BeginSessionTables(base::TextTables& tables, std::string weekDate);

// The calendar's fixed start values, in this order: 17 rows a day, the settings' calendar
// values, the print columns emptied for the days shown, the colour scheme applied, the text
// tables written with the last print column at 79, the entry and part separators as stored
// and as shown, the print scale, the checks saved, the colour painting from the first
// heading, the billing options in the client term, the week's day numbers cleared and no
// reconcile asked for.
void SetStartValues(FrameState& st, MainState& m);

// Counts one more pass of the calendar start (the count is kept as text in the field links).
void CountStartPass(base::TextTables& tables);

// What a restart pass forgets of the one before: the year of the next resident month and the
// client list's pick.
void ForgetPassLeftovers(MainState& m);

// The handheld's dates count from the shown week's two-digit year.
void TakeHandheldWeekYear(MainState& m);

// The shown week's months start loading, the first being `firstMonth`: a reconcile with the
// handheld compares the shown month with it, and the schedule month is the week's Monday.
void BeginWeekMonthsLoad(MainState& m, int firstMonth);

// The function-key code tables of the dispatcher: F1..F10 as 59..68, Ctrl as 94..103, Alt as
// 104..113, element 0 holding each table's F10 code.
void FillKeyTables(MainState& m);

}  // namespace frame
