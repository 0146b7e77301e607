// The display form of a copay or coverage expression (client line 5 and the like): amounts
// marked " = fixed amt.", percentages and fractions as decimals, a deductible as a number
// followed by " deductible", and an optional multiplier after "X" or ",".
#pragma once

#include <string>
#include "frame/screen.h"

namespace intake_fees {

// Rewrites text in place. "?" and times ("10:30") keep their form; a negative amount or a
// fraction over 0 ("1/0") becomes empty with a beep.
void FormatCoverage(frame::Screen& screen, std::string& text);

}  // namespace intake_fees
