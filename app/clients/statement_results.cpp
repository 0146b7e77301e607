/*
 * Copies a finished statement's results into fixed slots of ClientLines, index 67 being the
 * highest touched.
 */
#include "clients/statement_results.h"

#include "clients/client_record.h"

namespace clients {

void StoreStatementResultLines(ClientRecordState& record, const StatementResultLines& lines) {
  auto& L = record.ClientLines;
  // An empty string that is present still overwrites; an absent optional leaves the old line.
  if (lines.lastEnd) L[11] = *lines.lastEnd;
  L[10] = lines.office;
  if (lines.ins1) L[18] = *lines.ins1;
  if (lines.ins2) L[19] = *lines.ins2;
  L[15] = lines.balanceForward;
  L[29] = lines.primaryCarrier;
  L[67] = lines.secondaryCarrier;
}

void PutBackPeriodEndLine(ClientRecordState& record, const std::string& saved) { record.ClientLines[11] = saved; }

}  // namespace clients
