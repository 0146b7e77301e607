/*
 * Reports what is owed: for each client a row per insurance carrier and one for the client, with
 * charges, balance forward, payments and new balance, and at the end of a run the totals.
 * ReceivablesLine chooses between the preview, the prompt lines and paper from its mode and the
 * report flags. Full rows add to the shared RunTotals while CountInRun is set, so the client calls
 * must come before the call with the totals mode, which only reads those sums. The receivables
 * sums come ready-made from the caller's figures. Row output and the totals' paper copy pass
 * through Steps, which deals with printer errors.
 */
#include "statements/receivables_line.h"


#include "base/money.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "printing/money_column.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/print_steps.h"
#include "statements/statement_parts.h"
#include "statements/statement_print.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

namespace {

// These go with the column heads in PrintReceivablesHeads: the screen columns and 48 equal its
// TabTo stops, and the paper ones are one more than its [Tab(19);, [Tab(33); and [Tab(47); codes.
// Change both together.
constexpr int16_t kScreenColumnCharges = 10, kScreenColumnForward = 28;
constexpr int16_t kPaperColumnCharges = 20, kPaperColumnForward = 34;
constexpr int16_t kPaymentsColumn = 48;
constexpr const char* kMask = "$##,###.##";
constexpr int kOutOfPaperOld = 27;  // the classic number some printers still report
constexpr int kDiskNotReadyTries = 3;
const std::string kPrintQuestion = "Do you wish to print a copy of this report? (Y/N)";

// The setting may hold SUM anywhere and in any case. On paper it drops heads and labels, and the
// amounts too unless the billing report mode is 1.
bool SumOff(const frame::Settings& settings) { return InStr(UCase(settings.UserData[42]), "SUM") > 0; }

// One report step; a printer error it raises is handled here and the next step goes on.
class Steps {
 public:
  explicit Steps(frame::FrameState& fs, printing::PrintState& ps) : fs_(fs), ps_(ps) {}
  // The step is taken as it is, not wrapped: a report row is a few of them per client.
  template <typename Step>
  void operator()(int line, Step&& step) {
    printing::PrintState& ps = ps_;
    // An error number already pending is put aside, so that it is not taken for this step's, and
    // is put back once the step succeeds.
    const int before = ps.ErrNumber;
    int notReady = 0;
    for (;;) {
      printing::ClearPrintError(ps);
      step();
      const int e = ps.ErrNumber;
      if (e == 0) {
        printing::RestorePrintError(ps, before);
        return;
      }
      printing::ClearPrintError(ps);
      // A disk that is not ready is tried again silently, and the third failure in all is
      // reported. Each retry runs the whole step from its start.
      if (e == platform::kErrDiskNotReady && ++notReady < kDiskNotReadyTries) continue;
      fs_.screen->Beep();
      if (e == platform::kErrOutOfPaper || e == kOutOfPaperOld) {
        const int answer = fs_.screen->MessageBox(" Out of paper!    ", frame::kProgramTitle, frame::kMbRetryCancel);
        // Retry has no limit here; the loop ends when the step succeeds, the user cancels or
        // another error comes up.
        if (answer == frame::kAnswerRetry) continue;
        fs_.SetFileError(frame::FileErrorCode::kFailed);
        return;
      }
      // The number shown is the step number the caller passed, not a source line. FileError is
      // set, but the caller's next step still runs.
      fs_.screen->MessageBox("error # " + StrNum(e) + " in line # " + StrNum(line), frame::kProgramTitle, frame::kMbOk);
      fs_.SetFileError(frame::FileErrorCode::kFailed);
      return;
    }
  }

