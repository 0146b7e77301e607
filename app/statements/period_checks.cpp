/*
 * Carries one client through the period step and decides whether there is anything to bill.
 * StatementPeriod has EstablishPeriod settle the dates, then fills what was left at 0 from one of
 * two sets of defaults: the shown month for statements, mainly the day after the last billed one
 * for receivables. BuildTexts turns the completed dates into texts, and the first character of the
 * range text later decides whether the period counts as proper. Deposits are scanned before visits
 * and payments are collected, and the skip decision reads what was collected. The steps hand their
 * results on in the shared StatementWork, so their order matters.
 */
#include "statements/period_checks.h"

#include <algorithm>
#include <string_view>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/month_grid.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "deposits/statement_form_controls.h"
#include "frame/settings.h"
#include "printing/money_column.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/payments_list.h"
#include "statements/period_setup.h"
#include "statements/period_state.h"
#include "statements/statement_deposits.h"
#include "statements/statement_parts.h"
#include "statements/statement_state.h"
#include "statements/statement_surface.h"
#include "statements/visit_collection.h"

namespace statements {

using namespace base;

namespace {

const std::string k15 = std::string(15, ' ');

// True only for a reply with a slash whose month, day and year all parse as 0, such as "00/00/00";
// an empty reply or a plain "0" gives false.
bool VisitsOmitted(const std::string& reply) {
  if (InStr(reply, "/") == 0) return false;
  std::string parts = reply;
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(parts, m, d, y);
  return m == 0 && d == 0 && y == 0;
}

// The statements' defaults for what the period selection left at 0.
void StatementDefaults(base::TextTables& tables, frame::MainState& m, StatementWork& w) {
  PeriodArgs& p = w.period;
  // ScanEndMonth is settled first because the work month, the end day and the end month below are
  // taken from it.
  if (w.ScanEndMonth == 0) w.ScanEndMonth = m.ShownMonth;
  frame::SetFebruaryFor(tables, m.ShownYear);
  m.NextMonthFollowsShown();
  if (p.LastEndMonth == 0) w.shared.WorkMonth = w.ScanEndMonth;
  if (w.shared.WorkYear != m.ShownYear || m.ShownMonth != w.shared.WorkMonth)
    m.NextMonthYearFollowsShown();
  if (p.PeriodStartYear == 0) p.PeriodStartYear = w.shared.WorkYear;
  // The end year is filled before the end day because the month's length is looked up with it; an
  // open end in April becomes day 30.
  if (w.PeriodEndYear == 0) w.PeriodEndYear = w.shared.WorkYear;
  if (p.PeriodStartDay == 0) p.PeriodStartDay = 1;
  if (w.PeriodEndDay == 0) w.PeriodEndDay = static_cast<int16_t>(base::DaysInMonth(w.ScanEndMonth, w.PeriodEndYear));
  // WorkMonth can still be 0 here when LastEndMonth was given, so January stands in to keep the
  // start text a real month.
  if (p.PeriodStartMonth == 0) p.PeriodStartMonth = w.shared.WorkMonth != 0 ? w.shared.WorkMonth : int16_t{1};
  if (w.PeriodEndMonth == 0) w.PeriodEndMonth = w.ScanEndMonth;
}

// The receivables' defaults: the period starts on the calendar day after the last statement.
void ReceivablesDefaults(frame::FrameState& fs, const frame::MainState& m, const clients::ClientRecordState& record,
                         const calendar_data::MonthGrid& grid, const StatementState& s, StatementWork& w,
                         int16_t subMode) {
  PeriodArgs& p = w.period;
  const auto& L = record.ClientLines;
  if (!L[11].empty() && p.PeriodStartMonth == 0) {
    // The day after the last billed day: 3/31 gives 4/1, never a day already billed.
    std::string next = L[11];
    frame::NextDayText(fs, next);
    int16_t nm = 0, nd = 0, ny = 0;
    ParseDateParts(next, nm, nd, ny);
    // Filling the end day here and the end month below keeps the grid fallbacks further down from
    // choosing them. With 3/31 as the last billed day and a ScanEndMonth of 4, the period runs
    // from 4/1 to day 30 of month 4. A start day already chosen is kept.
    if (nm >= 1) {
      p.PeriodStartMonth = nm;
      p.PeriodStartYear = ny;
      w.PeriodEndDay = static_cast<int16_t>(base::DaysInMonth(w.ScanEndMonth, w.shared.WorkYear));
    }
    if (nd >= 1 && p.PeriodStartDay == 0) {
      p.PeriodStartDay = nd;
      w.PeriodEndMonth = w.ScanEndMonth;
    }
  }
  if (!L[16].empty() && p.LastDepYear == 0) {
    std::string dep = L[16];
    int16_t dm = 0, dd = 0, dy = 0;
    ParseDateParts(dep, dm, dd, dy);
    p.LastDepYear = dy;
  }
  if (p.PeriodStartYear == 0) p.PeriodStartYear = w.shared.WorkYear;
  const int16_t offset = grid.GridDayOffset;
  // Applies only while no part of the end is set, and must precede the fallbacks below, which
  // would fill in the shown month and year. A next month of 1 moves the year on: shown 12/2004
  // gives an end in 1/2005.
  if (offset >= 1 && w.PeriodEndMonth == 0 && w.PeriodEndDay == 0 && w.PeriodEndYear == 0) {
    w.PeriodEndMonth = m.NextMonth;
    if (m.NextMonth == 1) w.PeriodEndYear = static_cast<int16_t>(m.ShownYear + 1);
  }
  if (w.PeriodEndYear == 0) w.PeriodEndYear = m.ShownYear;
  if (w.PeriodEndMonth == 0) w.PeriodEndMonth = m.ShownMonth;
  if (w.PeriodEndDay == 0) {
    const int day = m.CursorDay - offset;
    // A shown month outside 1 to 12 uses January's length instead of indexing outside the intended
    // months.
    const int shownDays = fs.tables.MonthDays[static_cast<size_t>(m.ShownMonth >= 1 && m.ShownMonth <= 12 ? m.ShownMonth : 1)];
    if (day > shownDays) {
      w.PeriodEndMonth = m.NextMonth;
      w.PeriodEndDay = static_cast<int16_t>(m.CursorDay - shownDays);
    } else {
      w.PeriodEndDay = static_cast<int16_t>(day);
    }
  }
  // The work month follows the start of the period, but a scan end already set is kept. Modes 13
  // and 14 then fill only what is still 0 from the run's scan months.
  if (p.PeriodStartMonth >= 1) w.shared.WorkMonth = p.PeriodStartMonth;
  if (w.PeriodEndMonth >= 1 && w.ScanEndMonth == 0) w.ScanEndMonth = w.PeriodEndMonth;
  if ((subMode == 13 || subMode == 14) && s.ScanFromMonth >= 1 && s.ScanThroughMonth >= 1) {
    if (w.shared.WorkMonth == 0) w.shared.WorkMonth = s.ScanFromMonth;
    if (w.ScanEndMonth == 0) w.ScanEndMonth = s.ScanThroughMonth;
  }
}

// Needs the period's start and end already completed by one of the defaults functions, since it
// reads them as they stand.
void BuildTexts(frame::FrameState& st, const clients::ClientList& clientList, StatementWork& w) {
  const std::string& file = clientList.CurrentClientFile;
  const int dot = InStr(file, ".");
  // The client code is the file name up to its first dot, so "ABCD.TXT" gives "ABCD"; a name
  // without a dot gives its first three characters.
  w.ClientCode = dot > 0 ? Left(file, dot - 1) : Left(file, 3);
  const PeriodArgs& p = w.period;
  std::string start = StrNum(p.PeriodStartMonth) + "/" + StrNum(p.PeriodStartDay) + "/" + StrNum(p.PeriodStartYear);
  frame::FixDateEntry(st, start);
  w.PeriodStartText = start;
  std::string dayBefore = start;
  frame::PreviousDayText(st, dayBefore);
  // An end text already present is kept. Otherwise month 3, day 31 and year 2005 give "3/31/05".
  if (w.PeriodEndText.empty())
    w.PeriodEndText = StrNumNoBlank(w.PeriodEndMonth) + "/" + StrNumNoBlank(w.PeriodEndDay) + "/" +
                      Right(StrNum(w.PeriodEndYear), 2);
  // The texts are written where they stay, each in one piece.
  std::string& range = w.PeriodRangeText;
  range.reserve(dayBefore.size() + 2 + w.PeriodEndText.size());
  range.assign(dayBefore).append("\\\\").append(w.PeriodEndText);
  frame::FixDateEntry(st, range);
  std::string& message = w.PeriodMessage;
  // After FixDateEntry a leading "-" marks a proper range; StatementPeriod makes the same test, so
  // the two must stay in step.
  if (!range.empty() && range[0] == '-') {
    message.reserve(5 + w.PeriodStartText.size() + 9 + w.PeriodEndText.size() + 1);
    message.assign("from ").append(w.PeriodStartText).append(" through ").append(w.PeriodEndText).append(".");
  } else {
    // The min turns "no non-blank found" into the text's length, so a blank or empty date yields
    // an empty view instead of making substr throw.
    const std::string_view before =
        std::string_view(dayBefore).substr(std::min(dayBefore.size(), dayBefore.find_first_not_of(' ')));
    message.reserve(w.ClientCode.size() + 22 + w.PeriodEndText.size() + 9 + before.size() + 1);
    message.assign(w.ClientCode).append(" already billed BEYOND ").append(w.PeriodEndText).append(" through ");
    message.append(before).append("!");
  }
  std::string& found = w.FoundForText;
  found.reserve(11 + w.ClientCode.size() + st.tables.CrText.size() + std::string_view(k15).size());
  found.assign(" found for ").append(w.ClientCode).append(st.tables.CrText).append(k15);
}

}  // namespace

PeriodOutcome StatementPeriod(const StatementParts& st, StatementWork& w, PeriodRun& run) {
  const bool receivables = run.subMode >= 11;
  EstablishPeriod(st, w);
  // A cancelled receivables run returns with FileError still set, while a statement run clears it
  // and reports the cancellation through cancelRun.
  if (st.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled)) {
    if (receivables) return PeriodOutcome::kEndCall;
    run.cancelRun = true;
    st.frame.ClearFileError();
    return PeriodOutcome::kNextClient;
  }
  if (!receivables) {
    if (st.frame.FileError == frame::Code(frame::FileErrorCode::kNoPeriod)) {
      st.frame.ClearFileError();
      return PeriodOutcome::kNextClient;
    }
    StatementDefaults(st.frame.tables, st.main, w);
  } else {
    // Having no period is no reason to stop here: the error is cleared and the defaults supply the
    // dates, whereas a statement run moves on to the next client.
    if (st.frame.FileError == frame::Code(frame::FileErrorCode::kNoPeriod)) st.frame.ClearFileError();
    ReceivablesDefaults(st, st.main, st.record, st.grid, st.statement, w, run.subMode);
  }

