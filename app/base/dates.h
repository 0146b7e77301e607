// Date routines. Dates travel as text (month first: mm/dd/yy or mm/dd/yyyy; "-" and blanks
// accepted when typed). Each routine keeps its own year window and leap rule, which callers
// rely on:
//   FixDateEntry         two-digit year below 50 is 20yy, 50..99 is 19yy; four digits kept
//   ParseDateParts       two-digit year 00..79 is 20yy, 80..99 is 19yy; a full year
//                        (1000 and above) kept as typed
//   ParseCalendarDate    year text below 90 gets "20" in front, 90..99 "19"; leap = year mod 4
//   PreviousDayText, NextDayText, FirstWeekdayOfMonth: leap = year mod 4
// Arguments are the caller's variables; a routine changes only those it says it changes.
#pragma once

#include <cstdint>
#include <string>

#include "base/text_tables.h"

namespace base {

// Splits "m/d/y" (or "m-d-y") into numbers; text is trimmed of blanks before its tail.
// No separator: all three are 0; no second separator: year 0.
void ParseDateParts(std::string& text, int16_t& month, int16_t& day, int16_t& year);

// The date part of a stored date and time ("9/05/24", "3/15/2024", "3-15-24"): digits and
// one kind of separator only, read by ParseDateParts with its year window. False for any
// other text and when the month, day or year is missing. The handheld database reads the
// dates of its Date/Time fields with it.
bool ReadDateNumbers(const std::string& text, int& month, int& day, int& year);

// result = day of the month (1..7) of the month's first Monday (the true calendar for
// 1901..2099; always 1..7). A month outside 1..12 gives 0.
void FirstWeekdayOfMonth(const TextTables& t, int16_t& result, const int16_t& month,
                         const int16_t& year);

// The last k digits of n (non-negative); k becomes 10^k. k is taken as 0..4.
int16_t TrailingDigits(const int16_t& n, int16_t& k);
// The first k digits of n (n itself below 10^k); k becomes 10^k. k is taken as 0..4.
int16_t LeadingDigits(const int16_t& n, int16_t& k);

// n = the number formed by the text's leading digits (0 when it starts with none).
void LeadingNumber(const std::string& text, int16_t& n);

// Days in `month` (1..12) of `year`, with February 29 in every year divisible by four: the
// rule of the calendar's own tables (true for 1901..2099). 0 for a month outside 1..12.
int DaysInMonth(int month, int year);
// The same with the whole Gregorian rule (a century year is a leap year only when divisible
// by 400), for dates that come from other programs' records.
int DaysInMonthGregorian(int month, int year);

// A number for a date or time field: its digits with a 0 in front of a single digit ("07",
// "12", "123", "-5").
std::string TwoDigits(int n);
// Always two digits, the number's last two (the year 2024 gives "24", -5 gives "95").
std::string LastTwoDigits(int n);

// A year as stored or typed, made a full year: 0..79 is 20yy, 80..99 is 19yy (negative
// years count back from 2000), 100 and above is already full and kept.
int FullYear(int year);
// The statements' year: a two-digit year becomes 19yy, and any year before 1980 (typed in
// full too) is taken a century later, so 0..79 and 1900..1979 both land in 2000..2079.
int FullYearFrom1980(int year);

}  // namespace base
