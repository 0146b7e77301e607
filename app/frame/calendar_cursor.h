// The calendar's cursor as frame sees it: the week on screen and the day under the cursor.
// The calendar above frame owns that state and implements this; frame's month picker and text
// viewer read it to start on, or stamp a note with, the cursor's day.
#pragma once

#include <cstdint>
#include <string>

namespace frame {

class CalendarCursor {
 public:
  // The shown month and year, the cursor's day counted from the first of the shown month
  // (past that month's end it runs on into the next one), and the month and year after it.
  struct Position {
    int16_t shownMonth = 0;
    int16_t shownYear = 0;
    int16_t day = 0;
    int16_t nextMonth = 0;
    int16_t nextMonthYear = 0;
  };

  virtual ~CalendarCursor() = default;
  virtual Position CursorPosition() const = 0;
  // The date under the cursor as "m/d/yy" text, as the calendar itself writes it.
  virtual std::string CursorDateText() const = 0;
  // The appointment slots of one calendar day, set to its default at start-up.
  virtual void SetSlotsPerDay(int16_t count) = 0;
};

}  // namespace frame
