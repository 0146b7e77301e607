#include "statements/statement_close.h"

#include "base/money.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/settings.h"
#include "printing/markup_line.h"
#include "printing/money_column.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/print_steps.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"
#include "statements/statement_period.h"
#include "statements/statement_print.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

namespace {


// The statement form's status box as the surface of the money columns: while the closing
// block runs, what the summary shows lands in the box's lines after those it already had.
class StatusBoxSurface : public printing::PreviewBox {
 public:
  explicit StatusBoxSurface(deposits::KevraControl& box) : box_(box), kept_(box.items.size()) {}
  void TabTo(int column) override {
    MakeRoom();
    const size_t lines = text_.lines.size();
    text_.TabTo(column);
    if (!GrowLastLine(lines)) Mirror();
  }
  void Print(const std::string& text) override {
    MakeRoom();
    const size_t lines = text_.lines.size();
    text_.Print(text);
    if (!GrowLastLine(lines)) Mirror();
  }
  void EndLine() override {
    text_.EndLine();
    Mirror();
  }

 private:
  // The box holds what it held before plus the lines printed so far. Only the lines that
  // differ are copied: each print changes the last line alone, and it is called per print.
  // The lines before the last one mirrored are not looked at again while the box keeps the
  // size the last mirror left it (nothing else wrote it meanwhile).
  void Mirror() {
    if (box_.items.size() < kept_) kept_ = box_.items.size();  // the box was cleared meanwhile
    const auto& lines = text_.lines;
    const size_t n = lines.back().empty() ? lines.size() - 1 : lines.size();
    size_t from = box_.items.size() == kept_ + mirrored_ ? settled_ : 0;
    box_.ReplaceItemsAfter(kept_, lines, n, from);
    mirrored_ = n;
    settled_ = lines.size() - 1;  // only the last line of the text can change later
  }
  void MakeRoom() { text_.KeepRoomInLastLine(kLineRoom); }
  // A print or tab that only lengthened the last line, while the box holds what the last
  // mirror left: the item of that line grows by the same text, without looking at the rest.
  // False when the mirror has to compare (a line was added, or the box changed meanwhile).
  bool GrowLastLine(size_t linesBefore) {
    const auto& lines = text_.lines;
    if (lines.size() != linesBefore || box_.items.size() != kept_ + mirrored_ || box_.items.size() < kept_) return false;
    const std::string& line = lines.back();
    if (mirrored_ == lines.size()) {
      if (!box_.GrowLastItem(line)) return false;
    } else if (!line.empty()) {
      box_.AddGrowingItem(line, kLineRoom);
      mirrored_ = lines.size();
    }
    return true;
  }
  // Room for a whole line of the box from its start, so that a line printed piece by piece
  // is not copied anew as it grows.
  static constexpr size_t kLineRoom = 128;
  deposits::KevraControl& box_;
  size_t kept_;
  size_t mirrored_ = 0, settled_ = 0;  // the lines the last mirror left and those that stay
  printing::TextPreviewBox text_;
};

// Puts the status box in as the money columns' surface unless another one is set.
class SurfaceInstalled {
 public:
  SurfaceInstalled(printing::PrintState& ps, deposits::KevraControl& statusBox) : ps_(ps), surface_(statusBox) {
    installed_ = printing::InstallStatusBox(ps_, surface_);
  }
  ~SurfaceInstalled() {
    if (installed_) printing::RemoveStatusBox(ps_);
  }
  SurfaceInstalled(const SurfaceInstalled&) = delete;
  SurfaceInstalled& operator=(const SurfaceInstalled&) = delete;

