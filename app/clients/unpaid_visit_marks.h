// The statement run's steps on the unpaid-visit scan's marks: asking for a scan after a
// statement and forgetting a find of insurance payments once the run's screen is put away.
#pragma once

namespace clients {

struct UnpaidVisitsState;

// The next look for unpaid insurance visits scans instead of finding.
void AskForUnpaidVisitScan(UnpaidVisitsState& u);
// The find of insurance payments is over: no payment or visit is remembered as found, and the
// first check-type button's saved caption is given up.
void EndInsurancePaymentFind(UnpaidVisitsState& u);

}  // namespace clients
