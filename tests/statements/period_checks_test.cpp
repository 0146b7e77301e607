// The period step over the fixture practice: the period's message for a proper period and
// one already billed, the receivables report's lines for a skipped client, the skip rule, the
// answer that leaves the visits out, and where a receivables period starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/period_checks.h"

namespace {

using statements::PeriodOutcome;
using statements::StatementWork;

class Checks : public statement_test::StatementFixture {
 protected:
  void SetUp() override {
    StatementFixture::SetUp();
    st.tables.CrText = "\r";
    st.settings.ClientTerm = "Client";
    st.clients.CurrentClientFile = "ABC.PAT";
    st.statement.EngineClientCode = "ABC";
    st.record.ClientLines[11] = "3/31/2005";
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
    // A claim-form run whose claim form names the first day: the end answer is the test's.
    st.claimPrint.WholeFormPrint = 1;
  }
  PeriodOutcome Run(const std::string& start, const std::string& end, int16_t subMode = 3,
                    const std::string& allClients = "A") {
    st.claimPrint.ServiceLines[1][1] = start;
    w = StatementWork();
    w.period.EndDateReply = end;
    w.shared.WorkYear = 2005;
    run = statements::PeriodRun{subMode, allClients, false};
    return statements::StatementPeriod(st.Statements(), w, run);
  }
  std::string Status() const {
    std::string all;
    for (const auto& line : st.kevra.statusbox.items) all += line + "\n";
    return all;
  }
  StatementWork w;
  statements::PeriodRun run;
  std::vector<std::string> sent;
};

// Last billed through 3/31/2005: a period to 4/30 is proper, one to 3/31 was billed already.
TEST_F(Checks, PeriodMessages) {
  EXPECT_EQ(Run("4/1/2005", "4/30/05"), PeriodOutcome::kGoOn);
  EXPECT_EQ(w.PeriodMessage, "from " + w.PeriodStartText + " through 4/30/05.");
  EXPECT_EQ(w.FoundForText, " found for ABC\r" + std::string(15, ' '));
  EXPECT_EQ(Run("4/1/2005", "3/31/05"), PeriodOutcome::kGoOn);  // one client: the statement goes on
  EXPECT_EQ(w.PeriodMessage, "ABC already billed BEYOND 3/31/05 through 3/31/2005!");
  EXPECT_NE(Status().find("IMPROPER billing period found for ABC"), std::string::npos) << Status();
}

// In a receivables report over all clients answered "Print all", a client with an improper
// period is printed with its balances and skipped; the report totals take its balances.
TEST_F(Checks, ReceivablesReportOfASkippedClient) {
  st.clients.SelectedCount = 2;
  st.tables.PrinterAnswer() = "Y";
  EXPECT_EQ(Run("4/1/2005", "3/31/05", 13), PeriodOutcome::kSkipClient);
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].rfind("\r" + std::string(15, ' ') + "IMPROPER billing period found for ABC", 0), 0u) << sent[0];
  EXPECT_EQ(sent[1], std::string(15, ' ') + "Client balance = ");
  sent.clear();
  // "B" (balances only) prints no line for a proper period with nothing to bill.
  EXPECT_EQ(Run("4/2/2005", "4/30/05", 13, "B"), PeriodOutcome::kSkipClient);
  EXPECT_TRUE(sent.empty());
}

// Skipped: nothing to bill and zero balances, in a run over several clients; a balance keeps
// the client.
TEST_F(Checks, SkipRule) {
  st.clients.SelectedCount = 2;
  EXPECT_EQ(Run("4/2/2005", "4/30/05", 14), PeriodOutcome::kSkipClient);  // no visit after 4/1
  st.record.ClientLines[11] = "12/31/2004";
  EXPECT_EQ(Run("1/1/2005", "1/31/05", 14), PeriodOutcome::kGoOn);  // January's visits
  st.record.ClientLines[11] = "3/31/2005";
  st.claimPrint.ServiceLines[1][1] = "4/2/2005";
  w = StatementWork();
  w.period.EndDateReply = "4/30/05";
  w.shared.BalanceForward = 10;
  run = statements::PeriodRun{14, "A", false};
  EXPECT_EQ(statements::StatementPeriod(st.Statements(), w, run), PeriodOutcome::kGoOn);
}

// "00/00/00" leaves the visits out and reports nothing.
TEST_F(Checks, OmittedVisits) {
  st.record.ClientLines[11] = "12/31/2004";
  EXPECT_EQ(Run("1/1/2005", "00/00/00"), PeriodOutcome::kGoOn);
  EXPECT_FALSE(w.VisitsCollected);
  EXPECT_EQ(w.UpdateAnswer, "N");
}

// A receivables period starts on the calendar day after the last statement; nothing at all
// on a one-client receivables line says "All zero balances.".
TEST_F(Checks, ReceivablesStartAfterTheLastStatement) {
  struct Case {
    const char* line11;
    int month, day, year;
  };
  const Case cases[] = {{"3/31/2005", 4, 1, 2005}, {"4/30/2005", 5, 1, 2005}, {"12/31/2004", 1, 1, 2005}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line11);
    st.record.ClientLines[11] = c.line11;
    Run("x", "A", 11);
    EXPECT_EQ(w.period.PeriodStartMonth, c.month);
    EXPECT_EQ(w.period.PeriodStartDay, c.day);
    EXPECT_EQ(w.period.PeriodStartYear, c.year);
  }
  st.kevra.statusbox.items.clear();
  st.record.ClientLines[11] = "4/30/2005";
  st.main.CursorDay = 31;
  Run("x", "A", 11);
  EXPECT_NE(Status().find("All zero balances."), std::string::npos) << Status();
}

}  // namespace

// Printed from the on-screen claim form, the period starts on the form's first service line
// and no end is asked: the end is the shown month's last day in the year worked on, never a
// year 2000 made from no year at all, and the message names both of its days whole.
TEST_F(Checks, OnScreenClaimFormPeriodEndsInTheYearWorkedOn) {
  st.claimPrint.PrintFromClaimForm = 1;
  st.main.ShownMonth = 4;
  st.main.ShownYear = 2005;
  EXPECT_EQ(Run("4/12/2005:1000", ""), PeriodOutcome::kGoOn);
  EXPECT_EQ(w.PeriodEndYear, 2005);
  EXPECT_EQ(w.PeriodEndText, "4/30/05");
  EXPECT_EQ(w.PeriodMessage, "from " + w.PeriodStartText + " through 4/30/05.");
  // The message's second part on a line of its own, as the found-for text breaks it.
  EXPECT_NE(Status().find("No visits or payments found for ABC\n" + std::string(15, ' ') + w.PeriodMessage + "\n"),
            std::string::npos)
      << Status();
}