 private:
  printing::PrintState& ps_;
  StatusBoxSurface surface_;
  bool installed_ = false;
};

bool HasPrimary(const std::vector<std::string>& L) { return !L[29].empty() && L[29] != "@"; }

// What the closing block of one pass reads, worked out once.
struct CloseRun {
  CloseRun(const StatementParts& app, StatementWork& work, StatementTotals& totals, ClosingValues& values)
      : st(app), w(work), t(totals), v(values), L(app.record.ClientLines), pay(work.payments), box(app.print.Preview()) {
    const PeriodArgs& p = w.period;
    sub = st.statement.EngineSubMode;
    printerOn = st.frame.tables.PrinterAnswer() == "Y";
    firstPass = w.FeePass <= 1;
    brm = st.print.BillingReportMode;
    overSelection = sub == 13 || (sub == 11 && st.clients.SelectedCount > 1);
    printedRun = printerOn && overSelection;
    open = t.TotalAdjFees + p.PeriodStartBalance - pay.ClientPayments + p.PeriodStartIns1Balance - pay.Ins1Payments +
           p.PeriodStartIns2Balance - pay.Ins2Payments;
    hasPayments = !pay.PaymentsText.empty();
    const bool carrier = HasPrimary(L) || !L[67].empty();
    benefits = carrier && (!L[20].empty() || !L[21].empty());
  }

  // A run over all clients prints a client with activity again, in full.
  void NoteActivity() {
    if (sub > 12 && firstPass &&
        (v.AllClientsAnswer == "A" || w.visits.VisitDay[1] != 0 || hasPayments || t.Interest > 0))
      v.RepeatWithHeading = 1;
  }

