/*
 * Checks what InitTextTables writes into a TextTables: the month tables, the fixed texts, the
 * print columns and the field link lists. Each test builds its own TextTables, so no state passes
 * between them. The first three tests compare the values after one call. The last two change
 * elements before a call and check which are set back and which stay as they were.
 */
#include "base/text_tables.h"

#include <gtest/gtest.h>

#include "base/text.h"

using namespace base;

TEST(TextTables, MonthTablesAfterStartUp) {
  TextTables t;
  InitTextTables(t);
  const int days[14] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
  for (int i = 0; i <= 13; ++i) EXPECT_EQ(t.MonthDays[i], days[i]) << "MonthDays " << i;
  // Entry m counts the days before month m in a 365-day year, so March has 31 + 28 = 59. Entry 13
  // is the whole year, which the step check below needs for December: 365 - 334 = 31.
  const int start[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(t.MonthStartDay[i], start[i]) << "MonthStartDay " << i;
  // Each month's length is the step of the days-before table.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(t.MonthDays[m], t.MonthStartDay[m + 1] - t.MonthStartDay[m]);
  EXPECT_EQ(t.MonthNames[1], "JANUARY");
  EXPECT_EQ(t.MonthNames[9], "SEPTEMBER");
  EXPECT_EQ(t.MonthNames[12], "DECEMBER");
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(t.MonthAbbr[m], t.MonthNames[m].substr(0, 3)) << m;
}

TEST(TextTables, FixedTextsAndColumns) {
  TextTables t;
  InitTextTables(t);
  EXPECT_EQ(t.CrText, Chr(13));
  EXPECT_EQ(t.FillerMark, std::string(5, static_cast<char>(205)));
  const char* heads[8] = {"Time", "Mon", "Tues", "Wed", "Thurs", "Fri", "Sat", "Sun"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.WeekdayHeads[i], heads[i]);
  EXPECT_EQ(t.PrintColumns[0], 1);
  EXPECT_EQ(t.PrintColumns[1], 7);
  // From index 1 on the columns are 11 apart, so index 7 is 7 + 6 * 11 = 73.
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(t.PrintColumns[i] - t.PrintColumns[i - 1], 11) << i;
  EXPECT_EQ(t.PayorPrompt, "Payor? (@=insur., $=cash, .=non-clinical, +=adjust.) [Comment ':']");
  EXPECT_EQ(t.CellColourNo, 3);
}

TEST(TextTables, DependentLineListsAsStored) {
  TextTables t;
  InitTextTables(t);
  struct Case { int element; size_t length; const char* start; const char* end; } cases[] = {
      {5, 79, "-29 31 30 66", "94 95 101"},  {6, 3, "7 1", "7 1"},        {7, 4, "-8 1", "-8 1"},
      {8, 4, "-9 1", "-9 1"},                {27, 15, "-91 92", "94 95"}, {29, 96, "30 31 32 34 33", "95 101"},
      {56, 29, "@1 85@2", "@4 85"},          {57, 29, "@1 85@2", "@4 85"}, {59, 4, "60 1", "60 1"},
      {66, 4, "67 1", "67 1"},               {67, 65, "-68 69 70", "94\\ 95\\"}, {80, 12, "-81 96", "97 98"},
  };
  for (const auto& c : cases) {
    const std::string& list = t.FieldLinks[c.element];
    EXPECT_EQ(list.size(), c.length) << "FieldLinks " << c.element;
    // With position 0, rfind can match only at the start, so this is a prefix test. The length
    // check above covers the middle of the list, which neither end text sees.
    EXPECT_EQ(list.rfind(c.start, 0), 0u) << "FieldLinks " << c.element << ": " << list;
    EXPECT_EQ(Right(list, Len(c.end)), c.end) << "FieldLinks " << c.element;
  }
  EXPECT_EQ(t.FieldLinks[67], "-68 69 70 20 21 33\\ 34\\ 35\\ 36\\ 37\\ 49 51 102 91\\ 92\\ 93\\ 94\\ 95\\");
  EXPECT_EQ(t.FieldLinks[56], t.FieldLinks[57]);
}

TEST(TextTables, ASecondCallResetsWhatOthersChanged) {
  TextTables t;
  InitTextTables(t);
  t.MonthDays[2] = 29;  // a leap-year adjustment by a date routine
  t.FillerMark.clear();
  t.FieldLinks[6] = "edited";
  InitTextTables(t);
  EXPECT_EQ(t.MonthDays[2], 28);
  EXPECT_EQ(t.FillerMark, std::string(5, static_cast<char>(205)));
  EXPECT_EQ(t.FieldLinks[6], "7 1");
}

TEST(TextTables, LeavesOtherElementsAlone) {
  TextTables t;
  t.MonthNames[0] = "name0";
  t.MonthAbbr[0] = "ab0";
  // Apart from 0 to 3 and 133, these are the direct neighbours of the elements that hold lists, so
  // a write that is off by one shows here.
  const int untouched[] = {0, 1, 2, 3, 4, 9, 26, 28, 30, 55, 58, 60, 65, 68, 79, 81, 133};
  for (int e : untouched) t.FieldLinks[e] = "keep" + std::to_string(e);
  t.PrintColumns.assign(9, 0);
  t.PrintColumns[8] = 79;
  InitTextTables(t);
  EXPECT_EQ(t.MonthNames[0], "name0");
  EXPECT_EQ(t.MonthAbbr[0], "ab0");
  for (int e : untouched) EXPECT_EQ(t.FieldLinks[e], "keep" + std::to_string(e)) << e;
  EXPECT_EQ(t.PrintColumns[8], 79);
  EXPECT_EQ(t.FieldLinks.size(), 134u);
}
