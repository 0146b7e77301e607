#include "statements/period_setup.h"

#include <array>
#include <charconv>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "clients/statement_results.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "intake_fees/procedure_fee.h"
#include "printing/print_sink.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"

namespace statements {

using namespace base;

namespace {

constexpr int16_t kNoRecord = 94;

int16_t I16(double v) { return ToInt16(v); }

// m/d/yy: the month and day as their numeric print forms without the blank (a whole
// number's digits), the last two characters of the year's.
std::string ShortDate(int month, int day, int year) {
  char yearForm[16];
  const auto [end, error] = std::to_chars(yearForm + 1, yearForm + sizeof yearForm, year);
  (void)error;
  yearForm[0] = ' ';
  const char* first = year < 0 ? yearForm + 1 : yearForm;  // a negative number has no blank
  const size_t length = static_cast<size_t>(end - first);
  std::string text = std::to_string(month);
  text += '/';
  text += std::to_string(day);
  text += '/';
  text.append(length >= 2 ? end - 2 : first, length >= 2 ? 2 : length);
  return text;
}

// Whether a date text reads as month, day and year all 0 ("00/00/00").
bool AllPartsZero(const std::string& date) {
  int16_t pm = 0, pd = 1, py = 0;
  std::string parts = date;
  ParseDateParts(parts, pm, pd, py);
  return pm == 0 && pd == 0 && py == 0;
}

// The period's end from the end answer: "A" the week shown, "C" the cursor's day, else a typed
// date (or "00/00/00" on a claim run, which omits the visits and leaves the file alone).
void ReadEndAnswer(frame::FrameState& st, StatementWork& w, bool claims) {
  const PeriodArgs& p = w.period;
  const std::string reply = p.EndDateReply;
  // Only a year that was read gets its century: without an end answer (a claim printed from
  // the on-screen form asks none) the year stays 0 for the defaults to fill, rather than
  // becoming 2000.
  bool correctYear = true, yearRead = true;
  if (reply == "A") {
    const std::string& week = st.tables.StartWeekDate();
    w.ScanEndMonth = I16(Val(week));
    w.PeriodEndDay = I16(Val(Right(week, 7)));
    w.PeriodEndYear = I16(Val(Right(week, 4)));
  } else if (reply == "C") {
    w.ScanEndMonth = p.CursorEndMonth;
    w.PeriodEndDay = p.CursorEndDay;
    w.PeriodEndYear = p.CursorEndYear;
  } else {
    if (Val(reply) > 0) {
      std::string normal = reply;
      frame::FixDateEntry(st, normal);
      w.PeriodEndDay = I16(Val(Mid(normal, 4, 2)));
      w.ScanEndMonth = I16(Val(reply));
      w.PeriodEndYear = I16(Val(Right(normal, 2)));
    } else if (claims && InStr(reply, "/") > 0 && AllPartsZero(reply)) {
      // "00/00/00": the visits are omitted and the client file is not updated.
      w.UpdateAnswer = "N";
      correctYear = false;
    } else {
      yearRead = false;
    }
  }
  if (correctYear && yearRead) {
    if (w.PeriodEndYear < 100) w.PeriodEndYear = static_cast<int16_t>(w.PeriodEndYear + 1900);
    if (w.PeriodEndYear < 1980) w.PeriodEndYear = static_cast<int16_t>(w.PeriodEndYear + 100);
  }
}

// A typed end past the month's last day: the last statement ends on the next month's first.
void RollPastMonthEnd(const std::array<int, 14>& monthDays, PeriodArgs& p) {
  const int month = p.LastEndMonth;
  const int days = month == 2 && p.LastEndYear % 4 == 0
                       ? 29
                       : (month >= 1 && month <= 12 ? monthDays[static_cast<size_t>(month)] : 31);
  if (p.LastEndDay <= days) return;
  p.LastEndDay = 1;
  p.LastEndMonth = static_cast<int16_t>(p.LastEndMonth + 1);
  if (p.LastEndMonth == 13) {
    p.LastEndMonth = 1;
    p.LastEndYear = static_cast<int16_t>(p.LastEndYear + 1);
  }
}

}  // namespace

std::string StoredAmount(double amount) {
  std::string text = ",";
  intake_fees::FormatAmount(RoundCents(amount), text);
  return text;
}

void EstablishPeriod(const StatementParts& st, StatementWork& w) {
  auto& L = st.record.ClientLines;
  PeriodArgs& p = w.period;
  const std::string kept11 = L[11];
  w.shared.Snapshot = TakeFeeSnapshot(L);
  w.shared.PeriodCopayText = L[5];
  w.shared.SavedLine11 = kept11;

  p.RestoredRecordIndex = kNoRecord;
  p.Regenerating = 0;
  p.NextChangeDate.clear();
  w.shared.RegeneratedLetter.clear();
  st.main.ClearAbortRequest();

  const bool claims = st.claimPrint.WholeFormPrint == 1;
  std::string firstService = st.claimPrint.ServiceLines[1][1];
  if (claims && !firstService.empty()) {
    ParseDateParts(firstService, p.PeriodStartMonth, p.PeriodStartDay, p.PeriodStartYear);
  } else {
    p.WholeFormPrint = st.claimPrint.WholeFormPrint;
    SelectStatementPeriod(st, p, w.shared);
  }
  w.changes.Regenerating = p.Regenerating;
  w.changes.RestoredRecordIndex = p.RestoredRecordIndex;
  w.changes.NextChangeDate = p.NextChangeDate;
  w.changes.PeriodStartBalance = p.PeriodStartBalance;
  w.changes.PeriodStartIns1Balance = p.PeriodStartIns1Balance;
  w.changes.PeriodStartIns2Balance = p.PeriodStartIns2Balance;
  w.changes.BalanceForward = w.shared.BalanceForward;
  if (p.PeriodStartMonth == 0) {
    st.frame.SetFileError(frame::FileErrorCode::kNoPeriod);
    return;
  }
  w.PeriodStartText = StrNumNoBlank(p.PeriodStartMonth) + "/" + StrNumNoBlank(p.PeriodStartDay) + "/" +
                      StrNumNoBlank(p.PeriodStartYear);
  if (st.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled)) {
    st.main.RequestAbort();
    return;
  }
  const bool quiet = st.main.ReportFlags[frame::kFlagQuickSummary] == 1;
  if (!quiet) deposits::FocusLastCheckButton(st.kevra);
  if (L[11] != kept11) w.shared.SavedLine11.clear();
  w.CursorEndText = StrNum(p.CursorEndMonth) + "/" + StrNum(p.CursorEndDay) + "/" + StrNum(p.CursorEndYear);

