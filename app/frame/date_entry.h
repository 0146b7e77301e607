// Dates as the user types them: shaping a typed date, the day before and after one, and the
// week date the calendar starts with.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace frame {

// Normalises a typed date (or a range d1\d2, or a comparison request d1\\d2) in place.
// A first character "/", "^", "#", "|", "_" or "~" chooses the output form. A tail from the
// first ":" (else ",") and a note from a run of two blanks at position 6 or later are kept.
// A shape that cannot be a date becomes empty; one that can be retyped is asked for again
// through the input box. An empty result beeps while the claim form's info is edited.
void FixDateEntry(AppState& app, std::string& text);

// The day before: " 2/29/2004" for 3/1/2004 (month right-aligned in two characters, day
// without leading zero). A text without "/" or shorter than 6 characters is left alone.
void PreviousDayText(AppState& app, std::string& text);

// The day after, normalised to mm/dd/yyyy.
void NextDayText(AppState& app, std::string& text);

// Reads StartWeekDate: month and year of the week's Monday, the first Monday of the date's
// own month and the Monday's day of the month; sets GridDayOffset to 0 and CursorDay. On a
// text that is no date, year, month and weekStart are 0 and nothing else changes.
void ParseCalendarDate(AppState& app, int16_t& year, int16_t& month, int16_t& firstMonday,
                       int16_t& weekStart);

}  // namespace frame
