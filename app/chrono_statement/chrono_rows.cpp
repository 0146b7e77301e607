#include "chrono_statement/chrono_rows.h"

#include <algorithm>

#include "base/text.h"

namespace chrono_statement {

using namespace base;

namespace {

constexpr int kMostPaymentLines = 200;
constexpr int kMostCountedVisits = 30;

// Walks the lines of the payments list that carry an amount (kMostPaymentLines of them at
// most), handing each to `take` with its leading tab but not its leading blanks removed, and
// returns where what is left of the list (a trailing fragment of one character) starts.
template <typename Take>
size_t WalkPaymentLines(const std::string& list, Take&& take) {
  const std::string_view all(list);
  int taken = 0;
  size_t pos = 0;
  while (pos < all.size()) {
    size_t start = pos;
    if (all[start] == '\t') ++start;
    const size_t cr = all.find('\r', start);
    const std::string_view line = all.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
    const size_t first = line.find_first_not_of(' ');
    const bool dollar = first != std::string_view::npos && line[first] == '$';
    if ((dollar || Val(line) > 0) && taken < kMostPaymentLines) {
      take(line);
      ++taken;
    }
    if (cr == std::string_view::npos) {
      pos = all.size();
      break;
    }
    size_t next = cr + 1;
    if (next < all.size() && all[next] == '\n') ++next;
    pos = next;
    if (all.size() - next < 2) break;
  }
  return std::min(pos, all.size());
}

}  // namespace

const std::string& Item(const std::vector<std::string>& v, int i) {
  static const std::string empty;
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : empty;
}

// The lines of the payments list that carry an amount, leading blanks removed; what is left
// of the list (a trailing fragment of one character) stays in it.
std::vector<std::string> TakePaymentLines(std::string& list) {
  std::vector<std::string> lines;
  const size_t left = WalkPaymentLines(list, [&](std::string_view line) { lines.push_back(LTrim(line)); });
  list.erase(0, left);
  return lines;
}

size_t PaymentLineCount(const std::string& list) {
  size_t lines = 0;
  WalkPaymentLines(list, [&](std::string_view) { ++lines; });
  return lines;
}

// The visits the table counts: the rows from the first on with a date, kMostCountedVisits at
// most.
int CountedVisits(const std::vector<std::string>& visitDates) {
  int count = 0;
  while (count < kMostCountedVisits && Val(Item(visitDates, count + 1)) > 0) ++count;
  return count;
}

// The table's rows: the counted visits, the payment lines, the interest's and the four fixed
// rows, and five at least.
int TableRows(int visitCount, size_t paymentLines, double interest) {
  const int rows = visitCount + static_cast<int>(paymentLines) + 5 + (interest > 0 ? 1 : 0);
  return std::max(rows, kLeastTableRows);
}

// A visit row's money text as a number: one " $" or "$" taken off the front, the first ","
// removed, then the number it begins with. Read in place: only a text with a "," is copied.
double ReadMoneyText(std::string_view t, bool adjusted) {
  if (adjusted) t.remove_prefix(std::min(t.size(), t.find_first_not_of(' ')));
  if (t.substr(0, 2) == " $") t = t.substr(2, adjusted ? 10 : 11);
  if (t.substr(0, 1) == "$") t = t.substr(1, 10);
  const size_t comma = t.find(',');
  if (comma == std::string_view::npos) return Val(t);
  std::string joined(t);
  joined.erase(comma, 1);
  return Val(joined);
}

// One line of the payments list: the amount before " on ", the date after it and what follows
// the date. A line without " on " has an amount and nothing else.
Payment ReadPayment(const std::string& line) {
  Payment p;
  // Read in place: only the date and the description are copied out.
  const std::string_view all(line);
  const int on = InStr(all, " on ");
  std::string_view amount = on ? all.substr(0, static_cast<size_t>(on - 1)) : all;
  if (!amount.empty() && amount[0] == '$') amount = amount.substr(1, 20);
  p.amount = Val(amount);
  if (on == 0) return p;
  // " on " was found, so its end is within the line.
  const std::string_view rest = all.substr(static_cast<size_t>(on + 3), 50);
  // Blanks after "/" or "-" belong to the date ("3/ 4/ 2005").
  int blank = 0;
  for (int i = 2; i <= static_cast<int>(rest.size()); ++i) {
    if (rest[static_cast<size_t>(i - 1)] != ' ') continue;
    const char before = rest[static_cast<size_t>(i - 2)];
    if (before != '/' && before != '-') {
      blank = i;
      break;
    }
  }
  const int colon = InStr(2, rest, ":");
  int end = 0;
  if (blank != 0 && (colon == 0 || colon > blank)) end = blank;
  else if (colon != 0) end = colon;
  if (end == 0) {
    p.date = rest;
    return p;
  }
  p.date = rest.substr(0, static_cast<size_t>(end - 1));
  p.description = rest.substr(static_cast<size_t>(end), 30);
  return p;
}

}  // namespace chrono_statement
