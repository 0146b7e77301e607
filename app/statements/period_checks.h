// The period step of a statement: the period chosen and completed, the texts of its ends,
// the period's deposits, visits and payments gathered, and the check whether the client has
// anything to bill (no visits or payments, or a period already billed), told on the screen
// and, for a receivables report, on paper; in runs over several clients such a client is
// skipped.
#pragma once

#include <cstdint>
#include <string>

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

enum class PeriodOutcome {
  kGoOn,        // the heading follows
  kNextClient,  // no period (or a cancelled one): back to the head of the client loop
  kSkipClient,  // nothing to bill in a run over several clients
  kEndCall,     // a receivables run whose period was cancelled ends the engine call
};

struct PeriodRun {
  int16_t subMode = 0;            // the engine's decoded mode
  std::string allClientsAnswer;   // the run's answer to "Do you wish to print all "
  bool cancelRun = false;         // out: the user cancelled the period
};

PeriodOutcome StatementPeriod(const StatementParts& st, StatementWork& w, PeriodRun& run);

}  // namespace statements
