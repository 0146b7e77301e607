#include "clients/aging.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "statements/statement_state.h"

namespace clients {

using namespace base;


namespace {

std::string Amount(double x) {
  std::string text = ",";
  base::FormatAmount(x, text);
  return text;
}

int StartDayOf(const base::TextTables& tables, int month) {
  // A month outside the table (a mistyped history date) counts as the year's end or start
  // rather than stopping the statement run.
  month = std::clamp(month, 0, 13);
  return month == 0 ? 0 : tables.MonthStartDay[static_cast<size_t>(month)];
}

// The text after the first field, with a ":" in front when it is not empty.
std::string RestAfterFirstField(const std::string& line) {
  std::string text = line, field;
  base::NextField(text, field);
  return text.empty() ? std::string() : ":" + text;
}

}  // namespace

int16_t AgeInDays(const base::TextTables& tables, const std::string& date, const std::string& reference) {
  std::string d = date;
  int16_t month = 0, day = 0, year = 0;
  base::ParseDateParts(d, month, day, year);
  if (year == 0) return 0;
  int16_t k = 2;
  int16_t shortYear = base::TrailingDigits(year, k);
  std::string r = reference;
  int16_t rMonth = 0, rDay = 0, rYear = 0;
  base::ParseDateParts(r, rMonth, rDay, rYear);
  long age = (rDay + StartDayOf(tables, rMonth)) - (day + StartDayOf(tables, month)) +
             365L * (base::FullYear(rYear) - base::FullYear(shortYear));
  // Dates too far apart for a 16-bit count take its limit instead of wrapping around.
  return static_cast<int16_t>(std::clamp(age, -32768L, 32767L));
}

std::string AgeGroupLabel(int age) {
  if (age > 89) return " 90 days =";
  if (age >= 60) return " 60 days =";
  if (age >= 30) return " 30 days =";
  return "";
}

int SnapInterestDays(int days) {
  double k = RoundHalfEven(days / 30.0 - 0.4);
  if (std::fabs(30.0 * k - days) < 3) return static_cast<int>(30 * k);
  return days;
}

namespace {

// The aging's reference date as m/d/yyyy: the period's end, or the latest deposit when that
// is later.
std::string AgingReferenceDate(const statements::AgingFigures& f) {
  int16_t rm = f.closeMonth, rd = f.closeDay, ry = f.closeYear;
  if (std::tie(f.depositYear, f.depositMonth, f.depositDay) > std::tie(ry, rm, rd)) {
    rm = f.depositMonth;
    rd = f.depositDay;
    ry = f.depositYear;
  }
  return std::to_string(rm) + "/" + std::to_string(rd) + "/" + std::to_string(ry);
}

// The history of the client lines L rolled down one entry, the oldest dropped: line 103 the
// period's dates and marks, line 104 its amounts (unpaid is the old balance less payments).
void RollAgingHistory(std::vector<std::string>& L, const std::string& startLine73, const std::string& attended,
                      double unpaid, const std::string& oldLine15, double payments, const std::string& copay) {
  // The entries move down by swapping, not copying: each element that takes another's text
  // is either moved down itself or written afresh below, so that nothing is copied but the
  // two kept into 133 and 134.
  for (int n = 188; n >= 135; --n) L[static_cast<size_t>(n)].swap(L[static_cast<size_t>(n - 2)]);
  L[134] = L[108];
  L[133] = L[107];
  for (int n = 108; n >= 105; --n) L[static_cast<size_t>(n)].swap(L[static_cast<size_t>(n - 2)]);
  const auto join = [](std::string& into, std::initializer_list<std::string_view> parts, char between) {
    into.clear();
    for (const std::string_view part : parts) {
      into += part;
      into += between;
    }
  };
  join(L[103], {L[16], L[11], startLine73, L[47], attended, L[29], L[67]}, ':');
  std::string amounts;
  const std::string unpaidText = unpaid < 0 ? std::string("0") : StrNumNoBlank(unpaid);
  const std::string paidText = StrNumNoBlank(RoundCents(payments));
  join(amounts, {unpaidText, LTrim(oldLine15), paidText, LTrim(L[18]), LTrim(L[19]), LTrim(L[20]), LTrim(L[21])},
       ':');
  amounts += copay;
  const char mark = static_cast<char>(250);
  const auto marked = [&](int n) {
    amounts += mark;
    amounts += L[static_cast<size_t>(n)];
  };
  for (int n = 38; n <= 46; ++n) marked(n);
  marked(48);
  for (int n = 111; n <= 116; ++n) marked(n);
  marked(49);
  L[104].swap(amounts);
}

}  // namespace

void AgingBreakdown(const base::TextTables& tables, std::vector<std::string>& L, statements::StatementState& statement,
                    double& payments, double& balanceForward, const double& newCharges, std::string& agingText,
                    double& interest, double& /*spare*/, double& interestBase) {
  if (L.size() < 190) L.resize(190);
  const std::string& members = statement.GroupMemberList;
  const std::string& attended = statement.GroupsAttendedList;
  const std::string cr9 = Chr(13) + std::string(9, ' ');

  // Preparation.
  statement.StartAttendedFrom(members);
  interest = 0;
  agingText.clear();
  balanceForward = RoundCents(balanceForward);
  payments = RoundCents(payments);
  const std::string startLine73 = L[73];

  // Payments reduce every earlier snapshot.
  for (int n : {108, 106, 104}) {
    std::string rest = RestAfterFirstField(L[n]);
    double v = Val(L[n]);
    if (v > 0) {
      L[n] = StrNum(v - payments) + rest;
      if (Val(L[n]) < 0) L[n] = "0" + rest;
    }
  }

  // The balance forward.
  const std::string oldLine15 = L[15];
  const double oldBalance = Val(oldLine15);
  L[15] = StrNumNoBlank(oldBalance - payments) + ":" + LTrim(oldLine15);
  double credit = 0;
  if (Val(L[15]) < 0) {
    credit = -Val(L[15]);
    L[15] = "0:" + LTrim(oldLine15);
  }

  // The reference date: the period's end, or the latest deposit when that is later.
  const std::string reference = AgingReferenceDate(statement.Aging);

  // The interest date.
  int interestDays, interestDateAge;
  if (L[73].empty()) {
    interestDays = 999;
    interestDateAge = 0;
    L[73] = reference;
  } else {
    int16_t m = 0, d = 0, y = 0;
    base::ParseDateParts(L[73], m, d, y);  // trims line 73 in place
    interestDays = interestDateAge = AgeInDays(tables, L[73], reference);
  }

  // The walk over the snapshots, oldest first.
  const bool interestOn = !LTrim(L[71]).empty();
  const double threshold = Val(L[71]);
  const double rate = Val(L[72]);
  std::string lastGroup;
  double newestSeen = 0, newestBefore = 0, lastCharged = 0;
  int groups = 0;
  const int pairs[4][2] = {{108, 107}, {106, 105}, {104, 103}, {15, 16}};
  for (const auto& p : pairs) {
    const double amount = Val(L[p[0]]);
    const std::string& date = L[p[1]];
    if (amount == 0 || date.empty()) continue;
    const int age = AgeInDays(tables, date, reference);

    if (interestDays != 997 && interestOn && threshold - 2 <= age) {
      if (interestDateAge > age || interestDays == 0) interestDays = age;
      if (!(interestDays <= 0 || interestDays == 999)) {
        interestDays = SnapInterestDays(interestDays);
        double charge = FloorWhole((amount - lastCharged) * interestDays * rate / 30 + 0.5) / 100;
        interest += charge;
        interestBase = amount - lastCharged;
        lastCharged = amount;
        L[73] = reference;
      }
    }

    const std::string group = AgeGroupLabel(age);
    if (!group.empty() && group != lastGroup) {
      if (newestSeen > 0) agingText += Amount(std::max(0.0, newestSeen - newestBefore));
      newestBefore = newestSeen;
      newestSeen = amount;
      lastGroup = group;
      ++groups;
      agingText += (groups == 1 ? cr9 : std::string(":")) + group;
    } else {
      newestSeen = amount;
    }
  }

  // Closing the text.
  if (!agingText.empty()) {
    agingText += Amount(std::max(0.0, newestSeen - newestBefore));
    agingText += (groups == 1 ? std::string(":") : cr9) + " CURRENT =" + Amount(newCharges - credit + interest);
  }

  // Rolling the history: the archive moves down one entry, the oldest is dropped.
  RollAgingHistory(L, startLine73, attended, oldBalance - payments, oldLine15, payments, statement.StatementCopay);

  // The new balance forward (this run's interest is not part of it).
  L[15] = StrNum(RoundCents(newCharges + balanceForward - payments));
  L[16] = reference;

  // 10.
  interest = RoundCents(interest);
}

}  // namespace clients
