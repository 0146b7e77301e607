// The month load's holidays: each holiday of the holiday list written into the first or
// second row of its day in the loaded half.
#include <string>

#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/month_loader.h"

namespace calendar_data {

using namespace base;

// Works out a grid day for each named holiday of the loaded month and writes it there with a
// leading dot. FinishGridHalf calls it after settling the months, because the weekday sums start
// from ShownMonth even for the second half. Row 0 is preferred; row 1 serves if row 0 holds
// something other than this holiday, and with both taken the holiday is left out.
void MonthLoader::WriteHolidays() {
  auto& m = main_;
  const int lm = g_.LoadMonth;
  if (lm < 1 || lm > 12) return;
  int16_t first = 0;
  base::FirstWeekdayOfMonth(fs_.tables, first, m.ShownMonth, m.ShownYear);
  const int F = first;
  const int off = offset_;
  const int end = off + DaysOf(lm);
  const auto& names = fs_.settings.HolidayNames[static_cast<size_t>(lm)];
  const auto& days = fs_.settings.HolidayDays[static_cast<size_t>(lm)];
  // The holiday list numbers a month's holidays from 0.
  for (size_t e = 0; e < names.size(); ++e) {
    const std::string& name = names[e];
    if (name.empty()) continue;
    int k = days[e][0];
    const int w = days[e][1];
    const std::string dotName = "." + name;
    int d;
    // Kind 0 is a fixed date, w being the day of the month. Only here does a row starting with '>'
    // count as free.
    if (k == 0) {
      d = off + w;
      if (d < off + 1 || d > end || d >= kGridDays) continue;
      const std::string text = dotName + std::string(8, ' ') + base::Chr(127);
      const std::string& row0 = g_.SlotText(d, 0);
      const std::string& row1 = g_.SlotText(d, 1);
      if (row0.empty() || StartsWith(row0, '>')) {
        g_.SlotText(d, 0) = text;
        HolidayToHandheld(d, 0);
      } else if ((row1.empty() || StartsWith(row1, '>')) &&
                 base::RTrim(UCase(base::Left(row0, 8))) != UCase(base::Left(dotName, 8))) {
        g_.SlotText(d, 1) = text;
        HolidayToHandheld(d, 1);
      }
      continue;
    }
    if (k > 0) {
      const int k0 = k;
      if (k == 8) k = 1;
      // With F = 3 and w = 2, d starts at 4; k = 2 gives day 11 in the first half, or 39 with off
      // = 31.
      d = ((F - 1) + w) % 7;
      if (off == 0 && d == 0) d = 7;
      int c = off == 0 ? 1 : 0;
      while (c < k) {
        d += 7;
        if (d > off) ++c;
      }
      if (d > end) d -= 7;
      // Kind 8 is the first such day, but a week later if that is the 1st.
      if (k0 == 8 && d == off + 1) d += 7;
    } else {
      if (off == 0) {
        d = ((F - 1) + w) % 7 + 35;
        if (d - 7 > DaysOf(m.ShownMonth)) d -= 7;
      } else {
        d = ((F - 1) + w) % 7 + 63;
        if (d - 7 > DaysOf(m.ShownMonth) + DaysOf(m.ShownMonth + 1)) d -= 7;
      }
      // Counts back from beyond the month's end: from 32 in a 31-day month, k = -1 gives 25 and k
      // = -2 gives 18.
      int c = 0;
      while (c < -k) {
        d -= 7;
        if (d <= end) ++c;
      }
      if (d > end) d -= 7;
    }
    if (d < off + 1 || d > end || d >= kGridDays) continue;
    const std::string& row0 = g_.SlotText(d, 0);
    if (row0.empty()) {
      g_.SlotText(d, 0) = dotName;
      HolidayToHandheld(d, 0);
    } else if (g_.SlotText(d, 1).empty() && UCase(base::Left(row0, 8)) != UCase(base::Left(dotName, 8))) {
      g_.SlotText(d, 1) = dotName;
      HolidayToHandheld(d, 1);
    }
  }
}

}  // namespace calendar_data