  const StatementParts& st;
  StatementWork& w;
  StatementTotals& t;
  ClosingValues& v;
  std::vector<std::string>& L;
  PaymentsResult& pay;
  printing::PreviewBox& box;  // the status box while the block runs
  int16_t sub = 0, brm = 0;
  bool printerOn = false, firstPass = false, overSelection = false, printedRun = false;
  bool hasPayments = false, benefits = false;
  double open = 0;  // what the client and the insurers owe at the period's end
};

// The figures of the client's status and summary rows.
ReceivablesFigures StatusFigures(const CloseRun& c) {
  const StatementState& s = c.st.statement;
  const PeriodArgs& p = c.w.period;
  ReceivablesFigures f;
  f.ClientCharges = c.t.TotalCopay;
  f.ClientForward = p.PeriodStartBalance;
  f.ClientPayments = c.pay.ClientPayments;
  f.Ins1Charges = c.t.Ins1Part;
  f.Ins1Forward = p.PeriodStartIns1Balance;
  f.Ins1Payments = c.pay.Ins1Payments;
  f.Ins2Charges = c.t.Ins2Part;
  f.Ins2Forward = p.PeriodStartIns2Balance;
  f.Ins2Payments = c.pay.Ins2Payments;
  f.Ins2Factor = c.L[49] == "?" ? 0 : 1;
  // Each made in one piece, its length known before.
  const std::string& code = s.EngineClientCode;
  const std::string& name = c.L[1];
  f.StatusHead.reserve(11 + code.size() + 2 + name.size() + 2);
  f.StatusHead.append("Status for ").append(code).append(" (").append(name).append(") ");
  const std::string& start = c.w.PeriodStartText;
  const std::string& end = c.w.PeriodEndText;
  f.StatusPeriod.reserve(start.size() + 9 + end.size());
  f.StatusPeriod.append(start).append(" through ").append(end);
  f.RunIns1Total = s.Totals.RunIns1Total;
  f.RunClientTotal = s.Totals.RunClientTotal;
  f.RunIns2Total = s.Totals.RunIns2Total;
  f.PeriodStartCaption = p.PeriodStartCaption;
  return f;
}

ReceivablesRun SummaryRun(const CloseRun& c) {
  ReceivablesRun run;
  run.OmitSummaryAndPayments = c.w.shared.OmitSummaryAndPayments;
  run.PeriodEndMonth = c.w.PeriodEndMonth;
  run.PeriodEndDay = c.w.PeriodEndDay;
  run.PeriodEndYear = c.w.PeriodEndYear;
  run.SnapshotCopay = c.v.SnapshotCopay;
  return run;
}

// Where a pass's closing block starts.
enum class From { kFilter, kScreen, kPaper, kReceivables };

// A first pass of a printed run over the selection: a client with nothing to show is left
// off the paper (its rows still reach the run totals on screen); any other gets its "Status
// for" line and, in an insurance run, its payments list.
From FilterClient(CloseRun& c) {
  const PeriodArgs& p = c.w.period;
  const std::string& answer = c.v.AllClientsAnswer;
  const double totalPayments = c.pay.ClientPayments + c.pay.Ins1Payments + c.pay.Ins2Payments;
  const bool leftOut =
      !c.printedRun || ((!c.hasPayments || answer != "B") && (c.t.TotalAdjFees == 0 || answer != "B") &&
                        answer != "A" &&
                        c.t.TotalAdjFees + p.PeriodStartBalance - totalPayments + p.PeriodStartIns1Balance +
                                p.PeriodStartIns2Balance <= 0);
  // Its charges and payments reach the run totals through its screen rows below.
  if (leftOut) return From::kScreen;
  const StatementParts& st = c.st;
  const std::string& cr = st.frame.tables.CrText;
  if (c.brm != 1)
    printing::PrintCodedText(st.Print(), cr + "Status for " + st.statement.EngineClientCode + " (" + MarkupSafeText(c.L[1]) +
                                     ") for " + c.w.PeriodStartText + " through " + c.w.PeriodEndText + cr);
  if (st.statement.InsuranceRunFlag == 1 && c.brm == 0) {
    c.NoteActivity();
    PrintTextLines(st.Print(), st.kevra, c.pay.PaymentsText, 0);
  }
  return From::kReceivables;
}

// The status rows, aging, remaining benefits, payments and interest on the statement form.
// False for a quick summary, which ends the block there.
bool ShowStatusOnScreen(CloseRun& c, ReceivablesFigures& f, ReceivablesRun& run) {
  const StatementParts& st = c.st;
  ClosingValues& v = c.v;
  printing::PreviewBox& box = c.box;
  int16_t mode = kReceivablesScreen;
  ReceivablesLine(st, mode, f, run);
  run.CountInRun = false;
  if (st.main.ReportFlags[frame::kFlagQuickSummary] == 1) return false;
  if (v.PrintHeading == 0) {
    std::string aging = v.AgingText;
    printing::PrintMarkupLine(st.Print(), 0, aging);
  }
  if (v.AllClientsAnswer == "A" && c.overSelection) v.RepeatWithHeading = 1;
  if (c.open > 0 && c.sub > 12) v.RepeatWithHeading = 1;
  if (c.benefits) {
    if (!c.L[20].empty()) {
      double amount = Val(c.L[20]);
      int16_t width = 5;
      box.Print("Remaining benefits for ins#1" + MoneyField(st.frame.tables, amount, width));
      box.EndLine();
    }
    if (!c.L[21].empty()) {
      double amount = Val(c.L[21]);
      int16_t width = 5;
      box.Print("Remaining benefits for ins#2: " + MoneyField(st.frame.tables, amount, width));
      box.EndLine();
    }
  }
  c.NoteActivity();
  PrintTextLines(st.Print(), st.kevra, c.pay.PaymentsText, 0);
  if (c.t.Interest > 0 && st.claimPrint.WholeFormPrint != 1) {
    box.Print("Interest: " + c.t.InterestText);
    box.EndLine();
  }
  return true;
}

// The summary rows on paper, the aging text and the remaining benefits.
void PrintSummaryOnPaper(CloseRun& c, ReceivablesFigures& f, ReceivablesRun& run) {
  const StatementParts& st = c.st;
  ClosingValues& v = c.v;
  int16_t mode = kReceivablesPaper;
  ReceivablesLine(st, mode, f, run);
  v.NewBalanceColumn = run.NewBalanceColumn;
  if (c.w.period.OmitPayments == 1) return;
  std::string aging = v.AgingText;
  if (c.printedRun && (c.hasPayments || v.AllClientsAnswer == "A" || c.open > 0) && v.PrintHeading == 0) {
    v.PrintHeading = 1;
    if (c.brm != 1) printing::PrintMarkupLine(st.Print(), 1, aging);
    v.PrintHeading = 0;
  } else {
    printing::PrintMarkupLine(st.Print(), v.PrintHeading, aging);
  }
  if (!c.benefits || c.brm == 1) return;
  const auto& L = c.L;
  const bool second = !L[67].empty();
  printing::PrintCodedText(st.Print(), std::string("[Tab(10);") + "Remaining benefits for ins" +
                                   (second ? "#1, ins#2: " : "ur.: "));
  double first = Val(L[20]);
  int16_t code = 25;
  printing::PrintMoneyColumn(st.Print(), first, code, 0);
  if (second && !L[21].empty()) {
    printing::PrintCodedText(st.Print(), ", ");
    double other = Val(L[21]);
    code = 25;
    printing::PrintMoneyColumn(st.Print(), other, code, 0);
  }
  printing::PrintCodedText(st.Print(), st.frame.tables.CrText);
}

}  // namespace

