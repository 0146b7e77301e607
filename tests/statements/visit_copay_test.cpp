// A visit's copay over client line 5: the deductible used up visit by visit, the forms of the
// rewritten line, a copay asked per visit, and the repeat pass that changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "statements/visit_copay.h"
#include "support/app_fixture.h"

namespace {

class Copay : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    st.record.ClientLines.assign(190, "");
    st.record.ClientLines[1] = "Ann Able";
    st.settings.ClientTerm = "Client";
  }
  // One visit; the share and amount it leaves.
  std::pair<double, float> Visit(double fee, double adjusted, double share, int16_t pass = 1, float amount = 0) {
    statements::VisitCopay(st, st.record.ClientLines, "Mar", share, fee, adjusted, 15, "C.P.T. 90834", pass, amount, 2005);
    return {share, amount};
  }
  std::string& Line5() { return st.record.ClientLines[5]; }
};

// The four cases of the deductible, one visit each.
TEST_F(Copay, DeductibleCases) {
  struct Case {
    const char* line5;
    double fee, adjusted, share;
    const char* after;
    double shareAfter;
    float amountAfter;
  };
  const Case cases[] = {
      {"0.2", 100, 80, 0.2, "0.2    +0 deductible", 0.2, 0},               // a: no deductible
      {"", 100, 80, 0, "1    +0 deductible", 0, 0},                        // a, an empty line
      {"0.2+50", 100, 80, 0.2, "0.2   +0 deductible", (30 * 0.2 + 50) / 80, 50},  // b, a share
      {"20+50", 100, 80, 0.25, "20   +0 deductible", 50.0 / 80, 50},     // b, dollars
      {"0.2+80", 100, 80, 0.2, "0.2   +0 deductible", 1, 80},              // c
      {"0.2 F+100", 100, 80, 0.2, "0.2 F   +0 deductible", 1, 80},         // c, on the full fee
      {"20+100", 100, 80, 0.25, "20   + 20 deductible", 1, 80},             // d
      {"+100", 100, 80, 0.25, "1   + 20 deductible", 1, 80},                // d, no copay part
      {"0.2+80", 0, 0, 0.2, "0.2   + 80 deductible", 1, 0},                 // no fee: never divides
      {"  0.2 +50", 100, 80, 0.2, "  0.2   +0 deductible", (30 * 0.2 + 50) / 80, 50},  // b: leading blanks stay
      {"  20 +100", 100, 80, 0.25, "20   + 20 deductible", 1, 80},          // d: blanks trimmed both sides
      {"0.2  ", 100, 80, 0.2, "0.2    +0 deductible", 0.2, 0},             // a: trailing blanks dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line5);
    Line5() = c.line5;
    const auto [share, amount] = Visit(c.fee, c.adjusted, c.share);
    EXPECT_EQ(Line5(), c.after);
    EXPECT_DOUBLE_EQ(share, c.shareAfter);
    EXPECT_FLOAT_EQ(amount, c.amountAfter);
  }
}

// 100 of deductible on a visit of 80 leaves 20; the next visit of 80 with a $20 copay uses
// it up and the client pays a quarter; a repeat pass leaves the line as the first pass did.
TEST_F(Copay, DeductibleAcrossVisitsAndRepeatPass) {
  Line5() = "20+100";
  EXPECT_EQ(Visit(100, 80, 0.25).first, 1);
  EXPECT_EQ(Line5(), "20   + 20 deductible");
  const auto [share, amount] = Visit(100, 80, 0.25);
  EXPECT_DOUBLE_EQ(share, 0.25);
  EXPECT_FLOAT_EQ(amount, 20);
  EXPECT_EQ(Line5(), "20   +0 deductible");
  const std::string first = Line5();
  const auto repeat = Visit(100, 80, 0.5, 2, 33);
  EXPECT_EQ(Line5(), first);
  EXPECT_DOUBLE_EQ(repeat.first, 0.5);
  EXPECT_FLOAT_EQ(repeat.second, 33);
}

// "?" asks once per visit on a first pass, never without a fee or on a repeat pass.
TEST_F(Copay, CopayAskedPerVisit) {
  Line5() = "?";
  screen.dialogAnswers.push_back(testing_support::Typed("$20"));
  const auto [share, amount] = Visit(100, 80, 0);
  EXPECT_FLOAT_EQ(amount, 20);
  EXPECT_DOUBLE_EQ(share, 0.25);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "What was Client's copayment for this visit? ");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Mar/ 15/ 2005 for C.P.T. 90834.");
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Ann Able's fee was  80 on ");
  Visit(0, 0, 0);
  Visit(100, 80, 0.25, 2, 20);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

}  // namespace
