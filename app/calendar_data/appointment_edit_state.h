// What the appointment editor and the check entry share with the fee lookup.
#pragma once

#include <cstdint>

namespace calendar_data {

struct AppointmentEditState {
  // 1 = a missing fee is not asked for and counts as 0 (set by the appointment editor and
  // the check entry, which price visits without the user at hand).
  int16_t FeeAskDone = 0;
};

}  // namespace calendar_data
