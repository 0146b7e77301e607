/*
 * Turns a statement's summed fees into its printed totals line and closing balances. Interest has
 * to be added first, because the line and the insurer split both read the totals it raises.
 * SplitAndBalance also changes its caller's benefit lines, payments and run totals, so a second
 * call for the same client counts twice.
 */
#include "statements/statement_totals.h"

#include <algorithm>

#include "base/text.h"
#include "statements/statement_print.h"

namespace statements {

using namespace base;

namespace {

double Cents(double x) { return FloorWhole(x * 100 + 0.5) / 100; }

// The amount text placed so that its last character stands in column c + 7.
std::string Placed(const std::string& text, int c) {
  // With c = 40, a six-character amount starts in column 42 and ends in 47.
  return "[Tab(" + StrNum(c + 1 - (Len(text) - 7)) + ");" + text;
}

bool HasInsurer(const std::string& l29) { return !l29.empty() && l29 != "@"; }

}  // namespace

void AddInterest(StatementTotals& t, double interest) {
  t.Interest = interest;
  if (interest <= 0) return;
  t.TotalFees = Cents(t.TotalFees + interest);
  t.TotalAdjFees = Cents(t.TotalAdjFees + interest);
  t.TotalCopay = Cents(t.TotalCopay + interest);
  t.InterestText = LTrim(FormatDollars(interest));
}

std::string TotalsLabel(const std::vector<std::string>& L, double currentCopayShare, const std::string& snapshotCopay) {
  const bool paysAll = currentCopayShare == 1 && Left(L[5], 1) != "?" && Val(snapshotCopay) == 1 && !HasInsurer(L[29]);
  return paysAll ? "Total:  " : "Totals: ";
}

std::string TotalsLine(const StatementTotals& t, const ColumnLayout& c, const std::string& label) {
  // The label doubles as the switch for the copay amount, so this text must match TotalsLabel's
  // exactly, trailing blank included.
  const std::string copay = label == "Totals: " ? LTrim(FormatDollars(t.TotalCopay)) : std::string();
  std::string line = label + Placed(LTrim(FormatDollars(t.TotalFees)), c.FeeColumn);
  if (!c.PlainFeeHead.empty()) {
    line += Placed(LTrim(FormatDollars(t.TotalAdjFees)), c.AdjFeeColumn) + Placed(copay, c.CopayColumn);
  } else if (c.FeeColumn < c.CopayColumn) {
    line += Placed(copay, c.CopayColumn);
  }
  return line;
}

void SplitAndBalance(std::vector<std::string>& L, RunTotals& run, StatementTotals& t, double share,
                     float firstAdjFeeCache, double startBalance, double startIns1, double startIns2,
                     PaymentsResult& pay) {
  const bool eachWhole = L[49] == "?";
  const int ins2Known = eachWhole ? 0 : 1;
  const double remainder = t.TotalAdjFees - t.TotalCopay;
  t.Ins1Part = 0;
  t.Ins2Part = remainder;
  const double p = Val(L[49]);
  if (eachWhole) {
    t.Ins1Part = t.Ins2Part;
  } else if (p <= 1.00001) {
    auto split = [&](double r) {
      // Dividing by 1 - r restores the full fee from the remainder: a remainder of 80 with r = 0.2
      // and p = 0.3 gives 100, so 50 here and 30 for the second insurer.
      t.Ins1Part = t.Ins2Part / (1 - r) * (1 - r - p);
      t.Ins2Part = t.Ins2Part - t.Ins1Part;
    };
    if (share + p < 0.99999) {
      split(share);
    } else if (firstAdjFeeCache > 100) {
      const double r = share / firstAdjFeeCache;
      if (r + p < 0.99999) split(r);
    }
  } else {
    // The cap keeps the first insurer's part from going negative: 20 a visit for 3 visits against
    // a remainder of 50 gives 50 and 0.
    t.Ins2Part = std::min(p * t.CopayVisitCount, remainder);
    t.Ins1Part = remainder - t.Ins2Part;
  }
  // The last term is zero unless each insurer is billed the whole; then it adds back the other
  // insurer's payments. It needs the separate payments, so it runs before they are merged below.
  if (!L[20].empty()) L[20] = StrNum(Val(L[20]) - t.Ins1Part - (ins2Known - 1) * pay.Ins2Payments);
  if (!L[21].empty()) L[21] = StrNum(Val(L[21]) - t.Ins2Part - (ins2Known - 1) * pay.Ins1Payments);
  if (eachWhole) pay.Ins1Payments = pay.Ins2Payments = pay.Ins1Payments + pay.Ins2Payments;

  t.ClientDue = t.TotalCopay + startBalance - pay.ClientPayments;
  // Each insurer billed the whole remainder: the remainder and the payments count once.
  t.InsuranceDue = eachWhole ? t.Ins1Part + startIns1 - pay.Ins1Payments
                             : t.Ins1Part + startIns1 - pay.Ins1Payments + t.Ins2Part + startIns2 - pay.Ins2Payments;
  if (t.InsuranceDue < 0) t.ClientDue += t.InsuranceDue;

  run.RunClientTotal += t.ClientDue;
  if (HasInsurer(L[29])) run.RunIns1Total += t.Ins1Part + startIns1 - pay.Ins1Payments;
  if (!L[67].empty()) run.RunIns2Total += t.Ins2Part + startIns2 - pay.Ins2Payments;
}

}  // namespace statements
