// The deposits of a statement read from deposit files written here: which days the scan
// loads, the month after the period, the index's February 29 slot, days that cannot be read,
// and when the scan is skipped or served by what is already loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/statement_deposits.h"

namespace {

using statements::StatementWork;
using List = std::vector<std::string>;

class Scan : public statement_test::StatementFixture {
 protected:
  // A period whose deposit scan starts at the last deposit considered, 11/20/2004.
  StatementWork FromNovember(int endMonth, int endYear) {
    StatementWork w = Period("ABC", 11, 21, 2004, endMonth, 28, endYear);
    w.shared.LastDepMonth = 11;
    w.shared.LastDepDay = 20;
    w.period.LastDepYear = 2004;
    w.shared.WorkMonth = 11;
    w.shared.WorkYear = 2004;
    return w;
  }
  void Deposits() {
    WriteDeposits(4, {{11, 5, {{10, "ABC"}}}, {12, 1, {{20, "ABC"}, {5, "$ABC"}}}});
    WriteDeposits(5, {{1, 10, {{30, "ONE"}}},
                      {2, 28, {{40, "ABC"}}},
                      {2, 29, {{99, "NEVER"}}},  // the February 29 slot of a year without one
                      {3, 1, {{50, "ABC"}}},
                      {3, 2, {{60, "ABC"}}}});
  }
};

// From the first of the deposit-scan start month through the period's end month, then the
// month after it up to its first deposit day, unless the shown week lies in the period's end
// month; record 61 is March 1 in every year.
TEST_F(Scan, MonthsOfTheScanAndTheMonthAfter) {
  Deposits();
  struct Case {
    const char* week;
    List loaded;
    int16_t through;
  };
  const List period = {"11/5/2004 ABC", "12/1/2004 ABC", "12/1/2004 $ABC", "1/10/2005 ONE", "2/28/2005 ABC"};
  List withMarch = period;
  withMarch.push_back("3/1/2005 ABC");
  const Case cases[] = {
      {"03/14/2005", withMarch, 3},
      {"02/14/2005", period, 2},  // March is the month after the shown week's
      {"12/13/2004", period, 2},  // March lies in a later year than the shown week
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week);
    st.tables.StartWeekDate() = c.week;
    StatementWork w = FromNovember(2, 2005);
    statements::ScanDepositsForStatement(st.Statements(), w);
    EXPECT_EQ(Loaded(), c.loaded);
    EXPECT_EQ(w.ScanMonthLimit, 14);
    EXPECT_EQ(st.statement.ScanThroughMonth, c.through);
    EXPECT_EQ(st.statement.ScanFromMonth, 11);
    EXPECT_EQ(w.PaymentsThroughDay, 28);
    EXPECT_EQ(w.PaymentsThroughMonth, 2);
    EXPECT_EQ(w.PaymentsThroughYear, 2005);
  }
}

// In a leap year February 29 and March 1 (record 61) are both read.
TEST_F(Scan, LeapYearFebruaryAndMarchFirst) {
  WriteDeposits(4, {{2, 29, {{15, "ABC"}}}, {3, 1, {{25, "ABC"}}}});
  StatementWork w = Period("ABC", 1, 5, 2004, 2, 29, 2004);
  w.shared.LastDepMonth = 1;
  w.shared.LastDepDay = 4;
  w.period.LastDepYear = 2004;
  w.shared.WorkYear = 2004;
  statements::ScanDepositsForStatement(st.Statements(), w);
  EXPECT_EQ(Loaded(), (List{"2/29/2004 ABC", "3/1/2004 ABC"}));
}

// No deposits at all: nothing loaded and no payments-through day.
TEST_F(Scan, NoDeposits) {
  StatementWork w = FromNovember(2, 2005);
  statements::ScanDepositsForStatement(st.Statements(), w);
  EXPECT_EQ(st.deposits.EditEntryCount, 1);
  EXPECT_EQ(w.PaymentsThroughDay, 0);
  EXPECT_TRUE(Loaded().empty());
}

// Days that cannot be read are named in one message of the call; the other days load.
TEST_F(Scan, UnreadableDaysAreToldOnce) {
  WriteDeposits(5, {{1, 10, {{30, "ABC"}}, 500}, {1, 11, {{30, "ABC"}}, 500}, {1, 3, {{10, "ABC"}}}});
  StatementWork w = Period("ABC", 1, 1, 2005, 1, 31, 2005);
  w.shared.LastDepMonth = 1;
  w.shared.LastDepDay = 1;
  w.period.LastDepYear = 2005;
  w.shared.WorkYear = 2005;
  statements::ScanDepositsForStatement(st.Statements(), w);
  EXPECT_EQ(MessagesWith("could not be read: the payments on this statement may be incomplete"), 1);
  EXPECT_EQ(MessagesWith("The deposits of 1/10/2005 could not be read"), 1);
  EXPECT_EQ(Loaded().front(), "1/3/2005 ABC");
}

