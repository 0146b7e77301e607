// The one clock that says what "today" and "now" are. Tests set a fixed moment.
#pragma once

#include <optional>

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

 private:
  std::optional<DateTime> fixed_;
};

// Day of the week (1 = Sunday .. 7 = Saturday) of a Gregorian date.
int WeekdayOf(int year, int month, int day);

}  // namespace base
