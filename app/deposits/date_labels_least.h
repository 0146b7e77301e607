// Stand-in: replaced when the deposit date picker lands.
// The least click of the date labels: a day label answers the waiting dialog with its date;
// the month buttons answer with day 0 of the month before, of a typed month, or of the month
// after the one of CheckFieldText.
#pragma once

struct AppState;

namespace deposits {

// The click of DATELABEL(index), 1 to 34.
void DateLabelClick(AppState& st, int index);

}  // namespace deposits
