// Small routines of the calendar: the cursor day's date text, the week a start date names
// and the first-use hint, with the slot times and notes of base under the calendar's names.
#pragma once

#include <vector>

#include <cstdint>
#include <string>

#include "base/slot_times.h"
#include "calendar_data/calendar_prompts.h"

namespace base {
struct TextTables;
}
namespace frame {
struct FrameState;
struct MainState;
struct Selection;
}

namespace calendar_data {

struct MonthGrid;

// The slot times and notes live in base; the calendar's code names them as its own.
using base::EntryNoteSeparator;
using base::FindTimeSlot;
using base::HhmmToTimeText;
using base::SplitEntryNote;
using base::TimeTextToHhmm;

// The date of the cursor day as m/d/yy (2/3/05); a cursor past the first half's last day
// lies in the second half.
void CursorDateText(const frame::MainState& main, const base::TextTables& tables, std::string& text);

// Reads StartWeekDate: month and year of the week's Monday, the first Monday of the date's
// own month and the Monday's day of the month; sets GridDayOffset to 0 and CursorDay. On a
// text that is no date, year, month and weekStart are 0 and nothing else changes.
void ParseCalendarDate(base::TextTables& tables, MonthGrid& grid, frame::Selection& cursor, int16_t& year,
                       int16_t& month, int16_t& firstMonday, int16_t& weekStart);

// The information message shown at start-up when the client list is empty.
std::string FirstUseHelpText(const std::string& clientTerm);
void ShowFirstUseHelp(frame::FrameState& st);

}  // namespace calendar_data
