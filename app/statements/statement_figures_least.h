// Stand-in: replaced when the statement engine lands.
// What the statement engine shares with the aging and the unpaid-visit scan,
// until the statement engine exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace statements {

// Two dates of the statement run: the closing date of the period (four-digit year) and the
// date of the latest deposit the run has taken into account.
struct AgingFigures {
  int16_t closeMonth = 0, closeDay = 0, closeYear = 0;
  int16_t depositMonth = 0, depositDay = 0, depositYear = 0;
};

// One call of the statement engine as the print commands made it: the mode and what the run
// was set to cover.
struct EngineCall {
  int16_t mode = 0;
  std::vector<std::string> selection;  // SelectedClients 0 .. SelectedCount - 1
  std::string clientCode;              // EngineClientCode
  std::string runText;                 // PrintRunText
  int16_t insuranceRun = 0, billingReport = 0, updateOnly = 0, toDisk = 0;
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

  // The statement period shared with the engine: month, day and year of the end of the last
  // period, and the statement balance.
  int16_t Month = 0, Day = 0, Year = 0;
  double Balance = 0;
  // 1 = the standard fees of the clients of this run are to become the new defaults;
  // PreviousStandardFee is the 45-minute standard fee that was in force before the change.
  int16_t UpdateBillingAnswer = 0;
  std::string PreviousStandardFee;
  // 1 when a fee or account line of the current record changed and its file must be
  // rewritten.
  int16_t ClientFeesChanged = 0;
  // Line 10 of the client being processed from its first ":" on (empty when none).
  std::string ClientLineSuffix;
  // The client code the engine works on.
  std::string EngineClientCode;
  // The engine's mode word; other routines set it to 0 before their own work.
  int16_t EngineMode = 0;
  // "!" while a statement is paused with the current record copied into EditLines for
  // editing; empty otherwise.
  std::string EngineMark;
  // The engine's answer-code word, handed to the record check as its answer code.
  int16_t EngineAnswerCode = 0;
  int16_t StatementRunValue = 0;  // running number (from 1) of the client a run is processing
  int16_t StatementIndent = 0;    // blank columns before statement text lines
  // The fee of one appointment in hundredths of a dollar, left by the fee query (mode 99).
  float SlotFeeCents = 0;
  // An insurer code (beginning with "@"): a run over all clients takes only that insurer's
  // clients; empty otherwise.
  std::string PrintRunText;
  // Not 0 when a run left work that the follow-up call (mode 9) must do before the run is
  // repeated.
  int16_t StatementsPending = 0;
  int16_t StatementCopyCount = 0;  // copies of each statement the run printed so far
  // Every call of the engine since the program started, oldest first.
  std::vector<EngineCall> EngineCalls;
};

}  // namespace statements
