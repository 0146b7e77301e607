#include "statements/statement_close.h"

#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "printing/markup_line.h"
#include "printing/money_column.h"
#include "printing/print_sink.h"
#include "statements/statement_print.h"

namespace statements {

using namespace base;

namespace {


// The statement form's status box as the surface of the money columns: while the closing
// block runs, what the summary shows lands in the box's lines after those it already had.
class StatusBoxSurface : public printing::PreviewBox {
 public:
  explicit StatusBoxSurface(deposits::KevraControl& box) : box_(box), kept_(box.items.size()) {}
  void TabTo(int column) override {
    text_.TabTo(column);
    Mirror();
  }
  void Print(const std::string& text) override {
    text_.Print(text);
    Mirror();
  }
  void EndLine() override {
    text_.EndLine();
    Mirror();
  }

 private:
  // The box holds what it held before plus the lines printed so far. Only the lines that
  // differ are copied: each print changes the last line alone, and it is called per print.
  void Mirror() {
    if (box_.items.size() < kept_) kept_ = box_.items.size();  // the box was cleared meanwhile
    const auto& lines = text_.lines;
    const size_t n = lines.back().empty() ? lines.size() - 1 : lines.size();
    box_.items.resize(kept_ + n);
    for (size_t i = 0; i < n; ++i) {
      std::string& item = box_.items[kept_ + i];
      if (item != lines[i]) item = lines[i];
    }
  }
  deposits::KevraControl& box_;
  size_t kept_;
  printing::TextPreviewBox text_;
};

// Puts the status box in as the money columns' surface unless another one is set.
class SurfaceInstalled {
 public:
  explicit SurfaceInstalled(AppState& st) : ps_(st.print), surface_(st.kevra.statusbox) {
    if (!ps_.StatusBox) {
      ps_.StatusBox = &surface_;
      installed_ = true;
    }
  }
  ~SurfaceInstalled() {
    if (installed_) ps_.StatusBox = nullptr;
  }
  SurfaceInstalled(const SurfaceInstalled&) = delete;
  SurfaceInstalled& operator=(const SurfaceInstalled&) = delete;

