// Walking the visit table: each call hands out the next visit of the period, priced with the
// fees, copay and carriers in force on its day, with its procedure text. The walk ends at the
// end mark or the first visit after the period, which becomes the end mark, so a later walk
// of the same client stops there too.
#pragma once

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

// Sets w.current to the next visit from w.VisitCursor on; w.current.CurrentDayText is "0"
// once no visit is left. Pass 2 (w.FeePass) reprints from the caches and records nothing in
// VisitIndex.
void NextVisit(const StatementParts& st, StatementWork& w);

}  // namespace statements
