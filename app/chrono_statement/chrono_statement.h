// The chronological statement: the second statement layout, one boxed page printed straight
// to the printer device in twips rather than through the print-code interpreter. It lists the
// period's visits and payments in date order between the balance brought forward and the
// balances at the end of the period, under the practice's heading and the date and client
// code cells.
//
// The statement engine builds the classic page in the print buffer first and works out every
// amount; when the chronological style is in force it hands the figures over here and then
// discards the buffered classic page. A statement that needs more rows than the page holds is
// given back to the classic layout: its closing call prints the buffered page instead.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace printing {
struct PrintParts;
}

namespace chrono_statement {

// Elements 0..210 of the visit rows (element 0 is not used).
constexpr int kVisitRowCapacity = 211;

// The figures of one statement that the statement run works out and lends the page, all but
// the visit rows, in the engine's order. The numbered comments are the positions the engine
// knows them by.
struct LentFigures {
  // 1: the bill-to block, name and address lines separated by chr(13) (an optional chr(10)
  // after each). Emptied when the statement is done.
  std::string BillTo;
  // 2: the client's file name (code + ".pat"); the ".pat" is cut off in place.
  std::string ClientFile;
  double BalanceForward = 0;          // 3: brought forward from the previous period
  double InsurersBalanceForward = 0;  // 4: the insurers' part of it (client lines 18 + 19)
  std::string PeriodStart;            // 5: first day of the period, m/d/yyyy
  double Interest = 0;                // 6: interest on the overdue amount; 0 or less: none
  double OverdueAmount = 0;           // 7: the amount the interest is charged on
  double AmountDue = 0;               // 8: the insurers' open balance included
  double SecondAmountDue = 0;         // 9: the same without the insurers' open balance
  // 10: the notes, lines separated by chr(13), with "[Tab(" column markups; the markups are
  // replaced in place, and the text is emptied when the statement is done.
  std::string Notes;
  // 11: the payments and adjustments list, one entry a line; consumed in place.
  std::string PaymentsList;
  int16_t FeeColumnMode = 1;  // 12: 1 fee, 2 fee and adjusted fee, 3 fee, insurer/adjusted fee and copay
  // 18..20: the classic page's closing call, as the classic layout would make it.
  int16_t HeadingWidth = 0, HeadingAlign = 0, HeadingOffice = 0;
  double PaymentsMade = 0;        // 21: payments made this period
  double AdjustedFeesTotal = 0;   // 22: the period's adjusted fees (not printed)
  double InsurersShareTotal = 0;  // 23: the insurers' share of the period's fees
  double ClientSharesTotal = 0;   // 24: the client's shares (copays)
  double FeesTotal = 0;           // 25: the period's fees
};

// The figures of one statement as the page prints them: the lent figures and the visit rows.
struct ChronFigures : LentFigures {
  ChronFigures() = default;
  // Figures whose visit rows (13..17) are to be lent to them: the rows start empty.
  struct LentRows {};
  explicit ChronFigures(LentRows)
      : VisitDates(), VisitProcedures(), VisitFees(), VisitAdjustedFees(), VisitCopays() {}

  // Takes the statement run's figures of one statement; the visit rows stay as they are.
  void TakeLentFigures(LentFigures lent) { static_cast<LentFigures&>(*this) = std::move(lent); }

  // 13..17: the visit rows from element 1: dates (m/d/yy), procedure texts, and fees,
  // adjusted fees (-1: the fee itself) and copays as money texts.
  std::vector<std::string> VisitDates = std::vector<std::string>(kVisitRowCapacity);
  std::vector<std::string> VisitProcedures = std::vector<std::string>(kVisitRowCapacity);
  std::vector<std::string> VisitFees = std::vector<std::string>(kVisitRowCapacity);
  std::vector<std::string> VisitAdjustedFees = std::vector<std::string>(kVisitRowCapacity);
  std::vector<std::string> VisitCopays = std::vector<std::string>(kVisitRowCapacity);
};

enum class ChronOutcome {
  kPrinted,         // the chronological page went to the printer
  kClassicPrinted,  // too many rows: the buffered classic page was printed instead
  kNotPrinted,      // the printer failed; the page was dropped and the user told
};

// The statement amount form: "$" and the amount with exactly two decimals, no "0" before the
// point, a "-" before the "$" when negative, blanks in front up to 8 characters (a longer
// text stands as it is): 12.5 gives "  $12.50", 0 gives "    $.00".
std::string FormatStatementAmount(double amount, const std::string& mask);

// Whether the chronological page of these visit rows (element 1 on), payments list and
// interest holds its table; when it does not, the classic page is printed in its place.
bool ChronPageFits(const std::vector<std::string>& visitDates, const std::string& paymentsList, double interest);

// Prints one chronological statement on the print command's printer device.
// `statementLineText` is the engine's bill-to name (client line 14 when the statement goes
// to another party, empty otherwise); it is emptied with the bill-to and notes texts when
// the statement is done, whichever way it ends. A printer failure drops the page, is
// reported, and leaves the run to go on with its next client.
ChronOutcome PrintChronStatement(const printing::PrintParts& parts, ChronFigures& figures, std::string& statementLineText);

}  // namespace chrono_statement
