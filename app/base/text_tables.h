// The constant tables read all over the program: month names and lengths, the printed
// week's heads and columns, the dependent-line lists of the record editor, and a few texts.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace base {

struct TextTables {
  std::string CrText;                          // chr(13): line end of print markup and multi-line texts
  std::string FillerMark;                      // five chr(205); other parts use it as a flag
  std::array<std::string, 13> MonthNames;      // 1..12
  std::array<std::string, 13> MonthAbbr;       // 1..12
  std::array<int, 14> MonthStartDay{};         // 1..13: days of the year before the month
  std::array<int, 14> MonthDays{};             // 0..13: 0 = December before, 13 = January after
  std::array<std::string, 8> WeekdayHeads;     // 0 "Time", 1..7 Monday..Sunday
  std::vector<int> PrintColumns = std::vector<int>(9);  // 0..DaysShown + 1
  std::string PayorPrompt;
  int CellColourNo = 0;
  // Element 0 is the date of the week to show, element 1 the answer to the print command's
  // printer question, element 2 read by the handheld loading; 5 and up the dependent-line lists.
  std::vector<std::string> FieldLinks = std::vector<std::string>(134);

  std::string& StartWeekDate() { return FieldLinks[0]; }
  const std::string& StartWeekDate() const { return FieldLinks[0]; }
  // The answer to the printer question: "Y" a printer answers, "N" print nothing, empty not
  // asked yet.
  std::string& PrinterAnswer() { return FieldLinks[1]; }
  const std::string& PrinterAnswer() const { return FieldLinks[1]; }
  // How many times the calendar start has run its first pass in this session (a number).
  std::string& StartPassCount() { return FieldLinks[2]; }
  const std::string& StartPassCount() const { return FieldLinks[2]; }
};

// Writes the fixed values again (every call resets what others changed in between, such as
// February's length and FillerMark). Elements 0..2 of FieldLinks and element 0 of the month
// tables are left as they are.
void InitTextTables(TextTables& t);

}  // namespace base
