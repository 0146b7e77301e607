/*
 * Checks the search for visits that no insurance payment covers, from reading the text up to the
 * clicks that start it. The table tests take the steps singly: a payment line yields its date and
 * its service list, the list is split into elements with a start and an end, and missing years are
 * filled in from the payment's date. The scan tests put visit and payment lines into the form's
 * lists, run the search on the whole state, and read the outcome from the visit lines, dialogs,
 * beeps and captions. Between clicks, the found visit and payment indexes in the state keep the
 * search's place.
 */
#include "clients/unpaid_visits.h"

#include <gtest/gtest.h>

#include "app_state.h"
#include "deposits/kevra_screen.h"
#include "support/scripted_screen.h"
#include "support/kevra_parts_of.h"

namespace {

using clients::ServiceElement;

struct ListCase {
  // Also becomes the end of the test's name, so it must be unique within its table and hold only
  // letters, digits or underscores.
  const char* name;
  std::string list;
  // A range fills both halves. A single date before a comma or a joining word goes into the first
  // half and the last one into the second, so "1/5/2004, 1/12/2004" gives {"1/5/2004", ""} and
  // {"", "1/12/2004"}.
  std::vector<ServiceElement> elements;
};

class ServiceListTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(ServiceListTable, SplitsElements) {
  EXPECT_EQ(clients::ParseServiceList(GetParam().list), GetParam().elements);
}

// The list ends at "(", closed or not, so the dash in "@BLUE-CROSS" makes no range. "TO" joins two
// dates only when a date follows; before "DATE" it stays part of the text.
INSTANTIATE_TEST_SUITE_P(
    Lists, ServiceListTable,
    ::testing::Values(
        ListCase{"Dash", "1/5/2004-1/20/2004(@BCBS)", {{"1/5/2004", "1/20/2004"}}},
        ListCase{"BlankDash", "1/5/2004 - 1/20/2004 (@BCBS)", {{"1/5/2004", "1/20/2004"}}},
        ListCase{"Through", "1/5/2004 THROUGH 1/20/2004(@X)", {{"1/5/2004", "1/20/2004"}}},
        ListCase{"ThruLowerCase", "1/5/2004 thru 1/20/2004 (@X)", {{"1/5/2004", "1/20/2004"}}},
        ListCase{"To", "1/5 TO 1/20(@X)", {{"1/5", "1/20"}}},
        ListCase{"ToFollowedByWordIsNoRange", "1/5/2004 TO DATE(@X)", {{"", "1/5/2004 TO DATE"}}},
        ListCase{"CommaBlank", "1/5/2004, 1/12/2004(@X)", {{"1/5/2004", ""}, {"", "1/12/2004"}}},
        ListCase{"Comma", "1/5/2004,1/12/2004(@X)", {{"1/5/2004", ""}, {"", "1/12/2004"}}},
        ListCase{"AndJoinsSingles", "1/5/2004 AND 1/12/2004(@X)", {{"1/5/2004", ""}, {"", "1/12/2004"}}},
        ListCase{"PlusJoinsSingles", "1/5/2004 + 1/12/2004(@X)", {{"1/5/2004", ""}, {"", "1/12/2004"}}},
        ListCase{"AmpersandJoinsSingles", "1/5/2004 & 1/12/2004(@X)", {{"1/5/2004", ""}, {"", "1/12/2004"}}},
        ListCase{"LeadingWordDropped", "DOS 1/5/2004-1/9/2004(@X)", {{"1/5/2004", "1/9/2004"}}},
        ListCase{"SingleThenRange", "1/2/2004, 1/5/2004-1/9/2004(@X)", {{"1/2/2004", ""}, {"1/5/2004", "1/9/2004"}}},
        ListCase{"DashAfterMarkIsNoRange", "1/5/2004(@BLUE-CROSS)", {{"", "1/5/2004"}}},
        ListCase{"UnknownInsurer", "2/3/2004-2/4/2004 (UNKNOWN", {{"2/3/2004", "2/4/2004"}}},
        ListCase{"SingleWithColonTail", "1/5/2004:2/9/2004(@X)", {{"", "1/5/2004"}, {"", "2/9/2004"}}},
        ListCase{"MarkOnly", "(@BCBS)", {}},
        ListCase{"Empty", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

struct LineCase {
  const char* name;
  std::string line;
  bool insurance;
  bool hasDate;
  // Compared only when hasDate is true; the zeros in the client payment's row are mere filling.
  int month, day, year;
  std::string serviceList;
};

class PaymentLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(PaymentLineTable, ReadsTheLine) {
  const LineCase& c = GetParam();
  auto info = clients::ReadPaymentLine(c.line);
  EXPECT_EQ(info.insurance, c.insurance);
  EXPECT_EQ(info.hasDate, c.hasDate);
  if (c.hasDate) {
    EXPECT_EQ(info.month, c.month);
    EXPECT_EQ(info.day, c.day);
    EXPECT_EQ(info.year, c.year);
  }
  // Works from the raw line, not from the info read above, so it is checked for client payments
  // too.
  EXPECT_EQ(clients::ServiceListOf(c.line), c.serviceList);
}

// The row with neither "@" nor "(unknown)" is a client payment: no date is read, and its service
// list is the whole line without the outer blanks. A two-digit year is completed, so 3/1/04 is
// read as 2004.
INSTANTIATE_TEST_SUITE_P(
    Lines, PaymentLineTable,
    ::testing::Values(
        LineCase{"InsuranceWithNote", "     $80.00 on 2/10/2004::1/5/2004-1/12/2004(@BCBS) ", true, true, 2, 10, 2004,
                 "1/5/2004-1/12/2004(@BCBS)"},
        // The date runs up to the first ":", so its year is read from "(insurance" as 2000.
        LineCase{"InsuranceDefaultLabel", "     $80.00 on 2/10/2004 (insurance:@BCBS: :credited to Ins. Co.)", true,
                 true, 2, 10, 2000, ":credited to Ins. Co.)"},
        LineCase{"OnlyColonAt", "$5.00 ON 3/1/04 x:@AETNA", true, true, 3, 1, 2004, "@AETNA"},
        LineCase{"UnknownLowerCase", "$5.00 on 3/1/2004:1/5/2004 (unknown)", true, true, 3, 1, 2004,
                 "1/5/2004 (unknown)"},
        LineCase{"ClientPaymentNoNote", "     $20.00 on 1/12/2004 (Cash) ", false, false, 0, 0, 0,
                 "$20.00 on 1/12/2004 (Cash)"}),
    [](const auto& row) { return std::string(row.param.name); });

// The date is the text after " on " up to the next blank or colon, and it is empty when " on " is
// not found.
TEST(UnpaidVisitsParts, ClientPaymentDate) {
  EXPECT_EQ(clients::ClientPaymentDate("     $20.00 on 1/12/2004 (Cash) "), "1/12/2004");
  EXPECT_EQ(clients::ClientPaymentDate("     $20.00 on 1/12/2004:late check"), "1/12/2004");
  EXPECT_EQ(clients::ClientPaymentDate("     $20.00 ON 1/12/2004 "), "");  // lower-case " on " only
}

struct YearCase {
  const char* name;
  ServiceElement in;
  std::string paymentLine;
  bool ok;
  // Left empty where ok is false, because the element is not compared after a failed fill.
  ServiceElement out;
};

class MissingYearTable : public ::testing::TestWithParam<YearCase> {};

TEST_P(MissingYearTable, FillsYears) {
  const YearCase& c = GetParam();
  // The years are filled in place, so the test works on a copy of the constant parameter.
  ServiceElement e = c.in;
  EXPECT_EQ(clients::FillMissingYears(e, clients::ReadPaymentLine(c.paymentLine)), c.ok);
  if (c.ok) {
    EXPECT_EQ(e, c.out);
  }
}

// Dated in February 2004, so a January range without years falls in 2004 and a December one in
// 2003. The colon is needed: in the row whose payment line has none, no payment date is found and
// the fill gives up.
const std::string kFeb = "$1.00 on 2/10/2004::x(@X)";

// When neither end has a year, the start gets four digits and the end two: 12/1 and 12/20 become
// 12/1/2003 and 12/20/03. When one end has a year, the other takes it unchanged. A single date
// without a year is never completed.
INSTANTIATE_TEST_SUITE_P(
    Years, MissingYearTable,
    ::testing::Values(
        YearCase{"RangeTakesPaymentYear", {"1/5", "1/20"}, kFeb, true, {"1/5/2004", "1/20/04"}},
        YearCase{"DecemberRangeTakesYearBefore", {"12/1", "12/20"}, kFeb, true, {"12/1/2003", "12/20/03"}},
        YearCase{"SingleWithoutYearGivesUp", {"", "1/5"}, kFeb, false, {}},
        YearCase{"CommaSingleWithoutYearGivesUp", {"1/5", ""}, kFeb, false, {}},
        YearCase{"NoPaymentDateGivesUp", {"1/5", "1/20"}, "$1.00 on 2/10/2004 (@X)", false, {}},
        YearCase{"StartTakesEndYear", {"1/5", "1/20/2004"}, kFeb, true, {"1/5/2004", "1/20/2004"}},
        YearCase{"EndTakesStartYear", {"1/5/2003", "1/20"}, kFeb, true, {"1/5/2003", "1/20/2003"}},
        YearCase{"BothHaveYears", {"1/5/2003", "1/20/2003"}, kFeb, true, {"1/5/2003", "1/20/2003"}},
        YearCase{"SingleWithYearKept", {"", "1/5/2004"}, kFeb, true, {"", "1/5/2004"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The full-screen form's lists: three visits and, after the heading, two payments.
struct ScanFixture : ::testing::Test {
  AppState st;
  testing_support::ScriptedScreen screen;
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    auto& k = st.kevra;
    k.cbovisitdata.items = {"01/05/2004  90806 $100.00 $80.00 $0.00", "01/12/2004  90806 $100.00 $80.00 $0.00",
                    "01/19/2004  90806 $100.00 $80.00 $80.00"};
    // Gives the button a known place, because the caption saying that all visits are reimbursed is
    // expected to appear at the same spot.
    k.checktype[0].left = 500;
    k.checktype[0].top = 700;
  }
  void Payments(std::vector<std::string> lines) {
    // The heading takes index 0, so the first payment line is at index 1, as the list indexes
    // expected below assume.
    st.kevra.cboDeposit2.items = {"Payments and credits:"};
    for (auto& l : lines) st.kevra.cboDeposit2.items.push_back(l);
  }
  int16_t Scan() {
    // Scan mode has to be on before the call; the search is expected to switch it off when it
    // finishes.
    st.unpaid.ScanFlag = 1;
    int16_t count = 0;
    clients::FindUnpaidInsuranceVisits({st, st.kevra, st.unpaid, st.main, st.statement, st.clients}, count);
    return count;
  }
  // The date fills characters 0 to 9 of a visit line, so character 10 is the blank that an "X"
  // replaces.
  char Mark(int v) const { return st.kevra.cbovisitdata.items[static_cast<size_t>(v)][10]; }
};

const char* kVisitText = "Dates of Service, procedures, and fees: (For visit dates, click on grey arrow ====>)";

// The insurance payment names only 1/5. The payment dated 1/12 comes from the client and does not
// count as reimbursement, so that visit is marked. The count returned is 3, the number of visits
// in the list and not of marks.
TEST_F(ScanFixture, ScanMarksTheUncoveredVisit) {
  Payments({"     $80.00 on 2/10/2004::1/5/2004(@BCBS) ", "     $20.00 on 1/12/2004 (Cash) "});
  // Queued beforehand, because the dialog comes up while the scan is running.
  screen.dialogAnswers = {testing_support::Typed("")};
  EXPECT_EQ(Scan(), 3);
  EXPECT_EQ(Mark(0), ' ');
  EXPECT_EQ(Mark(1), 'X');
  EXPECT_EQ(Mark(2), ' ');  // not covered, but its third amount equals the second
  EXPECT_EQ(screen.beeps, 2);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line4, "Service date(s) were found without insurance reimbursement. ");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "The unpaid service dates will have an 'X' next to them.");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 1);
  EXPECT_EQ(screen.dialogsAsked[0].kind, 1);
  EXPECT_EQ(st.kevra.cbovisitdata.text, kVisitText);
  EXPECT_EQ(st.unpaid.ScanFlag, 0);
  // The caption for a fully reimbursed list must stay hidden once an unpaid visit was found.
  EXPECT_FALSE(st.kevra.InsQues[0].shown);
}

TEST_F(ScanFixture, InsuranceRunPrintsInsteadOfMarking) {
  Payments({"     $80.00 on 2/10/2004::1/5/2004(@BCBS) ", "     $20.00 on 1/12/2004 (Cash) "});
  st.statement.InsuranceRunFlag = 1;
  int16_t count = 0;
  // the run sets scan mode itself
  clients::FindUnpaidInsuranceVisits({st, st.kevra, st.unpaid, st.main, st.statement, st.clients}, count);
  EXPECT_EQ(Mark(1), ' ');
  // Just the uncovered visit is printed, with ":unpaid" and a carriage return after its line; the
  // covered one and the one with equal amounts add nothing.
  EXPECT_EQ(st.print.PageBuffer, "01/12/2004  90806 $100.00 $80.00 $0.00:unpaid\r");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_FALSE(st.kevra.InsQues[0].shown);
  EXPECT_EQ(st.unpaid.ScanFlag, 0);
}

TEST_F(ScanFixture, RangeCoversEveryVisitInIt) {
  // The range takes in 1/5 and 1/12, and 1/19 is settled by its own amounts, so nothing is unpaid:
  // no dialog is asked and the caption appears instead.
  Payments({"     $20.00 on 1/12/2004 (Cash) ", "     $160.00 on 2/10/2004::1/5/2004 THROUGH 1/12/2004(@BCBS) "});
  Scan();
  EXPECT_EQ(Mark(0), ' ');
  EXPECT_EQ(Mark(1), ' ');
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_TRUE(st.kevra.InsQues[0].shown);
  EXPECT_EQ(st.kevra.InsQues[0].caption, "All visits reimbursed by Insurance.");
  EXPECT_EQ(st.kevra.InsQues[0].left, 500);
  EXPECT_EQ(st.kevra.InsQues[0].top, 700);
}

TEST_F(ScanFixture, JoinedSingleDatesDoNotCoverTheVisitsBetween) {
  // 1/5 AND 1/19 names two visits; 1/12 lies between them and stays unpaid.
  st.kevra.cbovisitdata.items[2] = "01/19/2004  90806 $100.00 $80.00 $0.00";
  Payments({"     $160.00 on 2/10/2004::1/5/2004 AND 1/19/2004(@BCBS) "});
  screen.dialogAnswers = {testing_support::Typed("")};
  Scan();
  EXPECT_EQ(Mark(0), ' ');
  EXPECT_EQ(Mark(1), 'X');
  EXPECT_EQ(Mark(2), ' ');
}

TEST_F(ScanFixture, CommaSeparatedDatesDoNotCoverTheVisitsBetween) {
  // With its third amount at $0.00, the last visit can stay unmarked only because the payment
  // names 1/19.
  st.kevra.cbovisitdata.items[2] = "01/19/2004  90806 $100.00 $80.00 $0.00";
  Payments({"     $160.00 on 2/10/2004::1/5/2004, 1/19/2004(@BCBS) "});
  screen.dialogAnswers = {testing_support::Typed("")};
  Scan();
  EXPECT_EQ(Mark(0), ' ');
  EXPECT_EQ(Mark(1), 'X');
  EXPECT_EQ(Mark(2), ' ');
}

TEST_F(ScanFixture, ScanStartsAtTheSelectedVisit) {
  Payments({"     $20.00 on 1/12/2004 (Cash) "});
  // The visit at index 0 is not covered either, so its missing mark shows that the scan began at
  // index 1.
  st.kevra.cbovisitdata.listIndex = 1;
  screen.dialogAnswers = {testing_support::Typed("")};
  Scan();
  EXPECT_EQ(Mark(0), ' ');  // earlier visits are not examined
  EXPECT_EQ(Mark(1), 'X');
  EXPECT_EQ(screen.beeps, 2);
}

TEST_F(ScanFixture, VisitWithOneAmountIsMarked) {
  // There is no second or third amount to compare, and the visit still has to count as unpaid.
  st.kevra.cbovisitdata.items = {"01/05/2004  90806 $100.00"};
  Payments({});
  screen.dialogAnswers = {testing_support::Typed("")};
  Scan();
  EXPECT_EQ(Mark(0), 'X');
}

TEST_F(ScanFixture, QuickSummaryDoesNothing) {
  Payments({});
  // With this flag set the search returns before touching anything: the count stays 42 and scan
  // mode stays on.
  st.main.SetReportFlag(1, 1);
  int16_t count = 42;
  st.unpaid.ScanFlag = 1;
  clients::FindUnpaidInsuranceVisits({st, st.kevra, st.unpaid, st.main, st.statement, st.clients}, count);
  EXPECT_EQ(count, 42);
  EXPECT_EQ(Mark(1), ' ');
  EXPECT_EQ(st.unpaid.ScanFlag, 1);
}

TEST_F(ScanFixture, TwoClicksFindThePaymentThenGoOn) {
  Payments({"     $20.00 on 1/12/2004 (Cash) ", "     $80.00 on 2/10/2004::1/5/2004-1/12/2004(@BCBS) "});
  // The first click stops at the client payment of 1/12, stores both indexes, and turns the check
  // button into the one that finds the insurance payment. The button's former caption is saved so
  // that it can be put back.
  deposits::CboVisitDataClick(KevraPartsOf(st), 1);
  EXPECT_EQ(st.kevra.cboDeposit2.listIndex, 1);  // the client payment dated on the visit
  EXPECT_EQ(st.unpaid.FoundVisitIndex, 1);
  EXPECT_EQ(st.unpaid.FoundPaymentIndex, 1);
  EXPECT_TRUE(st.kevra.checktype[0].shown);
  EXPECT_EQ(st.kevra.checktype[0].caption, "Find Ins. Payment");
  EXPECT_TRUE(deposits::FindInsPaymentButton(st.kevra));
  EXPECT_EQ(st.unpaid.SavedCaption, "Client Check");
  EXPECT_EQ(screen.beeps, 0);

  // Clicking the same visit again goes on from the client payment at index 1 to the insurance
  // payment at index 2.
  deposits::CboVisitDataClick(KevraPartsOf(st), 1);
  // The insurance payment covers the visit; the walk goes on to the next visit, whose
  // client payment is missing: one beep, and it stops there.
  EXPECT_EQ(st.unpaid.FoundPaymentIndex, 2);
  EXPECT_EQ(st.kevra.cboDeposit2.listIndex, 2);
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_EQ(Mark(1), ' ');
  EXPECT_EQ(st.unpaid.ScanFlag, 0);
}

// The button still gets its new caption, but with two clients selected it is not shown.
TEST_F(ScanFixture, FindButtonHiddenWithSeveralClientsSelected) {
  Payments({"     $20.00 on 1/12/2004 (Cash) "});
  st.clients.SelectedCount = 2;
  deposits::CboVisitDataClick(KevraPartsOf(st), 1);
  EXPECT_EQ(st.kevra.checktype[0].caption, "Find Ins. Payment");
  EXPECT_FALSE(st.kevra.checktype[0].shown);
}

TEST_F(ScanFixture, FindButtonRestoresItselfAndScans) {
  Payments({"     $20.00 on 1/12/2004 (Cash) "});
  deposits::CboVisitDataClick(KevraPartsOf(st), 0);  // first client payment on or after 1/5: line 1
  // The click below starts a scan only while the button is in its find state, so the test stops
  // here if it is not.
  ASSERT_TRUE(deposits::FindInsPaymentButton(st.kevra));
  screen.dialogAnswers = {testing_support::Typed("")};
  deposits::CheckTypeClick(KevraPartsOf(st), 0);
  EXPECT_EQ(st.input.PendingKey, 0);
  EXPECT_EQ(st.kevra.checktype[0].caption, "Client Check");
  EXPECT_FALSE(deposits::FindInsPaymentButton(st.kevra));
  EXPECT_EQ(st.kevra.checktype[0].width, 1215);
  EXPECT_FALSE(st.kevra.checktype[0].shown);
  EXPECT_TRUE(st.unpaid.SavedCaption.empty());
  // No insurance payment is listed, so both visits with a third amount of $0.00 are marked, under
  // a single dialog.
  EXPECT_EQ(Mark(0), 'X');
  EXPECT_EQ(Mark(1), 'X');
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

}  // namespace
