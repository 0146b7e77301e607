// The payments and adjustments list of a statement over check tables as a deposit scan left
// them: the check text forms, where insurance credits go, the dates that count, and the
// day-by-day reading after a scan too long to hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposits/deposit_days.h"
#include "statement_fixture.h"
#include "statements/payments_list.h"
#include "statements/statement_deposits.h"

namespace {

using statements::StatementWork;

struct Check {
  int month, day;
  double amount;
  std::string text;
  int year = 2005;
};

class Payments : public statement_test::StatementFixture {
 protected:
  // A March 2005 statement of ABC (or `code`) whose last visit was 3/28 and last deposit
  // considered 3/1.
  StatementWork March(const std::string& code = "abc") {
    StatementWork w = Period(code, 3, 1, 2005, 3, 31, 2005);
    w.shared.LastDepMonth = 3;
    w.shared.LastDepDay = 1;
    w.period.LastDepYear = 2005;
    w.shared.WorkYear = 2005;
    w.visits.VisitMonth[1] = 3;
    w.visits.VisitDay[1] = 28;
    w.visits.VisitYear[1] = 2005;
    w.LastPeriodVisit = 1;
    return w;
  }
  void Load(const std::vector<Check>& checks) {
    auto& d = st.deposits;
    int i = 1;
    for (const Check& c : checks) {
      const auto k = static_cast<size_t>(i++);
      d.CheckAmounts[k] = c.amount;
      d.CheckTexts[k] = c.text;
      d.CheckMonth[k] = static_cast<int16_t>(c.month);
      d.CheckDay[k] = static_cast<int16_t>(c.day);
      d.CheckYear[k] = static_cast<int16_t>(c.year);
    }
    st.statement.ScanEntryEnd = static_cast<int16_t>(i);
  }
  std::vector<std::string> Lines(const StatementWork& w) const {
    std::vector<std::string> out;
    std::string rest = w.payments.PaymentsText;
    for (size_t cr = rest.find('\r'); cr != std::string::npos; cr = rest.find('\r')) {
      out.push_back(rest.substr(0, cr));
      rest = rest.substr(cr + 1);
    }
    return out;
  }
};

using List = std::vector<std::string>;

// Each text form over client lines 29, 67 and 66: the line it gives (kind, note, label) and
// the sum it adds to.
TEST_F(Payments, CheckTextsAndWhereTheyCount) {
  struct Case {
    const char* text;
    double amount;
    const char* l29;
    const char* l67;
    const char* l66;
    List lines;  // after the heading
    double own, ins1, ins2;
  };
  const Case cases[] = {
      {"ABC", 50, "@BCBS", "", "", {"  $ 50.00 on 3/5/2005 "}, 50, 0, 0},
      {"abc:thanks {2}", 20, "@BCBS", "", "", {"  $ 20.00 on 3/5/2005:THANKS (2)"}, 20, 0, 0},
      {"$ABC", 10, "", "", "", {"  $ 10.00 on 3/5/2005 (Cash) "}, 10, 0, 0},
      {"+ABC", -5, "", "", "", {"  $ -5.00 on 3/5/2005 (Adjust.) "}, -5, 0, 0},
      {"@BCBS:ABC=30 first:XYZ=10:ABC=12", 52, "@BCBS", "", "",
       {"  $ 30.00 on 3/5/2005::FIRST(@BCBS) ", "  $ 12.00 on 3/5/2005 (@BCBS) "}, 0, 42, 0},
      // A note of digits after the blank stays out of the amount.
      {"@BCBS:ABC=96 2/28", 96, "@BCBS", "", "", {"  $ 96.00 on 3/5/2005::2/28(@BCBS) "}, 0, 96, 0},
      {"@BCBS:ABC=0:ABC=5", 5, "@BCBS", "", "", {}, 0, 0, 0},
      {"ABC", 0, "", "", "", {}, 0, 0, 0},
      {"+@BCBS:ABC=7", 7, "@BCBS", "", "", {"  $  7.00 on 3/5/2005 (@BCBS)  (Adjust.) "}, 0, 7, 0},
      {".ABC", 9, "", "", "", {}, 0, 0, 0},
      {"ABCD", 9, "", "", "", {}, 0, 0, 0},
      {"@AETNA:ABC=25", 25, "", "", "", {"  $ 25.00 on 3/5/2005  (insurance:@AETNA: :credited to Ins. Co.)"}, 0, 25, 0},
      {"@AETNA:ABC=25", 25, "@", "", "Y", {"  $ 25.00 on 3/5/2005  (insurance:@AETNA: :credited to Ins. Co. #1)"},
       0, 25, 0},
      {"@AETNA:ABC=25", 25, "@BCBS", "@AETNA", "", {"  $ 25.00 on 3/5/2005 (@AETNA) "}, 0, 0, 25},
      {"@OTHER:ABC=5", 5, "@BCBS", "@AETNA", "",
       {"  $  5.00 on 3/5/2005  (insurance:@OTHER: :credited to Ins. Co. #2)"}, 0, 0, 5},
      {"@OTHER:ABC=5", 5, "@", "@AETNA", "",
       {"  $  5.00 on 3/5/2005  (insurance:@OTHER: :credited to Ins. Co. #2)"}, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto& L = st.record.ClientLines;
    L[29] = c.l29;
    L[67] = c.l67;
    L[66] = c.l66;
    Load({{3, 5, c.amount, c.text}});
    StatementWork w = March();
    statements::CollectPaymentsAndAdjustments(st.Statements(), w);
    List expected;
    if (!c.lines.empty()) expected.push_back("Payments and adjustments: ");
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Lines(w), expected);
    EXPECT_DOUBLE_EQ(w.payments.ClientPayments, c.own);
    EXPECT_DOUBLE_EQ(w.payments.Ins1Payments, c.ins1);
    EXPECT_DOUBLE_EQ(w.payments.Ins2Payments, c.ins2);
    EXPECT_EQ(w.payments.CollectionState, 3);
  }
  EXPECT_EQ(st.statement.EngineClientCode, "ABC");
}

// A client who names no insurer and is credited by an insurance check gets "@" as insurer.
TEST_F(Payments, EmptyInsurerBecomesAt) {
  Load({{3, 5, 25, "@AETNA:ABC=25"}});
  StatementWork w = March();
  statements::CollectPaymentsAndAdjustments(st.Statements(), w);
  EXPECT_EQ(st.record.ClientLines[29], "@");
  EXPECT_EQ(w.PrimaryCarrier, "@");
}

// Which dates count: not the last deposit considered itself; one payment day after the
// period's end (the next one not); with a cut-off, nothing after it. The last own payment's
// date is handed back.
TEST_F(Payments, DatesThatCount) {
  struct Case {
    const char* cutoff;
    List dates;
    int lastDay;
  };
  const std::vector<Check> checks = {{3, 1, 11, "ABC"}, {3, 20, 12, "ABC"}, {3, 25, 13, "ONE"},
                                     {4, 5, 14, "ABC"}, {4, 10, 15, "ABC"}};
  const Case cases[] = {
      {"", {"3/20/2005", "4/5/2005"}, 5},
      {"3/31/2005", {"3/20/2005"}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cutoff);
    Load(checks);
    StatementWork w = March();
    w.shared.PaymentCutoffText = c.cutoff;
    statements::CollectPaymentsAndAdjustments(st.Statements(), w);
    List dates;
    for (const std::string& line : Lines(w))
      if (line.find(" on ") != std::string::npos) dates.push_back(base::Trim(line.substr(line.find(" on ") + 4)));
    EXPECT_EQ(dates, c.dates);
    EXPECT_EQ(w.payments.LastOwnDay, c.lastDay);
  }
}

// Other clients' checks on the client's own days change nothing; a day of other clients'
// checks alone after the period's end is the one payment day that counts, so that the
// client's check of a later day does not.
TEST_F(Payments, OtherClientsChecksAmongTheClients) {
  st.record.ClientLines[29] = "@BCBS";
  const std::vector<Check> march = {{3, 5, 50, "abc"}, {3, 5, 11, "@BCBS:ONE=5:abc=6"}, {3, 20, 12, "ABC:ck 7"}};
  const Check later = {4, 10, 15, "$ABC"};
  const std::vector<Check> mixed = {{3, 5, 9, "ONE"},  {3, 5, 50, "abc"},      {3, 5, 8, "TWO"},
                                    {3, 5, 11, "@BCBS:ONE=5:abc=6"},            {3, 5, 7, "ABCD"},
                                    {3, 20, 6, "TWO"}, {3, 20, 12, "ABC:ck 7"}, {3, 20, 5, "+ONE"},
                                    {4, 5, 4, "ONE"},  {4, 5, 3, "@BCBS:TWO=3"}, later,
                                    {4, 10, 2, "ONE"}};
  const auto collect = [&](std::vector<Check> checks) {
    Load(checks);
    StatementWork w = March();
    statements::CollectPaymentsAndAdjustments(st.Statements(), w);
    return w;
  };
  std::vector<Check> withLater = march;
  withLater.push_back(later);
  const StatementWork own = collect(march), ownAndLater = collect(withLater), among = collect(mixed);
  EXPECT_EQ(Lines(among), Lines(own));
  ASSERT_EQ(Lines(own).size(), 4u);  // the heading and the three lines of March
  // Without the other clients' day the later check is the payment day after the period.
  ASSERT_EQ(Lines(ownAndLater).size(), 5u);
  EXPECT_NE(Lines(ownAndLater).back().find("4/10/2005 (Cash)"), std::string::npos);
  EXPECT_DOUBLE_EQ(among.payments.ClientPayments, 62);
  EXPECT_DOUBLE_EQ(among.payments.Ins1Payments, 6);
  EXPECT_EQ(among.payments.LastOwnDay, 20);
}

// A run over several clients reads one scan's tables for all of them: each client gets its
// own checks from what the first one found, and a check added to the tables, a scan loaded
// again with a text changed, or a new call after a change in place shows at once.
TEST_F(Payments, OneScanForEveryClientOfARun) {
  st.record.ClientLines[29] = "@BCBS";
  std::vector<Check> checks = {{3, 5, 50, "ABC"}, {3, 5, 30, "XYZ"}, {3, 6, 40, "@BCBS:XYZ=15:ABC=25"},
                               {3, 7, 10, "$xyz"}};
  Load(checks);
  StatementWork abc = March();
  statements::CollectPaymentsAndAdjustments(st.Statements(), abc);
  EXPECT_EQ(Lines(abc), (List{"Payments and adjustments: ", "  $ 50.00 on 3/5/2005 ", "  $ 25.00 on 3/6/2005 (@BCBS) "}));
  // The next clients of the run start their statements from what the run found so far.
  const auto next = [&](const std::string& code, const StatementWork& before) {
    StatementWork w = March(code);
    w.checksByClient = before.checksByClient;
    statements::CollectPaymentsAndAdjustments(st.Statements(), w);
    return w;
  };
  const StatementWork xyz = next("xyz", abc);
  EXPECT_EQ(Lines(xyz), (List{"Payments and adjustments: ", "  $ 30.00 on 3/5/2005 ", "  $ 15.00 on 3/6/2005 (@BCBS) ",
                              "  $ 10.00 on 3/7/2005 (Cash) "}));
  checks.push_back({3, 8, 20, "ABC:late"});
  Load(checks);
  EXPECT_EQ(Lines(next("abc", xyz)).back(), "  $ 20.00 on 3/8/2005:LATE");

  checks[0].text = "XYZ";
  Load(checks);
  StatementWork fresh = March();
  statements::CollectPaymentsAndAdjustments(st.Statements(), fresh);
  EXPECT_EQ(Lines(fresh), (List{"Payments and adjustments: ", "  $ 25.00 on 3/6/2005 (@BCBS) ", "  $ 20.00 on 3/8/2005:LATE"}));

  // The same number of checks read again from the deposit files, one of them now ABC's.
  const auto scan = [&](const std::string& text, const StatementWork* before) {
    WriteDeposits(5, {{3, 5, {{50, "ABC"}, {30, text}}}});
    // Another year opened in between, so that the files of 2005 are read afresh.
    int16_t other = 2004;
    EXPECT_TRUE(deposits::OpenDepositFiles(st.deposits, *st.screen, st.settings.DataFolder, other).ok);
    StatementWork w = March();
    w.shared.WorkMonth = 3;
    if (before) w.checksByClient = before->checksByClient;
    statements::ScanDepositsForStatement(st.Statements(), w);
    statements::CollectPaymentsAndAdjustments(st.Statements(), w);
    return w;
  };
  const StatementWork first = scan("XYZ", nullptr);
  EXPECT_EQ(Lines(first), (List{"Payments and adjustments: ", "  $ 50.00 on 3/5/2005 "}));
  EXPECT_EQ(Lines(scan("+ABC", &first)),
            (List{"Payments and adjustments: ", "  $ 50.00 on 3/5/2005 ", "  $ 30.00 on 3/5/2005 (Adjust.) "}));
}

// A month of other clients' deposit days around the client's own checks: the days before
// the cut-off change nothing but the day the payments are taken through and whether a day
// after the last visit was seen, so that the list and that day come out as if each day were
// examined, whether the client's checks lie among them, after the last visit or after the
// period, and with no visit at all. The payments are taken through the last day examined: the
// period's last deposit day, or the one payment day after the period when no deposit day lies
// between the last visit and the period's end. A day of April among March's, as a table out
// of date order has it, counts where it stands: the client's checks after it count as after
// the cut-off, and the second of them ends the list; without a visit every day is one after
// the visit, and the April day ends the list at once. So does it after a day of March back
// among them once a day after the last visit was seen.
TEST_F(Payments, ManyOtherDaysAroundTheClientsChecks) {
  struct Case {
    int lastVisitDay;          // 0: no visit in the period
    std::vector<int> ownDays;  // March days; 32 to 34 stand for April 1 to 3
    std::vector<int> listed;
    int throughMonth, throughDay;
    int strayAfter = 0;  // a check of the stray day stands in the table after this March day
    int strayMonth = 4, strayDay = 1, strayYear = 2005;
  };
  const Case cases[] = {
      {28, {6, 15, 29}, {6, 15, 29}, 3, 30},
      {28, {2, 3, 4}, {2, 3, 4}, 3, 30},
      {10, {6}, {6}, 3, 30},
      {28, {34}, {}, 3, 30},
      {30, {30, 34}, {30}, 4, 1},
      {0, {6, 34}, {6}, 3, 30},
      {0, {}, {}, 3, 30},
      {28, {12, 14, 16}, {12, 14}, 3, 14, 10},
      {0, {12, 14, 16}, {}, 3, 10, 10},
      // March 5 again after the period's last deposit day: the days after the last visit
      // were seen, and April's first day ends the list.
      {28, {34}, {}, 3, 5, 30, 3, 5},
      // The cut-off day among earlier days: the client's checks after it count as after the
      // cut-off, and the second of them ends the list.
      {28, {22, 24, 26}, {22, 24}, 3, 24, 20, 3, 31},
      // A day without its year compares by month and day alone: March 25 changes nothing.
      {28, {6, 15, 29}, {6, 15, 29}, 3, 30, 20, 3, 25, 0},
      {0, {6, 34}, {6}, 3, 30, 20, 3, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lastVisitDay) + " " + std::to_string(c.ownDays.size()) + " " +
                 std::to_string(c.strayAfter));
    std::vector<Check> checks;
    for (int day = 2; day <= 36; ++day) {
      if (day == 31) continue;
      const int m = day > 31 ? 4 : 3, d = day > 31 ? day - 31 : day;
      checks.push_back({m, d, 5, "ONE"});
      for (int own : c.ownDays)
        if (own == day) checks.push_back({m, d, static_cast<double>(day), "ABC"});
      if (day == c.strayAfter) checks.push_back({c.strayMonth, c.strayDay, 5, "ONE", c.strayYear});
    }
    Load(checks);
    StatementWork w = March();
    if (c.lastVisitDay == 0) {
      w.visits.VisitDay[1] = 0;
      w.LastPeriodVisit = 0;
    } else {
      w.visits.VisitDay[1] = static_cast<int16_t>(c.lastVisitDay);
    }
    statements::CollectPaymentsAndAdjustments(st.Statements(), w);
    List expected;
    if (!c.listed.empty()) expected.push_back("Payments and adjustments: ");
    for (int day : c.listed)
      expected.push_back("  $ " + std::string(day < 10 ? " " : "") + std::to_string(day) + ".00 on 3/" +
                         std::to_string(day) + "/2005 ");
    EXPECT_EQ(Lines(w), expected);
    EXPECT_EQ(w.PaymentsThroughMonth, c.throughMonth);
    EXPECT_EQ(w.PaymentsThroughDay, c.throughDay);
    EXPECT_EQ(w.PaymentsThroughYear, 2005);
  }
}

