// The period's visits gathered from the month grid into the visit table: the client's own
// slots (the code alone or followed by a blank or "/"), the group slots the client belongs
// to, and charged cancellations with their charge. Months that are neither shown nor next
// are read from their month files into the other-month tables, each once per call.
#pragma once

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

inline const std::string kTooManyVisits =
    "Too many visits for this billing period.  Divide the period in half and print separate statements for each "
    "half.";

// Fills w.visits from index 1 (w.VisitCursor ends one past the last visit), sets
// w.LastPeriodVisit and records the groups attended. With w.VisitsCollected set it only puts
// back the values it keeps aside.
void CollectVisits(const StatementParts& st, StatementWork& w);

}  // namespace statements
