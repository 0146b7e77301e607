// Least form of the fee subsystem's amount formatter, until the fee routines exist.
#pragma once

#include <string>

namespace intake_fees {

// text := the amount rounded to cents (floor(amount x 100 + 0.5)) with exactly two decimals
// and no leading blank (no "0" before the point below 1: ".50"). When text is exactly ","
// on entry no thousands separator is put in; otherwise one "," goes before the last six
// characters of a text longer than six (seven for a negative amount). A result of 8
// characters or fewer is padded on the left with blanks to 9. amount is not changed.
void FormatAmount(const double& amount, std::string& text);

}  // namespace intake_fees
