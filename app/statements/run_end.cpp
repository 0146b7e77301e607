#include "statements/run_end.h"

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/statement_run_picks.h"
#include "clients/unpaid_visit_marks.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/receivables_line.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

namespace {

const std::string kEsc(1, '\x1b');
const std::string kEnterKey(1, '\r');
constexpr int16_t kEnterCode = 13;

bool Closing(const deposits::KevraForm& k, int fileError) {
  return k.FormClosing == 1 || fileError == frame::Code(frame::FileErrorCode::kCancelled);
}

// The wait after a single statement: a key, the Done button or the form's closing end it.
// Any key pressed on the form counts, Enter too, which the form otherwise takes as an entry's
// end and passes on only when a payor name is typed.
void WaitForTheUser(frame::FrameState& st, const frame::MainState& main, deposits::KevraForm& k) {
  const uint64_t keysBefore = k.KeysPressed;
  for (;;) {
    if (st.input.PendingKey != frame::Code(frame::PseudoKey::kNone) || k.KeysPressed != keysBefore || main.AbortRequest == 1 || Closing(k, st.FileError) ||
        st.input.EndRequested)
      return;
    if (k.Refresh) k.Refresh();
    // Without a window nobody can press a key.
    if (!k.WaitSteps) return;
    if (!k.WaitSteps(100)) st.input.RequestEnd();
    st.screen->YieldEvents();
    deposits::RunPostedEvents(k, st.input);
  }
}

}  // namespace

std::string AddressKindFromAnswer(const std::string& answer) {
  if (answer == kEsc || answer == kEnterKey) return "";
  std::string a = UCase(answer);
  if (a == "1") a = "E";
  if (a == "2") a = "L";
  return a == "E" || a == "L" ? a : "";
}

std::string EndOfRun(const RunEndParts& parts, const RunEndValues& v) {
  const ReceivablesParts& rp = parts.receivables;
  frame::FrameState& st = rp.frame;
  StatementState& s = rp.statement;
  deposits::KevraForm& k = rp.kevra;
  const bool printerOn = st.tables.PrinterAnswer() == "Y";
  const int16_t selected = rp.clients.SelectedCount;
  const bool quickSummary = parts.main.ReportFlags[frame::kFlagQuickSummary] == 1;
  if (v.ownEndMark) parts.main.ClearAbortRequest();
  // A report's totals, also for one client with nothing selected, which then ends its page
  // so that the copy asked for reaches the paper.
  const bool reportTotals = printerOn && (v.subMode == 13 || (v.subMode == 11 && selected != 1));
  if (reportTotals) {
    ReceivablesFigures f;
    f.RunClientTotal = s.Totals.RunClientTotal;
    f.RunIns1Total = s.Totals.RunIns1Total;
    f.RunIns2Total = s.Totals.RunIns2Total;
    f.PeriodStartCaption = v.PeriodStartCaption;
    ReceivablesRun run;
    run.PeriodEndMonth = v.PeriodEndMonth;
    run.PeriodEndDay = v.PeriodEndDay;
    run.PeriodEndYear = v.PeriodEndYear;
    int16_t mode = kReceivablesTotals;
    ReceivablesLine(rp, mode, f, run);
  } else {
    // The run's own end mark is no answer of the user's.
    parts.main.ClearAbortRequest();
    st.input.PostKeyCode(parts.main.ReportFlags[frame::kFlagQuickStatus] == 1 ? kEnterCode : 0);
    const bool waits = !v.cancelled && rp.claimPrint.WholeFormPrint == 0 && v.subMode != 14 && selected < 2;
    if (waits) WaitForTheUser(st, parts.main, rp.kevra);
  }
  if (!Closing(k, st.FileError) && !quickSummary) {
    deposits::HideVisitAndDepositLists(k);
    clients::UnpaidVisitsState& u = parts.unpaid;
    deposits::PutAwayFirstCheckButton(k, !u.SavedCaption.empty(), u.SavedCaption, u.SavedWidth);
    clients::EndInsurancePaymentFind(u);
  }
  if (reportTotals) printing::PrintCodedText(rp.Print(), rp.print.FormFeed);

  std::string kind;
  if (v.printHeading == 1 || v.subMode == 14 || rp.claimPrint.WholeFormPrint == 1) {
    std::string answer = "3";
    const bool fromForm = rp.claimPrint.PrintFromClaimForm != 0 && s.StatementRunValue == 1;
    const bool unasked =
        (parts.main.ReportFlags[frame::kFlagQuickStatus] == 1 && !fromForm) || parts.main.PrintToDisk != 0;
    if (!unasked) {
      st.dialog.PlaceNextBoxLow();
      st.dialog.SetButtons({"address envelopes", "labels", "neither"});
      const frame::DialogReply r = frame::AskDialog(
          st, "(Insert envelope/labels in printer before selecting print options.)",
          "SELECT: address envelopes, print labels or neither.", "", "", 1011, "", 0, 330);
      answer = Closing(k, st.FileError) ? kEsc : r.answer;
    }
    kind = AddressKindFromAnswer(answer);
  }
  if (!Closing(k, st.FileError) && !quickSummary) deposits::HideStatusBox(k);
  if (kind.empty()) clients::GiveUpSelection(rp.clients);
  return kind;
}

}  // namespace statements
