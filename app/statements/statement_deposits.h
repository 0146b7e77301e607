// The deposits of a statement: every check deposited from the first day of the month of the
// client's last deposit considered through the end of the period's last month, and the first
// deposit day of the month after, loaded into the shared check tables. A run over several
// clients whose periods lie in the months already loaded scans once.
#pragma once

#include <cstdint>

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientRecordState;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace deposits {
struct DepositStore;
struct KevraForm;
}  // namespace deposits

namespace statements {

struct StatementState;

// The parts of the program's state the scan of the deposits works on: the deposit tables it
// loads, the statement's scan marks, frame's (the data folder, the shown week, the date
// entry and the screen its warnings go to) and the form's status box; the run's switches,
// the client's lines and the claim print's are only read.
struct DepositScanParts {
  // The parts of the whole state, for the callers that hold it.
  DepositScanParts(const StatementParts& st);

  frame::FrameState& frame;
  const frame::MainState& main;
  deposits::DepositStore& deposits;
  deposits::KevraForm& kevra;
  const clients::ClientRecordState& record;
  StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
};

// Loads the period's deposits (or, for a period that ends in an earlier year than it starts,
// nothing, and tells of a cursor placed before the client's last statement).
void ScanDepositsForStatement(const DepositScanParts& p, StatementWork& w);

// Scans when needed: not in claim-form runs, not without a period or a deposit-scan start, not
// when the loaded months serve, and not for a span of 15 months or more (the payments list
// then reads day by day for the rest of the call).
void ScanDepositsIfNeeded(const DepositScanParts& p, StatementWork& w);

// --- what the payments list's day-by-day reading shares

// Month `index` counted from January of `baseYear` (13 is January of the year after).
void MonthOfScanIndex(int index, int baseYear, int16_t& month, int16_t& year);
// The days of a month as the deposit index counts them in that year.
// Whether the month after the period (month, year) is read up to its first deposit day: not
// when it is the month after the shown week's or lies in a later year, and not when the
// period ends in the shown week's month.
bool ReadsFollowingMonth(const StatementWork& w, int month, int year, int shownMonth, int shownYear);

enum class DepositDay { kNone, kLoaded, kUnread };
// Loads day (month, day, year) from EditEntryCount on and notes it as the last day with
// deposits; a day that cannot be read is named to the user once per engine call.
DepositDay LoadDepositDay(const DepositScanParts& p, StatementWork& w, int16_t month, int16_t day, int16_t year);

// The message for a period that ends before the client's last deposit considered when the
// period's end is the calendar cursor's day.
void TellIfCursorTooFarBack(const DepositScanParts& p, StatementWork& w);

}  // namespace statements
