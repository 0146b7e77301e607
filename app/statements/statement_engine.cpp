#include "statements/statement_engine.h"

#include <array>
#include <memory>
#include <vector>

#include "app_state.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "clients/add_client.h"
#include "clients/client_file.h"
#include "clients/client_file_open.h"
#include "clients/client_file_save.h"
#include "clients/client_record_prepare.h"
#include "clients/find_client.h"
#include "deposits/kevra_screen.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_fee.h"
#include "platform/files.h"
#include "printing/envelopes_labels.h"
#include "printing/print_sink.h"
#include "statements/insurance_form_run.h"
#include "statements/period_checks.h"
#include "statements/run_end.h"
#include "statements/statement_body.h"
#include "statements/statement_close.h"
#include "statements/statement_runs.h"
#include "statements/statement_surface.h"

namespace statements {

using namespace base;

namespace {

constexpr const char* kTitle = "Practice KEVRA";
const std::string kEsc(1, '\x1b');
const std::string kEnterKey(1, '\r');
constexpr int kLastRecordLine = 189;
constexpr int16_t kOlderLayoutLines = 111;  // the line count the reader gives the older layout
constexpr int kRepeatOpenTries = 3;  // "Unknown ERROR - 0045" before the client is skipped

// Members of ReportFlags.
constexpr int kQuickStatus = 1;   // answers are taken at once
constexpr int kQuickSummary = 2;  // nothing is shown on the Kevra form
constexpr int kTotalsOnly = 4;    // the quick money summary
constexpr int kQuestionIcon = 32;  // the message box's question mark

// What Part of the road a run goes on at.
enum class Step {
  kNextClient,
  kLoadClient,
  kCarrier,
  kDataCheck,
  kConfirm,
  kOptions,
  kPeriod,      // the period, its deposits, visits and payments, and the checks
  kHeading,     // letterhead, title, address and column heads
  kVisitLines,  // one line per visit, with fees and copays
  kMoney,       // payments, history records, aging, interest, totals and balances
  kClose,       // the closing block: status, summary, update, stub, next copy or client
  kEndOfRun,
  kExit,
};


// One call of the engine: the working values of the Parts, alive from entry to exit.
class EngineRun {
 public:
  EngineRun(AppState& st, int16_t& mode) : st_(st), s_(st.statement), L_(st.record.ClientLines), mode_(mode) {
    if (L_.size() < kLastRecordLine + 1) L_.resize(kLastRecordLine + 1);
  }

  void Run();

 private:
  // --- entry and dispatch
  void EntryResets();
  void FeeModes();
  void RecordEditor();
  void EnvelopesAndLabels();
  void StatementRun();
  void CommonExit(bool feeModes);

  // --- one client
  Step NextClient();
  Step LoadClientStep();
  Step CarrierStep();
  Step DataCheck();
  Step ConfirmClient();
  void ShowClientOnForm();
  Step Options();
  Step PeriodStep();
  Step HeadingStep();
  Step VisitLinesStep();
  Step MoneyStep();
  Step CloseStep();
  bool ClaimPath() const;
  Step SameClientAgain();
  Step SkipPoint();
  Step EndOfRunStep();
  void BeginClientStatement();
  BodyRun BodyRunValues() const;

  // --- loading (the fee modes stop after the dates)
  void LoadClient();
  bool OpenAndRead(int16_t& lineCount, int16_t& status);
  void MissingFile(int& repeatTries);
  void ConvertRecord(int16_t lineCount);
  void TakeBillingValues();
  void EditQuestion();
  void CodeStyle();
  void BillingHistory();
  void HistoryDefaults();
  std::string AskBillingStartDate();
  void RestoreEditedRecord();
  void ChooseCarrier();
  void ShowOnForm();

  // --- helpers
  frame::DialogReply Ask(const std::string& l1, const std::string& l2, const std::string& l3,
                         const std::string& l4, int16_t kind, int16_t layout, std::string answer = "") {
    return frame::AskDialog(st_, l1, l2, l3, l4, kind, std::move(answer), 0, layout);
  }
  // An answer given while the form closed or an abort was asked counts as Escape.
  bool Interrupted(const frame::DialogReply& r) const {
    return r.answer == kEsc || st_.FileError == static_cast<int>(EngineError::kCancelled) ||
           st_.main.AbortRequest == 1 || st_.kevra.FormClosing == 1;
  }
  void Message(const std::string& text, int icon = 0) { st_.screen->MessageBox(text, kTitle, frame::kMbOk + icon); }
  void SetError(EngineError e) { st_.FileError = static_cast<int>(e); }
  bool ErrorIs(EngineError e) const { return st_.FileError == static_cast<int>(e); }
  const std::string& Term() const { return st_.settings.ClientTerm; }
  std::string Line(int n) const { return L_[static_cast<size_t>(n)]; }
  std::string& LineRef(int n) { return L_[static_cast<size_t>(n)]; }
  bool OverSelection() const { return sub_ == 13 || sub_ == 14; }
  void ShowForm();

  AppState& st_;
  StatementState& s_;
  std::vector<std::string>& L_;
  int16_t& mode_;
  int16_t passed_ = 0;  // the mode as the caller passed it
  int16_t sub_ = 0;     // EngineSubMode

  // Fee caches of the visit table (100 + fee; 0 = not priced yet).
  intake_fees::FeeCache visitFee_{}, visitAdjFee_{};
  std::array<float, intake_fees::kFeeCacheVisits + 1> visitCopayShare_{};
  std::array<std::string, intake_fees::kFeeCacheVisits + 1> visitEntry_{};
  std::array<int16_t, intake_fees::kFeeCacheVisits + 1> visitProcedure_{};