 private:
  frame::FrameState& fs_;
  printing::PrintState& ps_;
};

// The paper or screen form of one amount.
void Amount(const printing::PrintParts& out, double value, int code, int16_t column) {
  int16_t width = static_cast<int16_t>(code);
  printing::PrintMoneyColumn(out, value, width, column);
}

// Makes the one-line form for the prompt lines of the quick summary. The last figure is the new
// balance: charges 100, forward 50 and payments 30 give 120. Nothing is added to the run totals
// here.
std::string Row(const std::string& label, double charges, double forward, double payments) {
  return label + Space(5) + MoneyTwoDecimals(charges, kMask) + Space(13) + MoneyTwoDecimals(forward, kMask) +
         Space(13) + MoneyTwoDecimals(payments, kMask) + Space(13) +
         MoneyTwoDecimals(charges + forward - payments, kMask);
}

// The client's phone from its list entry: the text between the name's comma (or the blank
// after the first name) and the first "@" or "\" after it.
std::string PhoneOf(const std::string& entry) {
  int p1 = InStr(entry, ",");
  int p2 = InStr(p1 + 1, entry, ",");
  // The search starts two past the comma to skip the blank that follows it. In "Smith, Ann
  // 555-1234@" the comma is at 6, the next blank at 11 and the "@" at 20, so 8 characters from 12
  // are taken: "555-1234".
  if (p2 == 0) p2 = InStr(p1 + 2, entry, " ");
  if (p2 > 0) p1 = p2;
  int p3 = 0;
  if (p1 > 0) {
    p3 = InStr(p1 + 1, entry, "@");
    if (p3 == 0) p3 = InStr(p1 + 1, entry, "\\");
  }
  return p3 > 2 ? Mid(entry, p1 + 1, p3 - p1 - 1) : std::string();
}

std::string ShortYearDate(int16_t m, int16_t d, int16_t y) {
  // The second remainder keeps a negative year within 0 to 99. A year of 2005 gives 5, printed as
  // "05".
  const int yy = ((y % 100) + 100) % 100;
  return std::to_string(m) + "/" + std::to_string(d) + "/" + (yy < 10 ? "0" : "") + std::to_string(yy);
}

// Shows the totals on the preview first, then asks whether to print them and repeats them on
// paper. It changes none of the sums.
void RunTotalsMode(const ReceivablesParts& p, ReceivablesFigures& f, ReceivablesRun& run) {
  const printing::PrintParts out = p.Print();
  auto& k = p.kevra;
  deposits::HideForBillingTotals(k);
  const std::string end = ShortYearDate(run.PeriodEndMonth, run.PeriodEndDay, run.PeriodEndYear);
  // Read on entry, because the paper heading further down still depends on it after
  // ForgetBillingReport has run.
  const int16_t b = p.print.BillingReportMode;
  deposits::ClearStatusBox(k);
  printing::ClearTextPreview(p.print);
  printing::PreviewBox& box = p.print.Preview();
  const std::string heading = "Billing report for period from " + f.PeriodStartCaption + " to " + end;
  if (b == 1) {
    box.Print(heading);
    box.EndLine();
  }
  printing::ForgetBillingReport(p.print);
  const RunTotals& t = p.statement.Totals;
  const std::string& term = p.frame.settings.ClientTerm;
  // An empty or non-numeric answer has the value 0 and so shows the receivables; a number other
  // than 0 leaves them out on both screen and paper.
  const bool receivables = Val(p.statement.SkipDatesAnswer) == 0;
  auto screenLine = [&](const std::string& text, double value) {
    box.Print(text);
    Amount(out, value, 17, 0);
  };
  box.Print("Totals:  ");
  box.EndLine();
  screenLine("Total Billed to insurance for this period:  ", t.RunInsuranceChargesTotal);
  screenLine("Total Billed direct to " + term + "s for this period:  ", t.RunClientChargesTotal);
  screenLine("Total Billed for this period:  ", t.RunChargesTotal);
  screenLine("Total Deposited During this period:  ", t.RunPaymentsTotal);
  if (receivables) {
    screenLine("Total " + term + " Receivables:  ", f.RunClientTotal);
    screenLine("Total Insurance Receivables:  ", f.RunIns1Total);
    // The secondary carriers' sum is not part of this total; it follows on a line of its own as a
    // "plus".
    screenLine("Total Receivables:  ", f.RunIns1Total + f.RunClientTotal);
    box.Print("    plus ");
    Amount(out, f.RunIns2Total, 7, 0);
    box.Print(" billed to secondary insurance carriers.");
    box.EndLine();
  }

  // Unless the dialog is cancelled or the form or run is stopping, any answer but "N" in either
  // case goes on to print.
  const frame::DialogReply r = frame::AskDialog(p.frame, "", kPrintQuestion, "", "", 1001, "", 0, 3);
  // Escape or a closed form prints nothing, as "N" does.
  const bool declined = frame::Cancelled(r) || UCase(r.answer) == "N" || p.kevra.FormClosing == 1 ||
                        p.main.AbortRequest == 1 || p.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled);
  if (declined) return;
  const std::string& cr = p.frame.tables.CrText;
  Steps step(p.frame, p.print);
  step(1, [&] {
    if (b == 1) printing::PrintCodedText(out, "[Tab(10);" + heading + cr + cr);
    printing::PrintCodedText(out, cr + cr);
    printing::PrintCodedText(out, "[Tab(10);Totals:  " + cr);
  });
  // Each line is a step of its own, so a printer error repeats or drops that line alone, and the
  // number in the message tells which one it was.
  auto paperLine = [&](int line, const std::string& text, double value) {
    step(line, [&] {
      printing::PrintCodedText(out, "[Tab(20);" + text);
      Amount(out, value, 37, 0);
    });
  };
  paperLine(2, "Total Billed for this period:  ", t.RunChargesTotal);
  paperLine(3, "Total Billed to insurance for this period:  ", t.RunInsuranceChargesTotal);
  paperLine(4, "Total Billed direct to " + term + "s for this period:  ", t.RunClientChargesTotal);
  paperLine(5, "Total Deposited During this period:  ", t.RunPaymentsTotal);
  if (receivables) {
    paperLine(6, "Total " + term + " Receivables:  ", f.RunClientTotal);
    paperLine(7, "Total Insurance Receivables:  ", f.RunIns1Total);
    paperLine(8, "Total Receivables:  ", f.RunIns1Total + f.RunClientTotal);
    step(9, [&] {
      printing::PrintCodedText(out, "[Tab(20);    plus ");
      Amount(out, f.RunIns2Total, 27, 0);
      printing::PrintCodedText(out, " billed to secondary insurance carriers." + cr);
    });
  }
}

}  // namespace

