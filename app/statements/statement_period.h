// The statement period: asks on the Kevra form for the first and the last day of the
// statement (or claim-form) period of the loaded client and hands both back with the
// balances forward, the deposit-scan start and the regeneration state. The start answer
// may be the default (the day after the last statement), the letter of an earlier statement
// to print again with the account as it stood then, or a typed date, which re-bases the
// account from the billing history.
#pragma once

#include <cstdint>
#include <string>

#include "statements/period_state.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

// The selection's arguments, in the engine's order; each says in, out, or both.
struct PeriodArgs {
  int16_t PeriodStartTime = 0;        // out: visits on the start day before hhmm do not count
  int16_t CursorEndMonth = 0;         // out: the calendar cursor's day
  int16_t CursorEndDay = 0;
  int16_t CursorEndYear = 0;
  int16_t LastDepYear = 0;            // out: year of the deposit-scan start
  int16_t TypedStartYear = 0;         // work: four-digit year of a typed start
  double PeriodStartBalance = 0;      // out: the client's balance forward at the start
  double PeriodStartIns1Balance = 0;  // out: the insurers' balances forward
  double PeriodStartIns2Balance = 0;
  int16_t PeriodStartDay = 0;         // out: the period start
  int16_t PeriodStartMonth = 0;
  int16_t PeriodStartYear = 0;        // its last four digits
  std::string NextChangeDate;         // out: the next history record applies from this date
  int16_t RestoredRecordIndex = 94;   // out: 0-based history record in force; 94 = none
  int16_t Regenerating = 0;           // out: 1 = restored from a history record by its letter
  std::string FeesQuestionReply;      // out: "Y" or "N"; empty when not asked
  int16_t ShownMonth = 0;             // in: the calendar's shown month
  int16_t QueriesOff = 0;             // in and out: 1 = remembered answers without waiting
  int16_t RepeatDepth = 0;            // in and out: 1 or 2 = regenerate A or B without asking
  int16_t HeadingStartYear = 0;       // out: WorkYear at the end prompt
  int16_t WholeFormPrint = 0;         // in: 1 = the run fills claim forms
  int16_t LastEndMonth = 0;           // in: client line 11 as parsed at loading
  int16_t LastEndDay = 0;
  int16_t LastEndYear = 0;
  std::string EndDateReply;           // out: "A", "C", a date, or "00/00/00" (omit visits)
  int16_t LastBilledLine = 0;         // in: 99 or 100; 0 = 99
  int16_t CarrierLine = 29;           // in: 29 or 67
  int16_t OmitPayments = 0;           // in and out: 1 = no payment list
  std::string PeriodStartCaption;     // out: the billing report's text before " Through "

  // Shared values that the selection reads and no other part of the program keeps yet.
  int16_t ClaimInsurerSaved = 0;      // in: insurer of the claim form last edited (0 none)
};

// `shared` holds what the rest of the statement reads of the period (the fee snapshot and
// line 11 are the caller's, taken before the call).
void SelectStatementPeriod(const StatementParts& st, PeriodArgs& a, PeriodShared& shared);

}  // namespace statements
