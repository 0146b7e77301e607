// The body of a classic statement, between the period and the closing block: the heading
// (letterhead, title, the bill-to address with the insurer's beside it, the client line, the
// referring physician and the diagnosis), the column heads, one line per visit (on paper, in
// the statement form's visit list and in the chronological layout's rows) with its fees and
// copay, and the money side (payments, the history records the statement supersedes, aging and
// interest, the totals, the insurers' shares and the new balances).
//
// A first pass over a client prices, asks and totals; a repeat pass (a further copy, the
// printed pass of a run) reprints the same figures from the caches and asks nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "statements/column_heads.h"
#include "statements/statement_totals.h"
#include "statements/statement_work.h"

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
namespace intake_fees {
struct FeeState;
}  // namespace intake_fees
namespace printing {
struct PrintState;
struct PrintParts;
}  // namespace printing

namespace statements {

struct StatementState;

// The parts of the program's state that the heading and the printed lines of the body work
// on: frame's (settings, tables and the screen the interpreter reports on), the print-code
// interpreter's, the client's record and the client list (the insurer's address is read
// through them), the statement's part, and the procedure texts' scratch of the fee tables;
// the run's switches and the claim print's are only read.
struct BodyParts {
  // The parts of the whole state, for the callers that hold it.
  BodyParts(const StatementParts& st);

  frame::FrameState& frame;
  printing::PrintState& print;
  const frame::MainState& main;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
  intake_fees::FeeState& fees;

  // The print-code interpreter's parts among them.
  printing::PrintParts Print() const;
};

// What the run tells the body about this client's statement.
struct BodyRun {
  int16_t subMode = 0;       // the engine's decoded mode
  int16_t printHeading = 0;  // 1: this statement goes to paper in full
  int16_t indent = 0;        // blank columns before the statement's text
  std::string descHeadPrefix;  // "C.P.T. " or empty, before "SERVICE DESCRPT"
};

// The texts the chronological layout takes from the heading.
struct ChronHeadingTexts {
  std::string BillToLabel, StatementLineText, ClientStreet, ClientCity;  // another party is billed
  std::string BillToName, BillToStreet, BillToCity;
};

// The rows the chronological layout prints, one per visit line. Vectors as long as the
// layout's own, so that the close can lend them whole instead of row by row.
struct ChronRows {
  using Column = std::vector<std::string>;
  Column Dates = Column(kVisitSlots), Procedures = Column(kVisitSlots), Fees = Column(kVisitSlots),
         AdjFees = Column(kVisitSlots), Copays = Column(kVisitSlots);
  int16_t LineCount = 1;  // the next free row
  int16_t Used = 0;       // the rows below it are all that were ever written

  // Every row written emptied, their storage kept for the next client.
  void Clear() {
    for (size_t i = 0; i < static_cast<size_t>(Used); ++i)
      for (Column* c : {&Dates, &Procedures, &Fees, &AdjFees, &Copays}) (*c)[i].clear();
    LineCount = 1;
    Used = 0;
  }
};

struct StatementBody {
  StatementBody() = default;
  // A fresh body that keeps the storage of the rows and the day texts an earlier one used
  // (emptied here): a body is made afresh for each client of a run, and making a couple of
  // hundred texts again each time costs more than emptying those kept.
  StatementBody(ChronRows&& used, std::vector<std::string>&& dayTexts)
      : VisitDayText(std::move(dayTexts)), rows(std::move(used)) {
    rows.Clear();
    VisitDayText.resize(kVisitSlots);
    for (std::string& text : VisitDayText) text.clear();
  }

  StatementWork w;
  // This pass's classic page is thrown away once the chronological page is printed (a repeat
  // pass on paper whose chronological table holds): its lines are not made, only counted.
  bool ClassicPageDropped = false;
  ColumnLayout columns;
  StatementTotals totals;

  // --- heading
  double DiagnosisFlag = 0;   // above 4: the diagnosis line is printed
  double ReservedLines = 38;  // page lines of the heading and the remittance stub
  int16_t HeadingAlign = 0;   // how the letterhead placed its lines
  int16_t MiscAddress = 0;    // 1: the address block takes client lines 74 and 75
  int16_t PatientLinePending = 0;
  int16_t AddressIndent = 0;  // extra columns before the address for a window envelope
  std::string BillToBlock;    // line 1, street and city as printed, CR between them
  std::string InsurerName, InsurerStreet, InsurerCity;
  ChronHeadingTexts chron;
  int16_t LineCount = 0;      // lines printed on the page's body
  int16_t KeptWorkMonth = 0, KeptWorkYear = 0;  // as the period left them; the walk moves them

  // --- visit lines
  double CurrentCopayShare = 0;  // the share of the last visit (line 5's value before any)
  // The day text and the typed copay of each visit, kept for repeat passes. The texts are a
  // vector so that the next client's body can take them over whole.
  std::vector<std::string> VisitDayText = std::vector<std::string>(kVisitSlots);
  std::array<float, kVisitSlots> VisitCopayAmount{};
  ChronRows rows;
  // The first button's caption and width before it became "Find Ins. Payments".
  bool findButtonSaved = false;
  std::string findButtonCaption;
  int findButtonWidth = 0;

  // --- money side
  std::string AgingText;
  double OverdueAmount = 0;
  std::string TotalFeesText, TotalAdjText, CopayTotalText, TotalsLabel, TotalsLine;
  int16_t Ins2Known = 1;
  double TotalPayments = 0;
  std::string PeriodStartTextAgain;  // the period start as the summary shows it
  // The client's own deposit taken last; line 16 itself was written by the aging.
  int16_t LastDepMonth = 0, LastDepDay = 0;
};

// The copay rule of the visit lines: a copay line other than 1 (now or as the period found
// it), a "?" copay, or a primary insurer.
bool CopayRule(const std::vector<std::string>& clientLines, const std::string& snapshotCopay);

// Diagnosis flag and reserved lines, the letterhead, title, address block, client line,
// referring physician and diagnosis (printed only when r.printHeading is 1), then the column
// layout (every pass) and the printed head line.
void StatementHeading(const BodyParts& p, StatementBody& b, const BodyRun& r);

// One statement line per visit of the period, with the totals of a first pass.
void StatementVisitLines(const StatementParts& st, StatementBody& b, const BodyRun& r);

// The money side once the visit lines are done. On a first pass: payments (unless collected),
// the history records superseded, aging and interest, the insurers' shares and the new
// balances with the run totals; on every pass: the totals texts, label and line.
void StatementMoney(const StatementParts& st, StatementBody& b, const BodyRun& r);

// The interest line (empty when none is due) and, when the period had a visit, the totals
// line; printed only when the printer is on and the statement goes to paper. The closing
// block calls it where the classic page shows them, before "SUMMARY:".
void PrintInterestAndTotals(const BodyParts& p, StatementBody& b, const BodyRun& r);

// After the summary lines, first pass: the insurers' balances in client lines 18 and 19 (when
// there is anything to keep), the client's new balance and the last deposit considered.
void FinishBalances(std::vector<std::string>& clientLines, StatementBody& b);

}  // namespace statements
