// The money side of a statement once its visit lines are done: interest added to the totals,
// the totals label and line, the charges the client does not pay divided between the two
// insurers, the insurers' remaining benefits, and the client's and insurers' new balances.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statements/column_heads.h"
#include "statements/statement_state.h"
#include "statements/statement_work.h"

namespace statements {

struct StatementTotals {
  double TotalFees = 0, TotalAdjFees = 0, TotalCopay = 0;
  int16_t CopayVisitCount = 0;
  double Interest = 0;
  std::string InterestText;
  double Ins1Part = 0, Ins2Part = 0;
  double ClientDue = 0, InsuranceDue = 0;
};

// Interest above 0 joins each total (to cents).
void AddInterest(StatementTotals& t, double interest);

// "Total:  " for a client who pays everything and has no insurer, else "Totals: " (then the
// copay total is shown).
std::string TotalsLabel(const std::vector<std::string>& clientLines, double currentCopayShare, const std::string& snapshotCopay);

// The label and the totals, each amount ending in column c + 7 of its head.
std::string TotalsLine(const StatementTotals& t, const ColumnLayout& c, const std::string& label);

// Divides the charges the client does not pay between the insurers (client line 49: "?" each
// is billed the whole remainder; a fraction of the fee; dollars per copay visit), lowers the
// remaining benefits (lines 20 and 21, an empty line stays empty), and works out the new
// balances and the run totals. Insurers that paid more than they were billed credit the
// excess to the client, once.
void SplitAndBalance(std::vector<std::string>& clientLines, RunTotals& runTotals, StatementTotals& t, double currentCopayShare, float firstAdjFeeCache,
                     double startBalance, double startIns1, double startIns2, PaymentsResult& pay);

}  // namespace statements
