#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
  EXPECT_EQ(Replace("a&b&c", "&", "&&"), "a&&b&&c");
  EXPECT_EQ(Asc(Chr(250)), 250);
}
