#include "deposits/qif_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <system_error>

#include "base/dates.h"
#include "base/text.h"

namespace deposits {

using namespace base;

namespace {

// A deposit's exchange file holds a few hundred lines; anything far larger is no such file.
constexpr size_t kMaxQifBytes = 16u * 1024 * 1024;

bool DayOfMonth(int month, int day, int year) {
  if (month < 1 || month > 12 || day < 1 || year <= 0) return false;
  return day <= base::DaysInMonth(month, year);
}

// An amount: blanks around it, an optional sign, digits with at most one point; every
// thousands comma is dropped first. False for anything else.
bool ReadAmount(std::string_view value, double& out) {
  std::string t;
  for (char c : value)
    if (c != ',') t += c;
  size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  const size_t e = t.find_last_not_of(' ');
  t = t.substr(b, e - b + 1);
  size_t i = 0;
  bool negative = false;
  if (t[0] == '-' || t[0] == '+') {
    negative = t[0] == '-';
    i = 1;
  }
  int digits = 0;
  bool point = false;
  for (size_t k = i; k < t.size(); ++k) {
    if (t[k] >= '0' && t[k] <= '9') ++digits;
    else if (t[k] == '.' && !point) point = true;
    else return false;
  }
  if (digits == 0) return false;
  double v = 0;
  const char* first = t.data() + i;
  const char* last = t.data() + t.size();
  const auto r = std::from_chars(first, last, v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != last) return false;
  out = negative ? -v : v;
  return true;
}

// The memo of a split whose amount went out as 0 ("$    20.00 2/28"): "$", blanks, the
// amount, then the comment after one blank. False when the memo does not begin so.
bool AmountFromMemo(const std::string& memo, double& amount, std::string& comment) {
  if (memo.empty() || memo[0] != '$') return false;
  const size_t from = memo.find_first_not_of(' ', 1);
  if (from == std::string::npos) return false;
  const size_t end = memo.find(' ', from);
  if (!ReadAmount(std::string_view(memo).substr(from, end == std::string::npos ? std::string::npos : end - from),
                  amount))
    return false;
  comment = end == std::string::npos ? std::string() : memo.substr(end + 1);
  return true;
}

std::string AmountText(double v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : StrNumNoBlank(v);
}

}  // namespace

std::string QifEntryText(const std::string& v) {
  const size_t slash = v.find('/');
  if (slash == std::string::npos) return v.find("non-clin") != std::string::npos ? "." : "";
  const std::string after = v.substr(slash + 1);
  const std::string kind = after.substr(0, 3);
  std::string mark;
  if (kind == "ins") mark = "@";
  // The program's own export names cash "/cash" and adjustments "/adjust.".
  if (after.rfind("cash", 0) == 0) mark = "$";
  if (after.rfind("adjust", 0) == 0) mark = "+";
  if (kind == "cli") {
    const std::string look = after.substr(0, 50);
    if (look.find("cash") != std::string::npos) mark = "$";
    if (look.find("credit") != std::string::npos) mark = "+";
    if (look.find("check") != std::string::npos) mark = "";
  }
  std::string name = v.substr(0, slash) + ":";
  // The exports begin every category with the client word, either of its two forms.
  const std::string up = UCase(name);
  if (up.rfind("CLIENT:", 0) == 0) name.erase(0, 7);
  else if (up.rfind("PATIENT:", 0) == 0) name.erase(0, 8);
  return mark + name;
}

std::string QifDate(const std::string& value) {
  // Digits only: month and day of one or two, the year of one, two or four after "/" or "-",
  // or after an apostrophe (and a blank) for the years from 2000.
  const std::string t = Trim(value);
  size_t pos = 0;
  const auto number = [&](size_t most, std::string& digits) {
    const size_t from = pos;
    while (pos < t.size() && pos - from < most && std::isdigit(static_cast<unsigned char>(t[pos]))) ++pos;
    digits = t.substr(from, pos - from);
    return !digits.empty() && (pos == t.size() || !std::isdigit(static_cast<unsigned char>(t[pos])));
  };
  std::string m, d, y;
  if (!number(2, m) || pos >= t.size() || (t[pos] != '/' && t[pos] != '-')) return {};
  const char separator = t[pos++];
  if (!number(2, d) || pos >= t.size()) return {};
  const bool apostrophe = t[pos] == '\'';
  if (!apostrophe && t[pos] != separator) return {};
  ++pos;
  if (apostrophe && pos < t.size() && t[pos] == ' ') ++pos;
  if (!number(4, y) || pos != t.size() || y.size() == 3) return {};
  int year = std::stoi(y);
  if (y.size() <= 2) year += apostrophe || year < 80 ? 2000 : 1900;
  if (year < 1000) return {};
  const int month = std::stoi(m), day = std::stoi(d);
  if (!DayOfMonth(month, day, year)) return {};
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

QifDeposit ReadQifDeposit(std::string_view bytes, int limit) {
  QifDeposit out;
  const auto refuse = [&](std::string why) {
    out = QifDeposit{};
    out.reason = std::move(why);
    return out;
  };
  if (bytes.empty()) return refuse("it is empty");
  if (bytes.size() > kMaxQifBytes) return refuse("it is larger than 16 MB, far more than a deposit");
  if (bytes.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte, so it is no text file");
  std::vector<QifEntry>& e = out.entries;
  size_t i = 1;  // the entry being made
  const auto at = [&]() -> QifEntry& {
    if (e.size() < i) e.resize(i);
    return e[i - 1];
  };
  int splits = 0, lineNo = 0;
  bool anySplit = false;
  // The split being read: the text its category gave, its memo, and whether it is cash or an
  // adjustment, whose amount an export of 0 carries in the memo.
  std::string head, memo;
  bool amountMayBeInMemo = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", pos);
    const std::string_view line = bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end != std::string_view::npos && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    ++lineNo;
    if (line.empty()) continue;
    const char tag = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    const std::string value(line.substr(1));
    switch (tag) {
      case 'D': {
        const std::string date = QifDate(value);
        if (!date.empty()) out.date = date;
        break;
      }
      case 'S':
        anySplit = true;
        head = QifEntryText(value);
        memo.clear();
        amountMayBeInMemo = !head.empty() && (head[0] == '$' || head[0] == '+');
        at().text = head;
        break;
      case 'E':
        at().text += value;
        memo += value;
        break;
      case '$': {
        double v = 0;
        if (!ReadAmount(value, v))
          return refuse("the amount \"" + value + "\" of line " + std::to_string(lineNo) + " is no number");
        std::string comment;
        if (v == 0 && amountMayBeInMemo && AmountFromMemo(memo, v, comment) && v != 0) at().text = head + comment;
        amountMayBeInMemo = false;
        memo.clear();
        if (v == 0) break;
        anySplit = true;
        if (++splits > limit) return refuse("it holds more than " + std::to_string(limit) + " splits");
        at().amount = v;
        if (pos < bytes.size()) ++i;
        break;
      }
      default:
        break;
    }
  }
  if (!anySplit) return refuse("it holds no split");
  at();  // the entry being made when the file ended
  out.ok = true;
  return out;
}

std::string WriteQifDeposit(const std::vector<QifEntry>& entries, const std::string& date) {
  std::string out = "!Type:Bank\r\n";
  if (!date.empty()) out += "D" + date + "\r\n";
  for (const QifEntry& q : entries) {
    out += "S\r\n";  // a category that gives no text of its own: the memo holds it all
    if (!q.text.empty()) out += "E" + q.text + "\r\n";
    if (q.amount != 0) out += "$" + AmountText(q.amount) + "\r\n";
  }
  return out;
}

}  // namespace deposits