  int16_t feePass_ = 1;
  int16_t printHeading_ = 0;
  int16_t copiesQuestionMode_ = 0;
  int16_t editorScroll_ = 1;
  int16_t cancelRun_ = 0;
  int16_t queriesOff_ = 0;
  int16_t omitPayments_ = 0;
  int16_t carrierChoice_ = 0;
  int16_t carrierLine_ = 29, lastBilledLine_ = 99, carrierTemplateLine_ = 101;
  int16_t lastEndMonth_ = 0, lastEndDay_ = 0, lastEndYear_ = 0;
  int16_t lastDepMonth_ = 0, lastDepDay_ = 0, lastDepYear_ = 0;
  int16_t workYear_ = 0;
  int16_t office_ = 1;
  int16_t diagnosisFlag_ = 0;
  double balanceForward_ = 0, periodStartBalance_ = 0;
  double periodStartIns1_ = 0, periodStartIns2_ = 0;
  double currentCopayShare_ = 0;
  std::string primaryCarrier_, secondaryCarrier_;
  std::string cptMarker_, cptLabel_, descHeadPrefix_;
  std::string missingFileAnswer_;
  std::string lineEnd_ = "\r";
  // The run over the selection: its questions' answers, the copies still to print of the
  // client in hand, and a pending repeat with the letterhead.
  RunQuestionValues questions_;
  int16_t copiesLeft_ = 0;
  int16_t repeatWithHeading_ = 0;
  bool ownEndMark_ = false;  // the loop itself set AbortRequest after its last client
  bool formShown_ = false;
  std::string rememberedUpdate_;  // the update question's last answer in this call
  int16_t copayWarningShown_ = 0;  // the claim forms' warning of visits that will not print, once a call
  // The statement of the client in hand, from its period to its totals.
  StatementBody body_;
  std::vector<std::string> recordAsRead_;  // ConvertRecord's copy of the record
};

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
  st_.dialog.KevraMode[0] = static_cast<int16_t>(deposits::KevraModeWord::kDisplay);
  st_.FileError = 0;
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
  st_.settings.InfoChanged = 0;
  st_.print.LetterheadPhonePrinted = 0;
  s_.Totals = RunTotals{};
  lineEnd_ = Left(st_.settings.UserData[24], 1) != "0" ? "\r\n" : "\r";

  const DecodedMode d = DecodeEngineMode(mode_);
  mode_ = d.mode;
  st_.claimPrint.WholeFormPrint = d.wholeFormPrint;
  copiesQuestionMode_ = d.copiesQuestionMode;
  editorScroll_ = d.editorScroll;
  if (d.wholeFormPrint == 1) {
    printHeading_ = 0;
    if (InStr(st_.settings.UserData[25], "FF") > 0 && mode_ == 14 && st_.tables.PrinterAnswer() == "Y")
      printing::PrintCodedText(st_, st_.print.FormFeed);
  }
  if (s_.ScanEntryEnd == 0) {
    s_.ScanFromMonth = 0;
    s_.ScanFromYear = static_cast<int16_t>(st_.main.ShownYear + 1);
  }
  st_.editor.FileEditMode = 0;
  sub_ = mode_;
  s_.EngineSubMode = sub_;

