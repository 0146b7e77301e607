// Which two consecutive months the month grid holds for the shown week, and keeping them so:
// saving a month as it leaves memory, moving the other month between the grid halves,
// loading the month after or before, widening the span around the cursor for the alert list,
// and noting the appointment under the cursor.
//
// The first half holds ShownMonth (day d at day index d), the second NextMonth (day d at
// MonthDays(ShownMonth) + d). A month leaves memory only through a successful save: when its
// save fails the month stays where it is, the slide is not made and the user has been told.
#pragma once

#include <cstdint>

#include "calendar_data/month_reload.h"
#include "base/text_tables.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace handheld_link {
struct MonthLoadParts;
}  // namespace handheld_link

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace main_window {

struct WindowState;

// CursorDay = WeekStartDay + CursorColumn - 1 + GridDayOffset.
void RecomputeCursorDay(frame::MainState& main, const calendar_data::MonthGrid& grid);
// February's length from a four-digit year (29 when it divides by 4).
void SetFebruaryFrom(base::TextTables& tables, int year);

using calendar_data::ReloadMonthWithHandheld;

// Writes the half named by LoadMode and empties it. False when the half was to be written and
// is still resident afterwards (the save failed or was cancelled).
bool SaveLoadedHalf(frame::FrameState& st, frame::MainState& main, calendar_data::MonthGrid& grid);
// LoadMode 2: the second half's occupied slots move into the first; LoadMode 1: the first
// half's move into the second. The months, years, LoadedHalves and GridDayOffset follow.
void ShiftGridHalves(frame::MainState& main, calendar_data::MonthGrid& grid, base::TextTables& tables);
// First month saved and dropped, the second becomes the first, the month after it is loaded
// as second. With secondOnly the following month is only loaded as second. False when the
// save failed: nothing moved.
bool SlideMonthsForward(const handheld_merge::AppointmentParts& parts, bool secondOnly = false);
// Second month saved and dropped, the first becomes the second, the month before is loaded
// as first. False when the save failed: nothing moved.
bool SlideMonthsBack(const handheld_merge::AppointmentParts& parts);

// Both false when a slide was needed and its save failed: nothing moved.
bool EnsureNextMonthLoaded(const handheld_merge::AppointmentParts& parts);
bool EnsurePreviousMonthLoaded(const handheld_merge::AppointmentParts& parts);

// Makes grid days CursorDay - 14 .. CursorDay + 14 resident and shows the alert list.
void ShowAlertsAroundCursor(const handheld_merge::AppointmentParts& parts);

// Notes the visit number, day, row and note of the appointment under the cursor (visit -1
// for a ">" or blank-led text and for slots that are no visit) in the window's state.
void NoteCursorAppointment(WindowState& window, const frame::MainState& main, const calendar_data::MonthGrid& grid);

// The handheld write-back before a restart. With the handheld link off it only clears the
// handheld flags; the caller then restarts the calendar.
void HandheldWriteBack(const handheld_link::MonthLoadParts& parts);

}  // namespace main_window