 private:
  printing::PrintState& ps_;
  StatusBoxSurface surface_;
  bool installed_ = false;
};

bool HasPrimary(const std::vector<std::string>& L) { return !L[29].empty() && L[29] != "@"; }

}  // namespace

CloseOutcome CloseStatusAndSummary(AppState& st, StatementWork& w, StatementTotals& t, ClosingValues& v) {
  SurfaceInstalled surface(st);
  auto& L = st.record.ClientLines;
  StatementState& s = st.statement;
  const PeriodArgs& p = w.period;
  PaymentsResult& pay = w.payments;
  const std::string& cr = st.tables.CrText;
  const std::string& answer = v.AllClientsAnswer;
  const int16_t sub = s.EngineSubMode;
  const int16_t selected = st.clients.SelectedCount;
  const bool printerOn = st.tables.PrinterAnswer() == "Y";
  const bool firstPass = w.FeePass <= 1;
  const int16_t brm = st.print.BillingReportMode;
  const bool overSelection = sub == 13 || (sub == 11 && selected > 1);
  const bool printedRun = printerOn && overSelection;
  const double totalPayments = pay.ClientPayments + pay.Ins1Payments + pay.Ins2Payments;
  const double open = t.TotalAdjFees + p.PeriodStartBalance - pay.ClientPayments + p.PeriodStartIns1Balance -
                      pay.Ins1Payments + p.PeriodStartIns2Balance - pay.Ins2Payments;
  const bool hasPayments = !pay.PaymentsText.empty();
  const bool carrier = HasPrimary(L) || !L[67].empty();
  const bool benefits = carrier && (!L[20].empty() || !L[21].empty());
  printing::PreviewBox& box = st.print.Preview();

  ReceivablesFigures f;
  f.ClientCharges = t.TotalCopay;
  f.ClientForward = p.PeriodStartBalance;
  f.ClientPayments = pay.ClientPayments;
  f.Ins1Charges = t.Ins1Part;
  f.Ins1Forward = p.PeriodStartIns1Balance;
  f.Ins1Payments = pay.Ins1Payments;
  f.Ins2Charges = t.Ins2Part;
  f.Ins2Forward = p.PeriodStartIns2Balance;
  f.Ins2Payments = pay.Ins2Payments;
  f.Ins2Factor = L[49] == "?" ? 0 : 1;
  f.StatusHead = "Status for " + s.EngineClientCode + " (" + L[1] + ") ";
  f.StatusPeriod = w.PeriodStartText + " through " + w.PeriodEndText;
  f.RunIns1Total = s.Totals.RunIns1Total;
  f.RunClientTotal = s.Totals.RunClientTotal;
  f.RunIns2Total = s.Totals.RunIns2Total;
  f.PeriodStartCaption = p.PeriodStartCaption;
  ReceivablesRun run;
  run.OmitSummaryAndPayments = w.shared.OmitSummaryAndPayments;
  run.PeriodEndMonth = w.PeriodEndMonth;
  run.PeriodEndDay = w.PeriodEndDay;
  run.PeriodEndYear = w.PeriodEndYear;
  run.SnapshotCopay = v.SnapshotCopay;

  const auto activity = [&] {
    if (sub > 12 && firstPass &&
        (answer == "A" || w.visits.VisitDay[1] != 0 || hasPayments || t.Interest > 0))
      v.RepeatWithHeading = 1;
  };

  enum class From { kFilter, kScreen, kPaper, kReceivables };
  From from = From::kFilter;
  if (!firstPass) from = printerOn && v.PrintHeading == 1 ? From::kPaper : From::kScreen;

  if (from == From::kFilter) {
    const bool leftOut = !printedRun || ((!hasPayments || answer != "B") && (t.TotalAdjFees == 0 || answer != "B") &&
                                         answer != "A" &&
                                         t.TotalAdjFees + p.PeriodStartBalance - totalPayments +
                                                 p.PeriodStartIns1Balance + p.PeriodStartIns2Balance <= 0);
    if (leftOut) {
      // Its charges and payments reach the run totals through its screen rows below.
      from = From::kScreen;
    } else {
      if (brm != 1)
        printing::PrintCodedText(st, cr + "Status for " + s.EngineClientCode + " (" + MarkupSafeText(L[1]) + ") for " +
                                         w.PeriodStartText + " through " + w.PeriodEndText + cr);
      if (st.statement.InsuranceRunFlag == 1 && brm == 0) {
        activity();
        PrintTextLines(st, pay.PaymentsText, 0);
      }
      from = From::kReceivables;
    }
  }

  bool printedInFull = from == From::kPaper || from == From::kReceivables;
  // Each client counts once in the run totals, on its first pass, through its first rows.
  run.CountInRun = firstPass;
  if (from == From::kScreen) {
    int16_t mode = kReceivablesScreen;
    ReceivablesLine(st, mode, f, run);
    run.CountInRun = false;
    if (st.main.ReportFlags[frame::kFlagQuickSummary] == 1) return CloseOutcome::kQuickSummary;
    if (v.PrintHeading == 0) {
      std::string aging = v.AgingText;
      printing::PrintMarkupLine(st, 0, aging);
    }
    if (answer == "A" && overSelection) v.RepeatWithHeading = 1;
    if (open > 0 && sub > 12) v.RepeatWithHeading = 1;
    if (benefits) {
      if (!L[20].empty()) {
        double amount = Val(L[20]);
        int16_t width = 5;
        box.Print("Remaining benefits for ins#1" + MoneyField(st.tables, amount, width));
        box.EndLine();
      }
      if (!L[21].empty()) {
        double amount = Val(L[21]);
        int16_t width = 5;
        box.Print("Remaining benefits for ins#2: " + MoneyField(st.tables, amount, width));
        box.EndLine();
      }
    }
    activity();
    PrintTextLines(st, pay.PaymentsText, 0);
    if (t.Interest > 0 && st.claimPrint.WholeFormPrint != 1) {
      box.Print("Interest: " + t.InterestText);
      box.EndLine();
    }
    printedInFull = printerOn && v.PrintHeading == 1;
  }

  if (printedInFull && from != From::kReceivables) {
    if (st.claimPrint.WholeFormPrint == 1) return CloseOutcome::kClaimRun;
    if (v.PrintInterestAndTotals) v.PrintInterestAndTotals();
    if (InStr(UCase(st.settings.UserData[42]), "SUM") == 0 && w.shared.OmitSummaryAndPayments != 1)
      printing::PrintCodedText(st, "[Tab(" + StrNum(s.StatementIndent + 1) + ");" + "SUMMARY:" + cr);
  }

  if (printedInFull) {
    int16_t mode = kReceivablesPaper;
    ReceivablesLine(st, mode, f, run);
    v.NewBalanceColumn = run.NewBalanceColumn;
    if (p.OmitPayments != 1) {
      std::string aging = v.AgingText;
      if (printedRun && (hasPayments || answer == "A" || open > 0) && v.PrintHeading == 0) {
        v.PrintHeading = 1;
        if (brm != 1) printing::PrintMarkupLine(st, 1, aging);
        v.PrintHeading = 0;
      } else {
        printing::PrintMarkupLine(st, v.PrintHeading, aging);
      }
      if (benefits && brm != 1) {
        const bool second = !L[67].empty();
        printing::PrintCodedText(st, std::string("[Tab(10);") + "Remaining benefits for ins" +
                                         (second ? "#1, ins#2: " : "ur.: "));
        double first = Val(L[20]);
        int16_t code = 25;
        printing::PrintMoneyColumn(st, first, code, 0);
        if (second && !L[21].empty()) {
          printing::PrintCodedText(st, ", ");
          double other = Val(L[21]);
          code = 25;
          printing::PrintMoneyColumn(st, other, code, 0);
        }
        printing::PrintCodedText(st, cr);
      }
    }
  }

  if (firstPass && !overSelection && v.PrintHeading == 1) {
    box.Print(st.settings.ClientTerm + " " + "Amount now due" + " ");
    double due = t.ClientDue;
    int16_t code = 5;
    // On the form whatever the printer: code 5 stays on the status box.
    printing::PrintMoneyColumn(st, due, code, 0);
    box.EndLine();
  }
  return CloseOutcome::kUpdate;
}

void CloseStatement(AppState& st, StatementWork& w, StatementTotals& t, ClosingValues& v, UpdateValues& u,
                    StubValues& stub) {
  const bool firstPass = w.FeePass <= 1;
  const CloseOutcome out = CloseStatusAndSummary(st, w, t, v);
  const bool claim = v.ClaimPath || out == CloseOutcome::kClaimRun;
  if (firstPass && !claim && v.AfterSummary) v.AfterSummary();
  u.PrintHeading = v.PrintHeading;
  UpdateEntry entry = UpdateEntry::kNormal;
  if (claim) entry = UpdateEntry::kClaimPath;
  else if (out == CloseOutcome::kQuickSummary) entry = UpdateEntry::kQuickSummary;
  else if (!firstPass) entry = UpdateEntry::kRepeatPass;
  UpdateAfterStatement(st, w, u, entry);
  stub.PrintHeading = v.PrintHeading;
  stub.AgingText = v.AgingText;
  FinishStatement(st, w, t, stub);
}

}  // namespace statements
