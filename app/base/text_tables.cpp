/*
 * Fills the caller's table structure in place with constants and with values worked out from them.
 * Month lengths are derived from the start days, so those are written first. Vectors grow only
 * when too short, and elements not assigned here keep what they held.
 */
#include "base/text_tables.h"

#include "base/text.h"

namespace base {

void InitTextTables(TextTables& t) {
  t.CrText = Chr(13);
  t.FillerMark = std::string(5, static_cast<char>(205));
  static const char* const kNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  static const char* const kAbbr[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static const int kStart[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  for (int m = 1; m <= 12; ++m) {
    t.MonthNames[m] = kNames[m - 1];
    t.MonthAbbr[m] = kAbbr[m - 1];
  }
  for (int m = 1; m <= 13; ++m) t.MonthStartDay[m] = kStart[m - 1];
  // Each length is the gap between two starts, hence the thirteenth entry in kStart: February gets
  // 59 - 31 = 28 and December 365 - 334 = 31.
  for (int m = 1; m <= 12; ++m) t.MonthDays[m] = t.MonthStartDay[m + 1] - t.MonthStartDay[m];
  t.MonthDays[0] = t.MonthDays[12];
  t.MonthDays[13] = t.MonthDays[1];
  static const char* const kHeads[8] = {"Time", "Mon", "Tues", "Wed", "Thurs", "Fri", "Sat", "Sun"};
  for (int i = 0; i < 8; ++i) t.WeekdayHeads[i] = kHeads[i];
  if (t.PrintColumns.size() < 8) t.PrintColumns.resize(8);
  static const int kCols[8] = {1, 7, 18, 29, 40, 51, 62, 73};
  for (int i = 0; i < 8; ++i) t.PrintColumns[i] = kCols[i];
  t.PayorPrompt = "Payor? (@=insur., $=cash, .=non-clinical, +=adjust.) [Comment ':']";
  t.CellColourNo = 3;
  // Index 80 is the highest one written below, so 81 elements are enough; a shorter vector grows
  // to 134 and keeps its existing elements.
  if (t.FieldLinks.size() < 81) t.FieldLinks.resize(134);
  t.FieldLinks[5] = "-29 31 30 66 18 20 22 23 24 27 50 52 54 57 58 86 87 88 89 90 91 92 93 94 95 101";
  t.FieldLinks[6] = "7 1";
  t.FieldLinks[7] = "-8 1";
  t.FieldLinks[8] = "-9 1";
  t.FieldLinks[27] = "-91 92 93 94 95";
  t.FieldLinks[29] =
      "30 31 32 34 33 35 36 37 66 18 20 22 23 24 26 27 50 52 54 57 58 86 87 88 89 90 91 92 93 94 95 101";
  t.FieldLinks[56] = "@1 85@2 82 83 85@3 60 85@4 85";
  t.FieldLinks[57] = "@1 85@2 82 83 85@3 60 85@4 85";
  t.FieldLinks[59] = "60 1";
  t.FieldLinks[66] = "67 1";
  t.FieldLinks[67] = "-68 69 70 20 21 33\\ 34\\ 35\\ 36\\ 37\\ 49 51 102 91\\ 92\\ 93\\ 94\\ 95\\";
  t.FieldLinks[80] = "-81 96 97 98";
}

}  // namespace base
