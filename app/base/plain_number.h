// The quick reading of the common number texts, a whole number or a plain decimal of up to
// fifteen digits, that base::Val and the readers of whole files share. Such digits make an
// exact integer below 2^53 and the power of ten it is divided by is exact too, so the one
// correctly rounded division gives the value the general reading gives.
#pragma once

#include <cstdint>

namespace base {

struct PlainDigits {
  uint64_t value = 0;  // the digits read as one integer
  int count = 0;       // how many digits
  int decimals = 0;    // how many of them follow the point
};

// Reads digits with at most one decimal point from `p`, passing over the characters
// `skipped` accepts, up to the first other character; returns where it stopped.
template <typename Skipped>
inline const char* ReadPlainDigits(const char* p, const char* end, Skipped skipped, PlainDigits& d) {
  bool point = false;
  for (; p < end; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit <= 9) {
      d.value = d.value * 10 + digit;
      ++d.count;
      d.decimals += point;
    } else if (*p == '.' && !point) {
      point = true;
    } else if (!skipped(*p)) {
      break;
    }
  }
  return p;
}

// True when the digits read are few enough (1..15) for the quick reading.
inline bool PlainDigitsFit(const PlainDigits& d) { return d.count > 0 && d.count <= 15; }

// The value of digits that fit, with the sign read before them.
inline double PlainDigitsValue(const PlainDigits& d, bool negative) {
  static constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double x = d.decimals == 0 ? static_cast<double>(d.value)
                                   : static_cast<double>(d.value) / kPowersOfTen[d.decimals];
  return negative ? -x : x;
}

}  // namespace base
