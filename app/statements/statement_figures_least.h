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
  // Not empty while the engine runs a billing mode; procedure entries then read the
  // client's fee lines.
  std::string EngineNoteText;
  // The run's sub-mode; 3, 11 and 13 change how user-procedure texts are cut.
  int16_t EngineSubMode = 0;
  // The client code (file stem) the engine works on.
  std::string EngineClientCode;
};

}  // namespace statements
