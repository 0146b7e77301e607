// The month grid: entry text, note and numbers of every slot of the loaded months.
#pragma once

namespace calendar_data {

struct MonthGrid {};

}  // namespace calendar_data
