/*
 * Closes one statement. FinishStatement prints the amount-due line and message on the classic
 * page, then gathers the same message, the bill-to lines and the diagnosis into notes. The layout
 * choice then decides whether the provider heading ends the classic page or the collected figures
 * go to the chronological layout. The totals, payments and period must already be worked out,
 * since they are only read here. The pass counter is updated at the end even when nothing was
 * printed.
 */
#include "statements/remittance_stub.h"

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "printing/money_column.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/statement_letterhead.h"
#include "statements/statement_engine.h"
#include "statements/statement_print.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

namespace {

constexpr int kPageLines = 66;
constexpr int kLabelLines = 8;
constexpr int kMinimumLinesLeft = 10;

bool HasCarrier(const std::vector<std::string>& L) { return !(L[29].empty() || L[29] == "@") || !L[67].empty(); }

// The message PrintStatementMessage prints.
std::string ChosenMessage(const std::vector<std::string>& L, const std::string& aging) {
  return ChooseStatementMessage(L[117], L[118], aging);
}

}  // namespace

// An insurers' credit lowers the amount, while a positive InsuranceDue is ignored. Copays of 40,
// 25 brought forward and 50 paid give 15; with InsuranceDue at -20 that becomes -5 and is returned
// as 0.
double StubAmountDue(const StatementTotals& t, const StatementWork& w) {
  double due = t.TotalCopay + w.period.PeriodStartBalance - w.payments.ClientPayments;
  if (t.InsuranceDue < 0) due += t.InsuranceDue;
  return due < 0 ? 0 : due;
}

// The padding makes the variants equally long, so the amount starts at the same place: without an
// aging text, 13 blanks with "AMOUNT DUE: " make 25 characters, as do the "FROM CLIENT" and "FROM
// PATIENT" forms. The comparison with "Client" is case-sensitive.
std::string StubLabel(const std::vector<std::string>& clientLines, const std::string& term, const std::string& agingText) {
  const std::string label = agingText.empty() ? "AMOUNT DUE" : UCase("Amount now due");
  if (!HasCarrier(clientLines)) return Space(13) + label + ": ";
  return label + UCase(" from " + term + ": ") + (term == "Client" ? " " : "");
}

