/*
 * Fills the shared check tables with the deposits a statement needs, day by day, and leaves marks
 * telling which months they hold. ScanDepositsIfNeeded sets default marks, then decides whether
 * the loaded months serve, the span is too long, the last scan can be taken over, or
 * ScanDepositsForStatement has to read. That scan turns month indexes into months and calls
 * LoadDepositDay for each day, which appends to the tables and moves the marks in StatementWork
 * and StatementState. What a reading scan was asked and what it left are kept in lastScan, so an
 * equal request on untouched tables reads no files.
 */
#include "statements/statement_deposits.h"

#include "base/dates.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"
#include "statements/statement_surface.h"

namespace statements {

using namespace base;

// Only references are bound, so the state st refers to must outlive this object, and what the scan
// writes through them lands in that state.
DepositScanParts::DepositScanParts(const StatementParts& st)
    : frame(st), main(st.main), deposits(st.deposits), kevra(st.kevra), record(st.record), statement(st.statement),
      claimPrint(st.claimPrint) {}

namespace {

// The index counts from January of the last deposit's year, not from the first month scanned: a
// period ending in March of the next year has index 15 and is not scanned here, even when the last
// deposit was in December.
constexpr int kLongestScan = 15;   // month indexes from here on are read day by day

bool Quiet(const frame::MainState& main) { return main.ReportFlags[frame::kFlagQuickSummary] == 1; }

void FocusButton(const frame::MainState& main, deposits::KevraForm& k) {
  if (Quiet(main)) return;
  deposits::FocusLastCheckButton(k);
}

}  // namespace

// Index 14 on base year 2022 gives February 2023; 24 stays out of the loop and gives December
// 2023; 25 gives January 2024. An index of 12 or less is returned unchanged with the base year.
void MonthOfScanIndex(int index, int baseYear, int16_t& month, int16_t& year) {
  int m = index, y = baseYear;
  while (m > 24) {
    m -= 24;
    y += 2;
  }
  if (m > 12) {
    m -= 12;
    y += 1;
  }
  month = static_cast<int16_t>(m);
  year = static_cast<int16_t>(y);
}

// With December shown, shownMonth + 1 is 13 and matches no month; the January after it is then
// kept out by the year test instead.
bool ReadsFollowingMonth(const StatementWork& w, int month, int year, int shownMonth, int shownYear) {
  const bool nextToShown = month == shownMonth + 1 && year == shownYear;
  const bool endsInShown = w.ScanEndMonth == shownMonth && w.PeriodEndYear == shownYear;
  return !nextToShown && year <= shownYear && !endsInShown;
}

DepositDay LoadDepositDay(const DepositScanParts& p, StatementWork& w, int16_t month, int16_t day, int16_t year) {
  // Cleared for each day, so after a scan the flag tells of the last day tried, not of the whole
  // scan.
  w.ScanErrorFlag = 0;
  // The tables change: what was found in them no longer holds.
  w.checksByClient.reset();
  deposits::DepositStore& store = p.deposits;
  // Later unread days still set the flag and return kUnread, but without another message, so a
  // scan can go on past them.
  const auto unread = [&] {
    w.ScanErrorFlag = 1;
    if (!w.unreadDepositTold) {
      w.unreadDepositTold = true;
      p.frame.screen->MessageBox("The deposits of " + deposits::DateText(month, day, year) +
                                " could not be read: the payments on this statement may be incomplete.",
                            frame::kProgramTitle, frame::kMbOk);
    }
    return DepositDay::kUnread;
  };
  int16_t y = year;
  // A year whose files cannot be opened is tried once per call, not once per day.
  if (year == w.unopenedDepositYear) return unread();
  if (!deposits::OpenDepositFiles(p.deposits, *p.frame.screen, p.frame.settings.DataFolder, y)) {
    w.unopenedDepositYear = year;
    return unread();
  }
  // Leaving before the marks below are set keeps ScanDay, ScanMonth and ScanYearLoaded on the last
  // day that had a record.
  if (deposits::ReadDayRecord(store, deposits::DayNumber(month, day)).position == 0) return DepositDay::kNone;
  w.ScanDay = day;
  w.ScanMonth = month;
  w.ScanYearLoaded = year;
  y = year;
  const deposits::LoadOutcome out = deposits::LoadDayChecks(p.deposits, *p.frame.screen, p.frame.settings.DataFolder, store.EditEntryCount, month, day, y);
  // Taken over before the outcome is tested, so the end mark agrees with the table's count even
  // when the day is reported as unread.
  p.statement.ScanEntryEnd = store.EditEntryCount;
  if (!out.io || out.damaged) return unread();
  return DepositDay::kLoaded;
}

void TellIfCursorTooFarBack(const DepositScanParts& p, StatementWork& w) {
  // A reference, so the date fixing below also rewrites the statement's own PeriodEndDate. Both
  // dates are fixed before the comparison texts are built from them.
  std::string& periodEnd = p.statement.PeriodEndDate;
  const std::string& line16 = p.record.ClientLines[16];
  if (w.CursorEndText.empty() || periodEnd.empty() || line16.empty()) return;
  frame::FixDateEntry(p.frame, w.CursorEndText);
  frame::FixDateEntry(p.frame, periodEnd);
  // "-" first: the first date lies before the second; "=": the same day (whatever the forms
  // of the two texts).
  std::string order = periodEnd + "\\\\" + line16;
  frame::FixDateEntry(p.frame, order);
  std::string same = w.CursorEndText + "\\\\" + periodEnd;
  frame::FixDateEntry(p.frame, same);
  if (Left(order, 1) != "-" || Left(same, 1) != "=") return;
  p.frame.screen->MessageBox("Your cursor is too far back.  It is on a date (" + w.CursorEndText +
                            ") that is before the end of your last statement (" + p.record.ClientLines[11] +
                            ")  or last deposit considered(" + line16 + ").  \"",
                        frame::kProgramTitle, frame::kMbOk);
}

void ScanDepositsForStatement(const DepositScanParts& p, StatementWork& w) {
  StatementState& s = p.statement;
  const int16_t lastDepYear = w.period.LastDepYear;
  if (w.PeriodEndYear < w.shared.WorkYear || w.PeriodEndYear < lastDepYear) {
    TellIfCursorTooFarBack(p, w);
  } else {
    s.ScanFromMonth = w.shared.LastDepMonth;
    s.ScanThroughMonth = w.ScanEndMonth;
    deposits::LoadNextCheckAt(p.deposits, 1);
    // Nothing of an earlier scan counts once this one starts.
    s.ScanEntryEnd = 1;
    w.checksByClient.reset();
    w.ScanFirstEntry = 1;
    w.shared.WorkYear = s.ScanFromYear = s.ScanLastYear = s.ScanYear = lastDepYear;
    w.ScanDay = 0;
    w.ScanExtraMonth = 0;
    // With a last deposit in November 2022 and a period ending in February 2023 the limit is 1 *
    // 12 + 2 = 14, and the loop runs over indexes 11 to 14: November, December, January, February.
    w.ScanMonthLimit = static_cast<int16_t>((w.PeriodEndYear - w.shared.WorkYear) * 12 + w.ScanEndMonth);
    std::string week = p.frame.tables.StartWeekDate();
    int16_t shownMonth = 0, shownDay = 0, shownYear = 0;
    ParseDateParts(week, shownMonth, shownDay, shownYear);

    int16_t m = 0, y = 0;
    for (int i = w.shared.LastDepMonth; i <= w.ScanMonthLimit; ++i) {
      MonthOfScanIndex(i, w.shared.WorkYear, m, y);
      s.ScanYear = s.ScanLastYear = y;
      const int days = base::DaysInMonth(m, y);
      for (int d = 1; d <= days; ++d) LoadDepositDay(p, w, m, static_cast<int16_t>(d), y);
    }

    MonthOfScanIndex(w.ScanMonthLimit + 1, w.shared.WorkYear, m, y);
    s.ScanYear = y;
    w.ScanExtraMonth = 1;
    // Kept before the following month is read: a day loaded from that month moves ScanDay and its
    // companions, but not the day the payments run through. If no day had a record, the day is 0.
    w.PaymentsThroughDay = w.ScanDay;
    w.PaymentsThroughMonth = w.ScanMonth;
    w.PaymentsThroughYear = w.ScanYearLoaded;
    if (ReadsFollowingMonth(w, m, y, shownMonth, shownYear)) {
      // Moving the through month one past the period is what lets a later request ending in the
      // same month pass the strict comparison in ScanDepositsIfNeeded. A request ending in this
      // partly read month does not pass it.
      s.ScanThroughMonth = m;
      s.ScanLastYear = y;
      const int days = base::DaysInMonth(m, y);
      for (int d = 1; d <= days; ++d)
        if (LoadDepositDay(p, w, m, static_cast<int16_t>(d), y) == DepositDay::kLoaded) break;
    }
  }
  if (!Quiet(p.main)) SurfaceClear(p.kevra);
}

namespace {

// The shown week is part of the request because it decides whether the following month is read.
bool SameScanAsLast(const StatementWork& w, const std::string& shownWeek) {
  const StatementWork::ScanLeft& l = w.lastScan;
  return l.valid && l.fromMonth == w.shared.LastDepMonth && l.fromYear == w.period.LastDepYear &&
         l.workYear == w.shared.WorkYear && l.endMonth == w.ScanEndMonth && l.endYear == w.PeriodEndYear &&
         l.shownWeek == shownWeek;
}

// Whether the tables and the scan's marks are still as the last scan left them.
bool LeftAsScanned(const DepositScanParts& p, const StatementWork& w) {
  // The check texts themselves are not compared, only the scan marks, the counts and the address
  // of the table, which shows whether its storage was replaced.
  const StatementWork::ScanLeft& l = w.lastScan;
  const StatementState& s = p.statement;
  const deposits::DepositStore& store = p.deposits;
  return s.ScanFromMonth == l.scanFromMonth && s.ScanThroughMonth == l.scanThroughMonth &&
         s.ScanFromYear == l.scanFromYear && s.ScanLastYear == l.scanLastYear && s.ScanYear == l.scanYear &&
         s.ScanEntryEnd == l.scanEntryEnd && store.EditEntryCount == l.editEntryCount &&
         static_cast<const void*>(store.CheckTexts.data()) == l.checkTexts && store.CheckTexts.size() == l.checkCount;
}

// madeFor arrives with the request already filled in; the results are added here and the whole is
// moved into lastScan at once.
void RememberScan(const DepositScanParts& p, StatementWork& w, StatementWork::ScanLeft madeFor) {
  const StatementState& s = p.statement;
  const deposits::DepositStore& store = p.deposits;
  StatementWork::ScanLeft& l = madeFor;
  l.valid = true;
  l.scanFromMonth = s.ScanFromMonth;
  l.scanThroughMonth = s.ScanThroughMonth;
  l.scanFromYear = s.ScanFromYear;
  l.scanLastYear = s.ScanLastYear;
  l.scanYear = s.ScanYear;
  l.scanEntryEnd = s.ScanEntryEnd;
  l.editEntryCount = store.EditEntryCount;
  l.checkTexts = store.CheckTexts.data();
  l.checkCount = store.CheckTexts.size();
  l.firstEntry = w.ScanFirstEntry;
  l.leftWorkYear = w.shared.WorkYear;
  l.day = w.ScanDay;
  l.month = w.ScanMonth;
  l.yearLoaded = w.ScanYearLoaded;
  l.extraMonth = w.ScanExtraMonth;
  l.monthLimit = w.ScanMonthLimit;
  l.errorFlag = w.ScanErrorFlag;
  l.throughDay = w.PaymentsThroughDay;
  l.throughMonth = w.PaymentsThroughMonth;
  l.throughYear = w.PaymentsThroughYear;
  w.lastScan = std::move(l);
}

// What a scan of the same days would leave, set from the last one.
void TakeLastScan(const DepositScanParts& p, StatementWork& w) {
  // Only the marks in StatementWork are set back, since ScanDepositsIfNeeded has just overwritten
  // some of them. Those in StatementState were found unchanged by LeftAsScanned, which has to be
  // asked first.
  const StatementWork::ScanLeft& l = w.lastScan;
  w.ScanFirstEntry = l.firstEntry;
  w.shared.WorkYear = l.leftWorkYear;
  w.ScanDay = l.day;
  w.ScanMonth = l.month;
  w.ScanYearLoaded = l.yearLoaded;
  w.ScanExtraMonth = l.extraMonth;
  w.ScanMonthLimit = l.monthLimit;
  w.ScanErrorFlag = l.errorFlag;
  w.PaymentsThroughDay = l.throughDay;
  w.PaymentsThroughMonth = l.throughMonth;
  w.PaymentsThroughYear = l.throughYear;
  if (!Quiet(p.main)) SurfaceClear(p.kevra);
}

}  // namespace

void ScanDepositsIfNeeded(const DepositScanParts& p, StatementWork& w) {
  StatementState& s = p.statement;
  const int16_t depMonth = w.shared.LastDepMonth, depDay = w.shared.LastDepDay, depYear = w.period.LastDepYear;
  // These defaults stand whenever a return below comes before a scan or a takeover: the payments
  // then run through the last deposit considered.
  w.ScanDay = w.PaymentsThroughDay = depDay;
  w.ScanMonth = w.PaymentsThroughMonth = depMonth;
  w.ScanYearLoaded = w.PaymentsThroughYear = depYear;
  FocusButton(p.main, p.kevra);
  if (p.claimPrint.WholeFormPrint == 1) {
    // Zero also fails the test for loaded months below, so the next ordinary statement does not
    // rely on them.
    s.ScanEntryEnd = 0;
    return;
  }
  if (w.shared.WorkMonth == 0 || w.ScanEndMonth == 0 || depMonth == 0 || depDay == 0) return;

  // Months loaded from March 2023 cover a start in May 2023 but not in February 2023; a scan begun
  // in 2022 covers a start in any month of 2023. A ScanFromYear of 0 means no cover by the second
  // test.
  const bool startCovered = (depMonth >= s.ScanFromMonth && depYear == s.ScanFromYear) ||
                            (s.ScanFromYear >= 1 && s.ScanFromYear <= depYear - 1);
  const bool endCovered = (w.CutoffYear < s.ScanLastYear && s.ScanYear > 0) ||
                          (w.ScanEndMonth < s.ScanThroughMonth && w.CutoffYear == s.ScanLastYear);
  if (s.ScanFromMonth != 0 && s.ScanThroughMonth != 0 && startCovered && endCovered && s.ScanEntryEnd > 0) return;

  w.ScanMonthLimit = static_cast<int16_t>((w.PeriodEndYear - depYear) * 12 + w.ScanEndMonth);
  if (w.ScanMonthLimit >= kLongestScan || s.DepositScanSkipped == 1) {
    // Once set, the flag sends later calls out here too, even for a shorter span, unless the
    // loaded months already served above.
    s.DepositScanSkipped = 1;
    return;
  }
  const std::string& shownWeek = p.frame.tables.StartWeekDate();
  if (SameScanAsLast(w, shownWeek) && LeftAsScanned(p, w)) {
    TakeLastScan(p, w);
    return;
  }
  // A scan that reads days (not the one that only tells the cursor is too far back) is kept.
  const bool reads = !(w.PeriodEndYear < w.shared.WorkYear || w.PeriodEndYear < w.period.LastDepYear);
  // The request is noted before scanning because the scan overwrites WorkYear with the last
  // deposit's year; the value it leaves is kept apart as leftWorkYear.
  StatementWork::ScanLeft madeFor;
  madeFor.fromMonth = w.shared.LastDepMonth;
  madeFor.fromYear = w.period.LastDepYear;
  madeFor.workYear = w.shared.WorkYear;
  madeFor.endMonth = w.ScanEndMonth;
  madeFor.endYear = w.PeriodEndYear;
  madeFor.shownWeek = shownWeek;
  // The scan is about to change the tables, so the old record must not be matched again; it stays
  // invalid when the scan reads no days.
  w.lastScan.valid = false;
  ScanDepositsForStatement(p, w);
  if (reads) RememberScan(p, w, std::move(madeFor));
}

}  // namespace statements