ReceivablesParts::ReceivablesParts(const StatementParts& st)
    : frame(st), print(st.print), main(st.main), clients(st.clients), record(st.record), statement(st.statement),
      claimPrint(st.claimPrint), kevra(st.kevra) {}

printing::PrintParts ReceivablesParts::Print() const {
  // The braces fill PrintParts by position, so this order must follow its declaration.
  return {frame, print, main, clients, record, statement, claimPrint};
}

bool IsSelfPay(const std::vector<std::string>& L, const std::string& snapshotCopay) {
  return Val(L[5]) == 1 && Left(L[5], 1) != "?" && Val(snapshotCopay) == 1 && L[29].empty() && L[67].empty();
}

// The flags outrank the paper argument: a quick summary without totals goes to the prompt line,
// and a totals run goes to paper even when paper is 0.
void PrintReceivablesHeads(const ReceivablesParts& p, int16_t paper, const std::string& periodText) {
  const printing::PrintParts out = p.Print();
  const int16_t* flags = p.main.ReportFlags;
  const bool quick = flags[frame::kFlagQuickSummary] == 1, totals = flags[frame::kFlagTotalsOnly] == 1;
  if (quick && !totals) {
    // Only the start of the period is shown: " through" is found at 7 in "1/1/98 through 1/31/98",
    // which leaves "1/1/98". A text without it is shown whole.
    const int through = InStr(periodText, " through");
    const std::string start = through > 0 ? Left(periodText, through - 1) : periodText;
    p.frame.screen->SetPrompt(2, "          Fees Charged    Balance Forward  Deposit total  New Balance    (" + start +
                                " forward)");
    return;
  }
  // The column heads are the same on every client's rows: their texts are made once.
  if (paper == 0 && !totals) {
    static const std::string fees = "Fees Charged ", forward = "Balance Forward  ", deposits = "Deposit total  ",
                             balance = "New Balance  ";
    printing::PreviewBox& box = p.print.Preview();
    box.TabTo(10);
    box.Print(fees);
    box.TabTo(28);
    box.Print(forward);
    box.TabTo(48);
    box.Print(deposits);
    box.TabTo(64);
    box.Print(balance);
    box.EndLine();
    return;
  }
  // Paper heads belong to the ordinary report only; with another billing report mode nothing is
  // printed.
  if (p.print.BillingReportMode != 0) return;
  static const std::string fees = "[Tab(19);Fees Charged ", forward = "[Tab(33);Balance Fwd. ",
                           payments = "[Tab(47);Payments Rec. ", balance = "[Tab(62);New Balance";
  printing::PrintCodedText(out, fees);
  printing::PrintCodedText(out, forward);
  printing::PrintCodedText(out, payments);
  printing::PrintCodedText(out, balance + p.frame.tables.CrText);
}

