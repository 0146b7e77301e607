// The client's share of one visit's fee: a copay asked visit by visit ("?" in client line 5)
// and the deductible the same line keeps, which the visit uses up before the copay applies.
// Line 5 is rewritten in memory with the deductible left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {
struct FrameState;
}  // namespace frame

namespace statements {

// share: the client's fraction of the adjusted fee (in and out); amount: the visit's copay
// amount as the statement keeps it (in and out). A first pass (feePass below 2) asks and uses
// the deductible; a repeat pass keeps the share, the amount and line 5 as the first pass left
// them.
void VisitCopay(frame::FrameState& frameState, std::vector<std::string>& clientLines, const std::string& monthText, double& share, double fee, double adjustedFee, int16_t day,
                const std::string& procedureText, int16_t feePass, float& amount, int16_t workYear);

}  // namespace statements
