/*
 * Turns the calendar's cursor into a date text and a typed start date into a week, and shows the
 * start-up help. The first path only reads state: it splits a day count running over two months
 * into month, day and year. The second finds the Monday on or before the date and hands it back
 * through the caller's references, the grid and the cursor.
 */
#include "calendar_data/calendar_time.h"

#include <algorithm>

#include "calendar_data/month_grid.h"
#include "base/slot_times.h"
#include "base/dates.h"
#include "base/text.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"

namespace calendar_data {

using namespace base;

void CursorDateText(const frame::MainState& main, const base::TextTables& tables, std::string& text) {
  const auto& md = tables.MonthDays;
  int shown = main.ShownMonth;
  int shownDays = (shown >= 0 && shown <= 13) ? md[static_cast<size_t>(shown)] : 0;
  int day = main.CursorDay;
  int month = shown;
  int year = main.ShownYear;
  // With a shown December 2004 of 31 days, cursor day 33 becomes day 2 of month 1, and the year
  // moves on: 1/2/05.
  if (day > shownDays) {
    day -= shownDays;
    month = main.NextMonth;
    if (month == 1) ++year;
  }
  int yy = year % 100;
  if (yy < 0) yy = -yy;
  text = std::to_string(month) + "/" + std::to_string(day) + "/" + (yy < 10 ? "0" : "") + std::to_string(yy);
}

std::string FirstUseHelpText(const std::string& clientTerm) {
  return std::string("The next screen will contain an empty weekly") + " " + "calendar of appointments.  Click on" +
         " " +
         "an appointment slot. (You may want to use the correct times to make the calendar accurate, or use the "
         "calendar as a series of 'day sheets' and ignore the appointment times.)" +
         " " + "To input an appointment, enter the " + clientTerm + "'s initials, last name" + " " +
         "of the client whose appointment is at that time or an abbreviation of the client's name. You will be "
         "asked some questions.  Then click on another slot or press <ENTER>." +
         " ";
}

void ShowFirstUseHelp(frame::FrameState& st) {
  st.screen->MessageBox(FirstUseHelpText(st.settings.ClientTerm), "Practice KEVRA", frame::kMbOk);
}

void ParseCalendarDate(base::TextTables& tables, MonthGrid& grid, frame::Selection& cursor, int16_t& year,
                       int16_t& month, int16_t& firstMonday, int16_t& weekStart) {
  const std::string t = tables.StartWeekDate();
  // Failing zeroes just these three, so every check has to stay ahead of the first write to
  // firstMonday, the grid or the cursor.
  auto fail = [&] { year = month = weekStart = 0; };
  int sep1 = InStr(t, "-");
  if (sep1 == 0) sep1 = InStr(t, "/");
  if (sep1 == 0) return fail();
  bool over = false;
  const int m = ToInt16(Val(Left(t, sep1 - 1)), &over);
  if (over || m < 1 || m > 12) return fail();
  int sep2 = InStr(sep1 + 1, t, "-");
  if (sep2 == 0) sep2 = InStr(sep1 + 1, t, "/");
  if (sep2 == 0) return fail();
  const int day = ToInt16(Val(Mid(t, sep1 + 1, sep2 - sep1 - 1)), &over);
  if (over || day < 1 || day > 31) return fail();
  std::string yearText = Mid(t, sep2 + 1);
  // "05" becomes 2005 and "95" becomes 1995. A missing year turns into "20", then "1920", and is
  // rejected below.
  if (Val(yearText) < 90) yearText = "20" + yearText;
  if (Val(yearText) < 100) {
    yearText = "19" + yearText;
    if (Val(yearText) < 1990) return fail();
  }
  const int16_t y = ToInt16(Val(yearText), &over);
  if (over) return fail();  // a year that does not fit is no date either

  int16_t own = 0;
  FirstWeekdayOfMonth(tables, own, static_cast<int16_t>(m), y);
  firstMonday = own;
  int start = own, mon = m, yr = y;
  grid.GridDayOffset = 0;
  auto& days = tables.MonthDays;
  // The date lies before its month's first Monday, so the week began in the month before. For
  // March 2 with a first Monday of 5 and a 28-day February, 5 - 7 + 28 gives February 26. January
  // reads entry 0, which must hold December's length.
  if (start > day) {
    // February's length depends on the year, so the shared table is updated before it is read.
    if (mon == 3) days[2] = base::DaysInMonth(2, yr);
    start = start - 7 + days[static_cast<size_t>(mon - 1)];
    mon -= 1;
    if (mon == 0) {
      mon = 12;
      yr -= 1;
    }
  } else {
    while (start + 7 <= day) start += 7;
  }
  cursor.PlaceCursorOnDay(start - 1);
  year = static_cast<int16_t>(yr);
  month = static_cast<int16_t>(mon);
  weekStart = static_cast<int16_t>(start);
}

}  // namespace calendar_data
