// Stand-in: replaced when the series scheduling lands.
#include "calendar_data/schedule_forward_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace calendar_data {

void ScheduleForward(AppState& st, int16_t& /*weekSteps*/, int16_t& /*day*/, int16_t& /*row*/,
                     WeekWorkArray& /*work*/) {
  frame::SayNotAvailable(st, "Carrying a series forward");
}

}  // namespace calendar_data
