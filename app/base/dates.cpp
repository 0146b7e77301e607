/*
 * Reads dates from text, widens short years and does the calendar and digit arithmetic around
 * them. Text is cut at its separators, and each piece becomes a 16-bit number before the year
 * window is applied. Several routines write their results back into the caller's own variables, so
 * an argument may hold something else after the call.
 */
#include "base/dates.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/text.h"

namespace base {

namespace {

constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The two public month lengths differ only in the leap flag they pass: February 1900 has 29 days
// by the first and 28 by the Gregorian one.
int MonthLength(int month, bool leap) {
  if (month < 1 || month > 12) return 0;
  return month == 2 && leap ? 29 : kMonthDays[month];
}

}  // namespace

int DaysInMonth(int month, int year) { return MonthLength(month, year % 4 == 0); }

int DaysInMonthGregorian(int month, int year) {
  return MonthLength(month, (year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

std::string TwoDigits(int n) {
  const std::string s = std::to_string(n);
  return s.size() == 1 ? "0" + s : s;
}

std::string LastTwoDigits(int n) {
  n %= 100;
  if (n < 0) n += 100;
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

int FullYear(int year) {
  if (year >= 100) return year;
  year += 1900;
  return year < 1980 ? year + 100 : year;
}

int FullYearFrom1980(int year) {
  if (year < 100) year += 1900;
  return year < 1980 ? year + 100 : year;
}

void ParseDateParts(std::string& text, int16_t& month, int16_t& day, int16_t& year) {
  const int tailAt = InStr(text, ":");
  const std::string head = Trim(tailAt ? Left(text, tailAt - 1) : text);
  const std::string tail = tailAt ? Mid(text, tailAt) : std::string();
  text = head + tail;

  int sep1 = InStr(head, "/");
  if (sep1 == 0) sep1 = InStr(head, "-");
  if (sep1 == 0) {
    month = day = year = 0;
    return;
  }
  month = ToInt16(Val(head));
  int sep2 = InStr(sep1 + 1, head, "/");
  if (sep2 == 0) sep2 = InStr(sep1 + 1, head, "-");
  if (sep2 == 0) {
    year = 0;
    day = ToInt16(Val(Mid(head, sep1 + 1)));
    return;
  }
  day = ToInt16(Val(Mid(head, sep1 + 1, sep2 - sep1 - 1)));
  const std::string after = Mid(head, sep2 + 1);
  double y = Val(Right(after, 4));
  if (!after.empty() && y == 0 && day != 0) {
    y = 2000;
  } else if (y >= 1000) {
    // A full year stands as typed; only short years go through the window.
  } else if (y > 0) {
    // Only the last two digits count below 1000: 24 becomes 1924 and then 2024, while 85 stays at
    // 1985.
    y = std::fmod(y, 100.0) + 1900;
    if (y < 1980) y += 100;
  }
  year = ToInt16(y);
}

bool ReadDateNumbers(const std::string& text, int& month, int& day, int& year) {
  const size_t sep = text.find_first_of("/-");
  if (sep == std::string::npos) return false;
  int separators = 0;
  for (char c : text) {
    if (c == text[sep]) ++separators;
    else if (c < '0' || c > '9') return false;
  }
  if (separators != 2 || text.front() == text[sep] || text.back() == text[sep]) return false;
  // Parsing rewrites its text, so it works on a copy; the caller's numbers are set only once all
  // three parts are known to be nonzero.
  std::string t = text;
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(t, m, d, y);
  if (m == 0 || d == 0 || y == 0) return false;
  month = m;
  day = d;
  year = y;
  return true;
}

void FirstWeekdayOfMonth(const TextTables& t, int16_t& result, const int16_t& month,
                         const int16_t& year) {
  if (month < 1 || month > 12) {
    result = 0;
    return;
  }
  // Brings v into 1..7. Taking off sevens only while above 7 would leave the negative values
  // of years before 1981 as they are and give a "Monday" far outside the month.
  auto wrap = [](int v) { return ((v - 1) % 7 + 7) % 7 + 1; };
  // The floor term steps up in the year after each leap year (-1 for 1984, 0 for 1985), so a leap
  // year's own extra day is added separately, from March on. For 2024 this gives 9 + 43 = 52,
  // wrapped to 3.
  int v = static_cast<int>(std::floor((year - 1984.9) / 4)) + (year - 1981);
  v = wrap(v);
  if (year % 4 == 0 && month > 2) v += 1;
  v += t.MonthStartDay[static_cast<size_t>(month)];
  v = wrap(v);
  // With v in 1..7 this starts at 4..10, so one subtraction of 7 is enough: v = 1 gives 10, then
  // 3.
  int r = 11 - v;
  if (r > 7) r -= 7;
  result = static_cast<int16_t>(r);
}

namespace {
// Overwrites k with the power itself, so a caller must set k again before reusing it: a 2 comes
// back as 100, which the next call would clamp to 4.
int PowerOfTen(int16_t& k) {
  int e = std::clamp<int>(k, 0, 4);
  int p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  k = static_cast<int16_t>(p);
  return p;
}
}  // namespace

int16_t TrailingDigits(const int16_t& n, int16_t& k) {
  const int p = PowerOfTen(k);
  const long value = n;
  const long whole = static_cast<long>(std::floor(static_cast<double>(value) / p));
  return static_cast<int16_t>(std::labs(value - whole * p));
}

int16_t LeadingDigits(const int16_t& n, int16_t& k) {
  const int p = PowerOfTen(k);
  // Tens are divided off until fewer than k + 1 digits remain before the point: 1234 with k = 2
  // goes through 123.4 to 12.34 and gives 12.
  float x = static_cast<float>(n);
  while (x >= static_cast<float>(p)) x /= 10.0f;
  return static_cast<int16_t>(std::floor(x));
}

void LeadingNumber(const std::string& text, int16_t& n) {
  size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Val sees only the run of digits, so a decimal point or anything after it has no effect: "12.5"
  // gives 12.
  n = ToInt16(Val(text.substr(0, i)));
}

}  // namespace base