  const bool quiet = st.main.ReportFlags[frame::kFlagQuickSummary] == 1;
  auto& k = st.kevra;
  if (!quiet) {
    deposits::ClearStatementLists(k);
    if (st.claimPrint.WholeFormPrint == 0)
      deposits::ShowStatementLists(k, "Click on Arrow at right end of this bar to view visit info.");
  }
  BuildTexts(st, st.clients, w);

  // The scan comes before the payments are collected because they are drawn from its check tables.
  if (w.FeePass != 2 && st.claimPrint.WholeFormPrint == 0 && st.main.ClaimFormInfoMode == 0) {
    ScanDepositsIfNeeded(st, w);
    deposits::RearmCheckLimitWarning(st.deposits);
  }
  if (!w.VisitsCollected) {
    // Omitted visits leave before anything is collected and before the nothing-to-bill check, so
    // such a client is never skipped here.
    if (VisitsOmitted(w.period.EndDateReply)) return PeriodOutcome::kGoOn;
    if (st.claimPrint.PrintFromClaimForm == 0) {
      CollectVisits(st, w);
      // The flag keeps a later call with the same work from collecting again; the cursor starts at
      // 1 because the visit list is read from entry 1.
      w.VisitsCollected = true;
      w.VisitCursor = 1;
      w.visits.VisitIndexCount = 0;
    }
    if (w.payments.CollectionState == 0 && st.claimPrint.PrintFromClaimForm == 0) CollectPaymentsForStatement(st, w);
  }