  if (mode_ == 10 || (mode_ >= 5 && mode_ <= 9) || mode_ == 2) {
    RecordEditor();
  } else if (mode_ == 1) {
    EnvelopesAndLabels();
  } else {
    if (mode_ == 13 || mode_ == 14) {
      queriesOff_ = 1;
      st_.dialog.KevraMode[0] = static_cast<int16_t>(deposits::KevraModeWord::kBare);
      ShowForm();
      printHeading_ = 0;
    } else if (mode_ == 11 || mode_ == 12) {
      printHeading_ = 0;
    } else if (mode_ == 4) {
      printHeading_ = st_.claimPrint.WholeFormPrint == 1 ? 0 : 1;
    } else {
      std::string& marks = st_.settings.UserData[22];
      marks = UCase(marks);
      if (marks == "N") marks.clear();
      printHeading_ = st_.claimPrint.WholeFormPrint == 1 ? 0 : 1;
      mode_ = 0;
    }
    questions_ = RunQuestionValues{};
    questions_.subMode = sub_;
    // Cancelling a run question ends the run before anything is printed.
    if (AskRunQuestions(st_, questions_)) StatementRun();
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
  clients::OpenClientFile(st_, mode_, st_.editor.FileEditMode, count, copiesQuestionMode_, key, subMode,
                          s_.EditScrollValue);
  if (st_.editor.FileEditMode == 2) st_.clients.ListCount = static_cast<int16_t>(count - 1);
  if (st_.editor.FileEditMode == 3) {
    st_.deposits.EditEntryCount = count;
    s_.ScanFromMonth = 0;
  }
  if (key == kPrintKey && copiesQuestionMode_ == 0) mode_ = static_cast<int16_t>(s_.EditScrollValue + 2000);
}

// --- envelopes and labels

void EngineRun::EnvelopesAndLabels() {
  std::string& where = st_.settings.UserData[21];
  where = UCase(where);
  std::string& page = st_.settings.UserData[19];
  const std::string keptPage = page;
  page = "8.5 X 11";
  std::string kind = InStr(where, "3") > 0 ? "3" : InStr(where, "L") > 0 ? "L" : "E";
  int16_t lines = 0;
  printing::PrintAddresses(st_, kind, s_.StatementRunValue, lines, 0, st_.claimPrint.WholeFormPrint);
  page = keptPage;
}

// --- the common exit

void EngineRun::CommonExit(bool feeModes) {
  if (!feeModes) {
    s_.PrintRunText.clear();
    if (st_.main.ClaimFormInfoMode == 1) st_.main.ClaimFormInfoMode = 0;
    deposits::UnloadKevra(st_);
    if (st_.main.ReportFlags[kTotalsOnly] != 1) {
      printing::PrintCodedText(st_, Chr(253));
      st_.print.PageBuffer.clear();
    }
    s_.EngineNoteText.clear();
    s_.UpdateBillingAnswer = 0;
    st_.claimPrint.ServiceLines[0][2].clear();
  }
  if (st_.print.ClaimFile) {
    st_.print.ClaimFile->flush();
    st_.print.ClaimFile.reset();
  }
  s_.EngineBusy = 0;
  st_.kevra.FormClosing = 0;
  st_.kevra.loaded = false;
  st_.print.BillingReportMode = 0;
  st_.main.AbortRequest = 0;
  st_.main.ReceivablesUpdateOnly = 0;
  st_.FileError = 0;
}

// --- fee modes

void EngineRun::FeeModes() {
  sub_ = kFeeQueryMode;
  s_.EngineSubMode = sub_;
  const int day = st_.main.CursorDay, row = st_.main.CursorSlot;
  const bool cursorOk = day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
  std::string& file = st_.clients.CurrentClientFile;
  if (mode_ == kFeeQueryMode) {
    file = cursorOk ? st_.grid.SlotText(day, row) : std::string();
  } else {
    mode_ = kFeeQueryMode;
  }
  int p = InStr(file, "/C");
  if (p >= 1) {
    const std::string tail = Mid(file, p);
    if (Left("/CANC", Len(tail)) != tail) p = 0;
  }
  const int q = p >= 1 ? p : InStr(file, " ");
  if (q >= 1) file = Left(file, q - 1);
  const std::string stem = file;
  file += ".PAT";

  if (!platform::IsSafeName(stem) || stem.empty()) {
    // A slot text that cannot be a file name reads nothing.
    if (!stem.empty()) Message("'" + stem + "' cannot be the name of a client file.", frame::kMbIconExclamation);
    s_.FeeResult = 0;
    s_.SlotFeeCents = 0;
    mode_ = -1;
    return;
  }
  // A fee query after one that saved a converted record would otherwise read only the
  // record's first lines (the reader's quick mode).
  st_.editor.FileEditMode = 0;
  feePass_ = 99;
  LoadClient();
  feePass_ = 1;
  if (mode_ == -1) {
    s_.FeeResult = 0;
    s_.SlotFeeCents = 0;
    return;
  }
  if (!cursorOk) {
    s_.FeeResult = 0;
    s_.SlotFeeCents = 0;
    mode_ = 1;
    return;
  }

  const std::string note = st_.grid.SlotNote(day, row);
  int16_t procedure = st_.grid.SlotNums(day, row, calendar_data::kProcedure);
  visitFee_[1] = 0;
  visitAdjFee_[1] = 0;
  const bool byMarker = procedure != 9 && p >= 1;
  const bool byNote = InStr(note, "CANCELLED - CHARGE") > 0;
  if (byMarker) {
    visitFee_[1] = visitAdjFee_[1] = static_cast<float>(procedure / 100.0 + 100);
    visitCopayShare_[1] = 1.0f;
  }
  // The client's other procedure; a charged cancellation keeps its charge in the field.
  if (!byMarker && !byNote &&
      static_cast<float>(Val(Line(48))) == static_cast<float>((procedure % 10000) + 90000))
    procedure = 10;
  visitProcedure_[1] = procedure;

  std::string entry, tail;
  calendar_data::SplitEntryNote(note, entry, tail);
  const std::string& sep = intake_fees::PartSeparator;
  if (Left(tail, 1) == sep) {
    const int end = InStr(2, tail, sep);
    visitEntry_[1] = end > 0 ? Left(tail, end) : tail;
  } else {
    visitEntry_[1].clear();
  }
  st_.fees.ProcedureEntryText = visitEntry_[1];

  double currentFee = 0, currentAdjFee = 0;
  if (byNote || byMarker) {
    currentAdjFee = procedure / 100.0 + 0.0005;
  } else if (passed_ == kFeeQueryMode) {
    intake_fees::GetProcedureFee(st_, procedure, 0, currentFee, currentAdjFee, visitFee_, visitAdjFee_,
                                 intake_fees::kFeeCacheStore, currentCopayShare_);
  }
  visitCopayShare_[1] = static_cast<float>(currentCopayShare_);
  s_.FeeResult = static_cast<float>(currentAdjFee * 100);
  s_.SlotFeeCents = s_.FeeResult;
  mode_ = 1;
}

// --- statements, receivables and claim forms

void EngineRun::ShowForm() {
  if (st_.main.ReportFlags[kQuickSummary] == 1) return;
  if (!formShown_) {
    deposits::UnloadKevra(st_);
    deposits::RunKevra(st_);
    if (st_.kevra.ShowModeless) st_.kevra.ShowModeless();
    formShown_ = true;
  }
  if (st_.kevra.checktype[6].shown) st_.kevra.focus = "checktype6";
  st_.FileError = 0;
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
    st_.dialog.KevraMode[0] = static_cast<int16_t>(deposits::KevraModeWord::kDisplay);
    ShowForm();
  }
  if (!AskCopies(st_, sub_)) return;
  feePass_ = 1;
  if (st_.claimPrint.WholeFormPrint == 1) feePass_ = s_.StatementCopyCount;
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
  st_.screen->YieldEvents();
  if (ErrorIs(EngineError::kCancelled)) return Step::kExit;
  clients::ClientList& l = st_.clients;
  // The Done button reading "Abort printing" asks the run to stop.
  if (st_.kevra.PrintStopRequest == 1) {
    st_.kevra.PrintStopRequest = 0;
    s_.AbortPrinting = 1;
  }
  if (RunAborted(st_, cancelRun_)) {
    const bool feed = st_.tables.PrinterAnswer() == "Y" && cancelRun_ == 0 &&
                      (sub_ == 13 || (sub_ == 11 && l.SelectedCount >= 2) || printHeading_ == 1);
    s_.StatementRunValue = l.SelectedCount;
    copiesLeft_ = 1;
    repeatWithHeading_ = 0;
    if (feed) printing::PrintCodedText(st_, st_.print.FormFeed);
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
    st_.dialog.DialogCaptions[1] = "OK";
    const frame::DialogReply r = Ask("", "Press <ENTER>.", "", "", 1011, 1);
    if (Interrupted(r)) return Step::kExit;
  }
  const bool single = l.SelectedCount < 2 && !s_.EngineClientCode.empty();
  const int count = single ? 1 : l.SelectedCount;
  if (s_.StatementRunValue >= count) {
    st_.main.AbortRequest = 1;
    ownEndMark_ = true;
    return Step::kEndOfRun;
  }
  if (!single) s_.EngineClientCode = l.SelectedClients[static_cast<size_t>(s_.StatementRunValue)];
  ++s_.StatementRunValue;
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
    st_.clients.SelectedClients[static_cast<size_t>(s_.StatementRunValue - 1)].clear();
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
  const std::string kind = EndOfRun(st_, v);
  if (!kind.empty()) {
    std::string k = kind;
    int16_t lines = 0;
    printing::PrintAddresses(st_, k, s_.StatementRunValue, lines, 2, st_.claimPrint.WholeFormPrint);
  }
  return Step::kExit;
}

Step EngineRun::LoadClientStep() {
  auto skip = [&] { return SkipPoint(); };
  st_.clients.CurrentClientFile = s_.EngineClientCode + ".PAT";
  for (;;) {
    mode_ = 2;
    st_.FileError = 0;
    LoadClient();
    if (ErrorIs(EngineError::kCancelled) || s_.StatementsPending == 1) return Step::kExit;
    if (!ErrorIs(EngineError::kCreateFile)) break;
    // Create the missing file for its list entry, then load it.
    std::string code = Left(st_.clients.CurrentClientFile, Len(st_.clients.CurrentClientFile) - 4);
    int16_t index = -1;
    clients::FindClient(st_, code, index, 1);
    if (index < 1) return skip();
    int16_t kind = static_cast<int16_t>(index + 10000);
    clients::AddNameToList(st_, code, kind);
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
    clients::FindClient(st_, code, index, 1);
    if (index >= 1 && InStr(UCase(st_.clients.ListEntries[static_cast<size_t>(index)]), "@I") > 0)
      LineRef(29) = "@Unnamed Ins";
  }
  if (claims && (Line(29).empty() || Line(29) == "@") && Line(67).empty()) {
    if (st_.main.ReportFlags[kQuickSummary] != 1) StatusBoxPrint(st_, LTrim(Line(1)) + ": No insurance.");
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
    printing::PrintCodedText(st_, st_.clients.CurrentClientFile + ": Insufficient data for this " + Term() + "." +
                                      std::string("\r"));
  return Step::kNextClient;
}

void EngineRun::ShowClientOnForm() {
  if (st_.main.ReportFlags[kQuickSummary] == 1) return;
  if (body_.w.visits.VisitDay[1] != 0 || visitProcedure_[1] != 0 || visitFee_[1] != 0) SurfaceClear(st_);
  for (int i = 0; i < 5; ++i) SurfacePrint(st_, "");
  StatusBoxPrint(st_, Term() + ": " + Line(14));
  st_.kevra.caption = Term() + ": " + (Line(14).empty() ? Line(1) : Line(14));
}

Step EngineRun::ConfirmClient() {
  StatementState& s = s_;
  std::string& line19 = st_.settings.UserData[19];
  if (st_.clients.SelectedCount >= 2 || sub_ == 13 || sub_ == 14) {
    queriesOff_ = 1;
    st_.main.AbortRequest = 0;
    return Step::kOptions;
  }
  if (queriesOff_ == 1 || (carrierChoice_ == 3 && carrierLine_ == 67)) return Step::kOptions;
  omitPayments_ = 0;
  for (;;) {
    if (sub_ == 11) return Step::kOptions;
    const std::string who = Term() + ": " + (Line(14).empty() ? Line(1) : Line(14));
    auto& captions = st_.dialog.DialogCaptions;
    captions[1] = "Yes";
    captions[2] = "No";
    captions[3] = "Cancel";
    int16_t layout = 130;
    const bool chrono = CurrentStyleIsChronological(static_cast<int16_t>(s.StyleChoice), line19);
    if (st_.claimPrint.WholeFormPrint == 0 && omitPayments_ == 0) {
      captions[4] = "Omit payment list";
      captions[5] = chrono ? "Use Classic Statement Style" : "Use Chron Statement Style";
      layout = 150;
    }
    std::string answer;
    if (sub_ >= 13 || st_.clients.SelectedCount >= 2 || st_.editor.FileEditMode == 5) {
      answer = kEnterKey;
      if (st_.main.ReportFlags[kQuickSummary] == 1) queriesOff_ = 1;
      else StatusBoxPrint(st_, "");
    } else if (st_.main.ReportFlags[kQuickStatus] == 1 || st_.claimPrint.PrintFromClaimForm != 0) {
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
        StatusBoxPrint(st_, "Print using classic statement style");
        s.StyleChoice = StatementStyle::kClassic;
        const int reply = st_.screen->MessageBox("Make 'classic' the default style for future statements?", kTitle,
                                                 frame::kMbYesNo + kQuestionIcon);
        if (InStr(line19, "*") == 0 && reply == frame::kAnswerYes) line19 += "*";
      } else {
        const int star = InStr(line19, "*");
        StatusBoxPrint(st_, "Print using chronological statement style");
        s.StyleChoice = StatementStyle::kChronological;
        const int reply = st_.screen->MessageBox("Make 'chrono' the default style for future statements?", kTitle,
                                                 frame::kMbYesNo + kQuestionIcon);
        if (reply == frame::kAnswerYes && star >= 1) {
          line19[static_cast<size_t>(star - 1)] = ' ';
          line19 = Trim(line19);
        }
      }
      continue;
    }
    if (answer == "4" && layout == 150) {
      StatusBoxPrint(st_, "Omit Payment List");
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
  // The call's memory of the month files read, of the deposit days it could not read and of
  // the scanned checks by client outlives the client; everything else of the statement starts afresh.
  const StatementWork& old = body_.w;
  const int16_t gridMonth = old.SecondGridMonth, gridYear = old.SecondGridYear, unopened = old.unopenedDepositYear;
  const bool told = old.unreadDepositTold;
  auto checksByClient = std::move(body_.w.checksByClient);
  // Built afresh where it stands: a temporary moved over it would move every one of its
  // thousand-odd row strings once more for each client. The rows keep their storage and
  // only those written are emptied.
  ChronRows rows = std::move(body_.rows);
  std::destroy_at(&body_);
  std::construct_at(&body_, std::move(rows));
  StatementWork& w = body_.w;
  w.SecondGridMonth = gridMonth;
  w.SecondGridYear = gridYear;
  w.unopenedDepositYear = unopened;
  w.unreadDepositTold = told;
  w.checksByClient = std::move(checksByClient);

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
  const PeriodOutcome outcome = StatementPeriod(st_, body_.w, run);
  omitPayments_ = body_.w.period.OmitPayments;
  queriesOff_ = body_.w.period.QueriesOff;
  switch (outcome) {
    case PeriodOutcome::kGoOn: return Step::kHeading;
    case PeriodOutcome::kSkipClient: st_.FileError = 0; return Step::kNextClient;
    case PeriodOutcome::kEndCall: return Step::kExit;
    case PeriodOutcome::kNextClient:
      if (run.cancelRun) cancelRun_ = 1;
      st_.FileError = 0;
      return Step::kNextClient;
  }
  return Step::kNextClient;
}

Step EngineRun::HeadingStep() {
  StatementHeading(st_, body_, BodyRunValues());
  return Step::kVisitLines;
}

bool EngineRun::ClaimPath() const {
  return st_.claimPrint.WholeFormPrint == 1 || st_.claimPrint.ClaimPostPending == 1;
}

Step EngineRun::VisitLinesStep() {
  if (!ClaimPath()) {
    StatementVisitLines(st_, body_, BodyRunValues());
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
  InsuranceFormLoop(st_, body_.w, v);
  copayWarningShown_ = v.CopayWarningShown;
  feePass_ = body_.w.FeePass;
  return Step::kClose;
}

Step EngineRun::MoneyStep() {
  StatementMoney(st_, body_, BodyRunValues());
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
  v.PrintInterestAndTotals = [&] { PrintInterestAndTotals(st_, b, r); };
  // A claim-form run has no money side of its own: nothing of it is stored.
  v.ClaimPath = ClaimPath();
  v.AfterSummary = [&] {
    FinishBalances(st_, b);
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
    UpdateAfterStatement(st_, b.w, u, UpdateEntry::kClaimPath);
    stub.PrintHeading = printHeading_;
    stub.AgingText = b.AgingText;
    FinishStatement(st_, b.w, b.totals, stub);
  } else {
    CloseStatement(st_, b.w, b.totals, v, u, stub);
  }
  lendRows();
  rememberedUpdate_ = u.RememberedAnswer;
  feePass_ = b.w.FeePass;
  b.rows.LineCount = stub.ChronoLineCount;
  b.LineCount = stub.LineCount;
  repeatWithHeading_ = v.RepeatWithHeading;
  return Step::kNextClient;
}

// --- loading the client

bool EngineRun::OpenAndRead(int16_t& lineCount, int16_t& status) {
  const std::string& file = st_.clients.CurrentClientFile;
  const std::string stem = Left(file, InStr(file, ".") > 0 ? InStr(file, ".") - 1 : Len(file));
  if (!platform::IsSafeName(stem) || stem.empty()) {
    if (feePass_ != 99) Message("'" + stem + "' cannot be the name of a client file.", frame::kMbIconExclamation);
    SetError(EngineError::kSkipClient);
    return false;
  }
  const std::string found = platform::FindFileNoCase(st_.settings.DataFolder, file);
  if (found.empty()) return false;
  std::string text1 = s_.GroupMemberList, text2 = s_.GroupsAttendedList;
  clients::ReadFoundClientFile(st_, found, status, lineCount, text1, text2);
  s_.GroupMemberList = text1;
  s_.GroupsAttendedList = text2;
  if (st_.FileError != 0) {
    SetError(EngineError::kSkipClient);
    return false;
  }
  return true;
}

void EngineRun::MissingFile(int& repeatTries) {
  st_.screen->Beep();
  if (feePass_ == 99) {
    SetError(EngineError::kSkipClient);
    return;
  }
  const std::string& file = st_.clients.CurrentClientFile;
  const int dot = InStr(file, ".");
  const std::string code = dot > 0 ? Left(file, dot - 1) : file;
  s_.EngineClientCode = code;
  const std::string text = ": File for '" + code + "' not found on disk.";
  if (sub_ == 13 && st_.clients.SelectedCount >= 2)
    printing::PrintCodedText(st_, text + "\r");
  else
    Message(code + text);
  if (OverSelection()) {
    SetError(EngineError::kSkipClient);
    return;
  }
  if (feePass_ > 1) {
    Message("Unknown ERROR - 0045", frame::kMbIconExclamation);
    SetError(++repeatTries >= kRepeatOpenTries ? EngineError::kSkipClient : EngineError::kRetryOpen);
    return;
  }
  std::string current = code;
  st_.clients.CurrentCode = current;
  int16_t index = -1;
  clients::FindClient(st_, current, index, 1);
  const bool listed = index >= 1;
  auto& captions = st_.dialog.DialogCaptions;
  for (;;) {
    captions[1] = "SKIP";
    captions[2] = "Retry";
    captions[3] = "Create NEW " + Term() + " file";
    const std::string line2 = listed ? " " : current + " is also not on your " + Term() + " list.";
    st_.main.AbortRequest = 0;
    const frame::DialogReply r = Ask("No data file for " + current + " has been found.", line2, "", "", 1001,
                                     listed ? 30 : 20);
    std::string answer = r.answer;
    if (st_.FileError == static_cast<int>(EngineError::kCancelled) || st_.main.AbortRequest == 1 ||
        st_.kevra.FormClosing == 1) {
      // A closed form cannot be answered again: the client is skipped.
      answer = st_.kevra.FormClosing == 1 ? "1" : "2";
    } else if (r.answer == kEsc) {
      answer = "1";  // Escape leaves the client out rather than asking for ever
    }
    missingFileAnswer_ = UCase(answer);
    if (missingFileAnswer_ == "1") {
      SetError(EngineError::kSkipClient);
      return;
    }
    if (missingFileAnswer_.empty() || missingFileAnswer_ == kEnterKey || missingFileAnswer_ == "2" ||
        missingFileAnswer_ == "?") {
      // "?" asks for the read again; with no file open that is a retry of the open.
      SetError(EngineError::kRetryOpen);
      return;
    }
    if (missingFileAnswer_ == "3" && listed) {
      SetError(EngineError::kCreateFile);
      return;
    }
  }
}

void EngineRun::LoadClient() {
  st_.FileError = 0;
  if (s_.StatementsPending == 1) {
    RestoreEditedRecord();
    TakeBillingValues();
    s_.EngineMark.clear();
    CodeStyle();
    return;
  }
  int16_t lineCount = 0, status = 0;
  int repeatTries = 0;
  for (;;) {
    if (OpenAndRead(lineCount, status)) break;
    if (!ErrorIs(EngineError::kSkipClient)) MissingFile(repeatTries);
    if (ErrorIs(EngineError::kSkipClient)) {
      if (feePass_ == 99) mode_ = -1;
      return;
    }
    if (!ErrorIs(EngineError::kRetryOpen) && !ErrorIs(EngineError::kRetryRead)) return;  // create
    st_.FileError = 0;
  }
  if (status == 185) {
    st_.FileError = 0;
    if (st_.clients.SelectedCount >= 2) st_.kevra.DoneButton.shown = true;
    return;
  }
  const std::string ten = Line(10);
  const int colon = InStr(ten, ":");
  s_.ClientLineSuffix = colon > 0 ? Mid(ten, colon) : std::string();
  st_.intake.NewClientFields[35] = Line(29);
  st_.intake.NewClientFields[36] = Line(67);
  ConvertRecord(lineCount);

  if (InStr(Line(11), "/") == 0 && InStr(Line(16), "/") == 0) {
    if (Left(st_.clients.CurrentClientFile, 1) != "@") {
      st_.screen->MessageBox("Check lines #11 and #16 of " + st_.clients.CurrentClientFile, kTitle, frame::kMbOkCancel);
      SetError(EngineError::kSkipClient);
    } else {
      LineRef(13).clear();
    }
    return;
  }
  TakeBillingValues();
  if (sub_ == kFeeQueryMode) return;
  EditQuestion();
}

void EngineRun::ConvertRecord(int16_t lineCount) {
  // The record as read, to see whether the preparation changed it; copied over the last
  // client's, whose strings it reuses.
  std::vector<std::string>& before = recordAsRead_;
  before.assign(L_.begin(), L_.end());
  int16_t count = lineCount, changed = 0, saveMode = 5;
  std::string command;
  if (!Line(1).empty() && lineCount >= 18) {
    command = "3";
  } else {
    if (Line(19) == Chr(252) || lineCount < 20) {
      LineRef(17) = "0";
      LineRef(19).clear();
    }
    command = "1";
    saveMode = 4;
  }
  clients::PrepareClientRecord(st_, command, count, changed);
  if (saveMode == 5) {
    // A checked record that changed is written at once by the fee queries; a statement keeps
    // its changes in memory for the update at its end, except the conversion of the older
    // 111-line layout, which is saved before the statement.
    if (L_ == before) return;
    if (sub_ == kFeeQueryMode) {
      st_.editor.FileEditMode = 5;
    } else if (lineCount != kOlderLayoutLines) {
      return;
    }
  } else {
    st_.editor.FileEditMode = saveMode;
  }
  int16_t m = 0, d = 0, y = 0;
  std::string spare1, spare2;
  clients::SaveClientFile(st_, saveMode, m, d, y, spare1, spare2);
}

void EngineRun::TakeBillingValues() {
  currentCopayShare_ = Val(Line(5));
  s_.StatementCopay = Line(5);
  if (!Line(6).empty()) LineRef(6) = UCase(Line(6));
  // Each client's own line 6 decides; an empty one never takes the previous client's.
  diagnosisFlag_ = 0;
  if (Line(6) == "Y") diagnosisFlag_ = 5;
  if (Line(6) == "N") diagnosisFlag_ = 0;
  std::string end = Line(11);
  ParseDateParts(end, lastEndMonth_, lastEndDay_, lastEndYear_);
  if (lastEndMonth_ == 0) lastEndMonth_ = ToInt16(Val(Line(11)));
  if (lastEndDay_ == 0) lastEndDay_ = ToInt16(Val(Line(12)));
  if (lastEndYear_ == 0) {
    lastEndYear_ = ToInt16(Val(Line(13)));
    // Only a record that really keeps the three parts is rebuilt: an empty line 11 stays
    // empty, so that the begin date is asked for.
    if (lastEndYear_ != 0 && lastEndMonth_ >= 1 && lastEndDay_ >= 1) {
      std::string rebuilt = StrNum(lastEndMonth_) + "/" + StrNum(lastEndDay_) + "/" + StrNum(lastEndYear_);
      frame::FixDateEntry(st_, rebuilt);
      LineRef(11) = rebuilt;
    }
  }
  office_ = ToInt16(RoundHalfEven(Val(Line(10))));
  if (office_ == 0) office_ = 1;
  if (office_ == 9) office_ = 2;
  workYear_ = lastEndYear_;
  balanceForward_ = RoundCents(Val(Line(15)));
  if (!Line(15).empty()) LineRef(15) = StrNum(balanceForward_);
  std::string dep = Line(16);
  ParseDateParts(dep, lastDepMonth_, lastDepDay_, lastDepYear_);
  if (lastDepDay_ == 0 && st_.editor.FileEditMode == 4) LineRef(16) = RTrim(Line(11));
  primaryCarrier_ = Line(29);
  secondaryCarrier_ = Line(67);
  s_.Month = lastDepMonth_;
  s_.Day = lastDepDay_;
  s_.Year = lastEndYear_;
  s_.Balance = balanceForward_;
}

void EngineRun::EditQuestion() {
  const bool quiet = sub_ >= 13 || st_.clients.SelectedCount >= 2 || s_.StatementsPending == 1 ||
                     st_.editor.FileEditMode == 5;
  if (quiet) {
    StatusBoxPrint(st_, st_.clients.CurrentClientFile);
    CodeStyle();
    return;
  }
  if (st_.main.ReportFlags[kQuickSummary] != 1) {
    int16_t unused = 0;
    ShowClientSummary(st_, balanceForward_, unused);
  }
  st_.dialog.KevraMode[1] = 1;
  for (;;) {
    std::string answer = "N";
    if (st_.main.ReportFlags[kQuickStatus] != 1 && st_.claimPrint.PrintFromClaimForm != 1) {
      const frame::DialogReply r = Ask(
          "", st_.clients.CurrentClientFile + ": Do you want to edit data for this " + Term() + "? (Y/N) Default = 'N' ",
          "", "", 1011, 204);
      answer = Interrupted(r) ? kEsc : r.answer;
    }
    if (answer == kEsc) {
      SetError(EngineError::kCancelled);
      st_.clients.SelectedCount = 0;
      return;
    }
    if (answer == "N" || answer == "n" || answer.empty() || answer == kEnterKey) {
      if (st_.main.ReportFlags[kQuickSummary] != 1) SurfaceClear(st_);
      CodeStyle();
      return;
    }
    StatusBoxPrint(st_, "");
    if (answer == "Y" || answer == "y") {
      auto& edit = st_.editor.EditLines;
      for (int n = 0; n <= kLastRecordLine; ++n) edit[static_cast<size_t>(n)] = Line(n);
      s_.EngineMark = "!";
      s_.StatementsPending = 1;
      return;
    }
  }
}

void EngineRun::RestoreEditedRecord() {
  const auto& edit = st_.editor.EditLines;
  for (int n = 0; n <= kLastRecordLine; ++n) LineRef(n) = edit[static_cast<size_t>(n)];
}

void EngineRun::CodeStyle() {
  s_.StatementsPending = 0;
  const std::string fee = UCase(Right(Line(38), 3));
  if (InStr(fee, "G") > 0 || Val(Line(57)) == 1) {
    cptMarker_ = "@";
  } else if (Right(fee, 1) == "R" || Right(fee, 1) == "N" || UCase(Right(st_.settings.UserData[27], 1)) == "N") {
    cptMarker_ = "@@";
  } else {
    cptMarker_.clear();
  }
  cptLabel_ = st_.settings.CanadianMode == 1 ? "" : "C.P.T. ";
  // The other procedure's code refines the labels.
  const std::string other = LTrim(Line(47));
  if (!other.empty() && (other[0] < '1' || other[0] > '9')) {
    if (Left(other, 2) == "G0" && cptMarker_ != "@@") {
      cptMarker_ = "@";
      cptLabel_ = st_.settings.CanadianMode == 1 ? "" : "C.P.T. ";
      descHeadPrefix_.clear();
    } else {
      descHeadPrefix_.clear();
      cptLabel_.clear();
      cptMarker_.clear();
    }
  } else if (!other.empty() && static_cast<float>(Val(other)) < 90000.0f) {
    descHeadPrefix_.clear();
    cptLabel_.clear();
    cptMarker_.clear();
  } else if (Left(st_.settings.UserData[24], 1) != "N" && st_.claimPrint.WholeFormPrint == 0) {
    descHeadPrefix_ = cptLabel_;
    cptLabel_.clear();
  } else {
    descHeadPrefix_.clear();
  }
  BillingHistory();
}

void EngineRun::BillingHistory() {
  if (OverSelection()) {
    HistoryDefaults();
  } else if (workYear_ == 0) {
    const frame::DialogReply r = Ask("", "", "Year of last date of service on last statement was ", "", 1022, 1);
    if (!Interrupted(r)) workYear_ = ToInt16(RoundHalfEven(Val(r.answer)));
    if (st_.clients.SelectedCount >= 2) st_.kevra.DoneButton.shown = true;
    return;
  } else {
    if (Line(15).empty()) {
      const frame::DialogReply r = Ask("", "", "Current balance owed = ", "", 1022, 1);
      if (Interrupted(r)) {
        if (st_.clients.SelectedCount >= 2) st_.kevra.DoneButton.shown = true;
        return;
      }
      balanceForward_ = periodStartBalance_ = Val(r.answer);
      // A receivables line for one client checks line 15: the typed balance stays there.
      if (sub_ == 11 || sub_ == 12) LineRef(15) = StrNum(balanceForward_);
    }
    if (Line(11).empty()) {
      const std::string begin = AskBillingStartDate();
      if (begin != kEsc) {
        LineRef(11) = begin;
        std::string parts = begin;
        ParseDateParts(parts, lastEndMonth_, lastEndDay_, lastEndYear_);
      }
    }
    if (lastDepMonth_ == 0 || lastDepDay_ == 0) {
      const frame::DialogReply r = Ask("", "", "Date of last deposit on last statement (mm/dd/yy)?", "", 1022, 1);
      if (Interrupted(r)) {
        if (st_.clients.SelectedCount >= 2) st_.kevra.DoneButton.shown = true;
        return;
      }
      std::string answer = r.answer;
      int16_t m = 0, d = 0, y = 0;
      ParseDateParts(answer, m, d, y);
      lastDepMonth_ = m;
      lastDepDay_ = d;
      if (Line(16).empty()) {
        const std::string year = y != 0 ? Right(StrNumNoBlank(y), 2) : Right(Line(13), 2);
        LineRef(16) = StrNumNoBlank(lastDepMonth_) + "/" + StrNumNoBlank(lastDepDay_) + "/" + year;
      }
    }
  }
  st_.FileError = 0;
  if (st_.clients.SelectedCount >= 2) st_.kevra.DoneButton.shown = true;
}

void EngineRun::HistoryDefaults() {
  if (Line(15).empty()) balanceForward_ = periodStartBalance_ = 0;
  if (Line(11).empty() && s_.ScanFromMonth != 0) {
    int month = s_.ScanFromMonth - 1, year = lastEndYear_;
    if (month == 0) {
      // The month before January is December of the year before.
      month = 12;
      if (year > 0) --year;
    }
    std::string text = StrNum(month) + "/" + StrNum(lastEndDay_) + "/" + StrNum(year);
    frame::FixDateEntry(st_, text);
    LineRef(11) = text;
  }
  if (lastDepMonth_ == 0 && s_.ScanFromMonth != 0) {
    lastDepMonth_ = s_.ScanFromMonth;
    lastDepDay_ = 1;
  }
}

std::string EngineRun::AskBillingStartDate() {
  for (;;) {
    const frame::DialogReply r = Ask("", "", clients::kBillingStartQuestion, "", 1022, 1);
    if (Interrupted(r)) return kEsc;
    lastEndMonth_ = ToInt16(RoundHalfEven(Val(r.answer)));
    if (Len(r.answer) < 6) continue;
    std::string text = r.answer;
    frame::PreviousDayText(st_, text);
    text = LTrim(text);  // m/d/yyyy, without the blank the day's text form puts before a month
    std::string parts = text;
    int16_t m = 0, d = 0, y = 0;
    ParseDateParts(parts, m, d, y);
    if (d == 0) continue;
    return text;
  }
}

void EngineRun::ChooseCarrier() {
  queriesOff_ = 0;
  const CarrierLines c = statements::ChooseCarrier(st_, sub_);
  carrierChoice_ = c.choice;
  carrierLine_ = c.carrierLine;
  lastBilledLine_ = c.lastBilledLine;
  carrierTemplateLine_ = c.templateLine;
}

}  // namespace

DecodedMode DecodeEngineMode(int16_t mode) { return DecodeEngineModeImpl(mode); }

CarrierLines ChooseCarrier(AppState& st, int16_t subMode) {
  const auto& L = st.record.ClientLines;
  CarrierLines c;
  std::string line3, line4;
  const bool primary = !L[29].empty() && L[29] != "@";
  const bool secondary = !L[67].empty();
  if (primary) {
    c.choice = 1;
    line4 = "Primary Insurance Carrier: " + L[29];
  }
  if (secondary) {
    c.choice = 2;
    line3 = "Secondary Insurance Carrier: " + L[67];
  }
  auto& edit = st.editor.EditLines;
  for (size_t n : {size_t{12}, size_t{74}})
    if (Left(edit[n], 6) == "Misc. ") edit[n].clear();
  if (primary && secondary) {
    if (subMode == 14 && st.claimPrint.WholeFormPrint == 1) {
      c.choice = 3;
    } else {
      auto& captions = st.dialog.DialogCaptions;
      captions[1] = "primary carrier";
      captions[2] = "secondary carrier";
      captions[3] = "both";
      captions[4] = "neither";
      const frame::DialogReply r =
          frame::AskDialog(st, "", "Which carrier do you wish to bill? ", line3, line4, 1001, "", 0, 340);
      const bool interrupted = r.answer == kEsc || st.FileError == static_cast<int>(EngineError::kCancelled) ||
                               st.main.AbortRequest == 1 || st.kevra.FormClosing == 1;
      c.choice = ToInt16(RoundHalfEven(Val(interrupted ? "4" : r.answer)));
      if (c.choice < 1 || c.choice > 4) c.choice = 3;  // Enter or another key: both
    }
  }
  if (c.choice == 2) {
    // Only the secondary carrier is billed (chosen, or the only one named).
    c.carrierLine = 67;
    c.lastBilledLine = 100;
    c.templateLine = 102;
  }
  return c;
}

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

void ShowClientSummary(AppState& st, double& balanceForward, int16_t& /*unused*/) {
  const auto& L = st.record.ClientLines;
  auto line = [&](int n) { return static_cast<size_t>(n) < L.size() ? L[static_cast<size_t>(n)] : std::string(); };
  auto money = [&](int n) {
    double amount = Val(line(n));
    int16_t width = 6;
    return MoneyField(st.tables, amount, width);
  };
  // The second part of a line begins at column 40.
  auto at40 = [](const std::string& first, const std::string& second) {
    const int pad = 39 - Len(first);
    return first + Space(pad > 1 ? pad : 1) + second;
  };
  auto orNone = [&](int n) { return line(n).empty() ? std::string("none") : line(n); };
  const std::string& term = st.settings.ClientTerm;
  SurfaceClear(st);
  SurfacePrint(st, "");
  SurfacePrint(st, at40("1: Name = " + line(14), "First seen: " + line(53)));
  SurfacePrint(st, "2: Street = " + line(2));
  SurfacePrint(st, "3: City, state and zip = " + line(3));
  SurfacePrint(st, at40("4: Fee for 45 min. psych. = $" + line(38), "Copay: " + line(5)));
  SurfacePrint(st, "5: " + term + "'s portion (copay) = " + line(5));
  SurfacePrint(st, at40("6: Day last billed =" + line(11), "Last billing to primary insur. Co. = " + line(99)));
  SurfacePrint(st, "7: " + term + " balance (from last statement) = " + money(15));
  SurfacePrint(st, "8: Primary diagnosis = " + line(7));
  SurfacePrint(st, "9: Date of last check deposit considered in balances = " + line(16));
  SurfacePrint(st, "10: Primary insurance Co. = " + orNone(29));
  SurfacePrint(st, "11: Current balance owed by primary insurance Co. = " + money(18));
  SurfacePrint(st, "12: Secondary insurance Co. = " + orNone(67));
  SurfacePrint(st, "13: Last date billed to secondary insurance Co. = " + line(100));
  SurfacePrint(st, "14: Office code = " + line(10));
  SurfacePrint(st, "15: billing address = " + line(17));
  balanceForward = FloorWhole(balanceForward * 100 + 0.5) / 100;
}

}  // namespace statements
