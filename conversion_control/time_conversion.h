// Seconds of the desktop files (since 1 January 1970, universal time) to and from the local
// dates of the handheld database, under one time-zone rule record of the classic form: a
// bias and two yearly transitions, each "the n-th (or last) weekday of a month at an hour".
//
// The conversion goes by the real clock wherever the desktop software's own files then read as
// that software shows them, and that is the case everywhere it could differ from a simpler
// reckoning on the wall clock alone:
// - south of the equator the daylight period spans the turn of the year, so 1 February is
//   daylight time (the desktop's 10:00 on 1 February 2011 in Sydney, 23:00 universal time the
//   day before, reads 10:00, not 9:00);
// - seconds are read by their instant, so the hour repeated at the switch back reads as the
//   clock showed it (01:30 universal time on 29 October 2000 in central Europe is 02:30, not
//   03:30, and is written back as 02:30 again);
// - only the "no end" columns turn dates from 31 December 2031 on into the fixed end value; an
//   appointment at 10:00 on that day keeps its own time instead of moving to 22:59:59.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/jet.h"

namespace conversion_control {

struct TransitionRule {
  int16_t wMonth = 0;      // 1..12
  int16_t wDayOfWeek = 0;  // 0 Sunday .. 6 Saturday
  int16_t wDay = 0;        // 1..4 the first to fourth such weekday, 5 the last; other: no transitions
  int16_t wHour = 0;       // local wall-clock hour of the switch
};

// Universal time = local time + bias (minutes).
struct TimeZoneRules {
  int32_t Bias = 0;
  int32_t StandardBias = 0;
  int32_t DaylightBias = 0;
  TransitionRule StandardDate;  // end of daylight time
  TransitionRule DaylightDate;  // start of daylight time
};

// The rules of the system's time zone (TZ, else /etc/localtime) as they stand in `year`:
// no daylight time (wDay 0) when the zone has no switch that year.
TimeZoneRules SystemZoneRules(int year);

// Date value: days since 30 December 1899 00:00, the time of day as the fraction.
constexpr double kUnixEpochDate = 25569;
constexpr double kOpenEndDate = 48213;          // 31 December 2031 00:00
constexpr int32_t kOpenEndSeconds = 1956520799;  // what the files hold for an open end

// Whether the local wall-clock date d lies in daylight time. A switch hour is taken as the
// classic single-precision fraction of a day, so that 02:00:00 of a 2 o'clock switch still
// lies before it.
bool IsDaylightTime(const TimeZoneRules& tz, double d);

// Local date to seconds, to the whole minute; no value for a date outside the 32-bit range
// of seconds (before 13 December 1901 or after 19 January 2038).
std::optional<int32_t> DateToPalmSeconds(const TimeZoneRules& tz, double d);
// The same for the end dates that stand for "no end" from 31 December 2031 on (a repeat's end,
// a due date): those give 1956520799.
std::optional<int32_t> OpenEndDateToPalmSeconds(const TimeZoneRules& tz, double d);
// Seconds to the local date, daylight time decided on the instant itself, so the hour after
// the switch back reads as the wall clock shows it.
double PalmSecondsToDate(const TimeZoneRules& tz, int32_t s);

// A date value and the date and time of a Date/Time field (to the nearest second).
platform::jet::DateParts DateValueParts(double d);
double PartsDateValue(const platform::jet::DateParts& p);

}  // namespace conversion_control