// The mode is both input and output: a totals call leaves 0, while the client paths put back the
// value they were given, although it may be switched to paper in between.
void ReceivablesLine(const ReceivablesParts& p, int16_t& mode, ReceivablesFigures& f, ReceivablesRun& run) {
  // With dates skipped nothing is printed or added, and mode stays as it was, for a totals call
  // too.
  if (run.OmitSummaryAndPayments == 1) return;
  if (mode == kReceivablesTotals) {
    RunTotalsMode(p, f, run);
    mode = 0;
    return;
  }
  const printing::PrintParts out = p.Print();
  const auto& L = p.record.ClientLines;
  const int16_t* flags = p.main.ReportFlags;
  const bool quick = flags[frame::kFlagQuickSummary] == 1, totals = flags[frame::kFlagTotalsOnly] == 1;
  const int16_t brm = p.print.BillingReportMode;
  const std::string& cr = p.frame.tables.CrText;
  printing::PreviewBox& box = p.print.Preview();
  RunTotals& t = p.statement.Totals;

  if (mode == kReceivablesScreen) {
    const std::string head = f.StatusHead + "for " + f.StatusPeriod;
    if (!quick) {
      box.Print(Space(16) + head);
      box.EndLine();
    } else if (!totals || brm == 1) {
      p.frame.screen->SetPrompt(3, head);
      p.frame.screen->YieldEvents();
    } else {
      // The name and phone pass through MarkupSafeText because PrintCodedText acts on bracket
      // codes such as [Tab(10);, which record text must not set off.
      printing::PrintCodedText(out, cr + Space(7) + MarkupSafeText(L[1]) + " for " + f.StatusPeriod);
      // The search works on a copy, so the engine's own client code cannot change. An index below
      // 1 prints the line without a phone.
      std::string code = p.statement.EngineClientCode;
      int16_t index = -1;
      clients::FindClient(p.clients, *p.frame.screen, code, index, 1);
      if (index >= 1) {
        const std::string phone = PhoneOf(p.clients.ListEntries[static_cast<size_t>(index)]);
        if (!phone.empty()) printing::PrintCodedText(out, ": Phone # = " + MarkupSafeText(phone));
      }
      printing::PrintCodedText(out, cr);
    }
  }

  const int16_t remembered = mode;
  // A totals run sends its rows to paper even when called for the screen. This must precede the
  // columns, codes and label choices below, which are all worked out from mode.
  if (totals) mode = kReceivablesPaper;
  const bool sum = SumOff(p.frame.settings);
  const bool paper = mode != kReceivablesScreen;
  const int16_t chargesColumn = paper ? kPaperColumnCharges : kScreenColumnCharges;
  const int16_t forwardColumn = paper ? kPaperColumnForward : kScreenColumnForward;
  if (paper) {
    if (!sum) PrintReceivablesHeads(p, 1, f.StatusPeriod);
  } else {
    PrintReceivablesHeads(p, 0, f.StatusPeriod);
  }
  run.NewBalanceColumn = kNewBalanceColumn;
  const int16_t nbc = run.NewBalanceColumn;
  const bool paperLabels = paper && !sum && brm == 0;
  // Amounts are held back in one case only: paper, with SUM set and a billing report mode other
  // than 1. Such rows leave the run totals untouched as well.
  const bool amounts = !sum || !paper || brm == 1;
  // The last amount of a row takes the second code, the other three take the first.
  const int stay = mode + 5, ends = mode + 15;
  const bool selfPay = IsSelfPay(p.record.ClientLines, run.SnapshotCopay);

  // One row: its label, then its four amounts, the charges and payments added to the run.
  auto row = [&](const std::string& paperLabel, const std::string& screenLabel, double charges, double forward,
                 double payments, double* chargesTotal) {
    if (paper) {
      if (paperLabels) printing::PrintCodedText(out, "[Tab(10);" + paperLabel);
    } else {
      box.Print(screenLabel);
    }
    if (!amounts) return;
    Amount(out, charges, stay, chargesColumn);
    // Both insurance rows pass the same sum and the client row its own, while each adds to the
    // overall charges, so the overall figure is the insurance and client sums together.
    if (run.CountInRun) {
      t.RunChargesTotal += charges;
      *chargesTotal += charges;
    }
    Amount(out, forward, stay, forwardColumn);
    Amount(out, payments, stay, kPaymentsColumn);
    if (run.CountInRun) t.RunPaymentsTotal += payments;
    Amount(out, charges + forward - payments, ends, nbc);
  };

  Steps step(p.frame, p.print);
  // A self-pay client has no carrier, so the insurance rows are left out, and further down the
  // totals row too, as it would only repeat the client's.
  if (!selfPay) {
    if (quick && !totals) {
      p.frame.screen->SetPrompt(0, Row("Ins.#1:", f.Ins1Charges, f.Ins1Forward, f.Ins1Payments));
    } else {
      const bool second = !L[67].empty();
      step(1, [&] {
        row(std::string("Ins") + (second ? ".#1:" : "ur.:"), "Ins.#1:", f.Ins1Charges, f.Ins1Forward,
            f.Ins1Payments, &t.RunInsuranceChargesTotal);
      });
      if (second)
        step(2, [&] {
          row("Ins.#2:", "Ins.#2:", f.Ins2Charges, f.Ins2Forward, f.Ins2Payments, &t.RunInsuranceChargesTotal);
        });
    }
  }

  const std::string& term = p.frame.settings.ClientTerm;
  if (quick && !totals) {
    p.frame.screen->SetPrompt(1, Row(term + ":", f.ClientCharges, f.ClientForward, f.ClientPayments));
    // The quick summary ends here, before the full rows, so it adds nothing to the run totals.
    mode = remembered;
    return;
  }
  step(3, [&] {
    row(term + ":", term + ":", f.ClientCharges, f.ClientForward, f.ClientPayments, &t.RunClientChargesTotal);
  });

  // Only rows off paper get this sum. It is not added to the run, which already has its parts from
  // the rows above.
  if (mode != kReceivablesPaper && !selfPay) {
    step(4, [&] {
      box.Print("Totals:");
      if (sum && paper) return;
      const double charges = f.ClientCharges + f.Ins1Charges + (Val(L[49]) > 0 ? f.Ins2Charges : 0);
      // The factor weights the second carrier's forward and payments. With client 50, first
      // carrier 100 and second carrier 40, a factor of 0 gives 150 and a factor of 1 gives 190.
      const double forward = f.ClientForward + f.Ins1Forward + f.Ins2Factor * f.Ins2Forward;
      const double payments = f.ClientPayments + f.Ins1Payments + f.Ins2Factor * f.Ins2Payments;
      const double balance = f.Ins2Charges + f.Ins1Charges + f.ClientCharges + f.ClientForward - f.ClientPayments +
                             f.Ins1Forward - f.Ins1Payments + f.Ins2Factor * (f.Ins2Forward - f.Ins2Payments);
      Amount(out, charges, stay, chargesColumn);
      Amount(out, forward, stay, forwardColumn);
      Amount(out, payments, stay, kPaymentsColumn);
      Amount(out, balance, ends, nbc);
    });
  }
  mode = remembered;
}

}  // namespace statements
