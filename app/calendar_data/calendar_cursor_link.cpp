/*
 * Answers each cursor request with a fresh copy read from the main state.
 */
#include "calendar_data/calendar_cursor_link.h"

#include "calendar_data/calendar_time.h"

namespace calendar_data {

frame::CalendarCursor::Position CalendarCursorLink::CursorPosition() const {
  Position p;
  p.shownMonth = main_.ShownMonth;
  p.shownYear = main_.ShownYear;
  p.day = main_.CursorDay;
  p.nextMonth = main_.NextMonth;
  p.nextMonthYear = main_.NextMonthYear;
  return p;
}

std::string CalendarCursorLink::CursorDateText() const {
  std::string text;
  // The qualifier is needed: unqualified, the name would find this member, which hides the free
  // function.
  calendar_data::CursorDateText(main_, tables_, text);
  return text;
}

}  // namespace calendar_data
