#include "base/money.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/recent_results.h"
#include "base/text.h"

namespace base {

namespace {

// |x| rounded to `decimals` places and multiplied by 10^decimals, as a digit string
// without leading zeros ("0" for zero). The rounding works on the 15 significant digits
// of the number's decimal value, halves away from zero, so 1.005 rounds to 1.01 as it reads.
std::string ScaledDigits(double x, int decimals) {
  double ax = std::fabs(x);
  if (!std::isfinite(ax) || ax == 0) return "0";
  // A value below 10^13 that is a whole number of units of the last place (most amounts:
  // whole cents) is within a part in 2^53 of that decimal, far less than half a unit of the
  // fifteenth digit, so its fifteen digits are those of the whole number itself and nothing
  // rounds: the scaled value's own digits are the answer.
  if (decimals >= 0 && decimals <= 2 && ax < 1e13) {
    const double scaled = ax * (decimals == 0 ? 1 : decimals == 1 ? 10 : 100);
    if (scaled >= 1 && scaled == std::floor(scaled)) return std::to_string(static_cast<uint64_t>(scaled));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", ax);
  std::string digits;
  digits += buf[0];
  const char* p = buf + 2;
  while (*p >= '0' && *p <= '9') digits += *p++;
  int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  int keep = exponent + 1 + decimals;  // digits in front of the rounding position
  std::string s;
  if (keep < 0) return "0";
  if (keep >= static_cast<int>(digits.size())) {
    s = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
  } else {
    s = digits.substr(0, static_cast<size_t>(keep));
    if (digits[static_cast<size_t>(keep)] >= '5') {
      int i = static_cast<int>(s.size()) - 1;
      while (i >= 0 && s[static_cast<size_t>(i)] == '9') s[static_cast<size_t>(i--)] = '0';
      if (i < 0) s.insert(s.begin(), '1');
      else ++s[static_cast<size_t>(i)];
    }
  }
  size_t nz = s.find_first_not_of('0');
  if (nz == std::string::npos) return "0";
  return s.substr(nz);
}

std::string GroupThousands(const std::string& digits) {
  std::string r;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r += ',';
    r += digits[static_cast<size_t>(i)];
  }
  return r;
}

// Splits scaled digits into the integer digits (possibly empty) and `decimals` fraction digits.
void SplitScaled(const std::string& scaled, int decimals, std::string& whole, std::string& frac) {
  std::string s = scaled;
  if (static_cast<int>(s.size()) < decimals) s.insert(0, static_cast<size_t>(decimals) - s.size(), '0');
  whole = s.substr(0, s.size() - static_cast<size_t>(decimals));
  frac = s.substr(s.size() - static_cast<size_t>(decimals));
  if (whole == "0") whole.clear();
}

int FloorDiv3(int a) { return static_cast<int>(std::floor(a / 3.0)); }

}  // namespace

// Puts `text` right-aligned over the end of a field that starts with "$"; a text that does
// not fit stands alone.
std::string DollarField(int length, const std::string& text) {
  int len = Len(text);
  if (len >= length) return text;
  std::string field;
  field.reserve(static_cast<size_t>(length));
  field += '$';
  field.append(static_cast<size_t>(length - 1 - len), ' ');
  field += text;
  return field;
}


std::string FormatStandard(double amount) {
  // Whole cents below 10^13, the usual amounts, are written digit by digit: their digits are
  // exactly those that the general way below finds (see ScaledDigits).
  const double cents = std::fabs(amount) * 100;
  if (cents >= 1 && cents < 1e15 && cents == std::floor(cents)) {
    auto c = static_cast<uint64_t>(cents);
    char buf[40];
    char* const end = buf + sizeof buf;
    char* p = end;
    *--p = static_cast<char>('0' + c % 10);
    c /= 10;
    *--p = static_cast<char>('0' + c % 10);
    c /= 10;
    *--p = '.';
    int digits = 0;
    do {
      if (digits > 0 && digits % 3 == 0) *--p = ',';
      *--p = static_cast<char>('0' + c % 10);
      c /= 10;
      ++digits;
    } while (c != 0);
    if (amount < 0) *--p = '-';
    return std::string(p, end);
  }
  std::string whole, frac;
  std::string scaled = ScaledDigits(amount, 2);
  SplitScaled(scaled, 2, whole, frac);
  if (whole.empty()) whole = "0";
  std::string r = GroupThousands(whole) + "." + frac;
  if (amount < 0 && scaled != "0") r.insert(r.begin(), '-');
  return r;
}

std::string FormatMask(double amount, const std::string& mask) {
  if (mask.empty()) return StrNumNoBlank(amount);
  auto isPlace = [](char c) { return c == '#' || c == '0' || c == '.' || c == ','; };
  size_t i = 0;
  std::string prefix, suffix;
  while (i < mask.size() && !isPlace(mask[i])) prefix += mask[i++];
  bool point = false, grouping = false;
  int minWhole = 0;
  std::string fracPlaces;
  for (; i < mask.size() && isPlace(mask[i]); ++i) {
    char c = mask[i];
    if (c == '.') {
      if (point) break;  // a second point ends the digit places
      point = true;
    } else if (c == ',') {
      if (!point) grouping = true;
    } else if (point) {
      fracPlaces += c;
    } else if (c == '0') {
      ++minWhole;
    }
  }
  suffix = mask.substr(i);
  int decimals = Len(fracPlaces);
  std::string scaled = ScaledDigits(amount, decimals);
  std::string whole, frac;
  SplitScaled(scaled, decimals, whole, frac);
  if (Len(whole) < minWhole) whole.insert(0, static_cast<size_t>(minWhole - Len(whole)), '0');
  while (!frac.empty() && frac.back() == '0' && fracPlaces[frac.size() - 1] == '#') frac.pop_back();
  std::string r = prefix + (grouping ? GroupThousands(whole) : whole);
  if (point) r += "." + frac;
  r += suffix;
  if (amount < 0 && scaled != "0") r.insert(r.begin(), '-');
  return r;
}

void SplitFeeEntry(std::string& text, std::string& fee, std::string& adjusted, std::string& rest) {
  fee.clear();
  adjusted.clear();
  rest.clear();
  const int len = Len(text);
  const int g1 = InStr(text, ">");
  const int colon = InStr(text, ":");
  // The plain fee ends at the first ">" or ":"; a ">" after the ":" belongs to the rest.
  if (g1 == 0 || (colon > 0 && colon < g1)) {
    fee = colon ? Left(text, colon - 1) : text;
    rest = colon ? Mid(text, colon) : std::string();
    text = fee;
    return;
  }
  fee = Left(text, g1 - 1);
  if (Mid(text, g1, 2) == ">>") {
    rest = Mid(text, g1);
    text = fee;
    return;
  }
  int next = InStr(g1 + 1, text, ">");
  int endPos = std::min(next ? next : len + 1, colon ? colon : len + 1);
  if (endPos > g1) adjusted = Mid(text, g1 + 1, endPos - g1 - 1);
  rest = Mid(text, endPos);
  // An entry such as "150>" or "150>:2" names no adjusted fee: the fee itself is charged.
  text = adjusted.empty() ? fee : adjusted;
}

std::string MoneyField(const TextTables& t, double& amount, int16_t& width) {
  bool lineEnd = false;
  if (width > 10) {
    width = static_cast<int16_t>(width - 10);
    lineEnd = true;
  }
  const int w = width;
  std::string r;
  if (w == 1) {
    r = StrNumNoBlank(FloorWhole(amount));
    if (Len(r) < 3) r = Space(3 - Len(r)) + r;
  } else {
    amount = RoundCents(amount);
    r = DollarField(1 + FloorDiv3(w - 1) + w + 3, FormatStandard(amount));
  }
  if (lineEnd) r += t.CrText;
  return r;
}

std::string PadNumberField(const TextTables& t, const int16_t& n, int16_t& width) {
  bool lineEnd = false;
  if (width > 10) {
    width = static_cast<int16_t>(width - 10);
    lineEnd = true;
  }
  std::string r = StrNumNoBlank(n);
  if (Len(r) < width) r = Space(width - Len(r)) + r;
  if (lineEnd) r += t.CrText;
  return r;
}

std::string MoneyTwoDecimals(const double& amount, const std::string& mask) {
  if (amount == 0) return "$     0.00";
  std::string r = FormatMask(amount, mask);
  int point = InStr(r, ".");
  int fromPoint = point ? Len(r) - point + 1 : Len(r) + 1;
  if (fromPoint == 2) r += "0";
  else if (fromPoint == 1) r += "00";
  return r;
}

void ShortenToEightChars(std::string& name) {
  const int len = Len(name);
  if (len <= 8) return;
  int tail = 0;
  if (Val(Mid(name, len - 1, 1)) > 0) tail = 2;
  else if (Val(Right(name, 2)) > 0) tail = 1;
  std::string kept = Right(name, tail);
  name = Left(Left(name, len - tail), 8 - tail) + kept;
}

void StripSeparators(std::string& text) {
  for (const char* s : {".", "~", "/", "\\", " "}) text = Replace(text, s, "");
}

std::string EscapeAmpersands(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (c == '&') r += "&&";
    else if (static_cast<unsigned char>(c) == 250) r += ' ';
    else r += c;
  }
  return r;
}

