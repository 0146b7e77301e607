/*
 * Checks the conversion between local dates, held as doubles, and 32-bit seconds since 1970 UTC,
 * with fixed daylight rules and with the rules read from the system zone. Small builders supply
 * the rule records, and the tables pair a wall clock with an instant from Utc, so the expected
 * instants come from timegm and not from the code under test. Dates are compared as formatted
 * text, seconds as integers. The last test depends on the process's TZ variable, so its fixture
 * saves and restores it.
 */
#include "conversion_control/time_conversion.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace {

using conversion_control::DateToPalmSeconds;
using conversion_control::IsDaylightTime;
using conversion_control::OpenEndDateToPalmSeconds;
using conversion_control::PalmSecondsToDate;
using conversion_control::TimeZoneRules;

// Biases are minutes added to local time to get UTC: -60 in winter and -60 + -60 = -120 in summer,
// so 12:00 on 1 July is 10:00 UTC. A transition lists month, weekday (0 is Sunday), week of the
// month (5 means the last) and hour. The hour is read on the clock in force before the switch,
// which is why the return to standard time stands at 3 and not 2.
TimeZoneRules CentralEurope() {
  TimeZoneRules tz;
  tz.Bias = -60;
  tz.DaylightBias = -60;
  tz.DaylightDate = {3, 0, 5, 2};
  tz.StandardDate = {10, 0, 5, 3};
  return tz;
}

// Summer time is 300 - 60 = 240 minutes behind UTC, so noon on 14 March 2010 is 16:00 UTC. The
// transitions use counted weeks, the second Sunday of March and the first of November, where the
// European record uses the last Sunday.
TimeZoneRules EasternUs() {
  TimeZoneRules tz;
  tz.Bias = 300;
  tz.DaylightBias = -60;
  tz.DaylightDate = {3, 0, 2, 2};
  tz.StandardDate = {11, 0, 1, 2};
  return tz;
}

// Daylight from the first Sunday of October to the first Sunday of April (UTC+10, +11).
TimeZoneRules Southern() {
  // The start month, 10, is later than the end month, 4, so the daylight period runs across New
  // Year and a plain "start < date < end" test would fail for it.
  TimeZoneRules tz;
  tz.Bias = -600;
  tz.DaylightBias = -60;
  tz.DaylightDate = {10, 0, 1, 2};
  tz.StandardDate = {4, 0, 1, 3};
  return tz;
}

// Week 0 in DaylightDate switches daylight time off although DaylightBias and StandardDate stay
// filled in, so July remains at UTC+1.
TimeZoneRules NoDaylight() {
  TimeZoneRules tz = CentralEurope();
  tz.DaylightDate.wDay = 0;
  return tz;
}

double Local(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return conversion_control::PartsDateValue({y, m, d, h, mi, s});
}

// timegm takes the fields as UTC whatever TZ says, where mktime would apply the process's zone.
// The struct counts years from 1900 and months from 0.
int64_t Utc(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  struct tm tm {};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<int64_t>(timegm(&tm));
}

std::string Text(double d) { return platform::jet::FormatDateText(conversion_control::DateValueParts(d)); }

struct ToSecondsCase {
  const char* what;
  TimeZoneRules tz;
  double local;
  std::optional<int64_t> utc;
};

