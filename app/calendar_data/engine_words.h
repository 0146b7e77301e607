// Words the appointment routines share with the week display and the statement engine.
#pragma once

#include <cstdint>

namespace calendar_data {

struct EngineWords {
  // The engine's mode word; the series walk leaves in it the tens digit of the last code it
  // looked at, and with it above 0 the previous-visit search does not renumber later visits.
  int16_t EngineMode = 0;
  // Asks the next run of the client engine for this mode.
  void AskMode(int16_t mode) { EngineMode = mode; }
  // 1 once the series walk met a week without a carried appointment: it then looks only at
  // even week distances and carries no weekly or one-time code.
  int16_t SeriesCountFlag = 0;
  // A new series walk starts: no such week met yet.
  void StartSeriesWalk() { SeriesCountFlag = 0; }
  // The walk met a week without a carried appointment.
  void MarkWeekWithoutCarry() { SeriesCountFlag = 1; }
  // The procedure number of the claim service line being posted: 1 to 17 when given or
  // found, -1 for a procedure that is not in the client's table.
  int16_t PostedProcedure = 0;
};

}  // namespace calendar_data
