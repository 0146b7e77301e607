// The fee of one visit and the money text of statements, reports and deposits.
#pragma once

#include <array>
#include <string>

#include "base/money.h"
#include "intake_fees/procedure_entry.h"

namespace calendar_data {
struct AppointmentEditState;
}
namespace clients {
struct ClientList;
}

namespace intake_fees {

// The statement engine's per-visit fee caches, by the visit's place in the statement period
// (1 to kFeeCacheVisits). Each entry holds the amount plus 100; 0 is an empty entry, so a fee
// of 0 is stored as 100.
constexpr int kFeeCacheVisits = 210;
using FeeCache = std::array<float, kFeeCacheVisits + 1>;

// Cache modes of GetProcedureFee.
constexpr int kFeeCacheStore = 1;  // store this visit's fees in the caches
constexpr int kFeeCacheTake = 2;   // take this visit's fees from the caches

// Finds the fee, the adjusted (allowed) fee and the client's share of the adjusted fee (a
// fraction, 1 = all of it) of one visit of `procedure` (1 to 16, 17 and up, or -1 for the
// fee of a claim service line in ProcedureEntryText). The fee text comes from the client's
// fee lines, the settings or the caches; a missing fee ("?") is asked for (naming the client
// list's CurrentClientFile) unless the appointment editor's FeeAskDone is 1 (then it is 0),
// and the answer for a user procedure becomes the client's fee.
// visitIndex is the visit's place in the caches, negative for none; an index outside
// 1..kFeeCacheVisits reads as an empty entry and is never written.
void GetProcedureFee(const ProcedureParts& parts, const clients::ClientList& clientList,
                     const calendar_data::AppointmentEditState& edit, int procedure, int visitIndex, double& fee,
                     double& adjusted, FeeCache& feeCache, FeeCache& adjustedCache, int mode, double& share);

// The money text of statements, reports and deposits lives in base; fee code names it as its own.
using base::FormatAmount;

}  // namespace intake_fees