// Input is rounded to the nearest minute, and a result that does not fit in 32 bits comes back
// empty. The largest value is 03:14:07 UTC on 19 January 2038, so 4:14 in Europe (03:14 UTC) still
// converts while 4:15 does not.
TEST(TimeConversion, LocalDatesGiveTheSecondsOfTheirInstant) {
  const ToSecondsCase cases[] = {
      {"winter in Europe", CentralEurope(), Local(2000, 1, 1), Utc(1999, 12, 31, 23)},
      {"summer in Europe", CentralEurope(), Local(2000, 7, 1, 12), Utc(2000, 7, 1, 10)},
      {"US before the second Sunday of March", EasternUs(), Local(2010, 3, 10, 12), Utc(2010, 3, 10, 17)},
      {"US on the second Sunday of March", EasternUs(), Local(2010, 3, 14, 12), Utc(2010, 3, 14, 16)},
      {"US one week earlier", EasternUs(), Local(2010, 3, 7, 12), Utc(2010, 3, 7, 17)},
      {"29 seconds round down to the minute", CentralEurope(), Local(2000, 1, 1, 0, 0, 29), Utc(1999, 12, 31, 23)},
      {"31 seconds round up", CentralEurope(), Local(2000, 1, 1, 0, 0, 31), Utc(1999, 12, 31, 23, 1)},
      {"a zone whose daylight rule has week 0", NoDaylight(), Local(2000, 7, 1, 12), Utc(2000, 7, 1, 11)},
      {"31 December 2031 converts exactly", CentralEurope(), Local(2031, 12, 31), Utc(2031, 12, 30, 23)},
      {"1 March 2035 converts exactly", CentralEurope(), Local(2035, 3, 1, 8), Utc(2035, 3, 1, 7)},
      {"the last minute of 32-bit seconds", CentralEurope(), Local(2038, 1, 19, 4, 14), Utc(2038, 1, 19, 3, 14)},
      {"past 19 January 2038", CentralEurope(), Local(2038, 1, 19, 4, 15), std::nullopt},
      {"before 1901", CentralEurope(), Local(1900, 6, 1), std::nullopt},
  };
  for (const ToSecondsCase& c : cases) {
    const auto s = DateToPalmSeconds(c.tz, c.local);
    // ASSERT leaves the test on a mismatch, so the dereference below cannot meet an empty result.
    ASSERT_EQ(s.has_value(), c.utc.has_value()) << c.what;
    if (c.utc) {
      EXPECT_EQ(*s, *c.utc) << c.what;
    }
  }
}

TEST(TimeConversion, OnlyTheOpenEndColumnsTurnLateDatesIntoTheOpenEnd) {
  EXPECT_EQ(OpenEndDateToPalmSeconds(CentralEurope(), Local(2031, 12, 31)), conversion_control::kOpenEndSeconds);
  EXPECT_EQ(OpenEndDateToPalmSeconds(EasternUs(), Local(2035, 3, 1)), conversion_control::kOpenEndSeconds);
  EXPECT_EQ(OpenEndDateToPalmSeconds(CentralEurope(), Local(2031, 12, 30, 23, 59)),
            DateToPalmSeconds(CentralEurope(), Local(2031, 12, 30, 23, 59)));
  // Read back, the open end is a late date that is written as the open end again.
  const double end = PalmSecondsToDate(CentralEurope(), conversion_control::kOpenEndSeconds);
  EXPECT_EQ(Text(end), "12/31/2031 10:59:59 PM");
  // The plain conversion would round 10:59:59 PM up to 11:00 PM, one second past the constant; the
  // late-date rule is what brings back the same value.
  EXPECT_EQ(OpenEndDateToPalmSeconds(CentralEurope(), end), conversion_control::kOpenEndSeconds);
}

struct ToDateCase {
  const char* what;
  TimeZoneRules tz;
  int64_t utc;
  const char* local;
};

