/*
 * Puts an earlier statement's record back into the client lines, or deletes records and closes the
 * gap. ApplyAccountChangeRecord reads the request's first character and its "-", "--" and "@"
 * marks, then calls ApplyRecord or DeleteRecords. ApplyRecord cuts copies of the record's two
 * lines field by field from the left, so fields it does not need must still be cut to reach later
 * ones. Changes to fees, copay and carriers go through helpers that mark the statement's fees as
 * changed when a value differs.
 */
#include "clients/account_change.h"

#include <algorithm>
#include <vector>

#include "base/money.h"
#include "base/text.h"
#include "clients/client_record.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "statements/statement_state.h"

namespace clients {

using namespace base;

namespace {

// Records 29..31 survive a purge as the new A..C.
constexpr int kPurgeShift = 28;
constexpr int kRecentRecords = 3;
const std::string kEnd = Chr(250);

using Lines = std::vector<std::string>;

std::string Cut(std::string& text) {
  std::string field;
  NextField(text, field);
  return field;
}

// Cuts a field that only chr(250) ends.
std::string CutAtMark(std::string& text) {
  // The end mark goes in through field, and the text cut off comes back in it.
  std::string field = kEnd;
  NextField(text, field);
  return field;
}

void Restore(Lines& L, statements::StatementState& statement, int line, const std::string& value) {
  std::string& current = L[static_cast<size_t>(line)];
  if (current != value) {
    current = value;
    statement.MarkFeesChanged();
  }
}

double PlusPart(const std::string& copay) {
  // The search starts at the second character, so "20+5" gives 5 while "+5" gives 0.
  const int plus = InStr(2, copay, "+");
  return plus == 0 ? 0 : Val(Mid(copay, plus + 1));
}

void ApplyCarrier(Lines& L, statements::StatementState& statement, const std::string& carrier, int line) {
  std::string& current = L[static_cast<size_t>(line)];
  if (carrier.empty() || Len(carrier) <= 1 || UCase(carrier) == UCase(current)) return;
  current = carrier;
  L[static_cast<size_t>(line + 1)].clear();
  L[static_cast<size_t>(line + 2)].clear();
  statement.MarkFeesChanged();
}

void ApplyRecord(frame::FrameState& frame, Lines& L, statements::StatementState& statement, int k, bool full,
                 bool noCarriers, bool restoreAll, std::string& request, double& balance, double& primaryBalance,
                 double& secondaryBalance) {
  // Cutting shortens the text, so it works on copies and the stored record stays whole.
  std::string dates = L[static_cast<size_t>(AccountChangeDatesLine(k))];
  std::string data = L[static_cast<size_t>(AccountChangeDataLine(k))];
  const bool datesToo = restoreAll && full;

  const std::string deposit = Cut(dates), periodEnd = Cut(dates), interest = Cut(dates);
  if (datesToo) {
    L[16] = deposit;
    L[11] = periodEnd;
    L[73] = interest;
  }
  const std::string userProcedure = Cut(dates);
  if (!userProcedure.empty() && full && !noCarriers) Restore(L, statement, 47, userProcedure);
  if (full) {
    // Nothing left after four fields means the record holds no statement text, so the remembered
    // one is forgotten rather than replaced by an empty one.
    if (dates.empty()) {
      statement.ForgetGroupMemberList();
    } else {
      std::string rest = dates;
      statement.TakeGroupMemberList(CutAtMark(rest));
      if (!noCarriers) {
        std::string fields = dates;
        Cut(fields);
        const std::string primary = Cut(fields);
        const std::string secondary = Cut(fields);
        ApplyCarrier(L, statement, primary, kLinePrimaryCarrier);
        ApplyCarrier(L, statement, secondary, kLineSecondaryCarrier);
      }
    }
  }

  if (!noCarriers) {
    Cut(data);  // the unpaid part
    const std::string total = Cut(data);
    Cut(data);  // the amount counted against newer records
    const std::string primary = Cut(data), secondary = Cut(data);
    const std::string benefit1 = Cut(data), benefit2 = Cut(data);
    // The balances were cut above even when they are not wanted, because the copay and the fees
    // follow them in the line.
    if (datesToo) {
      L[15] = total;
      L[18] = primary;
      L[19] = secondary;
      L[20] = benefit1;
      L[21] = benefit2;
      balance = Val(total);
      primaryBalance = Val(primary);
      secondaryBalance = Val(secondary);
    }
    const std::string copay = CutAtMark(data);
    if (!copay.empty()) {
      const std::string& current = L[kLineCopay];
      // Compares by number, so "20" does not replace "20.00". "20+10" does replace "20+5": both
      // begin with 20, but the parts after the plus differ.
      if (Val(copay) != Val(current) || (!current.empty() && PlusPart(copay) != PlusPart(current)))
        Restore(L, statement, kLineCopay, copay);
    }
    const std::string firstFee = CutAtMark(data);
    // An empty first fee skips the whole fee list. Once it is present, later fees are put back
    // even when empty.
    if (!firstFee.empty()) {
      Restore(L, statement, kFirstFeeLine, firstFee);
      std::vector<int> lines;
      for (int n = kFirstFeeLine + 1; n <= 46; ++n) lines.push_back(n);
      lines.push_back(kUserFeeLine);
      for (int n = kFirstUserFeeLine; n <= kLastUserFeeLine; ++n) lines.push_back(n);
      for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        const bool endedByMark = Right(data, 1) == kEnd;
        const std::string fee = CutAtMark(data);
        Restore(L, statement, lines[i], fee);
        if (last && (!data.empty() || endedByMark)) Restore(L, statement, 49, CutAtMark(data));
      }
    }
  }
  request = periodEnd;
  frame::NextDayText(frame, request);
}

// Records 1..31 take the record `shift` places further on; the unpaid parts of the new three
// most recent records are worked out again.
void DeleteRecords(Lines& L, int shift) {
  // Goes upwards so that each source is read before it is overwritten. With a shift of 28, records
  // 1 to 3 take 29 to 31 and the others become empty.
  for (int k = 1; k <= kAccountChangeRecords; ++k) {
    const int from = k + shift;
    for (int part = 0; part <= 1; ++part) {
      const size_t to = static_cast<size_t>(AccountChangeDatesLine(k) + part);
      L[to] = from <= kAccountChangeRecords ? L[static_cast<size_t>(AccountChangeDatesLine(from) + part)] : std::string();
    }
  }
  // Sums what was paid against the records so far. Balances 100, 80 and 40 with amounts 30, 20 and
  // 0 give unpaid parts 70, 30 and 0, the last held at zero.
  double paidAgainst = 0;
  for (int k = 1; k <= kRecentRecords; ++k) {
    std::string& line = L[static_cast<size_t>(AccountChangeDataLine(k))];
    const int colon = InStr(line, ":");
    if (colon == 0) continue;
    std::string rest = Mid(line, colon + 1);
    const std::string total = Cut(rest);
    const std::string against = Cut(rest);
    paidAgainst += Val(against);
    line = StrNumNoBlank(std::max(0.0, Val(total) - paidAgainst)) + Mid(line, colon);
  }
}

}  // namespace

