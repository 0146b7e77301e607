/*
 * Converts between local date values, which count days with the time as a fraction, and 32-bit
 * counts of UTC seconds since 1970, using a zone's bias and its two yearly switch rules. Calendar
 * helpers turn dates into day numbers and back, and TransitionDay uses them to place a rule in a
 * given year. Going to seconds, daylight time is decided from the local clock; coming back, it is
 * decided from the instant. SystemZoneRules derives such rules from the C library's local time for
 * one year.
 */
#include "conversion_control/time_conversion.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace conversion_control {

namespace {

// Days since 1 January 1970 of a Gregorian date (any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as months of the previous year, so a leap day is the last day of
  // its year and needs no special case. For 1 January 1970 the year becomes 1969, the era 4 and
  // the day within the era 135080; 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years: -1 falls in era -1 as year
  // 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Gives the days before a month counted from March: 0 for March, 31 for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 145999
  // and so stays in year 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March as 0, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The % operator keeps the sign of a, so the second step lifts the result into 0 to b - 1: -3
// modulo 7 gives 4. b must be positive.
int FloorMod(int64_t a, int b) { return static_cast<int>(((a % b) + b) % b); }

// 0 Sunday .. 6 Saturday; 1 January 1970 was a Thursday.
int WeekdayOfDays(int64_t days) { return FloorMod(days + 4, 7); }

int MonthLength(int y, int m) {
  return static_cast<int>(DaysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - DaysFromCivil(y, m, 1));
}

// TransitionDay relies on these ranges. A rule with month 0 fails here, and the zone then stays on
// standard time.
bool RuleUsable(const TransitionRule& r) { return r.wDay >= 1 && r.wDay <= 5 && r.wMonth >= 1 && r.wMonth <= 12; }

// Days since 1970 of the rule's day in `year`.
int64_t TransitionDay(const TransitionRule& r, int year) {
  const int weekday = FloorMod(r.wDayOfWeek, 7);
  // Week 5 means the last such weekday of the month, found by stepping back from its final day.
  // For Sunday in October 2024, the 31st is a Thursday, so 4 days back gives the 27th.
  if (r.wDay == 5) {
    const int last = MonthLength(year, r.wMonth);
    const int64_t lastDays = DaysFromCivil(year, r.wMonth, last);
    return lastDays - FloorMod(WeekdayOfDays(lastDays) - weekday, 7);
  }
  // For the second Sunday of March 2024, the 1st is a Friday, so 2 days lead to the first Sunday
  // and 7 more to the 10th.
  const int64_t first = DaysFromCivil(year, r.wMonth, 1);
  return first + FloorMod(weekday - WeekdayOfDays(first), 7) + 7 * (r.wDay - 1);
}

int YearOfDays(int64_t days) {
  int y, m, d;
  CivilFromDays(days, y, m, d);
  return y;
}

// Rounds down where / rounds toward zero, so second -1 belongs to day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// d is a local clock value. The start belongs to daylight time and the end does not. The hour's
// share of the day is rounded to float, so it can differ slightly from the same hour in a double
// date.
bool IsDaylightTime(const TimeZoneRules& tz, double d) {
  if (!RuleUsable(tz.DaylightDate) || !RuleUsable(tz.StandardDate)) return false;
  const int year = YearOfDays(static_cast<int64_t>(std::floor(d - kUnixEpochDate)));
  auto moment = [year](const TransitionRule& r) {
    return static_cast<double>(TransitionDay(r, year)) + kUnixEpochDate +
           static_cast<double>(static_cast<float>(r.wHour) / 24.0f);
  };
  const double start = moment(tz.DaylightDate), end = moment(tz.StandardDate);
  // South of the equator daylight time spans the turn of the year: it holds from the start
  // to the end of the year and from the year's beginning to the end day.
  if (start < end) return start <= d && d < end;
  return d >= start || d < end;
}

std::optional<int32_t> DateToPalmSeconds(const TimeZoneRules& tz, double d) {
  if (!std::isfinite(d)) return std::nullopt;
  const int64_t bias = int64_t{tz.Bias} + (IsDaylightTime(tz, d) ? tz.DaylightBias : tz.StandardBias);
  // The bias is in minutes and is added to reach UTC: 300 adds 18000 seconds. The sum is rounded
  // to whole minutes, so 10:00:20 becomes 10:00.
  const double minutes = std::nearbyint(((d - kUnixEpochDate) * 86400.0 + 60.0 * static_cast<double>(bias)) / 60.0);
  const double seconds = 60.0 * minutes;
  // Checked before the cast, because converting a double outside the range of int32_t is
  // undefined.
  if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(seconds);
}

std::optional<int32_t> OpenEndDateToPalmSeconds(const TimeZoneRules& tz, double d) {
  // Stands before the conversion because such dates need no range check. A NaN fails the
  // comparison and comes back empty from DateToPalmSeconds.
  if (d >= kOpenEndDate) return kOpenEndSeconds;
  return DateToPalmSeconds(tz, d);
}

// Keeps the seconds, unlike the opposite direction. When clocks go back an hour, two instants give
// the same local date, and DateToPalmSeconds reads that date as daylight time.
double PalmSecondsToDate(const TimeZoneRules& tz, int32_t s) {
  const int64_t standardLocal = int64_t{s} - 60 * (int64_t{tz.Bias} + tz.StandardBias);
  const int64_t daylightOffset = 60 * (int64_t{tz.Bias} + tz.DaylightBias);
  bool daylight = false;
  if (RuleUsable(tz.DaylightDate) && RuleUsable(tz.StandardDate)) {
    // The year comes from the standard clock, since whether daylight time holds is not yet known.
    const int year = YearOfDays(FloorDiv(standardLocal, 86400));
    // The instants of the two switches: the start read on the standard clock, the end on the
    // daylight clock.
    const int64_t start = (TransitionDay(tz.DaylightDate, year) * 86400 + tz.DaylightDate.wHour * 3600) +
                          60 * (int64_t{tz.Bias} + tz.StandardBias);
    const int64_t end = (TransitionDay(tz.StandardDate, year) * 86400 + tz.StandardDate.wHour * 3600) + daylightOffset;
    daylight = start < end ? (start <= s && s < end) : (s >= start || s < end);
  }
  const int64_t local = int64_t{s} - (daylight ? daylightOffset : 60 * (int64_t{tz.Bias} + tz.StandardBias));
  return static_cast<double>(local) / 86400.0 + kUnixEpochDate;
}

platform::jet::DateParts DateValueParts(double d) {
  // Fractions of a day are inexact, so rounding to the second comes before splitting; otherwise a
  // full hour could show as 59:59. A value just short of midnight also carries into the next day.
  const int64_t secs = std::llround((d - kUnixEpochDate) * 86400.0);
  const int64_t days = FloorDiv(secs, 86400);
  const int64_t rest = secs - days * 86400;
  platform::jet::DateParts p;
  CivilFromDays(days, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

double PartsDateValue(const platform::jet::DateParts& p) {
  const int64_t days = DaysFromCivil(p.year, p.month, p.day);
  return static_cast<double>(days) + kUnixEpochDate + (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
}

TimeZoneRules SystemZoneRules(int year) {
  ::tzset();
  struct Offset {
    long gmtoff;
    bool dst;
  };
  // Offsets are in seconds east of UTC, the opposite sign and another unit than Bias.
  auto at = [](int64_t t) {
    const time_t tt = static_cast<time_t>(t);
    struct tm tm {};
    ::localtime_r(&tt, &tm);
    return Offset{tm.tm_gmtoff, tm.tm_isdst > 0};
  };
  // The switches of the year, found a day at a time and then to the second.
  struct Switch {
    int64_t at;
    Offset before, after;
  };
  std::optional<Switch> toDaylight, toStandard;
  std::optional<long> standardOffset;
  const int64_t from = DaysFromCivil(year, 1, 1) * 86400, to = DaysFromCivil(year + 1, 1, 1) * 86400;
  Offset prev = at(from);
  if (!prev.dst) standardOffset = prev.gmtoff;
  // Compares one sample per day, so two switches that cancel out between samples go unnoticed.
  for (int64_t t = from + 86400; t <= to; t += 86400) {
    const Offset now = at(t);
    if (!now.dst) standardOffset = now.gmtoff;
    if (now.gmtoff != prev.gmtoff || now.dst != prev.dst) {
      int64_t lo = t - 86400, hi = t;  // prev holds at lo, now at hi
      // Halving a day of 86400 seconds takes about 17 steps and leaves hi on the first second of
      // the new state.
      while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        const Offset o = at(mid);
        if (o.gmtoff == prev.gmtoff && o.dst == prev.dst) lo = mid;
        else hi = mid;
      }
      const Switch sw{hi, prev, now};
      // A change of offset without a change of the daylight flag is not recorded as a switch.
      if (now.dst && !prev.dst) toDaylight = sw;
      else if (!now.dst && prev.dst) toStandard = sw;
    }
    prev = now;
  }
  TimeZoneRules tz;
  const long standard = standardOffset.value_or(prev.gmtoff);
  // An offset of -18000 gives a Bias of 300. Without both switches, the zone is returned with its
  // bias alone.
  tz.Bias = static_cast<int32_t>(-standard / 60);
  if (!toDaylight || !toStandard) return tz;
  auto rule = [](const Switch& sw) {
    // The wall clock just before the switch, on the clock that was in force.
    const int64_t wall = sw.at + sw.before.gmtoff;
    const int64_t days = FloorDiv(wall, 86400);
    int y, m, d;
    CivilFromDays(days, y, m, d);
    TransitionRule r;
    r.wMonth = static_cast<int16_t>(m);
    r.wDayOfWeek = static_cast<int16_t>(WeekdayOfDays(days));
    // A day within the last seven of its month becomes week 5: the 25th of 31 days does, while the
    // 24th gives 4.
    r.wDay = static_cast<int16_t>(d + 7 > MonthLength(y, m) ? 5 : (d - 1) / 7 + 1);
    r.wHour = static_cast<int16_t>((wall - days * 86400) / 3600);
    return r;
  };
  tz.DaylightDate = rule(*toDaylight);
  tz.StandardDate = rule(*toStandard);
  // Relative to standard time: offsets of -14400 and -18000 give -60.
  tz.DaylightBias = static_cast<int32_t>(-(toDaylight->after.gmtoff - standard) / 60);
  return tz;
}

}  // namespace conversion_control
