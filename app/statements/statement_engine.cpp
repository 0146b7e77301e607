#include "statements/statement_engine.h"

#include "claims/claim_line_fill.h"
#include "clients/statement_run_picks.h"
#include "deposits/statement_form_controls.h"
#include "frame/protocol.h"
#include "printing/print_steps.h"
#include "statements/engine_run.h"

namespace statements {

using namespace base;

namespace engine {

namespace {

// Whether the classic page a repeat pass builds on paper is certain to be thrown away: the
// chronological page is printed in its place (its style is in force and its table holds the
// visits, payments and interest the first pass found), the page is collected from an empty
// buffer, and nothing of the pass shows on the form or goes to a claim form. Its lines then
// need not be made.
bool ClassicPageDropped(const StatementParts& st, const StatementBody& b, int16_t printHeading) {
  const StatementWork& w = b.w;
  const int16_t* flags = st.main.ReportFlags;
  return w.FeePass == 2 && printHeading == 1 && st.claimPrint.WholeFormPrint != 1 &&
         st.claimPrint.ClaimPostPending != 1 && st.frame.tables.PrinterAnswer() == "Y" && st.print.BillingReportMode == 0 &&
         flags[frame::kFlagQuickSummary] != 1 && flags[frame::kFlagTotalsOnly] != 1 && st.print.PageBuffer.empty() &&
         !UsesClassicLayout(static_cast<int16_t>(st.statement.StyleChoice), st.frame.settings.UserData[19],
                            st.frame.settings.UserData[42], w.period.OmitPayments) &&
         chrono_statement::ChronPageFits(b.rows.Dates, w.payments.PaymentsText, b.totals.Interest);
}

}  // namespace

// --- entry

void EngineRun::EntryResets() {
  // A call that read its deposits day by day left the check tables holding one day, not the
  // months the scan memory names: the next statement scans again.
  // So does a call for another data folder (another user) than the one scanned.
  if (s_.DepositScanSkipped == 1 || s_.ScanDataFolder != st_.settings.DataFolder) {
    s_.ScanFromMonth = 0;
    s_.ScanThroughMonth = 0;
    s_.ScanDataFolder = st_.settings.DataFolder;
  }
  s_.DepositScanSkipped = 0;
  // The check-limit message may come once in each call.
  deposits::BeginLoadingRun(st_.deposits);
  s_.UpdateBillingAnswer = 0;
  s_.AbortPrinting = 0;
  s_.SkipDatesAnswer.clear();
  passed_ = mode_;
  s_.EngineBusy = 1;
  st_.dialog.SetKevraFormMode(static_cast<int16_t>(deposits::KevraModeWord::kDisplay));
  st_.ClearFileError();
  s_.CurrentFeesAnswer.clear();
  s_.RunStartChoice.clear();
  s_.RunEndChoice.clear();
}

void EngineRun::Run() {
  if (s_.EngineBusy == 1) {
    // A call from inside one of the engine's own waits (a drop on the calendar): the running
    // call keeps its state.
    st_.screen->Beep();
    if (mode_ == kFeeQueryMode || mode_ == kLoadClientMode) {
      s_.FeeResult = 0;
      s_.SlotFeeCents = 0;
      mode_ = -1;
    }
    return;
  }
  EntryResets();
  if (mode_ == kFeeQueryMode || mode_ == kLoadClientMode) {
    FeeModes();
    CommonExit(true);
    return;
  }
  s_.EngineNoteText = "OK";
  st_.settings.ClearInfoChanged();
  printing::ForgetLetterheadPhone(st_.print);
  s_.Totals = RunTotals{};
  lineEnd_ = Left(st_.settings.UserData[24], 1) != "0" ? "\r\n" : "\r";

  const DecodedMode d = DecodeEngineMode(mode_);
  mode_ = d.mode;
  claims::SetWholeFormPrint(st_.claimPrint, d.wholeFormPrint);
  copiesQuestionMode_ = d.copiesQuestionMode;
  editorScroll_ = d.editorScroll;
  if (d.wholeFormPrint == 1) {
    printHeading_ = 0;
    if (InStr(st_.settings.UserData[25], "FF") > 0 && mode_ == 14 && st_.tables.PrinterAnswer() == "Y")
      printing::PrintCodedText(Out(), st_.print.FormFeed);
  }
  if (s_.ScanEntryEnd == 0) {
    s_.ScanFromMonth = 0;
    s_.ScanFromYear = static_cast<int16_t>(st_.main.ShownYear + 1);
  }
  st_.editor.EnterMode(record_editor::kEditClientRecord);
  sub_ = mode_;
  s_.EngineSubMode = sub_;

  if (mode_ == 10 || (mode_ >= 5 && mode_ <= 9) || mode_ == 2) {
    RecordEditor();
  } else if (mode_ == 1) {
    printing::PrintAddressesForEngine(Out(), st_.clients, st_.statement, st_.claimPrint);
  } else {
    if (mode_ == 13 || mode_ == 14) {
      queriesOff_ = 1;
      st_.dialog.SetKevraFormMode(static_cast<int16_t>(deposits::KevraModeWord::kBare));
      ShowForm();
      printHeading_ = 0;
    } else if (mode_ == 11 || mode_ == 12) {
      printHeading_ = 0;
    } else if (mode_ == 4) {
      printHeading_ = st_.claimPrint.WholeFormPrint == 1 ? 0 : 1;
    } else {
      st_.settings.UpperCaseLine(22);
      if (st_.settings.UserData[22] == "N") st_.settings.PutLine(22, "");
      printHeading_ = st_.claimPrint.WholeFormPrint == 1 ? 0 : 1;
      mode_ = 0;
    }
    questions_ = RunQuestionValues{};
    questions_.subMode = sub_;
    // Cancelling a run question ends the run before anything is printed.
    if (AskRunQuestions(Questions(), questions_)) StatementRun();
  }
  CommonExit(false);
}

DecodedMode DecodeEngineModeImpl(int16_t m) {
  DecodedMode d;
  if (m == 37) {
    m = 7;
    d.copiesQuestionMode = 1;
  }
  if (m == 39) {
    m = 9;
    d.copiesQuestionMode = 2;
  }
  if (m >= 47) {
    d.editorScroll = static_cast<int16_t>((m - 47) / 10);
    m = 7;
  }
  if (m >= 20) {
    d.wholeFormPrint = 1;
    m = static_cast<int16_t>(m - 20);
  }
  d.mode = m;
  return d;
}

// --- the record editor

void EngineRun::RecordEditor() {
  int16_t& key = s_.EngineAnswerCode;
  if (mode_ == 7) s_.EditScrollValue = editorScroll_;
  int16_t count = 0, subMode = sub_;
  clients::OpenClientFile({st_, st_.main, st_.grid, st_.clients, st_.record, st_.editor, st_.statement, st_.kevra,
                          st_.intake, st_.fees, st_.entryBox}, st_.sync, st_.claimForm,
                          mode_, st_.editor.FileEditMode, count, copiesQuestionMode_, key, subMode, s_.EditScrollValue);
  if (st_.editor.FileEditMode == 2) clients::TakeListCount(st_.clients, static_cast<int16_t>(count - 1));
  if (st_.editor.FileEditMode == 3) {
    deposits::LoadNextCheckAt(st_.deposits, count);
    s_.ScanFromMonth = 0;
  }
  if (key == kPrintKey && copiesQuestionMode_ == 0) mode_ = static_cast<int16_t>(s_.EditScrollValue + 2000);
}

// --- the common exit

void EngineRun::CommonExit(bool feeModes) {
  if (!feeModes) {
    s_.PrintRunText.clear();
    if (st_.main.ClaimFormInfoMode == 1) frame::SetClaimFormInfoMode(st_.main, 0);
    deposits::UnloadKevra(st_.kevra);
    if (st_.main.ReportFlags[frame::kFlagTotalsOnly] != 1) {
      printing::PrintCodedText(Out(), Chr(253));
      printing::DropPage(st_.print);
    }
    s_.EngineNoteText.clear();
    s_.UpdateBillingAnswer = 0;
    claims::ForgetEditorServiceLines(st_.claimPrint);
  }
  printing::CloseClaimFile(st_.print);
  s_.EngineBusy = 0;
  deposits::MarkFormUnloaded(st_.kevra);
  printing::ForgetBillingReport(st_.print);
  st_.main.ClearAbortRequest();
  st_.main.AskReceivablesUpdateOnly(false);
  st_.ClearFileError();
}

// --- statements, receivables and claim forms

void EngineRun::ShowForm() {
  if (st_.main.ReportFlags[frame::kFlagQuickSummary] == 1) return;
  if (!formShown_) {
    deposits::UnloadKevra(st_.kevra);
    deposits::RunKevra(st_.Kevra());
    if (st_.kevra.ShowModeless) st_.kevra.ShowModeless();
    formShown_ = true;
  }
  deposits::FocusLastCheckButton(st_.kevra);
  st_.ClearFileError();
}

void EngineRun::StatementRun() {
  // Per-run settings.
  s_.StatementRunValue = 0;
  double indent = 10 - Val(st_.settings.UserData[18]) * 10;
  if (indent < 0) indent = -indent;
  s_.StatementIndent = ToInt16(RoundHalfEven(indent));
  copiesLeft_ = 0;
  repeatWithHeading_ = 0;
  if (sub_ != 13 && sub_ != 14) {
    st_.dialog.SetKevraFormMode(static_cast<int16_t>(deposits::KevraModeWord::kDisplay));
    ShowForm();
  }
  if (!AskCopies(Questions(), sub_)) return;
  feePass_ = 1;
  if (st_.claimPrint.WholeFormPrint == 1) feePass_ = s_.StatementCopyCount;
  // Over the selection the form is drawn once per client, with where the run stands, and not
  // at each line printed on it; whatever way the run ends, the form is drawn as it was left.
  const bool deferred = OverSelection() && st_.main.ReportFlags[frame::kFlagQuickSummary] != 1;
  struct DeferredRedraw {
    deposits::KevraForm& kevra;
    bool on;
    ~DeferredRedraw() {
      if (!on) return;
      RunDisplay& run = CurrentRunDisplay();
      run.deferred = false;
      run.progress.clear();
      run.pending = true;
      SurfaceRedraw(kevra);
    }
  } redraw{st_.kevra, deferred};
  if (deferred) CurrentRunDisplay().deferred = true;
  Step step = Step::kNextClient;
  while (step != Step::kExit) {
    switch (step) {
      case Step::kNextClient: step = NextClient(); break;
      case Step::kLoadClient: step = LoadClientStep(); break;
      case Step::kCarrier: step = CarrierStep(); break;
      case Step::kDataCheck: step = DataCheck(); break;
      case Step::kConfirm: step = ConfirmClient(); break;
      case Step::kOptions: step = Options(); break;
      case Step::kPeriod: step = PeriodStep(); break;
      case Step::kHeading: step = HeadingStep(); break;
      case Step::kVisitLines: step = VisitLinesStep(); break;
      case Step::kMoney: step = MoneyStep(); break;
      case Step::kClose: step = CloseStep(); break;
      case Step::kEndOfRun: step = EndOfRunStep(); break;
      case Step::kExit: break;
    }
    if (st_.input.EndRequested) break;
  }
}

Step EngineRun::NextClient() {
  // The client just done is shown before the events are let in (in the real window a few
  // times a second), so that the form keeps up with the run and a click on Done finds it
  // near where it stands; the click is taken here and stops the run at this client.
  SurfaceRedrawBetweenClients(st_.kevra);
  st_.screen->YieldEvents();
  if (ErrorIs(EngineError::kCancelled)) return Step::kExit;
  clients::ClientList& l = st_.clients;
  // The Done button reading "Abort printing" asks the run to stop.
  if (deposits::TakePrintStopRequest(st_.kevra)) s_.AbortPrinting = 1;
  if (RunAborted(Questions(), cancelRun_)) {
    const bool feed = st_.tables.PrinterAnswer() == "Y" && cancelRun_ == 0 &&
                      (sub_ == 13 || (sub_ == 11 && l.SelectedCount >= 2) || printHeading_ == 1);
    s_.StatementRunValue = l.SelectedCount;
    copiesLeft_ = 1;
    repeatWithHeading_ = 0;
    if (feed) printing::PrintCodedText(Out(), st_.print.FormFeed);
    return Step::kEndOfRun;
  }
  body_.w.current.ZeroFeeSkipped = 0;
  if (sub_ == 14 && repeatWithHeading_ != 1 && copiesLeft_ < 2) printHeading_ = 0;
  if (repeatWithHeading_ == 1 && sub_ == 14) {
    missingFileAnswer_ = "r";
    repeatWithHeading_ = 0;
    printHeading_ = 1;
    return SameClientAgain();
  }
  if (copiesLeft_ >= 2 && cancelRun_ == 0) {
    --copiesLeft_;
    missingFileAnswer_ = "r";
    return SameClientAgain();
  }
  if (carrierChoice_ == 3 && carrierLine_ != 67) {
    // The secondary carrier's pass over the same client.
    carrierLine_ = 67;
    lastBilledLine_ = 100;
    carrierTemplateLine_ = 102;
    copiesLeft_ = s_.StatementCopyCount;
    if (Line(67).empty()) {
      st_.screen->Beep();
      Message("No insurance named!");
      return SkipPoint();
    }
    if (Val(Line(100)) == 0) {
      const std::string begin = AskBillingStartDate();
      if (begin == kEsc) return Step::kExit;
      LineRef(100) = begin;
    }
    return Step::kDataCheck;
  }
  carrierChoice_ = 0;
  carrierLine_ = 29;
  lastBilledLine_ = 99;
  carrierTemplateLine_ = 101;
  if (!rememberedUpdate_.empty() && printHeading_ == 0 && s_.StatementRunValue != 0 && sub_ < 11) {
    st_.dialog.SetButtons({"OK"});
    const frame::DialogReply r = Ask("", "Press <ENTER>.", "", "", 1011, 1);
    if (Interrupted(r)) return Step::kExit;
  }
  const bool single = l.SelectedCount < 2 && !s_.EngineClientCode.empty();
  const int count = single ? 1 : l.SelectedCount;
  if (s_.StatementRunValue >= count) {
    st_.main.RequestAbort();
    ownEndMark_ = true;
    return Step::kEndOfRun;
  }
  if (!single) s_.EngineClientCode = l.SelectedClients[static_cast<size_t>(s_.StatementRunValue)];
  ++s_.StatementRunValue;
  // Told only where a form is there to show it.
  if (RunDisplay& run = CurrentRunDisplay(); run.deferred && st_.kevra.Refresh) {
    run.progress = Term() + " " + std::to_string(s_.StatementRunValue) + " of " + std::to_string(count);
    run.pending = true;
  }
  if (s_.EngineClientCode.empty() || Left(s_.EngineClientCode, 1) == "@") return Step::kNextClient;
  copiesLeft_ = s_.StatementCopyCount;
  feePass_ = st_.claimPrint.WholeFormPrint == 1 ? s_.StatementCopyCount : 1;
  return Step::kLoadClient;
}

// A further copy or the repeat with the letterhead: printed again from the heading on, the
// fees from the caches, without loading the client again.
Step EngineRun::SameClientAgain() {
  feePass_ = 2;
  body_.w.FeePass = 2;
  return Step::kHeading;
}

// A skipped client leaves the selection, so that the envelopes and labels at the end leave it
// out.
Step EngineRun::SkipPoint() {
  if (sub_ == 14) {
    repeatWithHeading_ = 0;
    copiesLeft_ = 1;
  }
  if (s_.StatementRunValue >= 1 && !(st_.clients.SelectedCount < 2 && !s_.EngineClientCode.empty()))
    clients::CrossOffSelectedClient(st_.clients, static_cast<size_t>(s_.StatementRunValue - 1));
  return Step::kNextClient;
}

Step EngineRun::EndOfRunStep() {
  queriesOff_ = 0;
  questions_.UpdateAnswer = "N";
  RunEndValues v;
  v.subMode = sub_;
  v.printHeading = printHeading_;
  v.cancelled = cancelRun_ == 1;
  v.ownEndMark = ownEndMark_;
  v.PeriodStartCaption = body_.w.PeriodStartText;
  v.PeriodEndMonth = body_.w.PeriodEndMonth;
  v.PeriodEndDay = body_.w.PeriodEndDay;
  v.PeriodEndYear = body_.w.PeriodEndYear;
  const std::string kind = EndOfRun(RunEnd(), v);
  if (!kind.empty()) {
    std::string k = kind;
    int16_t lines = 0;
    printing::PrintAddresses(Out(), st_.clients, st_.statement, k, s_.StatementRunValue, lines, 2,
                             st_.claimPrint.WholeFormPrint);
  }
  return Step::kExit;
}

Step EngineRun::LoadClientStep() {
  auto skip = [&] { return SkipPoint(); };
  clients::NameCurrentClientFile(st_.clients, s_.EngineClientCode + ".PAT");
  for (;;) {
    mode_ = 2;
    st_.ClearFileError();
    LoadClient();
    if (ErrorIs(EngineError::kCancelled) || s_.StatementsPending == 1) return Step::kExit;
    if (!ErrorIs(EngineError::kCreateFile)) break;
    // Create the missing file for its list entry, then load it.
    std::string code = Left(st_.clients.CurrentClientFile, Len(st_.clients.CurrentClientFile) - 4);
    int16_t index = -1;
    clients::FindClient(st_.clients, *st_.screen, code, index, 1);
    if (index < 1) return skip();
    int16_t kind = static_cast<int16_t>(index + 10000);
    clients::AddNameToList({st_, st_.main, st_.grid, st_.clients, st_.record, st_.editor, st_.statement, st_.kevra,
                           st_.intake, st_.fees, st_.entryBox}, code, kind);
  }
  if (ErrorIs(EngineError::kSkipClient)) return skip();
  if (!s_.PrintRunText.empty() && s_.PrintRunText != Line(29) && s_.PrintRunText != Line(67)) return skip();
  const bool claims = st_.claimPrint.WholeFormPrint == 1;
  if (claims && (Line(29).empty() || Line(29) == "@")) {
    // This client's own copay: a client who pays everything himself needs no insurer.
    const bool paysAll = Val(Line(5)) == 1;
    if (!paysAll || sub_ == 3) LineRef(29) = "@Unnamed Ins";
    std::string code = Left(st_.clients.CurrentClientFile, Len(st_.clients.CurrentClientFile) - 4);
    int16_t index = -1;
    clients::FindClient(st_.clients, *st_.screen, code, index, 1);
    if (index >= 1 && InStr(UCase(st_.clients.ListEntries[static_cast<size_t>(index)]), "@I") > 0)
      LineRef(29) = "@Unnamed Ins";
  }
  if (claims && (Line(29).empty() || Line(29) == "@") && Line(67).empty()) {
    if (st_.main.ReportFlags[frame::kFlagQuickSummary] != 1) StatusBoxPrint(st_.kevra, LTrim(Line(1)) + ": No insurance.");
    return skip();
  }
  periodStartIns1_ = Val(Line(18));
  periodStartIns2_ = Val(Line(19));
  if (feePass_ != 2) periodStartBalance_ = balanceForward_;
  return Step::kCarrier;
}

Step EngineRun::CarrierStep() {
  ShowClientOnForm();
  if (st_.claimPrint.WholeFormPrint == 1 && carrierChoice_ == 0) {
    ChooseCarrier();
    if (carrierChoice_ == 4) {
      cancelRun_ = 1;
      return Step::kNextClient;
    }
  }
  return Step::kDataCheck;
}

Step EngineRun::DataCheck() {
  if (carrierChoice_ != 3) queriesOff_ = 0;
  cancelRun_ = 0;
  if (passed_ == 1) queriesOff_ = 1;
  const bool passes = !Line(15).empty() && !Line(16).empty() && lastEndMonth_ != 0 && lastEndDay_ != 0 &&
                      lastEndYear_ != 0;
  if (passes || sub_ <= 10 || sub_ >= 20) return Step::kConfirm;
  Message(Line(14) + ":  Insufficient data for this " + Term() + ".");
  if (st_.tables.PrinterAnswer() == "Y" && sub_ == 13 && st_.print.BillingReportMode == 0)
    printing::PrintCodedText(Out(), st_.clients.CurrentClientFile + ": Insufficient data for this " + Term() + "." +
                                      std::string("\r"));
  return Step::kNextClient;
}

void EngineRun::ShowClientOnForm() {
  if (st_.main.ReportFlags[frame::kFlagQuickSummary] == 1) return;
  if (body_.w.visits.VisitDay[1] != 0 || visitProcedure_[1] != 0 || visitFee_[1] != 0) SurfaceClear(st_.kevra);
  for (int i = 0; i < 5; ++i) SurfacePrint(st_.kevra, "");
  StatusBoxPrint(st_.kevra, Term() + ": " + Line(14));
  deposits::ShowFormCaption(st_.kevra, Term() + ": " + (Line(14).empty() ? Line(1) : Line(14)));
}

Step EngineRun::ConfirmClient() {
  StatementState& s = s_;
  const std::string& line19 = st_.settings.UserData[19];
  if (st_.clients.SelectedCount >= 2 || sub_ == 13 || sub_ == 14) {
    queriesOff_ = 1;
    st_.main.ClearAbortRequest();
    return Step::kOptions;
  }
  if (queriesOff_ == 1 || (carrierChoice_ == 3 && carrierLine_ == 67)) return Step::kOptions;
  omitPayments_ = 0;
  for (;;) {
    if (sub_ == 11) return Step::kOptions;
    const std::string who = Term() + ": " + (Line(14).empty() ? Line(1) : Line(14));
    st_.dialog.SetButtons({"Yes", "No", "Cancel"});
    int16_t layout = 130;
    const bool chrono = CurrentStyleIsChronological(static_cast<int16_t>(s.StyleChoice), line19);
    if (st_.claimPrint.WholeFormPrint == 0 && omitPayments_ == 0) {
      st_.dialog.SetButtons({"Yes", "No", "Cancel", "Omit payment list",
                             chrono ? "Use Classic Statement Style" : "Use Chron Statement Style"});
      layout = 150;
    }
    std::string answer;
    if (sub_ >= 13 || st_.clients.SelectedCount >= 2 || st_.editor.FileEditMode == 5) {
      answer = kEnterKey;
      if (st_.main.ReportFlags[frame::kFlagQuickSummary] == 1) queriesOff_ = 1;
      else StatusBoxPrint(st_.kevra, "");
    } else if (st_.main.ReportFlags[frame::kFlagQuickStatus] == 1 || st_.claimPrint.PrintFromClaimForm != 0) {
      answer = "Y";
    } else {
      const frame::DialogReply r = Ask("", "Is this Correct?", omitPayments_ == 1 ? "Payment list omitted." : "", who,
                                       1001, layout);
      answer = Interrupted(r) ? kEsc : UCase(r.answer);
      // The buttons captioned "Yes" and "No" answer "Y" and "N" whatever their position says.
      if (answer == "1") answer = "Y";
      if (answer == "2") answer = "N";
    }
    if (answer == "5" && layout == 150) {
      if (chrono) {
        StatusBoxPrint(st_.kevra, "Print using classic statement style");
        s.StyleChoice = StatementStyle::kClassic;
        const int reply = st_.screen->MessageBox("Make 'classic' the default style for future statements?", frame::kProgramTitle,
                                                 int{frame::kMbYesNo} + frame::kMbIconQuestion);
        if (InStr(line19, "*") == 0 && reply == frame::kAnswerYes) st_.settings.PutLine(19, line19 + "*");
      } else {
        const int star = InStr(line19, "*");
        StatusBoxPrint(st_.kevra, "Print using chronological statement style");
        s.StyleChoice = StatementStyle::kChronological;
        const int reply = st_.screen->MessageBox("Make 'chrono' the default style for future statements?", frame::kProgramTitle,
                                                 int{frame::kMbYesNo} + frame::kMbIconQuestion);
        if (reply == frame::kAnswerYes && star >= 1) {
          std::string unstarred = line19;
          unstarred[static_cast<size_t>(star - 1)] = ' ';
          st_.settings.PutLine(19, Trim(unstarred));
        }
      }
      continue;
    }
    if (answer == "4" && layout == 150) {
      StatusBoxPrint(st_.kevra, "Omit Payment List");
      omitPayments_ = 1;
      continue;
    }
    if (answer == "Q") {
      queriesOff_ = 1;
      Ask("", "Querries eliminated.", "", "", 0, 103);
      return Step::kOptions;
    }
    queriesOff_ = 0;
    if (answer == kEnterKey || answer.empty() || answer == "Y") return Step::kOptions;
    if (answer == kEsc || answer == "N" || answer == "3") {
      // The Cancel button declines the client as No and Escape do.
      cancelRun_ = 1;
      return Step::kNextClient;
    }
    ShowClientOnForm();
  }
}

// --- the statement body

void EngineRun::BeginClientStatement() {
  // The call's memory of the month files read (and their slots by code), of the deposit days
  // it could not read, of its last deposit scan and of the scanned checks by client outlives
  // the client; everything else of the statement starts afresh.
  const StatementWork& old = body_.w;
  const int16_t gridMonth = old.SecondGridMonth, gridYear = old.SecondGridYear, unopened = old.unopenedDepositYear;
  const bool told = old.unreadDepositTold;
  auto checksByClient = std::move(body_.w.checksByClient);
  auto otherMonthSlots = std::move(body_.w.otherMonthSlots);
  StatementWork::ScanLeft lastScan = std::move(body_.w.lastScan);
  // Built afresh where it stands: a temporary moved over it would move every one of its
  // thousand-odd row strings once more for each client. The rows and the visits' day texts
  // keep their storage and are emptied.
  ChronRows rows = std::move(body_.rows);
  std::vector<std::string> dayTexts = std::move(body_.VisitDayText);
  std::destroy_at(&body_);
  std::construct_at(&body_, std::move(rows), std::move(dayTexts));
  StatementWork& w = body_.w;
  w.SecondGridMonth = gridMonth;
  w.SecondGridYear = gridYear;
  w.unopenedDepositYear = unopened;
  w.unreadDepositTold = told;
  w.checksByClient = std::move(checksByClient);
  w.otherMonthSlots = std::move(otherMonthSlots);
  w.lastScan = std::move(lastScan);

  PeriodArgs& p = w.period;
  p.LastEndMonth = lastEndMonth_;
  p.LastEndDay = lastEndDay_;
  p.LastEndYear = lastEndYear_;
  p.ShownMonth = st_.main.ShownMonth;
  p.QueriesOff = queriesOff_;
  p.WholeFormPrint = st_.claimPrint.WholeFormPrint;
  p.LastBilledLine = lastBilledLine_;
  p.CarrierLine = carrierLine_;
  p.OmitPayments = omitPayments_;
  p.PeriodStartBalance = periodStartBalance_;
  p.PeriodStartIns1Balance = periodStartIns1_;
  p.PeriodStartIns2Balance = periodStartIns2_;
  p.ClaimInsurerSaved = st_.claimForm.ClaimInsurerSaved;
  w.shared.BalanceForward = balanceForward_;
  w.shared.LastDepMonth = lastDepMonth_;
  w.shared.LastDepDay = lastDepDay_;
  w.FeePass = feePass_;
  w.UpdateAnswer = questions_.UpdateAnswer;
  w.CptMarker = cptMarker_;
  w.CptLabel = cptLabel_;
  w.Office = office_;
  w.PrimaryCarrier = primaryCarrier_;
  w.SecondaryCarrier = secondaryCarrier_;
  body_.DiagnosisFlag = diagnosisFlag_;
  body_.CurrentCopayShare = currentCopayShare_;
}

BodyRun EngineRun::BodyRunValues() const {
  BodyRun r;
  r.subMode = sub_;
  r.printHeading = printHeading_;
  r.indent = s_.StatementIndent;
  r.descHeadPrefix = descHeadPrefix_;
  return r;
}

Step EngineRun::Options() {
  BeginClientStatement();
  // Two persons in line 14: the heading settles whether a diagnosis is printed.
  if (InStr(Line(14), "&") > 0) body_.DiagnosisFlag = 2;
  body_.w.shared.WorkYear = st_.main.NextMonthYear;
  return Step::kPeriod;
}

Step EngineRun::PeriodStep() {
  PeriodRun run;
  run.subMode = sub_;
  const PeriodOutcome outcome = StatementPeriod(st_.Statements(), body_.w, run);
  omitPayments_ = body_.w.period.OmitPayments;
  queriesOff_ = body_.w.period.QueriesOff;
  switch (outcome) {
    case PeriodOutcome::kGoOn: return Step::kHeading;
    case PeriodOutcome::kSkipClient: st_.ClearFileError(); return Step::kNextClient;
    case PeriodOutcome::kEndCall: return Step::kExit;
    case PeriodOutcome::kNextClient:
      if (run.cancelRun) cancelRun_ = 1;
      st_.ClearFileError();
      return Step::kNextClient;
  }
  return Step::kNextClient;
}

Step EngineRun::HeadingStep() {
  body_.ClassicPageDropped = ClassicPageDropped(st_.Statements(), body_, printHeading_);
  StatementHeading(st_.Statements(), body_, BodyRunValues());
  return Step::kVisitLines;
}

bool EngineRun::ClaimPath() const {
  return st_.claimPrint.WholeFormPrint == 1 || st_.claimPrint.ClaimPostPending == 1;
}

Step EngineRun::VisitLinesStep() {
  if (!ClaimPath()) {
    StatementVisitLines(st_.Statements(), body_, BodyRunValues());
    return Step::kMoney;
  }
  // A claim-form run takes its visits onto the forms and goes on with the end of the
  // statement; the money side is the printed statement's.
  InsuranceFormValues v;
  v.CarrierTemplateLine = carrierTemplateLine_;
  v.CarrierLine = carrierLine_;
  v.LastBilledLine = lastBilledLine_;
  v.CopiesLeft = copiesLeft_;
  v.CopayWarningShown = copayWarningShown_;
  InsuranceFormLoop(st_.Statements(), body_.w, v);
  copayWarningShown_ = v.CopayWarningShown;
  feePass_ = body_.w.FeePass;
  return Step::kClose;
}

Step EngineRun::MoneyStep() {
  StatementMoney(st_.Statements(), body_, BodyRunValues());
  return Step::kClose;
}

Step EngineRun::CloseStep() {
  const BodyRun r = BodyRunValues();
  StatementBody& b = body_;
  ClosingValues v;
  v.PrintHeading = printHeading_;
  v.AllClientsAnswer = questions_.AllClientsAnswer;
  v.AgingText = b.AgingText;
  v.SnapshotCopay = b.w.shared.Snapshot.copay;
  v.PrintInterestAndTotals = [&] { PrintInterestAndTotals(st_.Statements(), b, r); };
  // A claim-form run has no money side of its own: nothing of it is stored.
  v.ClaimPath = ClaimPath();
  v.ClassicPageDropped = b.ClassicPageDropped;
  v.AfterSummary = [&] {
    FinishBalances(st_.record.ClientLines, b);
    if (b.LastDepMonth >= 1) {
      b.w.shared.LastDepMonth = b.LastDepMonth;
      b.w.shared.LastDepDay = b.LastDepDay;
    }
  };
  UpdateValues u;
  u.RememberedAnswer = rememberedUpdate_;
  u.CopiesLeft = copiesLeft_;
  StubValues stub{chrono_statement::ChronFigures::LentRows{}};
  stub.FeeColumnMode = b.columns.FeeColumnMode;
  stub.HeadingAlign = b.HeadingAlign;
  stub.BillToBlock = b.BillToBlock;
  stub.PriorBalanceDate = b.w.PeriodStartText;
  stub.OverdueAmount = b.OverdueAmount;
  // The rows are lent to the stub for the close and taken back after it, not copied: the
  // close only reads them, and a copy of every row per client costs more than the close.
  // Only the visit lines step writes rows, so the body does without them meanwhile.
  static_assert(kVisitSlots == chrono_statement::kVisitRowCapacity, "the rows are lent whole");
  const auto lendRows = [&] {
    stub.Chron.VisitDates.swap(b.rows.Dates);
    stub.Chron.VisitProcedures.swap(b.rows.Procedures);
    stub.Chron.VisitFees.swap(b.rows.Fees);
    stub.Chron.VisitAdjustedFees.swap(b.rows.AdjFees);
    stub.Chron.VisitCopays.swap(b.rows.Copays);
  };
  lendRows();
  stub.ChronoLineCount = b.rows.LineCount;
  stub.StatementLineText = b.chron.StatementLineText;
  stub.ChronBillToLabel = b.chron.BillToLabel;
  stub.ChronClientStreet = b.chron.ClientStreet;
  stub.ChronClientCity = b.chron.ClientCity;
  stub.LineCount = b.LineCount;
  stub.ReservedLines = static_cast<int16_t>(b.ReservedLines);
  stub.MissingFileAnswer = missingFileAnswer_;
  stub.CurrentCopayShare = b.CurrentCopayShare;
  if (v.ClaimPath) {
    // The claim forms have no status or summary: straight on to the update, which stores
    // nothing on this path, and the end of the pass.
    u.PrintHeading = printHeading_;
    UpdateAfterStatement(Update(), b.w, u, UpdateEntry::kClaimPath);
    stub.PrintHeading = printHeading_;
    stub.AgingText = b.AgingText;
    FinishStatement(Out(), b.w, b.totals, stub);
  } else {
    CloseStatement(st_.Statements(), b.w, b.totals, v, u, stub);
  }
  lendRows();
  rememberedUpdate_ = u.RememberedAnswer;
  feePass_ = b.w.FeePass;
  b.rows.LineCount = stub.ChronoLineCount;
  b.LineCount = stub.LineCount;
  repeatWithHeading_ = v.RepeatWithHeading;
  return Step::kNextClient;
}

}  // namespace engine

using namespace engine;

DecodedMode DecodeEngineMode(int16_t mode) { return DecodeEngineModeImpl(mode); }

bool UsesClassicLayout(int16_t styleChoice, const std::string& line19, const std::string& line42,
                       int16_t omitPayments) {
  if (styleChoice == static_cast<int16_t>(StatementStyle::kChronological)) return false;
  return InStr(line19, "*") > 0 || InStr(UCase(line42), "PAY") > 0 || omitPayments == 1 ||
         styleChoice == static_cast<int16_t>(StatementStyle::kClassic);
}

bool CurrentStyleIsChronological(int16_t styleChoice, const std::string& line19) {
  return (InStr(line19, "*") == 0 && styleChoice != static_cast<int16_t>(StatementStyle::kClassic)) ||
         styleChoice == static_cast<int16_t>(StatementStyle::kChronological);
}

bool IsRecordEditorMode(int16_t mode) { return mode == 2 || (mode >= 5 && mode <= 10); }

void ProcessClientData(AppState& st, int16_t& mode) {
  if (st.statement.EngineDouble) {
    st.statement.EngineDouble(st, mode);
    return;
  }
  EngineRun run(st, mode);
  run.Run();
}

}  // namespace statements
