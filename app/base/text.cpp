#include "base/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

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

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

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

std::string StrNumNoBlank(double x) {
  if (x == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", x);
  std::string r(buf);
  // "0.5" -> ".5", "-0.5" -> "-.5"
  if (r.rfind("0.", 0) == 0) r.erase(0, 1);
  else if (r.rfind("-0.", 0) == 0) r.erase(1, 1);
  return r;
}

std::string StrNum(double x) {
  std::string r = StrNumNoBlank(x);
  if (x >= 0 || r == "0") r.insert(r.begin(), ' ');
  return r;
}

double RoundCents(double x) { return std::floor(x * 100 + 0.5) / 100; }

double RoundHalfEven(double x) {
  double f = std::floor(x);
  double diff = x - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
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