int AccountChangeDatesLine(int k) { return k <= kRecentRecords ? 101 + 2 * k : 125 + 2 * k; }

void ApplyAccountChangeRecord(frame::FrameState& frame, std::vector<std::string>& L,
                              statements::StatementState& statement, std::string& request, double& flag,
                              double& balance, double& primaryBalance, double& secondaryBalance) {
  if (request.empty()) return;
  if (L.size() <= static_cast<size_t>(kClientFileLines)) L.resize(kClientFileLines + 1);
  // Unsigned, so that a character above 127 compares as greater than "Z" and not as negative.
  const unsigned char first = static_cast<unsigned char>(request[0]);
  const bool restoreAll = flag == kRestoreEverything;
  if (first < 'A' || (first >= 'a' && first <= 'z')) {
    // A lower-case letter is no record name; like a mark below "A" it is dropped.
    request.clear();
    return;
  }
  if (first > 'Z') {
    DeleteRecords(L, kPurgeShift);
    request.clear();
    frame::NextDayText(frame, request);
  } else {
    const int k = first - 'A' + 1;
    const bool noCarriers = InStr(request, "@") != 0;
    // Tested before the single "-", which a request with "--" also contains.
    if (InStr(request, "--") != 0) {
      DeleteRecords(L, k);
      request.clear();
      frame::NextDayText(frame, request);
    } else {
      const bool full = InStr(request, "-") == 0;
      ApplyRecord(frame, L, statement, k, full, noCarriers, restoreAll, request, balance, primaryBalance,
                  secondaryBalance);
    }
  }
  // After a deletion or a partial restore this is the balance the caller passed in, as only a full
  // restore sets it.
  if (restoreAll) flag = balance;
}

}  // namespace clients
