// Least form of what the statement engine shares with the aging and the unpaid-visit scan,
// until the statement engine exists.
#pragma once

#include <cstdint>
#include <string>

namespace statements {

// Two dates of the statement run: the closing date of the period (four-digit year) and the
// date of the latest deposit the run has taken into account.
struct AgingFigures {
  int16_t closeMonth = 0, closeDay = 0, closeYear = 0;
  int16_t depositMonth = 0, depositDay = 0, depositYear = 0;
};

struct StatementState {
  AgingFigures Aging;
  // [0]: client codes taken back from an earlier history record (empty when none);
  // [1]: client codes the run builds, "," when none.
  std::string StatementTexts[2] = {"", ","};
  std::string StatementCopay;     // the client's copay entry (client line 5) as loaded
  int16_t InsuranceRunFlag = 0;   // 1 during an insurance run
  int16_t StatementRunValue = 0;  // running number (from 1) of the client a run is processing
  int16_t StatementIndent = 0;    // blank columns before statement text lines
};

}  // namespace statements
