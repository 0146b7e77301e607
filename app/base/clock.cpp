/*
 * Supplies the current moment, which can be pinned or moved to another date, and turns dates into
 * weekdays. A fixed moment takes precedence over a date set as today, and the latter replaces only
 * the calendar part of the system's local time. Typed dates are checked in form and range before
 * their weekday is worked out by the same day count.
 */
#include "base/clock.h"

#include <ctime>

namespace base {

int WeekdayOf(int year, int month, int day) {
  // Zeller-free form: days from a fixed Sunday via the civil-from-days algorithm.
  int y = year - (month <= 2 ? 1 : 0);
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  // Years run from March here, so a leap day comes last: March is 0 and February 11. For
  // 2024-03-01 doy is 0, doe 8766 and days 19783, so w is 5 and the result 6, a Friday.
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
    // Weekday 0 means not given; one supplied with the fixed moment is kept as it is.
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
  if (today_) {
    d.year = today_->year;
    d.month = today_->month;
    d.day = today_->day;
    d.weekday = WeekdayOf(d.year, d.month, d.day);
  }
  return d;
}

std::string TodayMarker(const Clock& clock) {
  const std::optional<DateTime>& d = clock.TodaySet();
  if (!d) return {};
  auto two = [](int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
  return "[today set to " + two(d->month) + "/" + two(d->day) + "/" + std::to_string(d->year) + "]";
}

std::optional<DateTime> ReadGivenDate(const std::string& text) {
  int part[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int n = 0;
  for (char c : text) {
    if (c == '/') {
      if (++n > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      // The limit of four digits also keeps the number below from overflowing on a long run.
      if (++digits[n] > 4) return std::nullopt;
      part[n] = part[n] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (n != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
    return std::nullopt;
  const int month = part[0], day = part[1], year = part[2];
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1980 || year > 2079 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  DateTime d;
  d.year = year;
  d.month = month;
  d.day = day;
  d.weekday = WeekdayOf(year, month, day);
  return d;
}

}  // namespace base
