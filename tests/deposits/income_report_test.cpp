/*
 * Runs the yearly income report from saved deposit days to the written DEPOSITS file and compares
 * the result byte for byte. A test first saves checks day by day, then queues the dialog answers
 * and lets the report run through its questions. The answers go in the order year, start month,
 * end month, sort order, summary and closing box; a range such as "3-6" answers both month
 * questions at once. The fixture owns the folder that the day files and the report share. The last
 * test skips the files and checks how a single check's text becomes report entries.
 */
#include "deposits/income_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_state.h"
#include "deposits/deposit_store.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Button;
using testing_support::Escape;
using testing_support::ScriptedScreen;
using testing_support::TempFolder;
using testing_support::Typed;

using testing_support::FileBytes;

// Indent of the subtotal lines; the expected texts are compared as bytes, so its width matters.
const std::string kSub = std::string(17, ' ');

struct ReportTest : testing_support::AppFixture {
  ReportTest() {
    st.settings.UserData[0] = folder;
    st.tables.StartWeekDate() = "03/08/2004";
  }
  // Fills the check tables from place 1 and saves them as one day. The tables are not cleared
  // between calls, so a shorter day leaves the earlier day's checks behind it; the count passed on
  // keeps those out. It is one less than the number of checks: two checks pass 1, a single check
  // passes 0. The list must not be empty.
  void Day(int16_t year, int16_t month, int16_t day, const std::vector<std::pair<double, std::string>>& checks) {
    for (size_t i = 0; i < checks.size(); ++i) {
      st.deposits.CheckAmounts[i + 1] = checks[i].first;
      st.deposits.CheckTexts[i + 1] = checks[i].second;
    }
    // A fatal assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(deposits::SaveDayBlock(st.deposits, screen, folder, 1, month, day, year,
                                       static_cast<int16_t>(checks.size() - 1), false).io);
  }
  // Nine checks that cover the text markers: "$" cash, "@" insurer, "+" adjustment and "."
  // non-professional. The $80 insurance check names two clients whose portions, 50 and 30, add up
  // to it.
  void FixtureYear() {
    Day(2004, 1, 5, {{125, "MAPLE:ck 101"}, {20, "$CEDAR"}});
    Day(2004, 2, 29, {{15, "OAK"}});
    Day(2004, 3, 1, {{80, "@INSCO:MAPLE=50: 3/1:CEDAR=30: 3/2"}, {40, "@INSCO:paid late"}});
    Day(2004, 3, 2, {{10, "+@INSCO"}, {300, ".RENT"}});
    Day(2004, 6, 10, {{60, "MAPLEA"}, {70, "MAPLEB"}});
  }
  // Replaces the queued answers, so a call must bring the full set for its run. The result starts
  // at -1 to tell an unset result from the 0 of a cancelled report, and a dialog the script did
  // not foresee fails the test.
  int16_t Run(std::initializer_list<testing_support::DialogAnswer> answers) {
    screen.dialogAnswers = answers;
    int16_t result = -1;
    deposits::MakeIncomeReport(st, st.main, st.deposits, result);
    EXPECT_EQ(screen.unexpected, 0);
    return result;
  }
  std::string Report(const char* yy = "04") { return FileBytes(folder + "DEPOSITS." + yy); }
};

// Totals of FixtureYear, the same for both sort orders: receipts 125 + 20 + 15 + 80 + 40 + 60 + 70
// = 410, of which insurance is 80 + 40 and cash is the 20 from CEDAR. The 10 and the 300 stay
// outside the receipts.
const std::string kTotalsTail = "$    410.00 = Total for professional receipts.\r\n"
                                "  of which insurance was: $    120.00  and cash was: $     20.00\r\n"
                                "$     10.00 = Total for Professional Adjustments:  \r\n"
                                "$    300.00 = Total for non-professional deposits.\r\n";

