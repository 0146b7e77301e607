// The client's payments and adjustments since the last deposit considered: the printable list
// "Payments and adjustments:" and the sums of the statement's balances (the client's own
// checks, cash and adjustments, and the insurance credits by insurer). The deposits come from
// the scan's check tables or, after a scan skipped for its length, straight from the deposit
// files one day at a time.
#pragma once

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

// Fills w.payments and the payments-through date; client line 29 becomes "@" when an
// insurance check credits a client who names no insurer.
void CollectPaymentsAndAdjustments(const StatementParts& st, StatementWork& w);

// The payments step of a statement: done without collecting in claim-form runs.
void CollectPaymentsForStatement(const StatementParts& st, StatementWork& w);

}  // namespace statements