void NextField(std::string& text, std::string& field) {
  const std::string mark = Chr(250);
  int sep;
  if (field == mark) {
    sep = InStr(text, mark);
  } else {
    sep = InStr(text, ":");
    if (sep == 0) sep = InStr(text, mark);
  }
  if (sep == 0) {
    field = text;
    text.clear();
    return;
  }
  field = Left(text, sep - 1);
  text = Mid(text, sep + 1);
}

namespace {

// FormatAmount's work, for an amount not formatted lately.
std::string FormattedAmount(double amount, bool withSeparators) {
  const std::string separator = withSeparators ? "," : "";
  const double cents = std::floor(amount * 100.0 + 0.5) / 100.0;
  std::string s = LTrim(base::StrNum(cents));
  const int point = InStr(s, ".");
  if (point == 0) s += ".00";
  else if (Len(s) - point == 1) s += "0";
  else if (Len(s) - point > 2) s = Left(s, point + 2);
  if (!separator.empty() && InStr(s, "E") == 0) {
    const size_t digitsFrom = s[0] == '-' ? 1 : 0;
    size_t pointAt = s.find('.');
    while (pointAt > digitsFrom + 3) {
      pointAt -= 3;
      s.insert(pointAt, separator);
    }
  }
  if (Len(s) < 9) s = std::string(static_cast<size_t>(9 - Len(s)), ' ') + s;
  return s;
}

}  // namespace

void FormatAmount(const double& amount, std::string& text) {
  // A run formats the same fees, payments and balances over and over: each amount is
  // formatted once, by its bits, with separators and without.
  using Kept = base::RecentResults<uint64_t, 1024>;
  // Made at the first use, not held in every thread's static storage.
  thread_local std::unique_ptr<Kept> kept[2];
  const bool withSeparators = text != ",";
  std::unique_ptr<Kept>& slot = kept[withSeparators ? 1 : 0];
  if (!slot) slot = std::make_unique<Kept>();
  uint64_t bits;
  std::memcpy(&bits, &amount, sizeof bits);
  if (const std::string* known = slot->Find(bits)) {
    text = *known;
    return;
  }
  text = slot->Keep(bits, FormattedAmount(amount, withSeparators));
}

}  // namespace base
