// The end of a statement, receivables or claim-form run: the report's totals, the wait after a
// single statement, the tidying of the statement form, the report's last page and the offer of
// address envelopes or labels for the clients of the run.
#pragma once

#include <cstdint>
#include <string>

#include "statements/receivables_line.h"

namespace clients {
struct UnpaidVisitsState;
}  // namespace clients

namespace statements {

// The parts of the program's state the end of a run works on: a receivables row's (the totals
// row, the statement form, the selection it uses up), the abort request and the report
// switches of the main window's part, and the unpaid-visit marks it clears.
struct RunEndParts {
  ReceivablesParts receivables;
  frame::MainState& main;
  clients::UnpaidVisitsState& unpaid;
};

struct RunEndValues {
  int16_t subMode = 0;      // EngineSubMode
  int16_t printHeading = 0;  // 1: the statements were printed with the letterhead
  bool cancelled = false;    // the user declined the statement: nobody waits for a key
  // The run ended after its last client and marked that in AbortRequest: the mark is nobody's
  // answer to the questions of the end.
  bool ownEndMark = false;
  // The last client's period, for the totals' heading.
  std::string PeriodStartCaption;
  int16_t PeriodEndMonth = 0, PeriodEndDay = 0, PeriodEndYear = 0;
};

// The envelope dialog's answer as an address kind: "E" envelopes, "L" labels, "" neither.
std::string AddressKindFromAnswer(const std::string& answer);

// Runs the end of the run. Returns the address kind chosen ("E" or "L"; the caller prints the
// addresses and leaves), or "" when none was chosen (the selection is then used up).
std::string EndOfRun(const RunEndParts& parts, const RunEndValues& v);

}  // namespace statements
