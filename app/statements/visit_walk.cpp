/*
 * Steps through the visit table from a saved cursor and leaves one visit at a time in the shared
 * work state, ready to print. Each candidate is tested against the period, then any pending dated
 * changes are applied before its fee is worked out, and its procedure text is built last. Results
 * go into the current values and back into the table's own columns, where pass 2 finds the copay
 * share again. The cursor moves only when a visit is handed out, so callers repeat the call until
 * the day text reads "0".
 */
#include "statements/visit_walk.h"

#include "base/dates.h"
#include "base/text.h"
#include "claims/claim_print_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_entry.h"
#include "intake_fees/procedure_fee.h"
#include "statements/dated_changes.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"

namespace statements {

using namespace base;

namespace {

constexpr int16_t kChargedCancellation = 9;
constexpr int16_t kTypedProcedure = -1;

// The count is raised before the store, so entries written here start at index 1; once the count
// reaches kLastVisitSlot, further visits are dropped.
void RecordHandedOut(VisitTable& t, int k) {
  if (t.VisitIndexCount >= kLastVisitSlot) return;
  ++t.VisitIndexCount;
  t.VisitIndex[static_cast<size_t>(t.VisitIndexCount)] = static_cast<int16_t>(k);
}

}  // namespace

// A negative cursor returns at once with nothing changed. At the end only the day text is reset,
// so the other current values may still belong to an earlier visit.
void NextVisit(const StatementParts& st, StatementWork& w) {
  VisitTable& t = w.visits;
  CurrentVisitValues& c = w.current;
  const PeriodArgs& p = w.period;
  const bool claims = st.claimPrint.WholeFormPrint == 1;
  for (int k = w.VisitCursor; k >= 0; ++k) {
    if (st.main.ReportFlags[frame::kFlagQuickSummary] != 1) deposits::FocusLastCheckButton(st.kevra);
    // Keeps the reads below inside the table when k has run past its last slot.
    const auto K = static_cast<size_t>(k < kVisitSlots ? k : kLastVisitSlot);
    const int vm = t.VisitMonth[K], vd = t.VisitDay[K], vy = t.VisitYear[K];
    c.CurrentDayText = StrNum(vd);
    // Months and days count only within the end year: with an end of 3/15/2024, 4/1/2024 is past
    // it but 12/20/2023 is not.
    const bool pastEnd = k >= kVisitSlots || vd == 0 || (vm > w.PeriodEndMonth && vy == w.PeriodEndYear) ||
                         vy > w.PeriodEndYear ||
                         (vd > w.PeriodEndDay && vm == w.PeriodEndMonth && vy == w.PeriodEndYear);
    if (pastEnd) {
      t.VisitDay[K] = 0;
      c.CurrentDayText = "0";
      if (w.FeePass != 2) RecordHandedOut(t, static_cast<int>(K));
      frame::SetFebruaryFor(st.frame.tables, st.main.ShownYear);
      return;
    }
    const bool firstMonth = vm == p.PeriodStartMonth && vy == p.PeriodStartYear;
    if ((vm < p.PeriodStartMonth && vy == p.PeriodStartYear) || vy < p.PeriodStartYear ||
        (firstMonth && (vd < p.PeriodStartDay || (vd == p.PeriodStartDay && t.VisitTime[K] < p.PeriodStartTime))))
      continue;

    // Set before the skips below, so it also covers visits that are then left out.
    w.LastPeriodVisit = static_cast<int16_t>(k);
    c.CurrentTime = t.VisitTime[K];
    c.CurrentMonth = t.VisitMonth[K];
    w.shared.WorkYear = t.VisitYear[K];
    c.CurrentProcedure = t.VisitProcedure[K];
    c.CurrentVisit = static_cast<int16_t>(k);
    // Cancellations never go on claim forms.
    if (c.CurrentProcedure == kChargedCancellation && (claims || st.main.ClaimFormInfoMode == 1)) continue;

    c.CurrentFee = 0;
    st.fees.TakeEntry(t.VisitEntry[K]);
    w.changes.FeePass = w.FeePass;
    if (ChangesPending(st.statement, w.changes)) {
      const std::string date = StrNum(vm) + "/" + StrNum(vd) + "/" + StrNum(vy);
      ApplyDatedChanges(st, st.record, st.statement, w.shared, w.changes, date, false);
    }
    // The visit is priced with the procedure codes of its own year.
    st.fees.PriceByYear(vy);
    const int procedure = c.CurrentProcedure;
    double share = 0;
    intake_fees::GetProcedureFee({st, st.record, st.fees, st.statement, st.claimPrint}, st.clients, st.appointmentEdit,
                                 procedure, k, c.CurrentFee, c.CurrentAdjFee, t.VisitFee, t.VisitAdjFee, w.FeePass,
                                 share);
    if (InStr(t.VisitEntry[K], "@") == 0 && procedure == kTypedProcedure) {
      // The fee the user typed is kept in the entry, so that it is asked once.
      const std::string e = RTrim(t.VisitEntry[K]);
      std::string f = StrNum(c.CurrentFee);
      if (c.CurrentFee != c.CurrentAdjFee) f += ">" + StrNum(c.CurrentAdjFee);
      // With fee 100 and adjusted fee 80, "@100>80" and the entry's last character are appended;
      // the "@" stops a second append.
      t.VisitEntry[K] = e + "@" + f + Right(e, 1);
    }
    if (w.FeePass == 2) {
      c.CurrentCopayShare = t.VisitCopayShare[K];
    } else {
      t.VisitCopayShare[K] = static_cast<float>(share);
      c.CurrentCopayShare = share;
    }
    c.CurrentCopayShareSingle = static_cast<float>(c.CurrentCopayShare);
    if (claims && c.CurrentAdjFee == 0) {
      c.ZeroFeeSkipped = 1;
      continue;
    }

    // Taken again because the entry may just have gained its fee.
    st.fees.TakeEntry(t.VisitEntry[K]);
    std::string number = LTrim(Right(StrNum(c.CurrentProcedure), 4)) + w.CptMarker;
    const std::string text = intake_fees::ParseProcedureEntry(
        {st, st.record, st.fees, st.statement, st.claimPrint}, number);
    c.ProcedureText = text;
    c.CurrentProcText = LTrim(text);
    const char first = c.CurrentProcText.empty() ? '\0' : c.CurrentProcText[0];
    if (first >= '1' && first <= '9') c.ProcedureText = w.CptLabel + c.CurrentProcText;
    // Added after ProcedureText is set, so only CurrentProcText carries the typed text.
    if (c.CurrentProcedure == kTypedProcedure) c.CurrentProcText += st.fees.ProcedureEntryText;

    if (w.FeePass != 2) RecordHandedOut(t, k);
    w.VisitCursor = static_cast<int16_t>(k + 1);
    return;
  }
}

}  // namespace statements