// No checks loaded and no day-by-day reading: an empty list, nothing summed.
TEST_F(Payments, NothingLoaded) {
  st.statement.ScanEntryEnd = 0;
  StatementWork w = March();
  statements::CollectPaymentsAndAdjustments(st.Statements(), w);
  EXPECT_TRUE(w.payments.PaymentsText.empty());
  EXPECT_EQ(w.payments.CollectionState, 3);
}

// After a scan skipped for its length the deposit files are read one day at a time: the
// same list and sums as from the scan's tables.
TEST_F(Payments, DayByDayReadingGivesTheBatchsList) {
  WriteDeposits(4, {{11, 25, {{10, "ABC"}, {7, "@BCBS:ABC=7"}}}, {12, 3, {{20, "$ABC"}}}});
  WriteDeposits(5, {{1, 10, {{30, "ABC:JAN"}}}, {2, 15, {{40, "@BCBS:ABC=15 note:ONE=25"}}}});
  st.record.ClientLines[29] = "@BCBS";
  const auto statement = [&] {
    StatementWork w = Period("ABC", 11, 21, 2004, 2, 28, 2005);
    w.shared.LastDepMonth = 11;
    w.shared.LastDepDay = 20;
    w.period.LastDepYear = 2004;
    w.shared.WorkMonth = 11;
    w.shared.WorkYear = 2004;
    return w;
  };
  StatementWork batch = statement();
  statements::ScanDepositsIfNeeded(st.Statements(), batch);
  ASSERT_EQ(st.statement.DepositScanSkipped, 0);
  statements::CollectPaymentsAndAdjustments(st.Statements(), batch);

  StatementWork days = statement();
  st.statement.DepositScanSkipped = 1;
  statements::CollectPaymentsAndAdjustments(st.Statements(), days);
  EXPECT_EQ(Lines(days), Lines(batch));
  EXPECT_EQ(Lines(days).size(), 6u);
  EXPECT_DOUBLE_EQ(days.payments.ClientPayments, 60);
  EXPECT_DOUBLE_EQ(days.payments.Ins1Payments, 22);
  EXPECT_DOUBLE_EQ(batch.payments.ClientPayments, 60);
  EXPECT_EQ(days.payments.LastOwnMonth, 1);
  EXPECT_EQ(days.payments.LastOwnDay, 10);
}

}  // namespace
