#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <limits>

#include "base/plain_number.h"

namespace base {

std::string Chr(int code) { return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF))); }

int Asc(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

int InStr(int start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  const auto len = static_cast<int>(s.size());
  if (start > len + 1) return 0;
  if (find.empty()) return start;
  auto pos = s.find(find, static_cast<size_t>(start - 1));
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

int InStrRev(std::string_view s, std::string_view find) {
  if (find.empty()) return static_cast<int>(s.size());
  auto pos = s.rfind(find);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string Mid(std::string_view s, int start, int length) {
  if (start < 1) start = 1;
  const auto len = static_cast<int>(s.size());
  if (start > len) return {};
  int avail = len - start + 1;
  if (length < 0 || length > avail) length = avail;
  return std::string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, std::min(static_cast<size_t>(n), s.size())));
}

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  size_t k = std::min(static_cast<size_t>(n), s.size());
  return std::string(s.substr(s.size() - k));
}

std::string UCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string LTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
  // Both ends found on the text as given: one copy, of what is left.
  size_t i = 0, n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  while (i < n && s[i] == ' ') ++i;
  return std::string(s.substr(i, n - i));
}

std::string Space(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string r;
  size_t i = 0;
  while (true) {
    size_t p = s.find(from, i);
    if (p == std::string_view::npos) break;
    r.append(s.substr(i, p - i));
    r.append(to);
    i = p + from.size();
  }
  r.append(s.substr(i));
  return r;
}

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

double ReadRadix(std::string_view s, size_t i, int radix) {
  unsigned long long v = 0;
  bool any = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsSkipped(c)) continue;
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= radix) break;
    any = true;
    v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
    if (v > 0xFFFFFFFFull) v &= 0xFFFFFFFFull;
  }
  if (!any) return 0;
  if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

}  // namespace

double Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSkipped(s[i])) ++i;
  if (i + 1 < s.size() && s[i] == '&') {
    char k = s[i + 1];
    if (k == 'H' || k == 'h') return ReadRadix(s, i + 2, 16);
    if (k == 'O' || k == 'o') return ReadRadix(s, i + 2, 8);
  }
  // The common cases, a whole number or a plain decimal of up to fifteen digits (with blanks
  // anywhere, and whatever follows them), take the quick reading.
  {
    const char* p = s.data() + i;
    const char* const end = s.data() + s.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    PlainDigits d;
    p = ReadPlainDigits(p, end, IsSkipped, d);
    // A number that ends at a character other than an exponent's letter ends there in the
    // general reading too ("40: 1/5" reads as 40).
    const bool ended = p == end || (*p != 'E' && *p != 'e' && *p != 'D' && *p != 'd');
    if (ended && PlainDigitsFit(d)) return PlainDigitsValue(d, negative);
  }
  // Collect the characters of the number without the blanks, then convert.
  std::string num;
  bool digits = false, point = false, expo = false, expDigits = false;
  bool signAllowed = true;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsSkipped(c)) continue;
    if (signAllowed && (c == '+' || c == '-')) {
      num += c;
      signAllowed = false;
      continue;
    }
    signAllowed = false;
    if (c >= '0' && c <= '9') {
      num += c;
      if (expo) expDigits = true; else digits = true;
      continue;
    }
    if (c == '.' && !point && !expo) {
      num += c;
      point = true;
      continue;
    }
    if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && !expo && digits) {
      expo = true;
      size_t save = num.size();
      num += 'e';
      // An exponent may carry its own sign.
      size_t j = i + 1;
      while (j < s.size() && IsSkipped(s[j])) ++j;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        num += s[j];
        i = j;
      }
      (void)save;
      continue;
    }
    break;
  }
  if (!digits) return 0;
  if (expo && !expDigits) {
    // "12E" reads as 12: drop the dangling exponent mark and sign.
    auto p = num.find('e');
    num.erase(p);
  }
  // An exponent out of range stops at the largest finite value: infinity has no print form
  // that reads back.
  const double v = std::strtod(num.c_str(), nullptr);
  if (std::isinf(v)) return v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  return v;
}

