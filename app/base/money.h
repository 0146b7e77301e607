// Money, number and text helpers shared by every report, screen and list: fixed-width money
// and number fields, the visit fee entry, the 8-character base of file names, the lookup of
// a time in the day's rows, and small text utilities.
//
// Arguments are the caller's variables: several routines change arguments that look like
// inputs (a width above 10 loses its 10, an amount is rounded to cents in place).
#pragma once

#include <cstdint>
#include <string>

#include "base/text_tables.h"

namespace base {

// The standard money form of screens and reports: thousands separators, exactly two
// decimals, "0" before the point, "-" in front of negative amounts (1,234.50; 0.50; -5.00).
// Halves round away from zero on the number's 15-digit decimal value; an amount that rounds
// to zero shows no sign.
std::string FormatStandard(double amount);

// Formats by a picture: literal text, then digit places ("#" optional digit, "0" forced
// digit, "," anywhere among them asks for thousands separators), an optional "." and
// decimal places, then literal text. More integer digits than places are all shown; the
// point is always shown when the picture has one ("$##,###.##": 45 gives "$45.", 0.5 gives
// "$.5", 1234.5 gives "$1,234.5"). A negative amount gets "-" in front of everything.
// An empty picture gives the number's print form without leading blank.
std::string FormatMask(double amount, const std::string& mask);

// The visit fee entry "fee[>adjusted][>>copay][:units]" split into fee, adjusted fee and the
// rest from the first ">>" or ":" on. text becomes the adjusted fee, or the fee when there
// is no adjusted fee.
void SplitFeeEntry(std::string& text, std::string& fee, std::string& adjusted, std::string& rest);

// Fixed-width money field. Width 1: the whole amount (rounded down) padded to 3 characters,
// amount unchanged. Other widths w: amount rounded to cents in place, "$" and room for an
// amount of w integer digits in the standard form, the amount right-aligned. A width above
// 10 loses 10 in place and puts CrText after the field.
std::string MoneyField(const TextTables& t, double& amount, int16_t& width);

// n without leading blank, padded on the left to the width; a width above 10 loses 10 in
// place and puts CrText after the field.
std::string PadNumberField(const TextTables& t, const int16_t& n, int16_t& width);

// The amount by the picture with two decimals forced; exactly 0 gives "$     0.00".
// A field of `length` characters starting with "$" with `text` right-aligned at its end; a
// text that does not fit stands alone.
std::string DollarField(int length, const std::string& text);

std::string MoneyTwoDecimals(const double& amount, const std::string& mask);


// Shortens a name to 8 characters, keeping a numeric tail of one or two characters.
void ShortenToEightChars(std::string& name);


// Removes every ".", "~", "/", "\" and blank, in place.
void StripSeparators(std::string& text);

// A copy with every "&" doubled and every chr(250) turned into a blank.
std::string EscapeAmpersands(const std::string& text);

// Cuts the first field off text into field: separated by ":" (or chr(250) when there is no
// ":"); when field is chr(250) on entry, by chr(250) only.
void NextField(std::string& text, std::string& field);


// text := the amount rounded to cents, two decimals, thousands separators (none when text
// was "," on entry), no "0" before the point below 1, padded on the left to 9 characters.
void FormatAmount(const double& amount, std::string& text);

}  // namespace base
