// Least form of the opening of the year's deposit files, until the deposit files themselves
// are in place: the year is widened to four digits and recorded as the year open.
#pragma once

#include <cstdint>

struct AppState;

namespace deposits {

// year (in and out): yy mod 100 + 1900, plus 100 below 1980. Records it in DepositYearOpen.
void OpenDepositFiles(AppState& st, int16_t& year);

}  // namespace deposits
