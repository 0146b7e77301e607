// Stand-in: replaced when the series scheduling lands.
// Carrying the noted appointment's series forward from the shown week, as typed slot entry
// asks for it. Least form: it says that carrying a series forward is not available yet.
#pragma once

#include <cstdint>

#include "calendar_data/repeating_series.h"

struct AppState;

namespace calendar_data {

void ScheduleForward(AppState& st, int16_t& weekSteps, int16_t& day, int16_t& row, WeekWorkArray& work);

}  // namespace calendar_data
