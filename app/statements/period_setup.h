// The statement's period once chosen: its end from the end answer (the shown week, the
// cursor's day or a typed date), the payments cut-off, the texts of both ends and the client's
// current fee lines kept aside; and, at the end of a statement, the closing values written
// into the client record before it is saved.
#pragma once

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace frame {
struct FrameState;
}  // namespace frame
namespace clients {
struct ClientRecordState;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims

namespace statements {

struct StatementState;

// Chooses the period (from the claim form's first service line in a claim-form run) and
// settles its end. FileError 19 when no period was chosen; 7 (and AbortRequest 1) when the
// user cancelled.
void EstablishPeriod(const StatementParts& st, StatementWork& w);

// Lines 11 (the period's end, outside claim-form runs), 10, 18, 19, 15, 29 and 67.
void StoreStatementResults(frame::FrameState& frameState, clients::ClientRecordState& record, const StatementState& s,
                           const claims::ClaimPrintState& claimPrint, StatementWork& w);

// The text of a money value in a client line: cents, two decimals, no thousands separator.
std::string StoredAmount(double amount);

}  // namespace statements
