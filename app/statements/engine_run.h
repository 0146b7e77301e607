// The statement engine's one call: its working values from entry to exit, the steps of a run
// over the clients, and the loading of each client. The steps and the dispatch live in
// statement_engine.cpp, the loading of a client and the fee modes that stop after it in
// statement_engine_load.cpp.
#pragma once

#include "frame/protocol.h"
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
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/client_update.h"
#include "statements/insurance_form_run.h"
#include "statements/period_checks.h"
#include "statements/run_end.h"
#include "statements/statement_body.h"
#include "statements/statement_close.h"
#include "statements/statement_runs.h"
#include "statements/statement_surface.h"


namespace statements::engine {


const std::string kEsc(1, '\x1b');
const std::string kEnterKey(1, '\r');
constexpr int kLastRecordLine = 189;
constexpr int16_t kOlderLayoutLines = 111;  // the line count the reader gives the older layout
constexpr int kRepeatOpenTries = 3;  // "Unknown ERROR - 0045" before the client is skipped

// Members of ReportFlags.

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
  void Message(const std::string& text, int icon = 0) { st_.screen->MessageBox(text, frame::kProgramTitle, frame::kMbOk + icon); }
  void SetError(EngineError e) { st_.SetFileErrorNumber(static_cast<int>(e)); }
  bool ErrorIs(EngineError e) const { return st_.FileError == static_cast<int>(e); }
  const std::string& Term() const { return st_.settings.ClientTerm; }
  // The record's line as it stands, read in place; every caller copies what it keeps.
  const std::string& Line(int n) const { return L_[static_cast<size_t>(n)]; }
  std::string& LineRef(int n) { return L_[static_cast<size_t>(n)]; }
  bool OverSelection() const { return sub_ == 13 || sub_ == 14; }
  void ShowForm();
  // The parts of the state the run's questions, its end and the client-file update work on.
  RunQuestionParts Questions() const {
    return {st_, st_.main, st_.statement, st_.claimPrint, st_.print, st_.clients, st_.kevra};
  }
  RunEndParts RunEnd() const { return {st_.Statements(), st_.main, st_.unpaid}; }
  // The print-code interpreter's parts of the state.
  printing::PrintParts Out() const { return st_.PrintParts(); }
  ClientUpdateParts Update() const {
    return {st_, st_.main, st_.kevra, st_.entryBox, st_.record,
            st_.statement, st_.claimPrint, st_.editor, st_.clients, st_.unpaid};
  }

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
  // A run over the selection looks its client files up in the data folder together, on its
  // first read, instead of asking the folder again for each client: each selected client's
  // file as the folder spells it, "" for one it did not hold then (looked up again when read).
  std::vector<std::string> selectionFiles_;
  bool selectionLookedUp_ = false;
  // The client file of the client in hand as the lookup above found it, else "".
  std::string SelectionFile(const std::string& file);
};

DecodedMode DecodeEngineModeImpl(int16_t m);

}  // namespace statements::engine
