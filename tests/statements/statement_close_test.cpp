// The closing block of a statement: which clients a printed receivables run lists, the
// remaining benefits on screen and on paper, the summary switched off, the quick summary
// that asks nothing, and the paper order of a classic statement's closing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "statements/statement_close.h"
#include "support/app_fixture.h"

namespace {

using statements::CloseOutcome;
using Lines = std::vector<std::string>;

class Closing : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.tables.CrText = "\r";
    st.tables.PrinterAnswer() = "Y";
    st.settings.ClientTerm = "Client";
    st.record.ClientLines.assign(190, "");
    Line(1, "Ursula Upd");
    st.statement.EngineClientCode = "UPD";
    st.statement.StatementIndent = 4;
    st.print.SentTextTap = [this](const std::string& text) { sent.push_back(text); };
    w.PeriodStartText = "3/1/2005";
    w.PeriodEndText = "3/31/05";
    v.SnapshotCopay = "0.2";
    Line(5, "0.2");
  }
  void Line(int n, const std::string& text) { st.record.ClientLines[static_cast<size_t>(n)] = text; }
  std::string Paper() const {
    std::string all;
    for (const auto& s : sent) all += s;
    return all;
  }
  bool OnBox(const std::string& part) const {
    for (const auto& l : st.kevra.statusbox.items)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  CloseOutcome Close() { return statements::CloseStatusAndSummary(st.Statements(), w, t, v); }

  statements::StatementWork w;
  statements::StatementTotals t;
  statements::ClosingValues v;
  Lines sent;
};

// "A" lists everyone, "B" a client with payments, charges or money owed, "C" only one who
// owes money. Listed or not, a client's payments and charges count once in the run.
TEST_F(Closing, ReceivablesFilter) {
  struct Case {
    const char* who;
    double charges, forward, paid;
    bool listedA, listedB, listedC;
  };
  const Case cases[] = {
      {"owing", 100, 0, 0, true, true, true},
      {"visits paid", 100, 0, 100, true, true, false},
      {"payments only", 0, 50, 50, true, true, false},
      {"nothing", 0, 0, 0, true, false, false},
  };
  st.statement.EngineSubMode = 13;
  for (const Case& c : cases) {
    for (const char* answer : {"A", "B", "C"}) {
      sent.clear();
      st.statement.Totals = {};
      t = {};
      t.TotalAdjFees = t.TotalCopay = c.charges;
      w.period.PeriodStartBalance = c.forward;
      w.payments.ClientPayments = c.paid;
      w.payments.PaymentsText = c.paid > 0 ? "Payments and adjustments: \rcheck\r" : "";
      v.AllClientsAnswer = answer;
      Close();
      const bool listed = Paper().find("Status for UPD (Ursula Upd) for 3/1/2005 through 3/31/05") != std::string::npos;
      const bool want = answer[0] == 'A' ? c.listedA : answer[0] == 'B' ? c.listedB : c.listedC;
      EXPECT_EQ(listed, want) << c.who << " " << answer;
      EXPECT_DOUBLE_EQ(st.statement.Totals.RunPaymentsTotal, c.paid) << c.who << " " << answer;
      EXPECT_DOUBLE_EQ(st.statement.Totals.RunChargesTotal, c.charges) << c.who << " " << answer;
    }
  }
}

// A single statement never prints "Status for"; line 20 of 500 with one carrier reads
// "ur.: " on paper and "Remaining benefits for ins#1" on screen.
TEST_F(Closing, RemainingBenefitsOneCarrier) {
  st.statement.EngineSubMode = 3;
  v.PrintHeading = 1;
  Line(29, "@BCBS");
  Line(20, "500");
  t.TotalAdjFees = 100;
  t.TotalCopay = 20;
  t.Ins1Part = 80;
  t.ClientDue = 20;
  bool moneyLines = false;
  v.PrintInterestAndTotals = [&] {
    moneyLines = true;
    sent.push_back("<interest and totals>");
  };
  EXPECT_EQ(Close(), CloseOutcome::kUpdate);
  EXPECT_TRUE(moneyLines);
  const std::string paper = Paper();
  EXPECT_EQ(paper.find("Status for"), std::string::npos);
  EXPECT_NE(paper.find("[Tab(10);Remaining benefits for insur.: $   500.00\r"), std::string::npos) << paper;
  EXPECT_TRUE(OnBox("Remaining benefits for ins#1$   500.00")) << ::testing::PrintToString(st.kevra.statusbox.items);
  EXPECT_TRUE(OnBox("Client Amount now due $   20.00"));
  // The paper order: money lines, "SUMMARY:", the rows, the benefits.
  const size_t money = paper.find("<interest and totals>"), summary = paper.find("[Tab( 5);SUMMARY:\r"),
               rows = paper.find("Fees Charged"), benefits = paper.find("Remaining benefits");
  EXPECT_LT(money, summary);
  EXPECT_LT(summary, rows);
  EXPECT_LT(rows, benefits);
  EXPECT_NE(benefits, std::string::npos);
}

TEST_F(Closing, TwoCarriersOnPaper) {
  v.PrintHeading = 1;
  Line(29, "@BCBS");
  Line(67, "@AETNA");
  Line(20, "500");
  Line(21, "250");
  Close();
  EXPECT_NE(Paper().find("[Tab(10);Remaining benefits for ins#1, ins#2: $   500.00, $   250.00\r"), std::string::npos)
      << Paper();
  EXPECT_TRUE(OnBox("Remaining benefits for ins#2: $   250.00"));
}

// " SUM:" in settings line 42 drops "SUMMARY:" and the paper rows.
TEST_F(Closing, SummarySwitchedOff) {
  v.PrintHeading = 1;
  st.settings.UserData[42] = " SUM:";
  Close();
  EXPECT_EQ(Paper().find("SUMMARY:"), std::string::npos);
  EXPECT_EQ(Paper().find("Fees Charged"), std::string::npos);
  st.settings.UserData[42].clear();
  Close();
  EXPECT_NE(Paper().find("SUMMARY:"), std::string::npos);
}

// A quick summary ends after the screen rows, and the closing block then asks nothing.
TEST_F(Closing, QuickSummaryAsksNothing) {
  st.main.SetReportFlag(2, 1);
  v.PrintHeading = 1;
  EXPECT_EQ(Close(), CloseOutcome::kQuickSummary);
  EXPECT_EQ(Paper(), "");

  st.clients.CurrentClientFile = "UPD.pat";
  statements::UpdateValues u;
  statements::StubValues stub;
  st.statement.StyleChoice = statements::StatementStyle::kClassic;
  statements::CloseStatement(st.Statements(), w, t, v, u, stub);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_FALSE(st.kevra.checktype[4].shown);
  EXPECT_FALSE(u.Written);
  EXPECT_EQ(w.UpdateAnswer, "N");
}

// A claim-form run ends its statement before the summary lines.
TEST_F(Closing, ClaimRunEndsBeforeSummary) {
  v.PrintHeading = 1;
  st.claimPrint.WholeFormPrint = 1;
  EXPECT_EQ(Close(), CloseOutcome::kClaimRun);
  EXPECT_EQ(Paper().find("SUMMARY:"), std::string::npos);
}

// A run over all clients prints a client again with the letterhead when it owes money or had
// activity.
TEST_F(Closing, RepeatWithHeading) {
  st.statement.EngineSubMode = 14;
  st.tables.PrinterAnswer() = "N";
  Close();
  EXPECT_EQ(v.RepeatWithHeading, 0);
  w.visits.VisitDay[1] = 3;
  Close();
  EXPECT_EQ(v.RepeatWithHeading, 1);
}

}  // namespace
