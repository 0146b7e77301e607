#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/plain_number.h"

using namespace base;

TEST(NumberReader, ReadsByTheSharedRule) {
  struct Case { const char* text; double value; } cases[] = {
      {"12/25/03", 12},  {"$5", 0},        {"", 0},          {"  42", 42},    {"1 2 3", 123},
      {"-5", -5},        {"- 5", -5},      {"+7", 7},        {".5", 0.5},     {"1.2.3", 1.2},
      {"3e2", 300},      {"3D2", 300},     {"2E", 2},        {"1e-2", 0.01},  {"12ab", 12},
      {"&HFF", 255},     {"&HFFFF", -1},   {"&h10", 16},     {"&O17", 15},    {"abc", 0},
      {"5-3", 5},        {"1,000", 1},     {"\t7", 7},       {"-", 0},        {"0.125", 0.125},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "text: " << c.text;
}

// Whole numbers, the lines most files hold, read to the exact value and sign.
TEST(NumberReader, WholeNumbersReadExactly) {
  struct Case { const char* text; double value; } cases[] = {
      {" 3 ", 3},   {"-1 ", -1},   {"1 2\t3 ", 123},  {"+ 42", 42},  {"--5", 0},  {"- ", 0},
      {"123456789012345", 123456789012345.0},          {"-123456789012345 ", -123456789012345.0},
      {"1234567890123456", 1234567890123456.0},        {"12345678901234567", 12345678901234567.0},
      {"007", 7},   {"100 ", 100}, {"32768", 32768},   {"5 x", 5},    {"5.", 5},   {"5e1", 50},
  };
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << "text: " << c.text;
  EXPECT_TRUE(std::signbit(Val("-0")));
  EXPECT_TRUE(std::signbit(Val(" - 0 ")));
  EXPECT_FALSE(std::signbit(Val("0")));
}

// Plain decimals, the amounts of the deposit and month files, read to the value the
// standard conversion gives, to the last bit: a table of edges (with text after the number)
// and a random sweep of up to fifteen digits with the point anywhere.
TEST(NumberReader, PlainDecimalsReadAsTheStandardConversion) {
  const char* table[] = {"0.1",   "0.29",  " 125.75 ", "-40.05", ".000000000000001", "999999999999.999",
                         "1.005", "-.5",   "0.3",      "1 . 5",  "12345678901234.5", "9007199254740.993",
                         "5.",    "00.10", "+2.675",   "-0.0",   "123456789012345.",  ".999999999999999",
                         "40: 1/5", "2.5x", "-7.25/3", "1.5e", "3.25D1", "1.5 +2", "0.1.2"};
  // The standard conversion of the text without its blanks, up to the first character that
  // cannot continue the number ("D" counts as "E").
  auto expected = [](const std::string& text) {
    std::string digits;
    for (char c : text)
      if (c != ' ') digits += c == 'D' ? 'E' : c;
    if (!digits.empty() && (digits.back() == 'e' || digits.back() == 'E')) digits.pop_back();
    return std::strtod(digits.c_str(), nullptr);
  };
  for (const char* t : table) {
    const double v = Val(t), w = expected(t);
    EXPECT_EQ(std::memcmp(&v, &w, sizeof v), 0) << t;
  }
  std::mt19937_64 random(16);
  for (int i = 0; i < 200000; ++i) {
    const int n = 1 + static_cast<int>(random() % 15);
    std::string text = random() % 4 == 0 ? "-" : "";
    const int point = static_cast<int>(random() % static_cast<uint64_t>(n + 1));
    for (int k = 0; k < n; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    const double v = Val(text), w = expected(text);
    ASSERT_EQ(std::memcmp(&v, &w, sizeof v), 0) << text;
  }
}

TEST(NumberReader, ExponentsOutOfRangeStopAtTheLargestFiniteValue) {
  const double most = std::numeric_limits<double>::max();
  struct Case { const char* text; double value; } cases[] = {
      {"1E400", most}, {"-1e999", -most}, {"9d9999", most}, {"1e-400", 0},
  };
  for (const auto& c : cases) {
    const double v = Val(c.text);
    EXPECT_TRUE(std::isfinite(v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    // The print form of what was read reads back as the same value.
    EXPECT_EQ(Val(StrNum(v)), v) << c.text << " -> " << StrNum(v);
  }
}

TEST(NumberWriter, WritesTheNumericPrintForm) {
  struct Case { double value; const char* text; } cases[] = {
      {0, " 0"},        {5, " 5"},       {-5, "-5"},        {0.5, " .5"},      {-0.25, "-.25"},
      {12.5, " 12.5"},  {100, " 100"},   {1e15, " 1E+15"},  {999999999999999.0, " 999999999999999"},
      {0.0001, " .0001"}, {0.00001, " 1E-05"}, {1234.5, " 1234.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrNum(c.value), c.text) << c.value;
  EXPECT_EQ(StrNumNoBlank(5), "5");
  EXPECT_EQ(StrNumNoBlank(-0.5), "-.5");
}

namespace {

// The numeric print form as the C library's "%.15G" gives it: the form the writer must
// keep byte for byte.
std::string PrintFormReference(double x) {
  std::string r;
  if (x == 0) {
    r = "0";
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", x);
    r = buf;
    if (r.rfind("0.", 0) == 0) r.erase(0, 1);
    else if (r.rfind("-0.", 0) == 0) r.erase(1, 1);
  }
  return r;
}

void ExpectSameForm(double x) {
  const std::string bare = PrintFormReference(x);
  const std::string blank = (x >= 0 || bare == "0") ? " " + bare : bare;
  ASSERT_EQ(StrNumNoBlank(x), bare) << std::hexfloat << x;
  ASSERT_EQ(StrNum(x), blank) << std::hexfloat << x;
  std::string appended = "x";
  AppendStrNum(appended, x);
  ASSERT_EQ(appended, "x" + blank) << std::hexfloat << x;
}

}  // namespace

TEST(NumberWriter, EveryFormMatchesThePrintfForm) {
  const double table[] = {
      0.0, -0.0, 1, -1, 9, 10, 99, 100, 32767, -32768, 65535, 1e13, 1e13 - 0.01, 1e13 + 0.5, 9999999999999.99,
      1e15, 1e15 - 1, 1e15 + 2, -1e15, 1e16, 123456789012345678.0, 9007199254740992.0, 9007199254740993.0,
      0.01, -0.01, 0.005, 0.015, 0.1, 0.2, 0.1 + 0.2, 0.3, 0.29, 0.57, 1.005, 2.675, 12.5, 1234.5, 99.99,
      100.1, 0.0001, 0.00001, 0.000123456, 1.0 / 3, 2.0 / 3, -1.0 / 3, 1e-300, 5e-324, 1e300, 1.7976931348623157e308,
      12345678901234.5, 123456789012.34, 3.14159265358979, 0.999999999999999, 0.9999999999999999,
      999999999999999.4, 999999999999999.5, 99999999999999.99, 45.678, 1e14 + 0.25, 1e12 + 0.01,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
  };
  for (double x : table) ExpectSameForm(x);
  // Every 16-bit value and every amount in cents up to 1,000 either way, made both as a
  // quotient and as a product, as the money code makes them.
  for (int i = -32768; i <= 32767; ++i) ExpectSameForm(i);
  for (int i = -100000; i <= 100000; ++i) {
    ExpectSameForm(i / 100.0);
    ExpectSameForm(i * 0.01);
  }
  // Random amounts, random whole numbers, random decimals of every size and random bit
  // patterns.
  std::mt19937_64 rng(20240315);
  for (int i = 0; i < 50000; ++i) {
    const uint64_t r = rng();
    ExpectSameForm(static_cast<double>(static_cast<int64_t>(r % 2000000000000000ull) - 1000000000000000ll) / 100);
    ExpectSameForm(static_cast<double>(static_cast<int64_t>(r >> 10) - (1ll << 53)));
    ExpectSameForm(std::ldexp(static_cast<double>(r >> 11), static_cast<int>(rng() % 140) - 120));
    double bits;
    std::memcpy(&bits, &r, sizeof bits);
    ExpectSameForm(bits);
  }
}

TEST(Rounding, ThreeRulesStayApart) {
  struct Case { double x, cents, even, floor; } cases[] = {
      {2.5, 2.5, 2, 2},     {3.5, 3.5, 4, 3},      {-2.5, -2.5, -2, -3}, {1.375, 1.38, 1, 1},
      {-0.005, 0, 0, -1},   {45.678, 45.68, 46, 45}, {-3.5, -3.5, -4, -4}, {0.125, 0.13, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(RoundCents(c.x), c.cents, 1e-9) << c.x;
    EXPECT_EQ(RoundHalfEven(c.x), c.even) << c.x;
    EXPECT_EQ(FloorWhole(c.x), c.floor) << c.x;
  }
  bool over = false;
  EXPECT_EQ(ToInt16(40000, &over), 32767);
  EXPECT_TRUE(over);
  EXPECT_EQ(ToInt16(-12.5, &over), -12);
  EXPECT_FALSE(over);
}

// Halves to even is the machine's own rounding of the default mode, with a negative value
// that rounds to zero given as a plain 0: the same bits for every kind of value, those near
// and past 2^52 and the halves of small numbers included.
TEST(Rounding, HalfEvenIsTheMachineRounding) {
  const auto expected = [](double x) {
    const double r = std::rint(x);
    return r == 0 && x != 0 ? 0.0 : r;
  };
  const auto same = [&](double x) {
    const double got = RoundHalfEven(x), want = expected(x);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << x;
      return;
    }
    EXPECT_EQ(got, want) << x;
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
  };
  const double two52 = 4503599627370496.0;
  for (double x : {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 0.49999999999999994, -0.49999999999999994, 1e-300, -1e-300,
                   two52 - 0.5, two52 - 1.5, -(two52 - 0.5), two52, -two52, two52 + 1, 2 * two52 + 2, 1e300, -1e300,
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()})
    same(x);
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t r = rng();
    same(static_cast<double>(static_cast<int64_t>(r % 200001) - 100000) / 2);  // the halves
    same(std::ldexp(static_cast<double>(r >> 11), static_cast<int>(rng() % 80) - 60));
    double bits;
    std::memcpy(&bits, &r, sizeof bits);
    same(bits);
  }
}

TEST(Positions, CountFromOneAndZeroIsNotFound) {
  EXPECT_EQ(InStr("abcabc", "c"), 3);
  EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
  EXPECT_EQ(InStr("abc", "x"), 0);
  EXPECT_EQ(InStr(9, "abc", "a"), 0);
  EXPECT_EQ(InStr(2, "abc", ""), 2);
  EXPECT_EQ(InStrRev("a:b:c", ":"), 4);
  EXPECT_EQ(Mid("abcdef", 3, 2), "cd");
  EXPECT_EQ(Mid("abcdef", 5), "ef");
  EXPECT_EQ(Mid("abc", 7, 2), "");
  EXPECT_EQ(Mid("abc", 0, 2), "ab");
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", -1), "");
}

TEST(CaseAndBlanks, TouchOnlyAsciiLettersAndBlanks) {
  std::string marks = "a" + Chr(240) + Chr(250) + "z";
  EXPECT_EQ(UCase(marks), "A" + Chr(240) + Chr(250) + "Z");
  EXPECT_EQ(LCase("AbC" + Chr(0xC9)), "abc" + Chr(0xC9));
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
  // Trim is LTrim and RTrim together, on texts that are all blanks or blank at one end too.
  for (const char* t : {"", " ", "    ", "a", " a", "a ", "  a  b ", "longer than the short-text room   "})
    EXPECT_EQ(Trim(t), LTrim(RTrim(t))) << '"' << t << '"';
  EXPECT_EQ(Replace("a&b&c", "&", "&&"), "a&&b&&c");
  EXPECT_EQ(Asc(Chr(250)), 250);
}

TEST(NumberReader, PlainDigitsPassOverOnlyWhatTheReaderSkips) {
  struct Case {
    const char* text;
    bool blanksSkipped;
    uint64_t value;
    int count, decimals;
    size_t stoppedAt;
  };
  const Case cases[] = {
      {"125", false, 125, 3, 0, 3},        {"12.50\r\n", false, 1250, 4, 2, 5},
      {"1 2", false, 1, 1, 0, 1},          {"1 2", true, 12, 2, 0, 3},
      {"1.2.3", false, 12, 2, 1, 3},       {".5", false, 5, 1, 1, 2},
      {"x", true, 0, 0, 0, 0},             {"4\t0\n.5E3", true, 405, 3, 1, 6},
  };
  for (const Case& c : cases) {
    base::PlainDigits d;
    const std::string_view s = c.text;
    const char* end = base::ReadPlainDigits(s.data(), s.data() + s.size(),
                                            [&](char ch) { return c.blanksSkipped && (ch == ' ' || ch == '\t' || ch == '\n'); }, d);
    EXPECT_EQ(d.value, c.value) << c.text;
    EXPECT_EQ(d.count, c.count) << c.text;
    EXPECT_EQ(d.decimals, c.decimals) << c.text;
    EXPECT_EQ(static_cast<size_t>(end - s.data()), c.stoppedAt) << c.text;
  }
  base::PlainDigits d;
  d.value = 1250;
  d.count = 4;
  d.decimals = 2;
  EXPECT_EQ(base::PlainDigitsValue(d, true), -12.5);
  EXPECT_TRUE(base::PlainDigitsFit(d));
  d.count = 16;
  EXPECT_FALSE(base::PlainDigitsFit(d));
  d.count = 0;
  EXPECT_FALSE(base::PlainDigitsFit(d));
}