namespace {

// Decimal digits of `v` written backwards from `end`; returns where they start.
char* DigitsBefore(char* end, uint64_t v) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return end;
}

// The numeric print form without its leading blank into `buf` (at least 32 bytes);
// returns the length. The form is that of "%.15G" with the "0" before the point dropped.
// Whole numbers below 10^15 and amounts in whole cents below 10^13 are written digit by
// digit; at those sizes fifteen significant digits show them exactly, so both ways give the
// same bytes. Every other value goes through the shortest-exact conversion of the standard
// library with the same precision.
size_t FormatNumber(char* buf, double x) {
  if (x == 0) {
    buf[0] = '0';
    return 1;
  }
  const bool negative = x < 0;
  const double a = negative ? -x : x;
  char* p = buf;
  if (a < 1e15 && a == std::floor(a)) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* start = DigitsBefore(end, static_cast<uint64_t>(a));
    if (negative) *p++ = '-';
    std::memcpy(p, start, static_cast<size_t>(end - start));
    return static_cast<size_t>(p - buf) + static_cast<size_t>(end - start);
  }
  const double cents = a * 100;
  if (a >= 0.01 && a < 1e13 && cents == std::floor(cents)) {
    const auto c = static_cast<uint64_t>(cents);
    char digits[24];
    char* end = digits + sizeof digits;
    const unsigned fraction = static_cast<unsigned>(c % 100);
    // Not a whole number here, so the fraction is not 0; a trailing zero is dropped.
    if (fraction % 10 == 0) {
      *--end = static_cast<char>('0' + fraction / 10);
    } else {
      *--end = static_cast<char>('0' + fraction % 10);
      *--end = static_cast<char>('0' + fraction / 10);
    }
    *--end = '.';
    char* start = c >= 100 ? DigitsBefore(end, c / 100) : end;
    const size_t n = static_cast<size_t>(digits + sizeof digits - start);
    if (negative) *p++ = '-';
    std::memcpy(p, start, n);
    return static_cast<size_t>(p - buf) + n;
  }
  auto r = std::to_chars(buf, buf + 31, x, std::chars_format::general, 15);
  size_t n = static_cast<size_t>(r.ptr - buf);
  for (size_t i = 0; i < n; ++i)
    if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = static_cast<char>(buf[i] - 'a' + 'A');
  // "0.5" -> ".5", "-0.5" -> "-.5"
  size_t zero = buf[0] == '-' ? 1 : 0;
  if (n >= zero + 2 && buf[zero] == '0' && buf[zero + 1] == '.') {
    std::memmove(buf + zero, buf + zero + 1, n - zero - 1);
    --n;
  }
  return n;
}

}  // namespace

std::string StrNumNoBlank(double x) {
  char buf[32];
  return std::string(buf, FormatNumber(buf, x));
}

std::string StrNum(double x) {
  char buf[33];
  buf[0] = ' ';
  const size_t n = FormatNumber(buf + 1, x);
  // Zero and every value not below it take the leading blank (a NaN does not).
  return x >= 0 ? std::string(buf, n + 1) : std::string(buf + 1, n);
}

void AppendStrNum(std::string& out, double x) {
  char buf[33];
  buf[0] = ' ';
  const size_t n = FormatNumber(buf + 1, x);
  if (x >= 0)
    out.append(buf, n + 1);
  else
    out.append(buf + 1, n);
}

double RoundCents(double x) { return std::floor(x * 100 + 0.5) / 100; }

// The program never leaves the default rounding mode, to nearest with ties to even, so the
// machine's own rounding gives the half-to-even result; infinities and NaN come back as they
// are. A negative value that rounds to zero gives a plain 0, as it always has here.
double RoundHalfEvenOutOfRange(double x) {
  const double r = std::rint(x);
  return r == 0 && x != 0 ? 0.0 : r;
}

double FloorWhole(double x) { return std::floor(x); }

int16_t ToInt16(double x, bool* overflow) {
  double r = RoundHalfEven(x);
  bool over = !(r >= -32768.0 && r <= 32767.0);
  if (overflow) *overflow = over;
  if (over) return r < 0 ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(r);
}

}  // namespace base
