// The record through which the month picker and its caller talk.
#pragma once

#include <cstdint>

namespace frame {

struct MonthPickResult {
  int16_t day = 0;      // the picked day; 0 = nothing picked
  int16_t month = 0;    // in: month to show and mark; out: month of the picked day
  int16_t year = 0;     // in: year to show; out: year of the picked day
  int16_t done = 0;     // 1 ends the picker's wait loop
  int16_t field = 0;    // the caller's own value; the picker leaves it alone
  int16_t markDay = 0;  // in: the day to mark, 0 = none (start at the cursor date)

  // Starts a pick for the caller's value `callerField`: nothing marked, nothing picked yet.
  void StartFor(int16_t callerField) {
    field = callerField;
    markDay = 0;
    day = 0;
  }
  // The picker opens on this date's month with its day marked.
  void MarkDate(int16_t m, int16_t d, int16_t y) {
    month = m;
    markDay = d;
    year = y;
  }
  // Sets the caller's own value (which field the pick is for, or the caller's own mark).
  void SetCallerField(int16_t callerField) { field = callerField; }
  // Ends the picker's wait loop: a window event answered it, or the caller closed it.
  void EndWait() { done = 1; }
  // Takes the picked day back once the caller has used it.
  void ForgetPickedDay() { day = 0; }
};

}  // namespace frame
