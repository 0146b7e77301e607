// The working values of one statement: its period and the payments cut-off, what the deposit
// scan loaded, the visit table gathered from the month files, the visit being priced, and the
// payments found for the client. The engine keeps one for a call; each client of the call
// starts its statement from the period on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "claims/claim_lines.h"
#include "intake_fees/procedure_fee.h"
#include "statements/dated_changes.h"
#include "statements/period_state.h"
#include "statements/statement_period.h"

namespace statements {

struct ChecksByClient;  // payments_list.cpp
struct SlotsByCode;     // visit_collection.cpp

inline constexpr int kVisitSlots = 211;     // indexes 0..210; visits from 1
inline constexpr int kLastVisitSlot = 210;  // also the end mark once the table is full

// The period's visits, parallel arrays by visit. The element after the last visit is the end
// mark (day 0).
struct VisitTable {
  std::array<int16_t, kVisitSlots> VisitMonth{}, VisitDay{}, VisitYear{}, VisitTime{}, VisitProcedure{};
  // 100 + the fee once priced, 0 before; the share is meaningful once priced.
  intake_fees::FeeCache VisitFee{}, VisitAdjFee{};
  std::array<float, kVisitSlots> VisitCopayShare{};
  // The slot note's procedure entry: from a leading separator through the next one.
  claims::VisitTexts VisitEntry;
  // The visits in the order the walk handed them out.
  std::array<int16_t, kVisitSlots> VisitIndex{};
  int16_t VisitIndexCount = 0;

  VisitTable() {
    for (int i = 0; i < kVisitSlots; ++i) VisitIndex[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  }
  // Makes element k the end mark; its copay share stays.
  void ClearSlot(int k);
};

// The visit the walk handed out last.
struct CurrentVisitValues {
  int16_t CurrentVisit = 0;
  std::string CurrentDayText;  // the day's text form; "0" once no visit is left
  int16_t CurrentMonth = 0, CurrentTime = 0, CurrentProcedure = 0;
  double CurrentFee = 0, CurrentAdjFee = 0, CurrentCopayShare = 0;
  float CurrentCopayShareSingle = 0;  // the share as the claim lines keep it
  std::string CurrentProcText;        // the procedure text (with a typed entry after it)
  std::string ProcedureText;          // the same with the CPT label before a code
  int16_t ZeroFeeSkipped = 0;         // 1 when a claim run left a visit without a fee out
};

// What the payments list found for the client.
struct PaymentsResult {
  double Ins1Payments = 0, Ins2Payments = 0;  // insurance credits by insurer
  double ClientPayments = 0;                  // the client's checks, cash and adjustments
  double CurrentCredit = 0;                   // the insurance credit of the last match
  // Deposit date of the last own payment taken (all 0 when none): the next statement's
  // "last deposit considered". A date, since the day-by-day reading reuses the check tables.
  int16_t LastOwnMonth = 0, LastOwnDay = 0, LastOwnYear = 0;
  int16_t CollectionState = 0;  // 3 once the list is made
  std::string PaymentsText;     // "Payments and adjustments: " and one line per item
};

struct StatementWork {
  // --- the period (the selection's values, what it shares, the dated changes)
  PeriodArgs period;
  PeriodShared shared;
  DatedChangeState changes;
  int16_t PeriodEndMonth = 0, PeriodEndDay = 0, PeriodEndYear = 0;
  int16_t ScanEndMonth = 0;                        // the last month to scan
  int16_t CutoffMonth = 0, CutoffDay = 0, CutoffYear = 0;  // payments taken through this day
  std::string PeriodStartText;  // m/d/yyyy
  std::string PeriodEndText;    // m/d/yy
  std::string CursorEndText;    // the cursor's day, blank-prefixed month/day/year
  std::string UpdateAnswer;     // "N": the client file is not updated (visits omitted)
  // The period as the heading and the reports show it.
  std::string ClientCode;       // CurrentClientFile before its "."
  std::string PeriodRangeText;  // "-" first when the period ends on or after its first day
  std::string PeriodMessage;    // "from ... through ...." or "... already billed BEYOND ..."
  std::string FoundForText;     // " found for " + code + a line break and 15 blanks

  // --- the deposit scan of this statement
  int16_t ScanExtraMonth = 0;  // 1 once the period's months were read
  int16_t ScanMonthLimit = 0;  // the end month counted from January of the scan's first year
  int16_t ScanDay = 0, ScanMonth = 0, ScanYearLoaded = 0;  // the last day that had deposits
  int16_t ScanFirstEntry = 0;
  int16_t ScanErrorFlag = 0;   // 1 when the current day could not be read
  int16_t PaymentsThroughDay = 0, PaymentsThroughMonth = 0, PaymentsThroughYear = 0;
  // A deposit day that could not be read is told once per engine call.
  bool unreadDepositTold = false;
  int16_t unopenedDepositYear = 0;  // a year whose deposit files could not be opened
  // The scanned checks by the client codes they may name, made for the first client of the
  // call that reads them and kept for the others; a load into the check tables drops it.
  std::shared_ptr<const ChecksByClient> checksByClient;
  // The last whole scan of this call: what it was made for and what it left. A client whose
  // scan would read the same days again takes what it left instead (the deposit files do
  // not change during a run), which matters when the period ends in the month before the
  // shown one: its scan never reads past the end month, so it never counts as covering it.
  struct ScanLeft {
    bool valid = false;
    // made for
    int16_t fromMonth = 0, fromYear = 0, workYear = 0, endMonth = 0, endYear = 0;
    std::string shownWeek;
    // left
    int16_t scanFromMonth = 0, scanThroughMonth = 0, scanFromYear = 0, scanLastYear = 0, scanYear = 0;
    int16_t scanEntryEnd = 0, editEntryCount = 0;
    const void* checkTexts = nullptr;
    size_t checkCount = 0;
    int16_t firstEntry = 0, leftWorkYear = 0, day = 0, month = 0, yearLoaded = 0, extraMonth = 0, monthLimit = 0,
            errorFlag = 0, throughDay = 0, throughMonth = 0, throughYear = 0;
  } lastScan;

  // --- the visits
  VisitTable visits;
  int16_t VisitCursor = 1;      // where the collection stores, then where the walk looks
  int16_t LastPeriodVisit = 0;  // the last visit on or before the period's end
  // The month the other-month tables hold for the collection (0: none yet in this call).
  int16_t SecondGridMonth = 0, SecondGridYear = 0;
  // The other-month tables' slots by the client code they begin with, made for the first
  // client of the call that reads them and kept for the others while the tables hold the
  // same month.
  std::shared_ptr<const SlotsByCode> otherMonthSlots;
  bool VisitsCollected = false;  // set by the caller once the collection ran for the client
  int16_t FeePass = 1;           // 1 prices and asks; 2 reprints from the caches
  std::string CptMarker, CptLabel;
  CurrentVisitValues current;

  // --- payments and what the statement stores
  PaymentsResult payments;
  std::string PrimaryCarrier, SecondaryCarrier;
  int16_t Office = 1;
  double Ins1Balance = 0, Ins2Balance = 0;  // the insurers' new balances (lines 18, 19)
  double BalanceForward = 0;                // the client's new balance (line 15)
};

}  // namespace statements
