// One client's money summary in a statement, receivables or billing-report run: a row for the
// client and, for an insured client, one for each insurer, each with the period's charges,
// the balance forward, the payments and the new balance; on screen a totals row. The rows add
// into the run totals. At the end of a receivables or billing run the same routine shows the
// run totals, asks whether to print them and prints them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace statements {
struct StatementParts;
}  // namespace statements

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace deposits {
struct KevraForm;
}  // namespace deposits
namespace printing {
struct PrintState;
struct PrintParts;
}  // namespace printing

namespace statements {

struct StatementState;

// The parts of the program's state a receivables row works on: frame's (the screen's prompts
// and messages, the error flag, settings and tables), the print-code interpreter's with its
// preview box, the run totals in the statement's part, the client list (a client's phone is
// looked up in it) and the statement form; the run's switches, the client's lines and the
// claim print's are only read.
struct ReceivablesParts {
  // The parts of the whole state, for the callers that hold it.
  ReceivablesParts(const StatementParts& st);

  frame::FrameState& frame;
  printing::PrintState& print;
  const frame::MainState& main;
  clients::ClientList& clients;
  const clients::ClientRecordState& record;
  StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
  deposits::KevraForm& kevra;

  // The print-code interpreter's parts among them.
  printing::PrintParts Print() const;
};

// Modes of ReceivablesLine.
inline constexpr int16_t kReceivablesScreen = 0;   // the status display on the statement form
inline constexpr int16_t kReceivablesPaper = 20;   // paper (also the statement's summary)
inline constexpr int16_t kReceivablesTotals = -100;  // the run totals

// Column of the new balance of every row.
inline constexpr int16_t kNewBalanceColumn = 62;

// The figures of one client (and, for the totals mode, of the run).
struct ReceivablesFigures {
  double ClientCharges = 0, ClientForward = 0, ClientPayments = 0;
  double Ins1Charges = 0, Ins1Forward = 0, Ins1Payments = 0;
  double Ins2Charges = 0, Ins2Forward = 0, Ins2Payments = 0;
  double Ins2Factor = 1;   // 0 when client line 49 is "?": insurer #2's forward and payments are left out
  std::string StatusHead;  // "Status for " + code + " (" + name + ") "
  std::string StatusPeriod;  // start + " through " + end
  double RunIns1Total = 0, RunClientTotal = 0, RunIns2Total = 0;  // the run's receivables
  std::string PeriodStartCaption;  // start of the billing report's heading
};

// What the run tells the summary beyond the figures.
struct ReceivablesRun {
  int16_t OmitSummaryAndPayments = 0;  // 1: dates were skipped, nothing is shown or added
  int16_t PeriodEndMonth = 0, PeriodEndDay = 0, PeriodEndYear = 0;
  std::string SnapshotCopay;  // the copay line as kept before a history record was put back
  int16_t NewBalanceColumn = kNewBalanceColumn;  // out: where the new balance was placed
  // Whether the rows add into the run totals; a client shown twice in one pass is counted
  // once.
  bool CountInRun = true;
};

// Modes 0 and 20 show or print one client; -100 the run totals (then asks "Do you wish to
// print a copy of this report? (Y/N)"; Escape, a closed form and "N" print nothing). `mode`
// comes back as it went in, 0 after the totals. A printer error while the rows go out is
// handled here: a drive not ready is tried again a few times, out of paper offers Retry and
// Cancel, anything else is reported and the next step goes on.
void ReceivablesLine(const ReceivablesParts& p, int16_t& mode, ReceivablesFigures& f, ReceivablesRun& run);

// The four column heads: on the status box (paper 0) or on paper, or in the quick summary
// the calendar's head line (dilabel 2) with the period start.
void PrintReceivablesHeads(const ReceivablesParts& p, int16_t paper, const std::string& periodText);

// Whether the client pays everything and has no insurer (only the client row is shown).
bool IsSelfPay(const std::vector<std::string>& clientLines, const std::string& snapshotCopay);

}  // namespace statements