CloseOutcome CloseStatusAndSummary(const StatementParts& st, StatementWork& w, StatementTotals& t, ClosingValues& v) {
  if (v.ClassicPageDropped) {
    // A repeat pass on paper writes nothing here but the classic page, and leaves the
    // summary rows' column where the rows always put it.
    v.NewBalanceColumn = kNewBalanceColumn;
    return CloseOutcome::kUpdate;
  }
  SurfaceInstalled surface(st.print, st.kevra.statusbox);
  CloseRun c(st, w, t, v);
  ReceivablesFigures f = StatusFigures(c);
  ReceivablesRun run = SummaryRun(c);

  From from = From::kFilter;
  if (!c.firstPass) from = c.printerOn && v.PrintHeading == 1 ? From::kPaper : From::kScreen;
  if (from == From::kFilter) from = FilterClient(c);

  bool printedInFull = from == From::kPaper || from == From::kReceivables;
  // Each client counts once in the run totals, on its first pass, through its first rows.
  run.CountInRun = c.firstPass;
  if (from == From::kScreen) {
    if (!ShowStatusOnScreen(c, f, run)) return CloseOutcome::kQuickSummary;
    printedInFull = c.printerOn && v.PrintHeading == 1;
  }

  if (printedInFull && from != From::kReceivables) {
    if (st.claimPrint.WholeFormPrint == 1) return CloseOutcome::kClaimRun;
    if (v.PrintInterestAndTotals) v.PrintInterestAndTotals();
    if (InStr(UCase(st.frame.settings.UserData[42]), "SUM") == 0 && w.shared.OmitSummaryAndPayments != 1)
      printing::PrintCodedText(st.Print(), "[Tab(" + StrNum(st.statement.StatementIndent + 1) + ");" + "SUMMARY:" +
                                       st.frame.tables.CrText);
  }
  if (printedInFull) PrintSummaryOnPaper(c, f, run);

  if (c.firstPass && !c.overSelection && v.PrintHeading == 1) {
    printing::PreviewBox& box = c.box;
    box.Print(st.frame.settings.ClientTerm + " " + "Amount now due" + " ");
    double due = t.ClientDue;
    int16_t code = 5;
    // On the form whatever the printer: code 5 stays on the status box.
    printing::PrintMoneyColumn(st.Print(), due, code, 0);
    box.EndLine();
  }
  return CloseOutcome::kUpdate;
}

void CloseStatement(const StatementParts& st, StatementWork& w, StatementTotals& t, ClosingValues& v, UpdateValues& u,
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
  UpdateAfterStatement(
      {st, st.main, st.kevra, st.entryBox, st.record, st.statement, st.claimPrint, st.editor, st.clients, st.unpaid}, w,
      u, entry);
  stub.PrintHeading = v.PrintHeading;
  stub.ClassicPageDropped = v.ClassicPageDropped;
  stub.AgingText = v.AgingText;
  FinishStatement(st.Print(), w, t, stub);
}

}  // namespace statements
