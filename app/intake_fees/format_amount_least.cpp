/*
 * Turns an amount into fixed-width money text, taking sign and digits from whole cents after one
 * rounding.
 */
#include "intake_fees/format_amount_least.h"

#include <cmath>

namespace intake_fees {

void FormatAmount(const double& amount, std::string& text) {
  const bool noSeparator = text == ",";
  const double cents = std::floor(amount * 100.0 + 0.5);
  const bool negative = cents < 0;
  const long long c = static_cast<long long>(std::fabs(cents));
  const long long whole = c / 100, frac = c % 100;
  std::string s = negative ? "-" : "";
  if (whole != 0) s += std::to_string(whole);
  s += ".";
  s += static_cast<char>('0' + frac / 10);
  s += static_cast<char>('0' + frac % 10);
  const size_t limit = negative ? 7 : 6;
  // 1234.5 gives "1234.50", seven characters, and becomes "1,234.50"; one separator is put in at
  // most, so 1234567 becomes "1234,567.00".
  if (!noSeparator && s.size() > limit) s.insert(s.size() - 6, ",");
  if (s.size() <= 8) s = std::string(9 - s.size(), ' ') + s;
  text = s;
}

}  // namespace intake_fees
