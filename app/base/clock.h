// The one clock that says what "today" and "now" are. Tests set a fixed moment.
#pragma once

#include <optional>
#include <string>

namespace base {

struct DateTime {
  int year = 0, month = 0, day = 0;     // full year, 1..12, 1..31
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;                      // 1 = Sunday .. 7 = Saturday, as the classic Weekday()
};

class Clock {
 public:
  // The current local date and time, or the fixed moment when one is set.
  DateTime Now() const;
  void SetFixed(const DateTime& moment) { fixed_ = moment; }
  void ClearFixed() { fixed_.reset(); }
  // A date that stands for today while the time of day keeps running (a practice looked at
  // as of another day). The year, month and day of `date` are taken.
  void SetToday(const DateTime& date) { today_ = date; }
  // The date set as today, when one is.
  const std::optional<DateTime>& TodaySet() const { return today_; }

 private:
  std::optional<DateTime> fixed_;
  std::optional<DateTime> today_;
};

// What a window's title carries while a date is set as today (empty otherwise), so that
// nobody takes the dated output for today's.
std::string TodayMarker(const Clock& clock);

// A date typed as MM/DD/YYYY (one or two digits for month and day, four for the year, from
// 1980 to 2079 as the program's two-digit years read) that exists in the calendar; nullopt
// otherwise.
std::optional<DateTime> ReadGivenDate(const std::string& text);

// Day of the week (1 = Sunday .. 7 = Saturday) of a Gregorian date.
int WeekdayOf(int year, int month, int day);

}  // namespace base