void FinishStatement(const printing::PrintParts& parts, StatementWork& w, const StatementTotals& t, StubValues& v) {
  const frame::FrameState& st = parts.frame;
  const auto& L = parts.record.ClientLines;
  const std::string& cr = st.tables.CrText;
  // Cleared first, so that a statement which skips the chronological layout does not keep the
  // previous one's result.
  v.Chronological = false;
  if (v.PrintHeading == 1) {
    if (L[117] != "\\" && !v.ClassicPageDropped) {
      printing::PrintCodedText(parts, cr + "[Tab(" + "34);" + StubLabel(L, st.settings.ClientTerm, v.AgingText));
      // The amount follows its label, wherever the summary rows left their last column.
      double due = StubAmountDue(t, w);
      int16_t code = 35;
      const int16_t column = 0;
      printing::PrintMoneyColumn(parts, due, code, column);
    }
    if (!v.ClassicPageDropped) PrintStatementMessage(parts, v.AgingText, w.period.OmitPayments, w.payments.PaymentsText);
    // Every segment of the message joins the chronological notes, one a line.
    std::string message = ChosenMessage(L, v.AgingText);
    // The search resumes where the replacement was put, so CrText must not contain a backslash or
    // the loop would never end.
    for (size_t at = 0; (at = message.find('\\', at)) != std::string::npos;) message.replace(at, 1, cr);

    v.ChronBillToName = L[1];
    v.ChronBillToStreet = L[2];
    v.ChronBillToCity = L[3];
    // The notes from their top down, in one text: the other party's lines, the diagnosis,
    // the aging (without a primary carrier), then the message after an empty line.
    std::string& notes = v.ChronMessage;
    // The text stays in v between statements; without this the notes would pile up.
    notes.clear();
    if (!v.StatementLineText.empty()) {
      notes.append(v.ChronBillToLabel).append(v.StatementLineText).append(cr);
      notes.append(v.ChronClientStreet).append(cr).append(v.ChronClientCity).append(cr);
    }
    if (UCase(L[6]) == "Y") {
      notes.append("Diagnosis: ").append(L[7]);
      // Empty entries are skipped with their separator: "A", empty and "B" give "Diagnosis: A; B".
      if (!L[8].empty()) notes.append("; ").append(L[8]);
      if (!L[9].empty()) notes.append("; ").append(L[9]);
      notes.append(cr);
    }
    if (L[29].empty()) notes.append(v.AgingText).append(cr);
    notes.append(cr).append(message);

    const PaymentsResult& pay = w.payments;
    const PeriodArgs& p = w.period;
    const double insurersPrior = p.PeriodStartIns1Balance + p.PeriodStartIns2Balance;
    const double insurersNew = p.PeriodStartIns1Balance + t.Ins1Part - pay.Ins1Payments + p.PeriodStartIns2Balance +
                               t.Ins2Part - pay.Ins2Payments;
    // Unlike StubAmountDue, this is not held at 0 and takes no insurers' credit: copays of 40, 25
    // forward and 80 paid give -15.
    const double clientBalance = t.TotalCopay + p.PeriodStartBalance - pay.ClientPayments;

    const StatementState& s = parts.statement;
    const bool classic = UsesClassicLayout(static_cast<int16_t>(s.StyleChoice), st.settings.UserData[19],
                                           st.settings.UserData[42], p.OmitPayments);
    if (classic) {
      int16_t align = v.HeadingAlign;
      printing::PrintProviderHeading(parts, v.StatementWidth, align, w.Office);
      v.HeadingAlign = align;
    } else {
      chrono_statement::ChronFigures& c = v.Chron;
      // The notes must be complete by this point, because they are handed over here with the
      // figures.
      c.TakeLentFigures({
          .BillTo = v.BillToBlock,
          .ClientFile = parts.clients.CurrentClientFile,
          .BalanceForward = p.PeriodStartBalance,
          .InsurersBalanceForward = insurersPrior,
          .PeriodStart = v.PriorBalanceDate,
          .Interest = t.Interest,
          .OverdueAmount = v.OverdueAmount,
          .AmountDue = clientBalance + insurersNew,
          .SecondAmountDue = clientBalance,
          .Notes = v.ChronMessage,
          .PaymentsList = pay.PaymentsText,
          .FeeColumnMode = v.FeeColumnMode,
          .HeadingWidth = v.StatementWidth,
          .HeadingAlign = v.HeadingAlign,
          .HeadingOffice = w.Office,
          .PaymentsMade = pay.ClientPayments,
          .AdjustedFeesTotal = t.TotalAdjFees,
          .InsurersShareTotal = t.Ins1Part,
          .ClientSharesTotal = t.TotalCopay,
          .FeesTotal = t.TotalFees,
      });
      const chrono_statement::ChronOutcome out = chrono_statement::PrintChronStatement(parts, c, v.StatementLineText);
      v.Chronological = out == chrono_statement::ChronOutcome::kPrinted;
      // Throws away the classic page still in the buffer (empty when it was printed instead).
      printing::PrintCodedText(parts, std::string(1, static_cast<char>(253)));
    }
    v.ChronoLineCount = 1;
  }

  // Counts the pass down but never below 1: 2 becomes 1, and 1 stays 1.
  w.FeePass = static_cast<int16_t>(w.FeePass - 1);
  if (w.FeePass <= 0) w.FeePass = 1;
  if (v.CurrentCopayShare == 0) {
    v.LineCount = static_cast<int16_t>(v.LineCount + kLabelLines);
    // With LineCount at 10 and 38 lines reserved, adding the label gives 18 and leaves exactly 10,
    // which is enough; one line more leaves 9 and fails the test.
    const int left = kPageLines - v.LineCount - v.ReservedLines;
    if (left >= kMinimumLinesLeft && v.MissingFileAnswer == "R") w.FeePass = 1;
  }
}

}  // namespace statements
