// What the statement engine keeps between its calls and shares with the rest of the program:
// the fee it left for the calendar, its run memory, the layout chosen in this program run, the
// deposit-scan memory and the run totals. A call's working values live in the run itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/text.h"

struct AppState;

namespace statements {

// Two dates of the statement run: the closing date of the period (four-digit year) and the
// date of the latest deposit the run has taken into account.
struct AgingFigures {
  int16_t closeMonth = 0, closeDay = 0, closeYear = 0;
  int16_t depositMonth = 0, depositDay = 0, depositYear = 0;
};

// Totals of a statement, receivables or billing-report run, zeroed at the start of a run.
struct RunTotals {
  double RunClientTotal = 0, RunIns1Total = 0, RunIns2Total = 0;
  double RunChargesTotal = 0, RunInsuranceChargesTotal = 0, RunClientChargesTotal = 0;
  double RunPaymentsTotal = 0;
};

// Statement layout of this program run.
enum class StatementStyle : int16_t {
  kAsSettings = 0,  // as settings line 19 says
  kClassic = 1,
  kChronological = 2,
};

struct StatementState {
  AgingFigures Aging;
  // The group members named by the account-change record taken back last (empty when none).
  std::string GroupMemberList;
  // The groups the client attended in the period, "," when none.
  std::string GroupsAttendedList = ",";
  std::string StatementCopay;     // the client's copay entry (client line 5) as loaded
  int16_t InsuranceRunFlag = 0;   // 1 during an insurance run
  // "OK" while the engine runs anything but a fee query; procedure entries then read the
  // client's fee lines. Empty otherwise.
  std::string EngineNoteText;
  // The decoded mode kept for the whole call (99 in the fee queries).
  int16_t EngineSubMode = 0;

  // The statement period shared with the record check: month, day and year of the end of the
  // last period, and the statement balance.
  int16_t Month = 0, Day = 0, Year = 0;
  double Balance = 0;
  // 1 = the standard fees of the clients of this run are to become the new defaults;
  // PreviousStandardFee is the 45-minute standard fee that was in force before the change.
  int16_t UpdateBillingAnswer = 0;
  std::string PreviousStandardFee;
  // 1 when a fee or account line of the current record changed and its file must be
  // rewritten.
  int16_t ClientFeesChanged = 0;
  // Line 10 of the client being processed from its first ":" on (empty when none).
  std::string ClientLineSuffix;
  // The client code the engine works on.
  std::string EngineClientCode;
  // The engine's mode word; other routines set it to 0 before their own work.
  int16_t EngineMode = 0;
  // "!" while a statement is paused with the current record copied into EditLines for
  // editing; empty otherwise.
  std::string EngineMark;
  // The key word handed to the record editor: in, the dialog code it starts from; out, the
  // key that ended the editor (60 = the print key).
  int16_t EngineAnswerCode = 0;
  int16_t StatementRunValue = 0;  // position in SelectedClients of the next client of a run
  int16_t StatementIndent = 0;    // blank columns before statement text lines
  // The adjusted fee of the last priced appointment × 100, left by the fee queries (97, 99).
  float FeeResult = 0;
  // The same fee in hundredths of a dollar, as the calendar's fee displays read it.
  float SlotFeeCents = 0;
  // An insurer code (beginning with "@"): a run over all clients takes only that insurer's
  // clients; empty otherwise.
  std::string PrintRunText;
  // 1 after the user asked to edit the client's data before the statement: the caller runs
  // the record editor (mode 9) and then the same command again.
  int16_t StatementsPending = 0;
  int16_t StatementCopyCount = 0;  // copies per client; 0 = not asked in this run
  // 1 while the engine runs; a call that arrives meanwhile (from inside one of its waits) is
  // refused.
  int16_t EngineBusy = 0;
  // 1 = the Done button was pressed while it read "Abort printing".
  int16_t AbortPrinting = 0;
  // 1 = a deposit scan was skipped in this call because its span was too long.
  int16_t DepositScanSkipped = 0;
  // The end date of the last statement period chosen.
  std::string PeriodEndDate;
  // The record editor's scroll position after a client-list edit.
  int16_t EditScrollValue = 0;
  // The layout chosen in this program run.
  StatementStyle StyleChoice = StatementStyle::kAsSettings;
  // The period questions' answers for the first client of a call, taken for the others.
  std::string CurrentFeesAnswer, RunStartChoice, RunEndChoice, SkipDatesAnswer;
  // Deposit-scan memory: survives between calls until the deposit screen changes deposits.
  int16_t ScanFromMonth = 0, ScanFromYear = 0, ScanThroughMonth = 0, ScanEntryEnd = 0;
  // The data folder whose deposits the scan memory speaks of (another user's says nothing of
  // this one's).
  std::string ScanDataFolder;
  // The year of the last month the scan handled and of the last month it read.
  int16_t ScanYear = 0, ScanLastYear = 0;
  RunTotals Totals;
  // When set, takes the engine's place in every call (for the tests of its callers).
  std::function<void(AppState&, int16_t&)> EngineDouble;

