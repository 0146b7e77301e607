#include "base/clock.h"

#include <ctime>

namespace base {

int WeekdayOf(int year, int month, int day) {
  // Zeller-free form: days from a fixed Sunday via the civil-from-days algorithm.
  int y = year - (month <= 2 ? 1 : 0);
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int mp = (month + 9) % 12;
  int doy = (153 * mp + 2) / 5 + day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long days = static_cast<long>(era) * 146097 + doe - 719468;  // days since 1970-01-01 (a Thursday)
  long w = (days + 4) % 7;                                     // 0 = Sunday
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

DateTime Clock::Now() const {
  if (fixed_) {
    DateTime d = *fixed_;
    if (d.weekday == 0 && d.year > 0) d.weekday = WeekdayOf(d.year, d.month, d.day);
    return d;
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.weekday = tm.tm_wday + 1;
  return d;
}

}  // namespace base
