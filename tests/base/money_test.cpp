/*
 * Pins down how amounts, fees, names, times and text fields are turned into exact strings and
 * values. Tables of cases are run through the routines, and since many of these change their
 * arguments in place, the loops pass local copies and check what is left in them. The cases of a
 * fixture test share one AppState, so state that a case fills, such as the print buffer, is reset
 * before the next one.
 */
#include "base/money.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app_state.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "printing/money_column.h"
#include "base/text.h"
#include "support/scripted_screen.h"

using namespace base;
using namespace frame;

namespace {

const std::string kCr = "\r";

// Gives each test its own AppState with the text tables filled. The state points to the scripted
// screen, which lives as long as the fixture does.
class MoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextTables(app.tables);
    app.screen = &screen;
  }
  AppState app;
  testing_support::ScriptedScreen screen;
};

}  // namespace

TEST(StandardForm, ThousandsTwoDecimalsAndALeadingZero) {
  // Halves round away from zero: 1.005 gives 1.01 although the nearest double lies just below it.
  // An amount that rounds to zero loses its sign, as -0.001 does.
  struct Case { double x; const char* text; } cases[] = {
      {1234.5, "1,234.50"},  {0.5, "0.50"},          {-5, "-5.00"},        {0, "0.00"},
      {45.678, "45.68"},     {1.005, "1.01"},        {-1.005, "-1.01"},    {999.995, "1,000.00"},
      {100, "100.00"},       {-1234.5, "-1,234.50"}, {1234567.891, "1,234,567.89"},
      {-0.001, "0.00"},      {0.004, "0.00"},        {123456, "123,456.00"}, {12345.67, "12,345.67"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStandard(c.x), c.text) << c.x;
}

// Every amount of whole cents up to 10^13 shows exactly its cents, whatever its size: the
// expected text is made from the whole number of cents, not from the double.
TEST(StandardForm, WholeCentsShowTheirExactDigits) {
  auto grouped = [](uint64_t whole) {
    std::string digits = std::to_string(whole), out;
    for (size_t i = 0; i < digits.size(); ++i) {
      // A comma goes in where the digits left are a multiple of three: "1234567" gets one before
      // index 1 and one before index 4.
      if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
      out += digits[i];
    }
    return out;
  };
  std::vector<uint64_t> cents = {1, 9, 10, 99, 100, 101, 999, 1000, 99999, 100000, 999999999999999ULL,
                                 100000000000000ULL, 29, 57, 115, 1005, 2675};
  std::mt19937_64 random(37);
  // Odd turns draw below 1,000,000 cents and even turns below 10^15, so small amounts are not
  // crowded out by huge ones.
  for (int i = 0; i < 100000; ++i) cents.push_back(random() % (i % 2 ? 1000000ULL : 1000000000000000ULL));
  for (uint64_t c : cents) {
    const std::string frac = std::string(1, static_cast<char>('0' + c / 10 % 10)) + static_cast<char>('0' + c % 10);
    const std::string text = grouped(c / 100) + "." + frac;
    const double x = static_cast<double>(c) / 100;
    ASSERT_EQ(FormatStandard(x), text) << c;
    // Zero is the one amount whose negative shows no minus sign.
    ASSERT_EQ(FormatStandard(-x), c == 0 ? text : "-" + text) << c;
    ASSERT_EQ(FormatMask(static_cast<double>(c) / 10, "0.0"), std::to_string(c / 10) + "." + frac.substr(1)) << c;
  }
}

TEST(MaskForm, PicturesOfOptionalDigits) {
  // A # shows a digit only where there is one and a 0 forces it, so 5 in "00.00" is "05.00" while
  // 0.5 in "$####.##" is "$.5". The decimal point stays even with nothing after it, and whole
  // digits beyond the mask are still shown.
  struct Case { double x; const char* mask; const char* text; } cases[] = {
      {45, "$##,###.##", "$45."},         {45.5, "$##,###.##", "$45.5"},     {1234.5, "$##,###.##", "$1,234.5"},
      {0.5, "$##,###.##", "$.5"},         {-5, "$##,###.##", "-$5."},        {1234567, "$##,###.##", "$1,234,567."},
      {45.678, "$##,###.##", "$45.68"},   {1234.5, "####.##", "1234.5"},     {1000, "####.##", "1000."},
      {85, "##,###.##", "85."},           {12, "###,###.##", "12."},         {0.5, "$####.##", "$.5"},
      {123456.78, "$####.##", "$123456.78"}, {5, "00.00", "05.00"},         {0.05, "#.0#", ".05"},
      {7, "#", "7"},                      {2.5, "#", "3"},                   {12.3, "", "12.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMask(c.x, c.mask), c.text) << c.x << " " << c.mask;
}

TEST(FeeEntry, SplitsFeeAdjustedFeeAndRest) {
  // A single > starts the adjusted fee, while >> or : starts the rest, which keeps its mark:
  // "150>80>>40:1.5" splits into 150, 80 and ">>40:1.5". The text itself comes back as the
  // adjusted fee if there is one, else as the plain fee.
  struct Case { const char* in; const char* fee; const char* adjusted; const char* rest; const char* text; } cases[] = {
      {"150>80>>40:1.5", "150", "80", ">>40:1.5", "80"},
      {"150>80:2", "150", "80", ":2", "80"},
      {"150>80", "150", "80", "", "80"},
      {"150>>40:2", "150", "", ">>40:2", "150"},
      {"150>>40", "150", "", ">>40", "150"},
      {"150:2", "150", "", ":2", "150"},
      {"150", "150", "", "", "150"},
      {"", "", "", "", ""},
      {"$150>80", "$150", "80", "", "80"},
      // an adjusted-fee mark with nothing after it charges the fee itself
      {"150>", "150", "", "", "150"},
      {"150>:2", "150", "", ":2", "150"},
      // the plain fee ends at the first ":" even when a ">" follows: no piece overlaps another
      {"150:2>80", "150", "", ":2>80", "150"},
      {":2>80", "", "", ":2>80", ""},
  };
  for (const auto& c : cases) {
    // The outputs start as "x" so that a piece expected to be empty must have been written.
    std::string text = c.in, fee = "x", adjusted = "x", rest = "x";
    SplitFeeEntry(text, fee, adjusted, rest);
    EXPECT_EQ(fee, c.fee) << c.in;
    EXPECT_EQ(adjusted, c.adjusted) << c.in;
    EXPECT_EQ(rest, c.rest) << c.in;
    EXPECT_EQ(text, c.text) << c.in;
  }
}

TEST_F(MoneyTest, MoneyFieldWidthsAndRounding) {
  // Ten added to the width asks for a carriage return and is taken off again, so 15 comes back as
  // 5. Width 5 leaves nine places after the $, and 123,456.78, which needs ten, goes without the
  // sign. Width 1 drops the cents by rounding down, so -3.5 shows as -4, and leaves the amount
  // itself alone.
  struct Case { double amount; int16_t width; std::string text; double amountAfter; int16_t widthAfter; } cases[] = {
      {45.5, 5, "$    45.50", 45.5, 5},
      {0, 5, "$     0.00", 0, 5},
      {-5, 5, "$    -5.00", -5, 5},
      {1234.5, 5, "$ 1,234.50", 1234.5, 5},
      {12345.67, 5, "$12,345.67", 12345.67, 5},
      {123456.78, 5, "123,456.78", 123456.78, 5},
      {1234567, 5, "1,234,567.00", 1234567, 5},
      {45.5, 15, "$    45.50" + kCr, 45.5, 5},
      {45.678, 5, "$    45.68", 45.68, 5},
      {45.5, 3, "$ 45.50", 45.5, 3},
      {999.99, 3, "$999.99", 999.99, 3},
      {45.5, 2, "$45.50", 45.5, 2},
      {45.67, 1, " 45", 45.67, 1},
      {5, 1, "  5", 5, 1},
      {-3.5, 1, " -4", -3.5, 1},
      {1234, 1, "1234", 1234, 1},
      {45.67, 11, " 45" + kCr, 45.67, 1},
  };
  for (const auto& c : cases) {
    double amount = c.amount;
    int16_t width = c.width;
    EXPECT_EQ(MoneyField(app.tables, amount, width), c.text) << c.amount << "," << c.width;
    EXPECT_DOUBLE_EQ(amount, c.amountAfter) << c.amount << "," << c.width;
    EXPECT_EQ(width, c.widthAfter) << c.amount << "," << c.width;
  }
  double zero = 0;
  int16_t five = 5;
  EXPECT_EQ(MoneyField(app.tables, zero, five), MoneyTwoDecimals(0.0, "$##,###.##"));
}

TEST_F(MoneyTest, PadNumberFieldWidths) {
  // The width is a minimum: 12345 at width 3 is not cut. Ten added to it asks for a carriage
  // return, as in MoneyField().
  struct Case { int16_t n, width; std::string text; int16_t widthAfter; } cases[] = {
      {5, 3, "  5", 3},     {5, 13, "  5" + kCr, 3}, {12345, 3, "12345", 3},
      {-5, 4, "  -5", 4},   {0, 2, " 0", 2},         {42, 0, "42", 0},
  };
  for (const auto& c : cases) {
    int16_t width = c.width;
    EXPECT_EQ(PadNumberField(app.tables, c.n, width), c.text) << c.n << "," << c.width;
    EXPECT_EQ(width, c.widthAfter) << c.n << "," << c.width;
  }
}

TEST(MoneyTwoDecimalsForm, ForcesTwoDecimals) {
  struct Case { double x; const char* mask; const char* text; } cases[] = {
      {0, "$##,###.##", "$     0.00"},  {0.5, "$##,###.##", "$.50"},    {45, "$##,###.##", "$45.00"},
      {45.5, "$##,###.##", "$45.50"},    {1234.5, "$##,###.##", "$1,234.50"}, {45.25, "$###.##", "$45.25"},
      {-5, "$###.##", "-$5.00"},         {7, "#", "70"},                  {12, "##", "12"},
      {0, "", "$     0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(MoneyTwoDecimals(c.x, c.mask), c.text) << c.x << " " << c.mask;
}

TEST_F(MoneyTest, PrintMoneyColumnOnPaper) {
  // With the printer answer "Y" these widths go to the page buffer and come back less 20, or less
  // 30 with a carriage return, so 35 ends as 5. Column 10 becomes Tab(11), and column 0 writes no
  // tab.
  struct Case { double amount; int16_t width, column; std::string printed; int16_t widthAfter; } cases[] = {
      {45.5, 25, 10, "[Tab( 11);$    45.50", 5},
      {45.5, 27, 10, "[Tab( 11);$    45.50", 7},
      {45.5, 25, 0, "$    45.50", 5},
      {45.5, 23, 0, "$ 45.50", 3},  // the amount just printed in the wider field
      {999.99, 23, 0, "$999.99", 3},
      {1234.5, 23, 0, "1234.5", 3},
      {1234.5, 22, 0, "$1,234.50", 2},
      {45.5, 35, 3, "[Tab( 4);$    45.50" + kCr, 5},
      {45.678, 26, 0, "$45.68", 6},
  };
  for (const auto& c : cases) {
    app.print.PageBuffer.clear();
    app.tables.PrinterAnswer() = "Y";
    double amount = c.amount;
    int16_t width = c.width;
    printing::PrintMoneyColumn(app.PrintParts(), amount, width, c.column);
    EXPECT_EQ(app.print.PageBuffer, c.printed) << c.amount << "," << c.width;
    EXPECT_EQ(width, c.widthAfter) << c.amount << "," << c.width;
    EXPECT_DOUBLE_EQ(amount, RoundCents(c.amount));
    EXPECT_EQ(app.print.TextPreview.lines, std::vector<std::string>{""});
  }
}

TEST_F(MoneyTest, PrintMoneyColumnPreview) {
  // Width 25 goes to paper when the answer is "Y", but with "N" it goes to the preview and loses
  // only ten. A last empty line shows that the amount ended its line, as at widths 15 and 20.
  // Column 3 puts two blanks in front of the field.
  struct Case {
    const char* printer;
    double amount;
    int16_t width, column;
    std::vector<std::string> lines;
    int16_t widthAfter;
  } cases[] = {
      {"N", 45.5, 25, 0, {"$" + std::string(16, ' ') + "45.50", ""}, 15},
      {"Y", 45.5, 5, 0, {"$   45.50"}, 5},
      {"", 1234.5, 5, 0, {"$1,234.50"}, 5},
      {"Y", 12345.67, 5, 0, {"12,345.67"}, 5},
      {"Y", 45.5, 15, 3, {"  $   45.50", ""}, 5},
      {"Y", 45.5, 3, 0, {"$45.50"}, 3},
      {"Y", 45.678, 20, 0, {"$" + std::string(10, ' ') + "45.68", ""}, 10},
  };
  for (const auto& c : cases) {
    app.print = printing::PrintState{};
    app.tables.PrinterAnswer() = c.printer;
    double amount = c.amount;
    int16_t width = c.width;
    printing::PrintMoneyColumn(app.PrintParts(), amount, width, c.column);
    EXPECT_EQ(app.print.TextPreview.lines, c.lines) << c.amount << "," << c.width;
    EXPECT_EQ(width, c.widthAfter) << c.amount << "," << c.width;
    EXPECT_DOUBLE_EQ(amount, RoundCents(c.amount));
    EXPECT_EQ(app.print.PageBuffer, "");
  }
}

TEST_F(MoneyTest, PrintMoneyColumnPrintsNothingForTheBillingReport) {
  const char* printers[] = {"Y", "N"};
  for (const char* printer : printers) {
    app.print = printing::PrintState{};
    app.print.BillingReportMode = 1;
    app.tables.PrinterAnswer() = printer;
    double amount = 45.678;
    int16_t width = 25, column = 4;
    printing::PrintMoneyColumn(app.PrintParts(), amount, width, column);
    EXPECT_EQ(app.print.PageBuffer, "");
    EXPECT_EQ(app.print.TextPreview.lines, std::vector<std::string>{""});
    // The amount keeps its third decimal and the width its 20, so the report mode has to take
    // effect before either is changed.
    EXPECT_EQ(amount, 45.678);
    EXPECT_EQ(width, 25);
  }
}

TEST(FileNameBase, ShortenToEightCharsKeepsANumericTail) {
  // A numeric tail takes its room from the letters: "ANDERSON12" keeps six and the 12, while the
  // 05 of "WILLIAMS05" counts as 5 and leaves room for seven. A tail of 00 gives a plain cut at
  // eight.
  struct Case { const char* in; const char* out; } cases[] = {
      {"ABCDEFGH", "ABCDEFGH"}, {"ANDERSON12", "ANDERS12"}, {"WILLIAMS05", "WILLIAM5"},
      {"WILLIAMSON1", "WILLIAMS"}, {"JOHNSON1X", "JOHNSO1X"}, {"SHORT", "SHORT"},
      {"ABCDEFGHIJ", "ABCDEFGH"}, {"ABCDEFGH00", "ABCDEFGH"}, {"", ""},
  };
  for (const auto& c : cases) {
    std::string name = c.in;
    ShortenToEightChars(name);
    EXPECT_EQ(name, c.out) << c.in;
  }
}

TEST_F(MoneyTest, FindTimeSlotRowBoundaries) {
  app.main.SlotsPerDay = 17;
  app.main.SlotStartTimes.assign(19, 0);
  // Half-hour slots from 700: index 17 is 1530 and index 18 is 1600.
  for (int i = 0; i <= 18; ++i) app.main.SlotStartTimes[i] = 700 + (i / 2) * 100 + (i % 2) * 30;
  ASSERT_EQ(app.main.SlotStartTimes[18], 1600);
  // A time before the first slot gives slot -1 but still the first start. From 1600 on the slot is
  // 18, while the start returned stays at 1530, that of slot 17.
  struct Case { int16_t time; int slot, start; } cases[] = {
      {645, -1, 700}, {700, 0, 700},   {729, 0, 700},   {730, 1, 730},   {1000, 6, 1000},
      {1559, 17, 1530}, {1600, 18, 1530}, {1700, 18, 1530}, {0, -1, 700},
  };
  for (const auto& c : cases) {
    int16_t slot = 99;
    EXPECT_EQ(calendar_data::FindTimeSlot(app.main.SlotStartTimes, app.main.SlotsPerDay, c.time, slot), c.start) << c.time;
    EXPECT_EQ(slot, c.slot) << c.time;
  }
}

TEST(TextUtilities, StripSeparatorsAndEscapeAmpersands) {
  struct Case { std::string in, out; } strip[] = {
      {"12/25/03", "122503"}, {"A.B~C\\D E", "ABCDE"}, {"", ""}, {"a-b:c", "a-b:c"},
  };
  for (const auto& c : strip) {
    std::string text = c.in;
    StripSeparators(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  const std::string u = Chr(250);
  // Each & is doubled, also one already next to another, so running the routine twice would double
  // them again. Character 250 becomes a blank.
  struct Case2 { std::string in, out; } esc[] = {
      {"Smith & Jones", "Smith && Jones"}, {"A&&B", "A&&&&B"}, {" " + u + " ", "   "},
      {"a" + u + u + "b", "a  b"}, {"plain", "plain"},
  };
  for (const auto& c : esc) {
    const std::string before = c.in;
    EXPECT_EQ(EscapeAmpersands(c.in), c.out) << c.in;
    EXPECT_EQ(c.in, before);
  }
}

TEST(TextUtilities, NextFieldCutsTheFirstField) {
  const std::string u = Chr(250);
  // Character 250 passed in as the field makes the cut fall there, past any colon. Otherwise the
  // first colon cuts, even behind a character 250, which serves only when there is no colon. With
  // no separator the whole text is the field.
  struct Case { std::string text, fieldIn, field, rest; } cases[] = {
      {"a:b:c", "", "a", "b:c"},
      {"a:b" + u + "c", u, "a:b", "c"},
      {"a" + u + "b:c", "", "a" + u + "b", "c"},
      {"a" + u + "b", "", "a", "b"},
      {"abc", "", "abc", ""},
      {"abc", u, "abc", ""},
      {":x", "old", "", "x"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text, field = c.fieldIn;
    NextField(text, field);
    EXPECT_EQ(field, c.field) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST_F(MoneyTest, ClearCalendarPromptsByWhich) {
  // 0 and 3 clear only the first line, -1 clears all four, and 4 and 9 clear none.
  struct Case { int16_t which; bool cleared[4]; } cases[] = {
      {0, {true, false, false, false}},  {3, {true, false, false, false}}, {-1, {true, true, true, true}},
      {4, {false, false, false, false}}, {9, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) screen.prompts[i] = "line" + std::to_string(i);
    int16_t which = c.which;
    calendar_data::ClearCalendarPrompts(*app.screen, which);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(screen.prompts[i].empty(), c.cleared[i]) << "which " << c.which << " line " << i;
  }
}

TEST_F(MoneyTest, ClearPromptAndBeep) {
  struct Case { int16_t silent; int beeps; } cases[] = {{0, 1}, {1, 0}, {-1, 0}};
  for (const auto& c : cases) {
    testing_support::ScriptedScreen s;
    app.screen = &s;
    for (int i = 0; i < 4; ++i) s.prompts[i] = "line";
    calendar_data::ClearPromptAndBeep(*app.screen, c.silent);
    EXPECT_EQ(s.prompts[0], "");
    EXPECT_EQ(s.prompts[1], "line");
    EXPECT_EQ(s.prompts[2], "line");
    EXPECT_EQ(s.prompts[3], "line");
    EXPECT_EQ(s.beeps, c.beeps) << c.silent;
  }
}