  // The engine's next call runs in mode `mode`.
  void PostMode(int16_t mode) { EngineMode = mode; }
  // The mode word and the decoded mode are back to what a caller kept before its own call.
  void RestoreModes(int16_t mode, int16_t subMode) {
    EngineMode = mode;
    EngineSubMode = subMode;
  }
  // The procedure entries read the procedure of a calendar cell (decoded mode 11).
  void ReadCellProcedure() { EngineSubMode = 11; }
  // The engine's next call works on the client or insurer `code` (empty: none named).
  void TakeClient(const std::string& code) { EngineClientCode = code; }
  void ForgetClient() { EngineClientCode.clear(); }
  // A run over all clients takes only the clients of the insurer `code`, which it names.
  void RunOverInsurer(const std::string& code) {
    PrintRunText = base::UCase(code);
    EngineClientCode = code;
  }
  // A run over all clients takes every client again.
  void RunOverEveryone() { PrintRunText.clear(); }
  // The procedure entries read the fee lines while the note reads "OK" (see EngineNoteText).
  void SetEngineNote(const std::string& note) { EngineNoteText = note; }
  void ClearEngineNote() { EngineNoteText.clear(); }
  // No fee is left for the calendar (before the next slot is priced).
  void ClearSlotFee() { SlotFeeCents = 0; }
  // The run that follows is an insurance run, or is not.
  void MarkInsuranceRun(bool on) { InsuranceRunFlag = on ? 1 : 0; }
  // The work a run reported left is dropped.
  void DropPendingWork() { StatementsPending = 0; }
  // The copies per client are asked again in the next run.
  void ForgetCopyCount() { StatementCopyCount = 0; }
  // A fee or account line of the current record changed: its file is to be rewritten.
  void MarkFeesChanged() { ClientFeesChanged = 1; }
  // The group members named by the account-change record taken back (empty: none); a
  // changed list of more than one character changes the record.
  void TakeGroupMemberList(const std::string& members) {
    if (members == GroupMemberList) return;
    GroupMemberList = members;
    if (members.size() > 1) ClientFeesChanged = 1;
  }
  void ForgetGroupMemberList() { GroupMemberList.clear(); }
  // The groups attended start from `members` when the period found none.
  void StartAttendedFrom(const std::string& members) {
    if (!members.empty() && GroupsAttendedList == ",") GroupsAttendedList = members;
  }
  // The end of the last period as the record holds it (the year stays), and with its year.
  void TakePeriodEnd(int16_t month, int16_t day) {
    Month = month;
    Day = day;
  }
  void TakePeriodEnd(int16_t month, int16_t day, int16_t year) {
    TakePeriodEnd(month, day);
    Year = year;
  }
  void TakePeriodYear(int16_t year) { Year = year; }
  void TakeBalance(double balance) { Balance = balance; }
};

}  // namespace statements