// Subtotals group by the first five characters, so MAPLE, MAPLEA and MAPLEB share one: 125 + 50 +
// 60 + 70 = 305. The split $80 check appears only as its portions under CEDAR and MAPLE, leaving
// 40 under @INSC.
TEST_F(ReportTest, ByClientSplitsCreditedInsuranceChecksIntoTheGoldenReport) {
  FixtureYear();
  EXPECT_EQ(Run({Typed("2004"), Typed("1"), Typed("12"), Button(1), Button(1), Button(1)}), 1);
  EXPECT_EQ(Report(),
            "CREDIT ADJUSTMENTS\r\n"
            "  3/2/04  for $     10.00    @INSCO    :ADJUSTMENT\r\n" +
                kSub + "Total adjustments for @INSC = $     10.00\r\n"
                "NON-PROFESSIONAL INCOME\r\n"
                "  3/2/04  for $    300.00    RENT    \r\n" +
                kSub + "Total deposits for RENT  = $    300.00\r\n"
                "CHECKS & CASH\r\n"
                "  3/1/04  for $     40.00    @INSCO  :PAID LATE    \r\n" +
                kSub + "Total deposits for @INSC = $     40.00\r\n"
                "  1/5/04  for $     20.00    CEDAR    :CASH\r\n"
                "  3/1/04  for $     30.00    CEDAR   : 3/2 FROM @INSCO    \r\n" +
                kSub + "Total deposits for CEDAR = $     50.00\r\n"
                "  1/5/04  for $    125.00    MAPLE   :CK 101    \r\n"
                "  3/1/04  for $     50.00    MAPLE   : 3/1 FROM @INSCO\r\n"
                "  6/10/04  for $     60.00    MAPLEA    \r\n"
                "  6/10/04  for $     70.00    MAPLEB    \r\n" +
                kSub + "Total deposits for MAPLE = $    305.00\r\n"
                "  2/29/04  for $     15.00    OAK    \r\n" +
                kSub + "Total deposits for OAK   = $     15.00\r\r\r\n" + kTotalsTail);
  // The summary box showed the same totals.
  ASSERT_GE(screen.dialogsAsked.size(), 5u);
  EXPECT_NE(screen.dialogsAsked[4].line1.find("Total for Professional Receipts: $    410.00\r"), std::string::npos);
  EXPECT_EQ(st.settings.UserData[0], folder);
  EXPECT_EQ(screen.Prompt(0), "All sorting done  Saving to disk.");
  // Nine checks give ten entries, because the split insurance check counts as two.
  EXPECT_EQ(st.deposits.EditEntryCount, 10);
}

