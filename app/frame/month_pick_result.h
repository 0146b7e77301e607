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
};

}  // namespace frame