  // A zero day in entry 1 means that the visit list is empty.
  const bool noActivity = w.visits.VisitDay[1] == 0 && w.payments.PaymentsText.empty();
  const bool proper = Left(w.PeriodRangeText, 1) == "-";
  const double balance = w.shared.BalanceForward;
  const double ins1 = w.period.PeriodStartIns1Balance, ins2 = w.period.PeriodStartIns2Balance;
  if ((noActivity || !proper) && !quiet) {
    StatusBoxPrint(st.kevra, Space(15) + (noActivity ? "No visits or payments" : "IMPROPER billing period") + w.FoundForText +
                           w.PeriodMessage);
    // The printing call gets a copy, and what it leaves there becomes the new BalanceForward; the
    // tests below still use the balance read beforehand.
    double amount = balance;
    int16_t width = 15;
    const int16_t column = 0;
    StatusBoxPrint(st.kevra, Space(15) + "Current balance is: ");
    printing::PrintMoneyColumn(st.Print(), amount, width, column);
    w.shared.BalanceForward = amount;
    StatusBoxPrint(st.kevra, "");
    if (balance == 0 && ins1 == 0 && ins2 == 0 && st.clients.SelectedCount < 2 && run.subMode == 11)
      StatusBoxPrint(st.kevra, "All zero balances.");
  }

