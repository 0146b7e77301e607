// Date and time of handheld image entries: the values an entry or a calendar slot has in
// the image (month, day, two-digit year, start time, date key), the place of an entry in the
// image's date-ordered list, and the From and To texts of a datebook row.
#pragma once

#include <cstdint>
#include <string>

namespace base {
struct TextTables;
}
namespace frame {
struct MainState;
}
namespace calendar_data {
struct MonthGrid;
}
namespace handheld_link {
struct HandheldImage;
}

namespace handheld_merge {

// Slot mode of ComputeHandheldEntryTime.
inline constexpr int16_t kSlotMode = -2;

// Slot mode (mode -2): month and day are the slot's, year is reduced to two digits; the time
// is the slot's (its row's start when 0). neighbour becomes the entry found at or before the
// slot's date and time (-1 none); the image is not changed.
// Entry mode (any other mode): month, day and year (two digits) become the entry's (the month
// being loaded and dayIndex standing in for missing ones), monthHead the head of its month
// before linking; then the entry is completed (date key, and the stand-in values) and linked
// into the list at its date and time. When an entry already stands at that date and time,
// entry names it and nothing is linked; neighbour is the entry at or before the place.
// While FillerMark is empty only the values are derived; a date outside the image's three
// years gets its values and nothing else.
// Of the calendar only the slot's time in the grid, the month being loaded, the rows' start
// times and the FillerMark are read; the image is the one part written.
void ComputeHandheldEntryTime(handheld_link::HandheldImage& image, const calendar_data::MonthGrid& grid,
                              const frame::MainState& main, const base::TextTables& tables, int16_t& month,
                              int16_t& day, int16_t& year, int16_t& dayIndex, int16_t& slot, int16_t& entry,
                              int16_t& monthHead, int16_t& mode, int16_t& neighbour);

// The From and To texts of a datebook row for month, day, year (two or four digits) and start
// time hhmm: " 9/05/24 9:30:00 AM" and one hour later " 9/05/24 10:30:00 AM". A time from
// 2400 on falls on the next day, and so does a To past midnight.
void BuildDatebookTimes(int month, int day, int year, int time, std::string& from, std::string& to);

}  // namespace handheld_merge
