// What the statement period leaves for the rest of the statement: the start month and year,
// the deposit-scan start, the balance forward, the payment cut-off of a regenerated
// statement, the history letter it supersedes, and the client's current fees as they were
// before the period was chosen (a restored history record replaces them for a while).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace statements {

// The client's current fee, copay and account lines, kept before a history record is put
// back: lines 38 to 48, 111 to 116, 49, 73 and 5.
struct FeeSnapshot {
  std::array<std::string, 11> fees;      // lines 38..48
  std::array<std::string, 6> userFees;   // lines 111..116
  std::string line49, line73, copay;
};
FeeSnapshot TakeFeeSnapshot(const std::vector<std::string>& clientLines);

struct PeriodShared {
  int16_t WorkMonth = 0, WorkYear = 0;      // month and year of the period start
  int16_t LastDepMonth = 0, LastDepDay = 0; // deposit-scan start (its year is an argument)
  double BalanceForward = 0;
  // The "last deposit considered" date of the newer record of a regenerated statement:
  // payments deposited after it belong to the later statement. Empty otherwise.
  std::string PaymentCutoffText;
  // The history records the new statement supersedes, up to and including this letter;
  // chr(64) or empty: none, "^": all.
  std::string RegeneratedLetter;
  std::string PeriodCopayText;        // client line 5 after a regeneration
  int16_t OmitSummaryAndPayments = 0; // 1 = dates were skipped: no money summary, no payments
  FeeSnapshot Snapshot;
  std::string SavedLine11;            // line 11 before the period was chosen
};

}  // namespace statements
