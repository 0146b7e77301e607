// Dated account changes during a regenerated statement: as the statement moves through the
// days and visits of an earlier period, each newer history record takes effect on the date
// it was made, so that every visit is priced with the fees and copay then in force; past the
// newest record the client's current values come back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statements/period_state.h"
#include "statements/statement_state.h"

namespace frame {
struct FrameState;
}  // namespace frame
namespace clients {
struct ClientRecordState;
}  // namespace clients

namespace statements {

struct DatedChangeState {
  int16_t Regenerating = 0;         // 1: the period was restored from a history record
  int16_t RestoredRecordIndex = 94; // 0-based index of the record in force (0 = "A")
  std::string NextChangeDate;       // the next record applies from this date; empty: none due
  int16_t FeePass = 1;              // changes apply on the first pricing pass only
  // Balances handed to the record service.
  double PeriodStartBalance = 0, BalanceForward = 0;
  double PeriodStartIns1Balance = 0, PeriodStartIns2Balance = 0;
};

// Puts the client's current fee, copay and account lines back from the snapshot the period
// took (and drops a group list a history record stated); ClientFeesChanged becomes 1 when
// anything changed.
void RestoreCurrentFees(std::vector<std::string>& clientLines, StatementState& s, PeriodShared& p);

// The changes due on `date` (month/day/four-digit year). From the visit collection
// (`groupsOnly`) only the records' group lists are taken over; from the walk over the visits
// the records take full effect. Every change whose date has been reached takes effect, in
// order, before the caller goes on with the date. Warns when the copay's deductible changed
// under a regenerated statement.
// Whether any date can bring a change: a regenerated period with a record still to come, on
// the first pricing pass, the current fees not asked for. While it cannot, ApplyDatedChanges
// does nothing whatever the date, so a caller need not make the date.
bool ChangesPending(const StatementState& s, const DatedChangeState& c);

// Frame's part gives the date comparison and the warning's screen.
void ApplyDatedChanges(frame::FrameState& frameState, clients::ClientRecordState& record, StatementState& s,
                       PeriodShared& p, DatedChangeState& c, const std::string& date, bool groupsOnly);

// -1, 0 or 1 as date a lies before, on or after date b (by the date entry's comparison).
int CompareDateTexts(frame::FrameState& frameState, const std::string& a, const std::string& b);

}  // namespace statements
