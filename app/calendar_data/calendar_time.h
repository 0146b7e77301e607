// Small routines that the calendar code and many other subsystems share: slot times as
// typed or shown and as the hhmm number of the month grid, the split of a note at its
// separator, the cursor day's date text and the first-use hint.
#pragma once

#include <vector>

#include <cstdint>
#include <string>

#include "calendar_data/calendar_prompts.h"

struct AppState;
namespace base {
struct TextTables;
}
namespace frame {
struct FrameState;
struct MainState;
}

namespace calendar_data {

// The separator between the head and the tail of a slot note: blank, chr(250), blank.
std::string EntryNoteSeparator();

// "9:30" -> 930, "2:15pm" -> 1415, "12:00" -> 2400, "1:00" -> 2500: hours below 3 and
// 12 without "PM" are after midnight (24xx..26xx) so that they sort after the evening.
int16_t TimeTextToHhmm(const std::string& text);

// 930 -> "9:30", 1415 -> "2:15pm", 2430 -> "0:30am"; 0..24 are whole hours. Minutes above
// 59 first add 40 to `t`, and a whole hour above 12 is reduced by 12, in the caller's
// variable too.
std::string HhmmToTimeText(int16_t& t);

// Splits a note at the first EntryNoteSeparator into head and tail; without one the head
// is the whole text and the tail empty.
void SplitEntryNote(const std::string& text, std::string& head, std::string& tail);

// The date of the cursor day as m/d/yy (2/3/05); a cursor past the first half's last day
// lies in the second half.
void CursorDateText(const AppState& st, std::string& text);
void CursorDateText(const frame::MainState& main, const base::TextTables& tables, std::string& text);

// The start time (hhmm) of the appointment row that holds the time; slot = the row index
// (-1 before the first row, SlotsPerDay + 1 after the last).
int16_t FindTimeSlot(const std::vector<int>& slotStartTimes, int slotsPerDay, const int16_t& time, int16_t& slot);

// Reads StartWeekDate: month and year of the week's Monday, the first Monday of the date's
// own month and the Monday's day of the month; sets GridDayOffset to 0 and CursorDay. On a
// text that is no date, year, month and weekStart are 0 and nothing else changes.
void ParseCalendarDate(AppState& app, int16_t& year, int16_t& month, int16_t& firstMonday,
                       int16_t& weekStart);

// The information message shown at start-up when the client list is empty.
std::string FirstUseHelpText(const std::string& clientTerm);
void ShowFirstUseHelp(frame::FrameState& st);

}  // namespace calendar_data
