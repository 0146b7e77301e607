// Byte-string primitives shared by every subsystem.
//
// Texts are std::string holding Windows-1252 bytes. Positions count from 1 and 0 means
// "not found", as every routine of the program expects. Case changes touch the ASCII
// letters only, so marker bytes such as chr(240) and chr(250) survive upper-casing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// One-character text of the given code (0..255).
std::string Chr(int code);
// Code of the first character, 0 for the empty text.
int Asc(std::string_view s);

// 1-based position of `find` in `s` starting at `start` (1-based); 0 when absent.
// An empty `find` is found at `start` when start <= len + 1 (as the classic InStr does).
int InStr(int start, std::string_view s, std::string_view find);
inline int InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }
// Last 1-based position of `find` in `s`; 0 when absent.
int InStrRev(std::string_view s, std::string_view find);

// Substring from the 1-based `start`, `length` characters (-1: to the end). Out-of-range
// arguments are clipped, never undefined.
std::string Mid(std::string_view s, int start, int length = -1);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
inline int Len(std::string_view s) { return static_cast<int>(s.size()); }

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// Trim removes blanks (chr 32) only, never tabs or other bytes.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Space(int n);
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

// The shared number-reading rule: blanks anywhere are skipped; an optional sign, digits,
// one decimal point and an exponent (E or D) are read up to the first character that
// cannot continue the number; no number reads as 0. "&H" reads hexadecimal ("&O" octal);
// a hexadecimal value that fits 16 bits is taken as a signed 16-bit number, as the classic
// reader does ("&HFFFF" is -1).
double Val(std::string_view s);
// Numeric print form: no thousands separators, no trailing zeros, a leading blank when not
// negative, "-" when negative, no "0" before the point (" .5", "-.25", " 12", " 1E+15").
std::string StrNum(double x);
// The same without the leading blank of non-negative numbers.
std::string StrNumNoBlank(double x);
// StrNum(x) appended to `out`, for writers that build a whole file in one buffer.
void AppendStrNum(std::string& out, double x);

// Rounding helpers: three different rules, never mixed.
// Cents: floor(x * 100 + 0.5) / 100 (halves go up, also for negative amounts).
double RoundCents(double x);
// RoundHalfEven of a value of 2^52 or more in size, an infinity or NaN.
double RoundHalfEvenOutOfRange(double x);
// Nearest whole number with halves to even (the integer conversion). A negative value that
// rounds to zero gives a plain 0; infinities and NaN come back as they are.
inline double RoundHalfEven(double x) {
  // Below 2^52 the sum with 2^52 has no fraction bits left: the addition itself rounds, to
  // nearest with ties to even (the program never leaves that mode). Inline, as the page
  // layouts round every position they place. Adding 0 makes a negative zero plain.
  constexpr double kTwo52 = 4503599627370496.0;
  const double a = __builtin_fabs(x);
  if (!(a < kTwo52)) return RoundHalfEvenOutOfRange(x);  // also NaN
  const double r = __builtin_copysign((a + kTwo52) - kTwo52, x);
  return x == 0 ? x : r + 0.0;  // a zero stays as it came
}
// Largest whole number not above x.
double FloorWhole(double x);

// Integer conversion with halves to even, clamped to the 16-bit range; sets *overflow when
// the value did not fit (the caller decides how to tell the user).
int16_t ToInt16(double x, bool* overflow = nullptr);

// Integer division truncates toward zero; Mod keeps the sign of the dividend.
inline long IntDiv(long a, long b) { return a / b; }
inline long Mod(long a, long b) { return a % b; }

}  // namespace base
