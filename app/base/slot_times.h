// Appointment times and slot notes as plain values: a slot time as typed or shown and as the
// hhmm number the month files keep, the row of a day that holds a time, and the split of a
// note at its separator. The calendar, the handheld merge and the printed calendar share them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace base {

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

// The start time (hhmm) of the appointment row that holds the time; slot = the row index
// (-1 before the first row, SlotsPerDay + 1 after the last).
int16_t FindTimeSlot(const std::vector<int>& slotStartTimes, int slotsPerDay, const int16_t& time, int16_t& slot);

}  // namespace base
