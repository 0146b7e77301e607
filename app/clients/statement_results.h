// What a finished statement leaves in the client's record lines: the period's end, the office
// line, the insurers' and the client's balances and the carriers.
#pragma once

#include <optional>
#include <string>

namespace clients {

struct ClientRecordState;

struct StatementResultLines {
  std::optional<std::string> lastEnd;     // line 11, the period's last day (none: kept)
  std::string office;                     // line 10
  std::optional<std::string> ins1, ins2;  // lines 18 and 19 (none: kept)
  std::string balanceForward;             // line 15
  std::string primaryCarrier, secondaryCarrier;  // lines 29 and 67
};

// Writes the statement's results into the record lines, in line order of the statement's own
// bookkeeping: 11, 10, 18, 19, 15, 29, 67.
void StoreStatementResultLines(ClientRecordState& record, const StatementResultLines& lines);
// Line 11 goes back to the end date saved before the statement period was chosen.
void PutBackPeriodEndLine(ClientRecordState& record, const std::string& saved);

}  // namespace clients