  // An improper period always counts as a skip, but a quiet one only when all three balances are
  // 0: no visits and 25.00 owing still goes on to the heading.
  const bool skip = !proper || (noActivity && balance == 0 && ins1 == 0 && ins2 == 0);
  if (!skip) return PeriodOutcome::kGoOn;
  const bool report = run.subMode == 13 || (run.subMode == 11 && st.clients.SelectedCount >= 2);
  const std::string& cr = st.frame.tables.CrText;
  // Answers "B" and "C" suppress the paper note for clients with nothing to bill, yet an improper
  // period is still printed.
  if (st.frame.tables.PrinterAnswer() == "Y" && report && (!(run.allClientsAnswer == "B" || run.allClientsAnswer == "C") || !proper) &&
      st.print.BillingReportMode == 0) {
    const std::string reason = cr + k15 + (proper ? "No visits, payments or balance owing" : "IMPROPER billing period");
    printing::PrintCodedText(st.Print(), reason + w.FoundForText + w.PeriodMessage + cr);
    printing::PrintCodedText(st.Print(), k15 + st.frame.settings.ClientTerm + " balance = ");
    printing::PrintCodedText(st.Print(), "$" + FormatStandard(balance) + ", " + cr);
    printing::PrintCodedText(st.Print(), k15 + "Ins.#1 bal. = ");
    printing::PrintCodedText(st.Print(), "$" + FormatStandard(ins1) + ", Ins.#2 bal. = ");
    printing::PrintCodedText(st.Print(), "$" + FormatStandard(ins2) + cr + cr);
  }
  RunTotals& t = st.statement.Totals;
  // Clients that reach this point still count in the run's totals: a starting balance of 100 less
  // 40 in payments adds 60.
  t.RunClientTotal += w.period.PeriodStartBalance - w.payments.ClientPayments;
  const auto& L = st.record.ClientLines;
  // "@" stands for a client who names no insurer, so it is left out of the first insurer's total
  // just as an empty line is.
  if (!L[29].empty() && L[29] != "@") t.RunIns1Total += ins1 - w.payments.Ins1Payments;
  if (!L[67].empty()) t.RunIns2Total += ins2 - w.payments.Ins2Payments;
  // With a single client selected the statement goes on even when there is nothing to bill.
  if (st.clients.SelectedCount >= 2) return PeriodOutcome::kSkipClient;
  return PeriodOutcome::kGoOn;
}

}  // namespace statements
