// The statement's totals and balances: interest in the totals, the label and line, the split
// between the insurers, the remaining benefits, and an insurers' overpayment credited once.
#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "statements/statement_totals.h"
#include "support/app_fixture.h"

namespace {

using statements::PaymentsResult;
using statements::StatementTotals;

class Totals : public testing_support::AppFixture {
 protected:
  void SetUp() override { st.record.ClientLines.assign(190, ""); }
  // Fees 100, adjusted 100, copay 20: a remainder of 80.
  StatementTotals Split(const std::string& l49, double share, PaymentsResult& pay, int16_t copayVisits = 0) {
    st.record.ClientLines[49] = l49;
    StatementTotals t;
    t.TotalFees = t.TotalAdjFees = 100;
    t.TotalCopay = 20;
    t.CopayVisitCount = copayVisits;
    statements::SplitAndBalance(st.record.ClientLines, st.statement.Totals, t, share, 0, 0, 0, 0, pay);
    return t;
  }
};

TEST_F(Totals, InsurerSplits) {
  struct Case {
    const char* l49;
    double share;
    int16_t visits;
    double ins1, ins2;
  };
  const Case cases[] = {
      {"0.5", 0.2, 0, 30, 50},  // 80 / 0.8 x 0.3 to insurer #1
      {"15", 0.2, 4, 20, 60},   // $15 a visit, four visits
      {"15", 0.2, 6, 0, 80},    // capped at the remainder
      {"?", 0.2, 0, 80, 80},    // each insurer is billed the whole remainder
      {"", 0.2, 0, 80, 0},      // no secondary portion: insurer #1 is billed all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.l49) + " " + std::to_string(c.visits));
    PaymentsResult pay;
    const StatementTotals t = Split(c.l49, c.share, pay, c.visits);
    EXPECT_DOUBLE_EQ(t.Ins1Part, c.ins1);
    EXPECT_DOUBLE_EQ(t.Ins2Part, c.ins2);
  }
}

// With "?" the remaining benefits fall by the remainder less the other insurer's payments,
// and each insurer's payments count as both; empty lines 20 and 21 stay empty.
TEST_F(Totals, RemainingBenefits) {
  PaymentsResult pay;
  pay.Ins1Payments = 30;
  pay.Ins2Payments = 20;
  st.record.ClientLines[20] = "500";
  st.record.ClientLines[21] = "300";
  Split("?", 0.2, pay);
  EXPECT_EQ(st.record.ClientLines[20], " 440");
  EXPECT_EQ(st.record.ClientLines[21], " 250");
  EXPECT_DOUBLE_EQ(pay.Ins1Payments, 50);
  EXPECT_DOUBLE_EQ(pay.Ins2Payments, 50);
  st.record.ClientLines[20].clear();
  st.record.ClientLines[21].clear();
  PaymentsResult none;
  Split("0.5", 0.2, none);
  EXPECT_EQ(st.record.ClientLines[20], "");
  EXPECT_EQ(st.record.ClientLines[21], "");
}

// Insurers that paid 10 more than billed lower the client's balance by 10, once also when
// each was billed the whole remainder.
TEST_F(Totals, OverpaymentCreditedOnce) {
  for (const char* l49 : {"0.5", "?"}) {
    SCOPED_TRACE(l49);
    PaymentsResult pay;
    pay.Ins1Payments = 40;
    pay.Ins2Payments = 50;
    const StatementTotals t = Split(l49, 0.2, pay);
    EXPECT_DOUBLE_EQ(t.InsuranceDue, -10);
    EXPECT_DOUBLE_EQ(t.ClientDue, 20 - 10);
  }
}

TEST_F(Totals, InterestLabelAndLine) {
  StatementTotals t;
  t.TotalFees = 100;
  t.TotalAdjFees = 80;
  t.TotalCopay = 20;
  statements::AddInterest(t, 3.25);
  EXPECT_DOUBLE_EQ(t.TotalFees, 103.25);
  EXPECT_DOUBLE_EQ(t.TotalAdjFees, 83.25);
  EXPECT_DOUBLE_EQ(t.TotalCopay, 23.25);
  EXPECT_EQ(t.InterestText, "$  3.25");

  auto& L = st.record.ClientLines;
  L[5] = "1";
  EXPECT_EQ(statements::TotalsLabel(L, 1, "1"), "Total:  ");
  L[29] = "@BCBS";
  EXPECT_EQ(statements::TotalsLabel(L, 1, "1"), "Totals: ");
  L[29] = "@";
  EXPECT_EQ(statements::TotalsLabel(L, 1, "0.2"), "Totals: ");

  statements::ColumnLayout c;
  c.PlainFeeHead = "FEE    ";
  c.FeeColumn = 44;
  c.AdjFeeColumn = 55;
  c.CopayColumn = 65;
  EXPECT_EQ(statements::TotalsLine(t, c, "Totals: "), "Totals: [Tab( 45);$103.25[Tab( 56);$ 83.25[Tab( 66);$ 23.25");
}

}  // namespace
