// The end of one classic statement: the amount-due line of the remittance stub and the
// messages, then either the practice's name and address that close the classic page or the
// chronological page made of the same figures (the buffered classic page is then thrown
// away); and the pricing pass of the next statement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chrono_statement/chrono_statement.h"
#include "statements/statement_totals.h"
#include "statements/statement_work.h"

namespace printing {
struct PrintParts;
}  // namespace printing

namespace statements {

// The engine's values the stub reads and what it leaves for the chronological layout.
struct StubValues {
  StubValues() = default;
  // The statement's visit rows are to be lent to Chron (see ChronFigures::LentRows).
  explicit StubValues(chrono_statement::ChronFigures::LentRows lent) : Chron(lent) {}

  int16_t PrintHeading = 0;      // 1: the classic page is being printed
  // The classic page of this pass is thrown away (the chronological page takes its place):
  // its lines are not made.
  bool ClassicPageDropped = false;
  std::string AgingText;         // the aging summary (empty: no overdue parts)
  int16_t FeeColumnMode = 1;
  int16_t StatementWidth = 65, HeadingAlign = 0;
  std::string BillToBlock;       // the bill-to name and address lines
  std::string PriorBalanceDate;  // the date of the balance brought forward
  double OverdueAmount = 0;      // the amount the interest was charged on
  // The visit rows the visit lines filled (from element 1); the rest is filled here.
  chrono_statement::ChronFigures Chron;
  int16_t ChronoLineCount = 1;
  // A statement to a party other than the client: its name (empty otherwise), its label and
  // the client's own street and city for the notes.
  std::string StatementLineText, ChronBillToLabel, ChronClientStreet, ChronClientCity;
  // The label run's page count.
  int16_t LineCount = 0, ReservedLines = 0;
  std::string MissingFileAnswer;
  double CurrentCopayShare = 0;
  // Out: the bill-to lines and the notes handed to the chronological layout, and which
  // layout printed.
  std::string ChronBillToName, ChronBillToStreet, ChronBillToCity, ChronMessage;
  bool Chronological = false;
};

// The client's amount due: the copays and balance forward less the client's payments,
// lowered by an insurers' credit; never below 0.
double StubAmountDue(const StatementTotals& t, const StatementWork& w);

// The amount-due label: "AMOUNT DUE" ("AMOUNT NOW DUE" with an aging text), after 13 blanks
// when the client has no carrier, else followed by " FROM CLIENT: " (one blank more than
// " FROM PATIENT: " so that both are as long).
std::string StubLabel(const std::vector<std::string>& clientLines, const std::string& clientTerm, const std::string& agingText);

// The stub, the messages and the closing of the page (steps run only while PrintHeading is
// 1), then the pass bookkeeping for the next statement. The client's lines, the statement's
// layout choice and the client file's name come from the interpreter's parts.
void FinishStatement(const printing::PrintParts& parts, StatementWork& w, const StatementTotals& t, StubValues& v);

}  // namespace statements
