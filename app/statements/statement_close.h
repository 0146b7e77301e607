// The closing block of one client's statement or receivables entry, after its money lines:
// whether a printed receivables run lists the client, its "Status for" line, the summary rows
// on screen and on paper, the aging text, the remaining insurance benefits, the amount now
// due on the statement form; then the client-file update and the remittance stub. On paper:
// the interest and totals lines, "SUMMARY:", the summary rows, the aging text, the remaining
// benefits, the stub.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "statements/client_update.h"
#include "statements/receivables_line.h"
#include "statements/remittance_stub.h"
#include "statements/statement_totals.h"
#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

// The engine's values of the closing block that the statement's work does not hold.
struct ClosingValues {
  int16_t PrintHeading = 0;      // 1: the classic statement is printed with its heading
  std::string AllClientsAnswer;  // "" one statement; "A" all; "B" with activity or owing; "C" owing
  std::string AgingText;
  std::string SnapshotCopay;     // the copay line as kept before a history record was put back
  // The interest and totals lines of the money step, printed before "SUMMARY:".
  std::function<void()> PrintInterestAndTotals;
  // The money step's first-pass work after the summary (insurer balances, the balance and
  // the deposit date the update stores).
  std::function<void()> AfterSummary;
  bool ClaimPath = false;  // a claim-form run: the update's claim path, no balances kept
  // The pass's classic page is thrown away for the chronological page: its status and
  // summary go only to that page, so they are not made.
  bool ClassicPageDropped = false;
  int16_t RepeatWithHeading = 0;  // out: a run over all clients prints this client again in full
  int16_t NewBalanceColumn = 0;   // out: the summary rows' new-balance column
};

// How the status step leaves the client.
enum class CloseOutcome {
  kUpdate,        // on to the update question
  kQuickSummary,  // a quick summary: the update is "N", unasked
  kClaimRun,      // a claim-form run: the statement ends here, the claim path of the update
};

// The status, remaining benefits and summary of one pass over the client.
CloseOutcome CloseStatusAndSummary(const StatementParts& st, StatementWork& w, StatementTotals& t, ClosingValues& v);

// The whole closing block in its order: status and summary, the update, the stub.
void CloseStatement(const StatementParts& st, StatementWork& w, StatementTotals& t, ClosingValues& v, UpdateValues& u,
                    StubValues& stub);

}  // namespace statements