// With the second sort button the $80 check stays under its insurer, so @INSC rises to 120, while
// MAPLE falls by its 50 portion to 255 and CEDAR by its 30 to 20. The year "4" is taken as 2004.
TEST_F(ReportTest, ByInsurerKeepsInsuranceChecksWhole) {
  FixtureYear();
  Run({Typed("4"), Typed("1"), Typed("12"), Button(2), Button(1), Button(1)});
  const std::string r = Report();
  EXPECT_NE(r.find("CHECKS & CASH\r\n"
                   "  3/1/04  for $     80.00    @INSCO  :MAPLE=50: 3/1:CEDAR=30: 3/2    \r\n"
                   "  3/1/04  for $     40.00    @INSCO  :PAID LATE    \r\n" +
                   kSub + "Total deposits for @INSC = $    120.00\r\n"
                   "  1/5/04  for $     20.00    CEDAR    :CASH\r\n" +
                   kSub + "Total deposits for CEDAR = $     20.00\r\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find(kSub + "Total deposits for MAPLE = $    255.00\r\n"), std::string::npos);
  EXPECT_NE(r.find(kTotalsTail), std::string::npos);
}

// Entries sort by the bytes of their first five characters (accented letters after "Z",
// shorter texts before longer ones they begin), then by date; equal entries keep the order
// in which they were deposited.
TEST_F(ReportTest, EntriesSortByTheirFirstFiveBytesThenDateThenDepositOrder) {
  // The amounts are distinct single digits, so they identify the entries in the report. ABCDEF and
  // ABCDE tie on five bytes and on the date, which leaves 8 before 9 as deposited.
  Day(2004, 5, 2, {{1, "AB"}, {2, "ABC"}, {3, "A"}, {7, "ZZ"}, {4, "\xe9T"}, {5, "ZZ"}, {8, "ABCDEF"}, {9, "ABCDE"}});
  Day(2004, 5, 1, {{6, "ABC"}});
  Run({Typed("2004"), Typed("5-5"), Button(2), Button(1), Button(1)});
  const std::string r = Report();
  std::vector<size_t> at;
  // Amount 6 comes before 2 because both are ABC and 6 is a day earlier. The search text "for $"
  // occurs in entry lines but not in subtotals, which have a name after "for".
  for (int amount : {3, 1, 6, 2, 8, 9, 7, 5, 4}) {
    const size_t p = r.find("for $      " + std::to_string(amount) + ".00");
    ASSERT_NE(p, std::string::npos) << amount << "\n" << r;
    at.push_back(p);
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << r;
}

// With no entries the section headings are left out, but the closing subtotal is still written,
// with an empty name.
TEST_F(ReportTest, AnEmptyYearHasOnlyTheClosingLineAndZeroTotals) {
  Run({Typed("2005"), Typed("1"), Typed("12"), Button(1), Button(1), Button(1)});
  EXPECT_EQ(Report("05"), kSub + "Total deposits for  = $      0.00\r\r\r\n"
                                 "$      0.00 = Total for professional receipts.\r\n"
                                 "  of which insurance was: $      0.00  and cash was: $      0.00\r\n"
                                 "$      0.00 = Total for Professional Adjustments:  \r\n"
                                 "$      0.00 = Total for non-professional deposits.\r\n");
}

TEST_F(ReportTest, MonthRangesAndFebruary29FollowTheYear) {
  Day(2004, 2, 29, {{1, "LEAP"}});
  Day(2004, 3, 1, {{2, "MARCH"}});
  Day(2004, 7, 1, {{4, "JULY"}});
  Day(2003, 2, 28, {{8, "LAST"}});
  // 31 days of January plus 29 make slot 60, a day that 2003 does not have; the report must pass
  // over what is stored there.
  Day(2003, 2, 29, {{16, "NEVER"}});  // slot 60 of a common year
  Run({Typed("2004"), Typed("3-6"), Button(1), Button(1), Button(1)});
  // Checked before the next run, since the list of dialogs asked keeps growing.
  EXPECT_EQ(screen.dialogsAsked.size(), 5u);  // no end-month question
  std::string r = Report();
  EXPECT_NE(r.find("MARCH"), std::string::npos);
  EXPECT_EQ(r.find("LEAP"), std::string::npos);
  EXPECT_EQ(r.find("JULY"), std::string::npos);

  Run({Typed("2004"), Typed("0"), Typed("2"), Button(1), Button(1), Button(1)});
  EXPECT_NE(Report().find("  2/29/04  for $      1.00    LEAP"), std::string::npos);
  Run({Typed("2003"), Typed("0"), Typed("2"), Button(1), Button(1), Button(1)});
  r = Report("03");
  EXPECT_NE(r.find("LAST"), std::string::npos);
  EXPECT_EQ(r.find("NEVER"), std::string::npos);
}

TEST_F(ReportTest, MonthsOutsideTheYearAreAskedAgain) {
  Day(2004, 5, 1, {{3, "MAY"}});
  // The answers 13, 12, 5 and 15 do not settle a range, and only two of them beep. "5-5" then
  // gives start and end together, leaving the three buttons for sort order, summary and closing
  // box.
  Run({Typed("2004"), Typed("13"), Typed("12"), Typed("5"), Typed("15"), Typed("5-5"), Button(1), Button(1), Button(1)});
  EXPECT_EQ(screen.beeps, 2);
  EXPECT_NE(Report().find("MAY"), std::string::npos);
}

TEST_F(ReportTest, CancelOrReturnLeavesAnEarlierReportAsItWas) {
  std::ofstream(folder + "DEPOSITS.04") << "earlier report";
  struct Case { const char* name; std::vector<testing_support::DialogAnswer> answers; };
  const Case cases[] = {
      {"year escaped", {Escape()}},
      {"year 2", {Typed("2")}},
      {"start month escaped", {Typed("2004"), Escape()}},
      {"sort cancelled", {Typed("2004"), Typed("1"), Typed("12"), Escape()}},
      {"sort asked again then cancelled", {Typed("2004"), Typed("1"), Typed("12"), Typed("x"), Escape()}},
      {"return at the summary", {Typed("2004"), Typed("1"), Typed("12"), Typed("i"), Button(2)}},
  };
  for (const Case& c : cases) {
    // Set directly because Run takes a braced list, not a vector.
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    int16_t result = -1;
    deposits::MakeIncomeReport(st, st.main, st.deposits, result);
    EXPECT_EQ(result, 0) << c.name;
    // An empty queue proves that the dialogs got as far as the case's name says. The last case
    // stops at the summary, so the file must not be touched before that box is accepted.
    EXPECT_TRUE(screen.dialogAnswers.empty()) << c.name;
    EXPECT_EQ(Report(), "earlier report") << c.name;
  }
  EXPECT_EQ(screen.beeps, 1);  // the answer "x"
}

TEST_F(ReportTest, LongTextsContinueAndLargeAmountsPrintInFull) {
  const std::string text(60, 'W');
  // The 60 letters break after 54, and the other 6 go on an indented line. The amount rounds to
  // 1,234,567.89, whose 12 characters exceed the usual ten-character field and are printed whole.
  Day(2004, 4, 1, {{1234567.891, text}});
  Run({Typed("2004"), Typed("4-4"), Button(1), Button(1), Button(1)});
  const std::string r = Report();
  EXPECT_NE(r.find("  4/1/04  for $1,234,567.89    " + std::string(54, 'W') + "\r\n" + std::string(23, ' ') +
                   "WWWWWW    \r\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(deposits::ReportMoney(-123456.78), "$-123,456.78");
  EXPECT_EQ(deposits::ReportMoney(0.005), "$      0.01");
}

TEST_F(ReportTest, ViewReportShowsTheViewerAndGivesTheYear) {
  int shown = 0;
  // The viewer is replaced by a check of the state it would see: the text-file flag is set only
  // while it is open. Choosing the view button makes the result the year instead of 1.
  st.deposits.ShowReportViewer = [&] {
    ++shown;
    EXPECT_EQ(st.main.TextEditFile, 1);
    EXPECT_EQ(st.deposits.DepositYearOpen, 2004);
  };
  EXPECT_EQ(Run({Typed("04"), Typed("1"), Typed("12"), Button(1), Button(1), Button(2)}), 2004);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(st.main.TextEditFile, 0);
  EXPECT_NE(screen.DialogText(5).find("DEPOSITS.04 has been written to the " + folder + " directory."),
            std::string::npos);
}

TEST_F(ReportTest, AReportThatCannotBeWrittenIsNamed) {
  std::filesystem::create_directory(folder + "DEPOSITS.04");  // a folder in the file's place
  // Five answers only: when the write fails, a message takes the place of the closing box.
  Run({Typed("2004"), Typed("1"), Typed("12"), Button(1), Button(1)});
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find(folder + "DEPOSITS.04"), std::string::npos);
}

// The sample practice's deposits: split insurance checks credit their portions in the
// program's own note form, so the professional receipts by client are the checks' sum (each
// $96 check once, not "96 1" read as 961).
TEST_F(ReportTest, TheSamplePracticesReceiptsAreItsChecksSum) {
  for (const char* name : {"checks21.dat", "checks21.dir", "checks22.dat", "checks22.dir"})
    std::filesystem::copy_file(std::string(KEVRA_SHARE_DIR) + "/sample/INFO/" + name, folder + name);
  struct Case { const char* year; const char* yy; double professional, insurance; };
  // Both sort orders must give the same sums. Reading a portion as 961 instead of 96 would raise
  // the receipts by client by 865.
  for (const Case& c : {Case{"2021", "21", 7000, 960}, Case{"2022", "22", 1196, 288}}) {
    for (int order : {1, 2}) {
      SCOPED_TRACE(std::string(c.year) + (order == 1 ? " by client" : " by insurer"));
      screen.dialogsAsked.clear();
      Run({Typed(c.year), Typed("1"), Typed("12"), Button(order), Button(1), Button(1)});
      const std::string r = Report(c.yy);
      EXPECT_NE(r.find(deposits::ReportMoney(c.professional) + " = Total for professional receipts.\r\n"
                       "  of which insurance was: " + deposits::ReportMoney(c.insurance)),
                std::string::npos)
          << r;
      if (order == 1 && std::string(c.yy) == "22") {
        EXPECT_NE(r.find("for $     96.00    DELR    : 1/22 FROM @MEDB"), std::string::npos) << r;
      }
    }
  }
}

TEST(ReportEntries, ChecksBecomeEntriesOfTheirKind) {
  // Categories are 0 for receipts, 1 for non-professional income and 2 for adjustments. A name
  // before a comment is padded to eight characters, while cash, adjustment and bare names get four
  // spaces. Of the portions, only the last ends in four spaces. An adjustment to an insurer adds
  // nothing to insurance. Texts keep their case here; the written report has them in capitals.
  struct Case { const char* text; double amount; bool byClient; std::vector<deposits::ReportEntry> entries; double insurance; };
  const Case cases[] = {
      {"$MAPLE", 5, true, {{5, "MAPLE    :cash", 0}}, 0},
      {".RENT", 5, true, {{5, "RENT    ", 1}}, 0},
      {"+MAPLE", 5, true, {{5, "MAPLE    :adjustment", 2}}, 0},
      {"+@INSCO", 5, true, {{5, "@INSCO    :adjustment", 2}}, 0},
      {"@INSCO:paid late", 40, true, {{40, "@INSCO  :paid late    ", 0}}, 40},
      {"@INSCO:MAPLE=50: 3/1:CEDAR=30: 3/2", 80, true,
       {{50, "MAPLE   : 3/1 from @INSCO", 0}, {30, "CEDAR   : 3/2 from @INSCO    ", 0}}, 80},
      {"@INSCO:MAPLE=50: 3/1:CEDAR=30: 3/2", 80, false, {{80, "@INSCO  :MAPLE=50: 3/1:CEDAR=30: 3/2    ", 0}}, 80},
  };
  for (const Case& c : cases) {
    double insurance = 0;
    const auto got = deposits::ReportEntriesOf(c.text, c.amount, c.byClient, insurance);
    ASSERT_EQ(got.size(), c.entries.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.entries[i].text) << c.text;
      EXPECT_EQ(got[i].amount, c.entries[i].amount) << c.text;
      EXPECT_EQ(got[i].category, c.entries[i].category) << c.text;
    }
    EXPECT_EQ(insurance, c.insurance) << c.text;
  }
}

}  // namespace
