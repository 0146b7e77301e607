// What the change menu works out without asking: the new status code of a frequency choice.
#pragma once

#include <cstdint>

namespace calendar_data {

// The status code after a frequency choice: 0 toward irregular, 1 to 7 times a week, 8
// irregular, 9 biweekly. The vacation mark (the thousands) stays for every choice, so that a
// vacation day keeps showing as one.
int16_t FrequencyCode(int16_t code, int choice);

}  // namespace calendar_data
