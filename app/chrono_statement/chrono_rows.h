// What the rows of the chronological page's table are made of: the visit rows the table
// counts, the lines of the payments list that carry an amount, a visit row's money texts and
// a payment line's amount, date and description. Used by the page itself and by the check
// whether a statement's rows fit on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chrono_statement {

constexpr int kMostTableRows = 29;
constexpr int kLeastTableRows = 5;

// Element i of the rows, or an empty text past their end.
const std::string& Item(const std::vector<std::string>& v, int i);

// The lines of the payments list that carry an amount, leading blanks removed; what is left
// of the list (a trailing fragment of one character) stays in it.
std::vector<std::string> TakePaymentLines(std::string& list);

// How many lines TakePaymentLines would take from the list.
size_t PaymentLineCount(const std::string& list);

// The visits the table counts: the rows from the first on with a date, 30 at most.
int CountedVisits(const std::vector<std::string>& visitDates);

// The table's rows: the counted visits, the payment lines, the interest's and the four fixed
// rows, and five at least.
int TableRows(int visitCount, size_t paymentLines, double interest);

// A visit row's money text as a number: one " $" or "$" taken off the front, the first ","
// removed, then the number it begins with.
double ReadMoneyText(std::string_view t, bool adjusted);

struct Payment {
  double amount = 0;
  std::string date;  // as the list writes it; empty when the line gives none
  std::string description;
  bool printed = false;
};

// One line of the payments list: the amount before " on ", the date after it and what follows
// the date. A line without " on " has an amount and nothing else.
Payment ReadPayment(const std::string& line);

}  // namespace chrono_statement
