#include "clients/aging.h"

#include <gtest/gtest.h>

#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "platform/files.h"
#include "statements/statement_state.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client record and the
// statement's state.
struct TestState : frame::FrameState {
  clients::ClientRecordState record;
  statements::StatementState statement;
};

const std::string kCr9 = std::string("\r") + std::string(9, ' ');

std::vector<std::string> LoadRecord(const std::string& name) {
  std::vector<std::string> lines;
  EXPECT_TRUE(platform::ReadTextLines(std::string(KEVRA_FIXTURES) + "/aging/" + name, lines).ok);
  EXPECT_EQ(lines.size(), 189u);
  std::vector<std::string> rec(190);
  for (size_t n = 1; n <= 188 && n <= lines.size(); ++n) rec[n] = lines[n - 1];
  if (lines.size() >= 189) rec[0] = lines[188];
  return rec;
}

struct AgingFixture : ::testing::Test {
  TestState st;
  // The odd starting values show what a run writes: spare must stay 7, and interestBase stays -1
  // unless interest is worked out.
  double payments = 30, balanceForward = 200, newCharges = 45, interest = -1, spare = 7, interestBase = -1;
  std::string text = "old";
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.record.ClientLines = LoadRecord("worked_example_before.pat");
    // Statement date, then deposit date, each as month, day and year. Ages are counted to the
    // later of the two.
    st.statement.Aging = {4, 30, 2004, 4, 15, 2004};
    st.statement.StatementCopay = "20";
  }
  void Run() {
    clients::AgingBreakdown(st.tables, st.record.ClientLines, st.statement, payments, balanceForward, newCharges, text,
                            interest, spare, interestBase);
  }
  std::vector<std::string>& L() { return st.record.ClientLines; }
};

TEST_F(AgingFixture, WorkedExampleTextAndLines) {
  Run();
  // The three past amounts add up to 170, which is the 200 carried forward less the payment of 30.
  EXPECT_EQ(text, kCr9 + " 90 days =" + "    70.00" + ":" + " 60 days =" + "    60.00" + ":" + " 30 days =" +
                      "    40.00" + kCr9 + " CURRENT =" + "    45.00");
  EXPECT_EQ(interest, 0);
  EXPECT_EQ(interestBase, -1);  // no interest charged: left as it was
  EXPECT_EQ(spare, 7);
  const auto expected = LoadRecord("worked_example_after.pat");
  for (size_t n = 0; n < 190; ++n) EXPECT_EQ(L()[n], expected[n]) << "line " << n;
}

TEST_F(AgingFixture, LaterDepositDateIsTheReference) {
  st.statement.Aging = {4, 30, 2004, 5, 2, 2004};
  Run();
  EXPECT_EQ(L()[16], "5/2/2004");
  EXPECT_EQ(L()[73], "5/2/2004");
}

TEST_F(AgingFixture, EarlierTextsAreCopiedIntoTheHistory) {
  st.statement.GroupMemberList = "SMITH,BROWN";
  Run();
  EXPECT_EQ(st.statement.GroupsAttendedList, "SMITH,BROWN");
  EXPECT_EQ(L()[103], "3/25/2004:3/31/2004::OTHER PROC:SMITH,BROWN:@BCBS:@AETNA:");
}

struct InterestCase {
  const char* name;
  std::string line71, line72, line73;
  double interest;
  double interestBase;  // -1: left alone
  std::string current;
  std::string line73After;
};

class AgingInterestTest : public AgingFixture, public ::testing::WithParamInterface<InterestCase> {};

TEST_P(AgingInterestTest, ChargesInterest) {
  const InterestCase& c = GetParam();
  L()[71] = c.line71;
  L()[72] = c.line72;
  L()[73] = c.line73;
  Run();
  EXPECT_DOUBLE_EQ(interest, c.interest);
  EXPECT_DOUBLE_EQ(interestBase, c.interestBase);
  ASSERT_GE(text.size(), 19u);
  EXPECT_EQ(text.substr(text.size() - 19), " CURRENT =" + c.current);
  EXPECT_EQ(L()[73], c.line73After);
  EXPECT_EQ(L()[15], " 215");  // interest is not part of the balance forward
  // The date record keeps line 73 as it stood when the call began.
  EXPECT_EQ(L()[103], "3/25/2004:3/31/2004:" + c.line73 + ":OTHER PROC:,:@BCBS:@AETNA:");
}