  ReadEndAnswer(st, w, claims);
  w.PeriodEndMonth = w.ScanEndMonth;
  p.LastEndMonth = w.PeriodEndMonth;
  p.LastEndDay = w.PeriodEndDay;
  p.LastEndYear = w.PeriodEndYear;

  if (!Trim(w.shared.PaymentCutoffText).empty()) {
    std::string cut = w.shared.PaymentCutoffText;
    ParseDateParts(cut, w.CutoffMonth, w.CutoffDay, w.CutoffYear);
  } else {
    w.CutoffMonth = w.PeriodEndMonth;
    w.CutoffDay = w.PeriodEndDay;
    w.CutoffYear = w.PeriodEndYear;
  }

  if (w.ScanEndMonth >= 1) {
    w.PeriodEndText = ShortDate(w.PeriodEndMonth, w.PeriodEndDay, w.PeriodEndYear);
    st.statement.PeriodEndDate = w.PeriodEndText;
    if (st.print.BillingReportMode != 1)
      p.PeriodStartCaption = ShortDate(p.PeriodStartMonth, p.PeriodStartDay, p.PeriodStartYear);
  }
  if (!quiet) {
    // Put together in a working text kept from one call to the next: the label takes a copy.
    thread_local std::string chosen;
    chosen.assign("Beginning date of statement: ").append(st.kevra.cboDates.text).append("\rEnding date: ");
    chosen.append(w.PeriodEndText);
    deposits::ShowPeriodChosen(st.kevra, chosen);
  }

  RollPastMonthEnd(st.frame.tables.MonthDays, p);
  if (p.LastDepYear == 0) p.LastDepYear = w.shared.WorkYear;
  st.statement.ClientFeesChanged = 0;
}

void StoreStatementResults(frame::FrameState& frameState, clients::ClientRecordState& record, const StatementState& s,
                           const claims::ClaimPrintState& claimPrint, StatementWork& w) {
  const auto& L = record.ClientLines;
  const PeriodArgs& p = w.period;
  clients::StatementResultLines lines;
  if (claimPrint.WholeFormPrint != 1) {
    std::string end = StrNum(p.LastEndMonth) + "/" + StrNum(p.LastEndDay) + "/" + StrNum(p.LastEndYear);
    frame::FixDateEntry(frameState, end);
    lines.lastEnd = end;
  }
  lines.office = StrNum(w.Office) + s.ClientLineSuffix;
  // An empty balance line stays empty while the balance is nothing.
  const auto stored = [&](size_t n, double value) -> std::optional<std::string> {
    if (L[n].empty() && RoundCents(value) == 0) return std::nullopt;
    return StoredAmount(value);
  };
  lines.ins1 = stored(18, w.Ins1Balance);
  lines.ins2 = stored(19, w.Ins2Balance);
  lines.balanceForward = StoredAmount(w.BalanceForward);
  lines.primaryCarrier = w.PrimaryCarrier;
  lines.secondaryCarrier = w.SecondaryCarrier;
  clients::StoreStatementResultLines(record, lines);
}

}  // namespace statements
