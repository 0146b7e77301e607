// The period's end from the end answer, the texts of both ends, the last-statement date that
// rolls past a month's end, and the closing values stored in the client record.
#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "statements/period_setup.h"
#include "support/app_fixture.h"

namespace {

using statements::StatementWork;

class PeriodSetup : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.tables.StartWeekDate() = "03/15/2005";
    st.record.ClientLines.assign(190, "");
    st.record.ClientLines[11] = "2/28/2005";
    // A claim-form run whose claim form names the period's first day: the end answer is the
    // one the test puts in.
    st.claimPrint.WholeFormPrint = 1;
    st.claimPrint.ServiceLines[1][1] = "3/1/2005";
  }
  StatementWork Establish(const std::string& reply) {
    StatementWork w;
    w.period.EndDateReply = reply;
    w.period.CursorEndMonth = 3;
    w.period.CursorEndDay = 18;
    w.period.CursorEndYear = 2005;
    w.shared.WorkYear = 2005;
    statements::EstablishPeriod(st.Statements(), w);
    return w;
  }
};

TEST_F(PeriodSetup, EndFromTheEndAnswer) {
  struct Case {
    const char* reply;
    int month, day, year;
    int lastMonth, lastDay, lastYear;
    const char* endText;
  };
  const Case cases[] = {
      {"A", 3, 15, 2005, 3, 15, 2005, "3/15/05"},
      {"C", 3, 18, 2005, 3, 18, 2005, "3/18/05"},
      {"4/30/04", 4, 30, 2004, 4, 30, 2004, "4/30/04"},
      {"4/30/79", 4, 30, 2079, 4, 30, 2079, "4/30/79"},
      {"2/30/04", 2, 30, 2004, 3, 1, 2004, "2/30/04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    st.ClearFileError();
    const StatementWork w = Establish(c.reply);
    EXPECT_EQ(w.PeriodEndMonth, c.month);
    EXPECT_EQ(w.ScanEndMonth, c.month);
    EXPECT_EQ(w.PeriodEndDay, c.day);
    EXPECT_EQ(w.PeriodEndYear, c.year);
    EXPECT_EQ(w.period.LastEndMonth, c.lastMonth);
    EXPECT_EQ(w.period.LastEndDay, c.lastDay);
    EXPECT_EQ(w.period.LastEndYear, c.lastYear);
    EXPECT_EQ(w.PeriodEndText, c.endText);
    EXPECT_EQ(st.statement.PeriodEndDate, c.endText);
    EXPECT_EQ(w.PeriodStartText, "3/1/2005");
    EXPECT_EQ(w.CutoffDay, c.day);  // no cut-off text: the period's end
    EXPECT_TRUE(w.UpdateAnswer.empty());
  }
}

// "00/00/00" on a claim-form run omits the visits and leaves the client file as it is; no
// period start is FileError 19.
TEST_F(PeriodSetup, OmittedVisitsAndNoPeriod) {
  EXPECT_EQ(Establish("00/00/00").UpdateAnswer, "N");
  st.claimPrint.ServiceLines[1][1] = "x";
  Establish("A");
  EXPECT_EQ(st.FileError, 19);
}

// Line 11 from the period's end; 18 and 19 to cents without separators, an empty line with
// nothing owed left empty; 15, 10, 29 and 67.
TEST_F(PeriodSetup, StoredResults) {
  st.claimPrint.WholeFormPrint = 0;
  StatementWork w;
  w.period.LastEndMonth = 3;
  w.period.LastEndDay = 31;
  w.period.LastEndYear = 2005;
  w.Ins1Balance = 12.345;
  w.Ins2Balance = 0;
  w.BalanceForward = 1234.5;
  w.Office = 2;
  w.PrimaryCarrier = "@BCBS";
  st.statement.ClientLineSuffix = ":B";
  auto& L = st.record.ClientLines;
  statements::StoreStatementResults(st, st.record, st.statement, st.claimPrint, w);
  EXPECT_EQ(L[11], "03/31/05");  // as the date entry shapes " 3/ 31/ 2005"
  EXPECT_EQ(L[18], "    12.35");
  EXPECT_EQ(L[19], "");
  EXPECT_EQ(L[15], "  1234.50");
  EXPECT_EQ(L[10], " 2:B");
  EXPECT_EQ(L[29], "@BCBS");
  EXPECT_EQ(L[67], "");
  L[19] = "5";
  statements::StoreStatementResults(st, st.record, st.statement, st.claimPrint, w);
  EXPECT_EQ(L[19], "     0.00");
}

}  // namespace