// OneMonth: 1.5 percent of 170 is 2.55. TwoMonths covers 60 days, but the 40 from 3/25/2004 is
// only 36 days old and earns 36/30 of a month: 130 x 0.03 + 40 x 0.015 x 1.2 = 3.90 + 0.72 = 4.62.
// The high threshold leaves only the 70 of the 90 day group, giving 1.05. A blank threshold
// charges nothing and merely trims the date, while an empty date is filled in without a charge.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgingInterestTest,
    ::testing::Values(
        InterestCase{"OneMonth", "30", "1.5", "3/31/2004", 2.55, 40, "    47.55", "4/30/2004"},
        InterestCase{"TwoMonths", "30", "1.5", "3/1/2004", 4.62, 40, "    49.62", "4/30/2004"},
        InterestCase{"DateTrimmed", "30", "1.5", "  3/31/2004  ", 2.55, 40, "    47.55", "4/30/2004"},
        InterestCase{"ThresholdBlank", "", "1.5", "3/31/2004", 0, -1, "    45.00", "3/31/2004"},
        InterestCase{"ThresholdBlanksOnly", "   ", "1.5", " 3/31/2004", 0, -1, "    45.00", "3/31/2004"},
        InterestCase{"EmptyInterestDate", "30", "1.5", "", 0, -1, "    45.00", "4/30/2004"},
        InterestCase{"BlankRateStillMovesTheDate", "30", "", "3/31/2004", 0, 40, "    45.00", "4/30/2004"},
        InterestCase{"NineHundredNinetySevenDays", "30", "1.5", "8/6/2001", 0, -1, "    45.00", "8/6/2001"},
        // Only entries at least (threshold - 2) days old bear interest: ages 146 and 110 here.
        InterestCase{"HighThresholdSkipsYoungEntries", "100", "1.5", "3/31/2004", 1.05, 60, "    46.05",
                     "4/30/2004"}),
    [](const auto& row) { return std::string(row.param.name); });

struct AgeCase {
  const char* name;
  std::string date, reference;
  int age;
  std::string label;
};

class AgingAgeTest : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgingAgeTest, AgeAndGroup) {
  TestState st;
  base::InitTextTables(st.tables);
  const AgeCase& c = GetParam();
  int age = clients::AgeInDays(st.tables, c.date, c.reference);
  EXPECT_EQ(age, c.age);
  EXPECT_EQ(clients::AgeGroupLabel(age), c.label);
}

// Both sides of each group limit are tried: 29 and 30, 59 and 60, 89 and 90. February counts 28
// days even in 2004, so 2/28 to 3/1 is one day. A date without a year gives 0, and an age too
// large for a signed 16-bit number stops at 32767.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, AgingAgeTest,
    ::testing::Values(AgeCase{"Age29", "4/1/2004", "4/30/2004", 29, ""},
                      AgeCase{"Age30", "3/31/2004", "4/30/2004", 30, " 30 days ="},
                      AgeCase{"Age59", "3/2/2004", "4/30/2004", 59, " 30 days ="},
                      AgeCase{"Age60", "3/1/2004", "4/30/2004", 60, " 60 days ="},
                      AgeCase{"Age89", "1/31/2004", "4/30/2004", 89, " 60 days ="},
                      AgeCase{"Age90", "1/30/2004", "4/30/2004", 90, " 90 days ="},
                      AgeCase{"Age146TwoDigitYear", "12/5/03", "4/30/2004", 146, " 90 days ="},
                      AgeCase{"NoLeapDay", "2/28/2004", "3/1/2004", 1, ""},
                      AgeCase{"NinetyAcrossLeapFebruary", "12/31/2003", "3/31/2004", 90, " 90 days ="},
                      AgeCase{"NoYearIsZero", "3/15", "4/30/2004", 0, ""},
                      AgeCase{"FutureIsNegative", "5/10/2004", "4/30/2004", -10, ""},
                      AgeCase{"CenturyWindow", "4/30/1985", "4/30/2004", 365 * 19, " 90 days ="},
                      // Two-digit years: 79 is the last of this century, 80 the first of the last.
                      AgeCase{"SeventyNineIsThisCentury", "4/30/79", "5/10/2079", 10, ""},
                      AgeCase{"EightyIsTheLastCentury", "4/30/80", "5/10/1980", 10, ""},
                      AgeCase{"SeventyIsThisCentury", "4/30/70", "5/30/2070", 30, " 30 days ="},
                      AgeCase{"TooFarApartClamps", "1/1/1880", "4/30/2079", 32767, " 90 days ="}),
    [](const auto& row) { return std::string(row.param.name); });