// At the switch back two instants share one wall clock: 0:30 UTC is 2:30 at UTC+2, and 1:30 UTC is
// 2:30 at UTC+1. Seconds are kept in this direction, as the INT32_MIN case shows.
TEST(TimeConversion, SecondsGiveTheWallClockOfTheirInstant) {
  const ToDateCase cases[] = {
      {"seconds 0", CentralEurope(), 0, "1/1/1970 1:00:00 AM"},
      {"winter", CentralEurope(), Utc(1999, 12, 31, 23), "1/1/2000"},
      {"summer", CentralEurope(), Utc(2000, 7, 1, 10), "7/1/2000 12:00:00 PM"},
      {"half an hour before the switch back", CentralEurope(), Utc(2000, 10, 29, 0, 30), "10/29/2000 2:30:00 AM"},
      {"the hour after the switch back", CentralEurope(), Utc(2000, 10, 29, 1, 30), "10/29/2000 2:30:00 AM"},
      {"an hour later", CentralEurope(), Utc(2000, 10, 29, 2, 30), "10/29/2000 3:30:00 AM"},
      {"the switch forward", CentralEurope(), Utc(2000, 3, 26, 1), "3/26/2000 3:00:00 AM"},
      {"just before it", CentralEurope(), Utc(2000, 3, 26, 0, 59), "3/26/2000 1:59:00 AM"},
      {"US daylight 1:30", EasternUs(), Utc(2010, 11, 7, 5, 30), "11/7/2010 1:30:00 AM"},
      {"US standard 1:30", EasternUs(), Utc(2010, 11, 7, 6, 30), "11/7/2010 1:30:00 AM"},
      {"southern January", Southern(), Utc(2010, 1, 15, 1), "1/15/2010 12:00:00 PM"},
      {"southern June", Southern(), Utc(2010, 6, 15, 2), "6/15/2010 12:00:00 PM"},
      {"the earliest seconds", CentralEurope(), INT32_MIN, "12/13/1901 9:45:52 PM"},
  };
  for (const ToDateCase& c : cases) {
    ASSERT_GE(c.utc, INT32_MIN);
    EXPECT_EQ(Text(PalmSecondsToDate(c.tz, static_cast<int32_t>(c.utc))), c.local) << c.what;
  }
}

