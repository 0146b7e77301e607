// Stand-in: replaced when the statement engine's claim-form run lands.
// The claim lines the statement engine prepares before it prints a claim, as plain tables the
// engine's insurance runs will fill: lines 1 to 14 of the claim (day of month as text, empty
// = no visit, "0" = the end mark after the last line), their month, year and time (hhmm),
// the visit number of each line among the visits of the statement period, and per visit its
// procedure number (1 to 16; 6 = a hospital visit).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace claims {

inline constexpr int kClaimLineCount = 14;
inline constexpr int kClaimVisitCount = 210;

struct ClaimLineTables {
  std::array<std::string, kClaimLineCount + 2> ClaimLineDays{};
  std::array<int16_t, kClaimLineCount + 2> ClaimLineMonths{};
  std::array<int16_t, kClaimLineCount + 2> ClaimLineYears{};
  std::array<int16_t, kClaimLineCount + 2> ClaimLineTimes{};
  std::array<int16_t, kClaimLineCount + 2> VisitIndex{};
  std::array<int16_t, kClaimVisitCount + 1> VisitTables{};
};

}  // namespace claims