// A period ending before the cursor's day of an earlier statement: nothing is loaded and the
// cursor message names both dates.
TEST_F(Scan, CursorTooFarBack) {
  Deposits();
  st.record.ClientLines[11] = "2/28/2005";
  st.record.ClientLines[16] = "03/01/2005";
  StatementWork w = Period("ABC", 3, 1, 2005, 12, 20, 2004);
  w.shared.WorkYear = 2005;
  w.period.LastDepYear = 2005;
  w.CursorEndText = " 12/ 20/ 2004";
  st.statement.PeriodEndDate = "12/20/04";
  st.statement.ScanEntryEnd = 0;
  statements::ScanDepositsForStatement(st.Statements(), w);
  EXPECT_TRUE(Loaded().empty());
  EXPECT_EQ(MessagesWith("Your cursor is too far back.  It is on a date ("), 1);
}

// Two clients in the months already loaded make one scan; a span of 15 months or more is
// not scanned, nor is any later client of the call.
TEST_F(Scan, WhenTheScanRuns) {
  Deposits();
  StatementWork w = FromNovember(2, 2005);
  statements::ScanDepositsIfNeeded(st.Statements(), w);
  ASSERT_EQ(Loaded().size(), 6u);
  st.deposits.CheckTexts[1] = "KEPT";
  StatementWork second = FromNovember(2, 2005);
  statements::ScanDepositsIfNeeded(st.Statements(), second);
  EXPECT_EQ(Loaded().front(), "11/5/2004 KEPT");
  EXPECT_EQ(second.PaymentsThroughMonth, 11);  // from the client's own last deposit

  StatementWork longer = FromNovember(4, 2005);  // 16 months
  statements::ScanDepositsIfNeeded(st.Statements(), longer);
  EXPECT_EQ(st.statement.DepositScanSkipped, 1);
  EXPECT_EQ(Loaded().front(), "11/5/2004 KEPT");
  StatementWork after = FromNovember(2, 2005);
  st.statement.ScanEntryEnd = 0;
  statements::ScanDepositsIfNeeded(st.Statements(), after);
  EXPECT_TRUE(Loaded().empty());

  st.claimPrint.WholeFormPrint = 1;
  st.statement.ScanEntryEnd = 5;
  statements::ScanDepositsIfNeeded(st.Statements(), after);
  EXPECT_EQ(st.statement.ScanEntryEnd, 0);
}

// A later client of the call whose scan would read the same days (a period ending in the
// month before the shown one never reads past its end month) takes what the last scan left:
// the days are not read again, and the scan's marks are those a new scan would leave. A
// different period, or tables changed since, is scanned anew.
TEST_F(Scan, ALaterClientOfTheSameDaysTakesWhatTheScanLeft) {
  Deposits();
  st.tables.StartWeekDate() = "02/14/2005";
  StatementWork first = FromNovember(2, 2005);
  statements::ScanDepositsIfNeeded(st.Statements(), first);
  const List period = Loaded();
  ASSERT_EQ(period.size(), 5u);
  ASSERT_EQ(st.statement.ScanThroughMonth, 2);
  // The files change under the call: a client that read them again would see it.
  WriteDeposits(5, {{1, 10, {{30, "CHANGED"}}}, {2, 28, {{40, "CHANGED"}}}});

  struct Case {
    const char* what;
    const char* week;
    bool tablesTouched;
    bool readAgain;
  };
  const Case cases[] = {
      {"the same days", "02/14/2005", false, false},
      {"the same days, tables changed since", "02/14/2005", true, true},
      {"another week shown (the month after the period is read)", "03/14/2005", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the first client's scan, as the call holds it.
    StatementWork again = FromNovember(2, 2005);
    again.lastScan.valid = false;
    WriteDeposits(5, {{1, 10, {{30, "ONE"}}}, {2, 28, {{40, "ABC"}}}, {3, 1, {{50, "ABC"}}}});
    statements::ScanDepositsIfNeeded(st.Statements(), again);
    WriteDeposits(5, {{1, 10, {{30, "CHANGED"}}}, {2, 28, {{40, "CHANGED"}}}});
    StatementWork later = FromNovember(2, 2005);
    later.lastScan = again.lastScan;
    st.tables.StartWeekDate() = c.week;
    if (c.tablesTouched) st.deposits.EditEntryCount = 3;
    statements::ScanDepositsIfNeeded(st.Statements(), later);
    st.tables.StartWeekDate() = "02/14/2005";
    const List loaded = Loaded();
    const bool sawChange = !loaded.empty() && loaded.back().find("CHANGED") != std::string::npos;
    EXPECT_EQ(sawChange, c.readAgain);
    if (!c.readAgain) {
      EXPECT_EQ(loaded, period);
      EXPECT_EQ(later.PaymentsThroughDay, again.PaymentsThroughDay);
      EXPECT_EQ(later.PaymentsThroughMonth, again.PaymentsThroughMonth);
      EXPECT_EQ(later.PaymentsThroughYear, again.PaymentsThroughYear);
      EXPECT_EQ(later.ScanDay, again.ScanDay);
      EXPECT_EQ(later.ScanExtraMonth, 1);
      EXPECT_EQ(later.ScanMonthLimit, again.ScanMonthLimit);
    }
  }
}

}  // namespace