// Both ends of the daylight period are exclusive: the start moment itself is still standard time,
// one second later is daylight, and the end moment is standard again. The input is a wall clock,
// so the end is tested against the daylight clock's hour.
TEST(TimeConversion, DaylightTimeFollowsTheRulesOfEachHemisphere) {
  struct Case {
    const char* what;
    TimeZoneRules tz;
    double local;
    bool daylight;
  } cases[] = {
      {"Europe: the last Sunday of March at 2:00 itself", CentralEurope(), Local(2000, 3, 26, 2), false},
      {"a second later", CentralEurope(), Local(2000, 3, 26, 2, 0, 1), true},
      {"the last Sunday of October before 3:00", CentralEurope(), Local(2000, 10, 29, 2, 59), true},
      {"at 3:00", CentralEurope(), Local(2000, 10, 29, 3), false},
      {"US 7 March 2010", EasternUs(), Local(2010, 3, 7, 12), false},
      {"US 7 November 2010 after 2:00", EasternUs(), Local(2010, 11, 7, 2, 30), false},
      {"US 6 November 2010", EasternUs(), Local(2010, 11, 6, 12), true},
      {"southern 1 February", Southern(), Local(2011, 2, 1), true},
      {"southern 1 December", Southern(), Local(2011, 12, 1), true},
      {"southern 1 June", Southern(), Local(2011, 6, 1), false},
      {"southern after the April end", Southern(), Local(2011, 4, 3, 3), false},
      {"week 0 rule", NoDaylight(), Local(2011, 7, 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDaylightTime(c.tz, c.local), c.daylight) << c.what;
}

TEST(TimeConversion, DatesThereAndBackKeepTheirMinute) {
  for (const TimeZoneRules& tz : {CentralEurope(), EasternUs(), Southern()}) {
    // The first and last dates lie close to the 32-bit limits yet fit in all three zones: noon on
    // 14 December 1901 is 01:00 UTC in the southern zone, a few hours after the earliest value.
    // All are whole minutes, so rounding cannot change them.
    for (double d : {Local(1901, 12, 14, 12), Local(1970, 1, 1), Local(1999, 2, 28, 23, 59), Local(2024, 2, 29, 9, 30),
                     Local(2031, 12, 31, 18), Local(2037, 12, 31, 23, 59)}) {
      const auto s = DateToPalmSeconds(tz, d);
      ASSERT_TRUE(s);
      EXPECT_EQ(Text(PalmSecondsToDate(tz, *s)), Text(d));
    }
  }
}

// Times as the handheld's desktop software writes them (the universal time of the wall clock it
// shows): each reads as that wall clock and is written back to the same wall clock. The cases
// are where the conversion goes by the real clock: south of the equator in January to March,
// the hour repeated at the switch back, and a plain date on the last day the handheld holds.
TEST(TimeConversion, DesktopTimesReadAsTheDesktopShowsThemAndGoBackUnchanged) {
  const ToDateCase cases[] = {
      {"southern 1 February, daylight time", Southern(), Utc(2011, 1, 31, 23), "2/1/2011 10:00:00 AM"},
      {"the repeated hour, second time round", CentralEurope(), Utc(2000, 10, 29, 1, 30), "10/29/2000 2:30:00 AM"},
      {"31 December 2031 in the morning", CentralEurope(), Utc(2031, 12, 31, 9), "12/31/2031 10:00:00 AM"},
  };
  for (const ToDateCase& c : cases) {
    const double local = PalmSecondsToDate(c.tz, static_cast<int32_t>(c.utc));
    EXPECT_EQ(Text(local), c.local) << c.what;
    // The seconds are not compared with c.utc, because 2:30 on 29 October 2000 names two instants
    // and the way back can yield just one of them. The wall clock must match either way.
    const auto back = DateToPalmSeconds(c.tz, local);
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(Text(PalmSecondsToDate(c.tz, *back)), c.local) << c.what;
  }
  // Outside the repeated hour the seconds themselves come back.
  EXPECT_EQ(DateToPalmSeconds(Southern(), PalmSecondsToDate(Southern(), static_cast<int32_t>(Utc(2011, 1, 31, 23)))),
            Utc(2011, 1, 31, 23));
  // The plain conversion keeps the real instant on this day; OpenEndDateToPalmSeconds would
  // replace it with the open end.
  EXPECT_EQ(DateToPalmSeconds(CentralEurope(), Local(2031, 12, 31, 10)), Utc(2031, 12, 31, 9));
}

class SystemZone : public ::testing::Test {
 protected:
  // tzset makes the C library take up the new TZ value at once.
  void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  // Runs after a failed assertion too, so a changed zone does not leak into later tests. An unset
  // variable is removed again, not set to an empty string.
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Initialized when the fixture is built, before a test can call Use. The text is copied because
  // a later setenv may invalidate the pointer from getenv.
  std::optional<std::string> saved_ = getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

bool SameRules(const TimeZoneRules& a, const TimeZoneRules& b) {
  auto same = [](const conversion_control::TransitionRule& x, const conversion_control::TransitionRule& y) {
    return x.wMonth == y.wMonth && x.wDayOfWeek == y.wDayOfWeek && x.wDay == y.wDay && x.wHour == y.wHour;
  };
  return a.Bias == b.Bias && a.StandardBias == b.StandardBias && a.DaylightBias == b.DaylightBias &&
         same(a.DaylightDate, b.DaylightDate) && same(a.StandardDate, b.StandardDate);
}

// One record serves both 2000 and 2026 because it names the last Sunday, not a day: 26 March in
// the one year, 29 March in the other. The zone names must exist in the system's time zone
// database.
TEST_F(SystemZone, TheSystemZoneGivesItsRuleRecord) {
  Use("Europe/Berlin");
  EXPECT_TRUE(SameRules(conversion_control::SystemZoneRules(2026), CentralEurope()));
  EXPECT_TRUE(SameRules(conversion_control::SystemZoneRules(2000), CentralEurope()));
  Use("America/New_York");
  EXPECT_TRUE(SameRules(conversion_control::SystemZoneRules(2010), EasternUs()));
  Use("UTC");
  // A zone without daylight time is reported with week 0, the same mark NoDaylight sets, so July
  // is standard time.
  const TimeZoneRules utc = conversion_control::SystemZoneRules(2026);
  EXPECT_EQ(utc.Bias, 0);
  EXPECT_EQ(utc.DaylightDate.wDay, 0);
  EXPECT_FALSE(IsDaylightTime(utc, Local(2026, 7, 1)));
}

}  // namespace