// Up to two days off a multiple of 30 counts as the multiple: 28 to 32 become 30, while 27 and 33
// stay. The same rule turns 1 and 2 into 0.
TEST(AgingSnap, InterestDaysSnapToMonths) {
  const int cases[][2] = {{1, 0},   {2, 0},   {3, 3},   {27, 27}, {28, 30}, {30, 30}, {32, 30}, {33, 33},
                          {45, 45}, {58, 60}, {62, 60}, {88, 90}, {92, 90}, {93, 93}, {120, 120}};
  for (const auto& c : cases) EXPECT_EQ(clients::SnapInterestDays(c[0]), c[1]) << c[0];
}

struct SmallFixture : ::testing::Test {
  TestState st;
  double payments = 0, balanceForward = 0, interest = 0, spare = 0, interestBase = 0;
  std::string text;
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.statement.Aging = {4, 30, 2004, 0, 0, 0};
  }
  void Run(double newCharges) {
    clients::AgingBreakdown(st.tables, st.record.ClientLines, st.statement, payments, balanceForward, newCharges, text,
                            interest, spare, interestBase);
  }
  std::vector<std::string>& L() { return st.record.ClientLines; }
};

TEST_F(SmallFixture, RecentBalanceOnlyGivesNoTextButStillRolls) {
  L()[15] = "80";
  L()[16] = "4/10/2004";  // 20 days
  L()[103] = "D103";
  L()[104] = "50";
  L()[103] = "";  // an entry without date is skipped
  balanceForward = 80;
  payments = 10.004;
  Run(25);
  EXPECT_EQ(text, "");
  EXPECT_DOUBLE_EQ(payments, 10);  // rounded to cents in place
  EXPECT_EQ(L()[15], " 95");
  EXPECT_EQ(L()[16], "4/30/2004");
  EXPECT_EQ(L()[103].substr(0, 10), "4/10/2004:");
  EXPECT_EQ(L()[104].substr(0, 9), "70:80:10:");
  EXPECT_EQ(L()[106], " 40");  // the old line 104 after the payments
}

// The 30 paid above the balance of 50 lowers the current amount from 45 to 15. The older snapshot
// falls from 100 to 20, and that 20 is what the 90 day group shows.
TEST_F(SmallFixture, PaymentsAboveTheBalanceGiveCredit) {
  L()[15] = "50";
  L()[16] = "3/1/2004";
  L()[103] = "12/5/2003:";
  L()[104] = "100";
  balanceForward = 50;
  payments = 80;
  Run(45);
  // One group: label, amount, ":" and the current amount on the same line.
  EXPECT_EQ(text, kCr9 + " 90 days =" + "    20.00" + ":" + " CURRENT =" + "    15.00");
  EXPECT_EQ(L()[104].substr(0, 8), "0:50:80:");
  EXPECT_EQ(L()[106], " 20");
  EXPECT_EQ(L()[15], " 15");
}

// A group's amount is the difference between neighbouring snapshots: 100 less -5 gives 105 for the
// 60 day group. The entry at 108 moves on to 134.
TEST_F(SmallFixture, NegativeHistoryAmountWritesNoAmountForItsGroup) {
  L()[107] = "12/5/2003";
  L()[108] = "-5";
  L()[103] = "2/20/2004";
  L()[104] = "100";
  Run(0);
  EXPECT_EQ(L()[134], "-5");  // a negative snapshot is not reduced
  EXPECT_EQ(text, kCr9 + " 90 days =" + ":" + " 60 days =" + "   105.00" + kCr9 + " CURRENT =" + "     0.00");
}

// The full payment of 30 comes off each snapshot and stops at 0: 20 becomes 0, and 35.5 becomes
// 5.5. The text after the colon moves along unchanged.
TEST_F(SmallFixture, PaymentsNeverPushASnapshotBelowZero) {
  L()[104] = "20:X";
  L()[106] = "0:Y";
  L()[108] = "35.5";
  payments = 30;
  Run(0);
  EXPECT_EQ(L()[106], "0:X");
  EXPECT_EQ(L()[108], "0:Y");
  EXPECT_EQ(L()[134], " 5.5");
}

}  // namespace
