// The bank deposit slip and the list by check category as the markup they send.
#include "deposits/deposit_slip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_tables.h"
#include "platform/recording_printer.h"
#include "printing/print_parts.h"
#include "support/app_fixture.h"

namespace {

using Sends = std::vector<std::string>;

// One entry to stage. The first character of the text sorts it in the printed lists: "$" is cash,
// "+" an adjustment, "." nonprofessional income, and texts such as "SMITH" or "@BCBS" count as
// checks.
struct Check {
  double amount;
  std::string text;
};

// Drives the printing code with a recording printer and collects in `sent` the text passed to
// SentTextTap, one element per send. The expected lists therefore fix how the output is divided
// into sends, not just the joined text.
class DepositSlipTest : public testing_support::AppFixture {
 protected:
  platform::RecordingPrinter printer;
  Sends sent;

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.print.Device = &printer;
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
    // The heading and cash rules read these slots by number. Slot 49 set to "Y" brings cash into
    // the slip's totals, and tests of the other case empty it after this has run. Slot 10 carries
    // a suffix from the ":" on that must not appear in print.
    auto& u = st.settings.UserData;
    u[1] = "Ann Lee, PhD";
    u[2] = "Psychotherapy";
    u[10] = "12345:xy";
    u[15] = "1 Main St";
    u[16] = "Town, ST 00000";
    u[49] = "Y";
    st.kevra.CheckFieldText = "01/09/2005";
  }
  // `printer` belongs to this class and is destroyed before the base fixture, so the pointer to it
  // is taken back here, while it is still valid.
  void TearDown() override { st.print.Device = nullptr; }

  // The checks as entries 1.., with the empty entry after them.
  void Deposit(const std::vector<Check>& checks) {
    // Entries count from 1, so slot 0 is left alone.
    int i = 1;
    for (const Check& c : checks) {
      st.deposits.CheckAmounts[static_cast<size_t>(i)] = c.amount;
      st.deposits.CheckTexts[static_cast<size_t>(i)] = c.text;
      ++i;
    }
    // The count is one past the last check, because it includes the empty entry: three checks give
    // 4.
    st.deposits.EditEntryCount = static_cast<int16_t>(i);
  }
};

// What the heading sends for the settings made in SetUp. The name comes twice, once above the
// title and once above the address. A test that alters those settings before printing a slip
// cannot compare against this list.
const Sends kHeading = {"       Ann Lee, PhD\r", "       Psychotherapy\r", "\r", ".\r", "       Acct #12345\r",
                        "       Ann Lee, PhD\r", "       1 Main St\r",     "       Town, ST 00000\r", "\n\n\n"};

// Takes `a` by value, so the shared heading stays unchanged while the body is appended to the
// copy.
Sends Join(Sends a, const Sends& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The two checks are itemized and make 100 + 250.50 = 350.50. The cash entry gets no line of its
// own and is left out of the check count of 2, but it appears as the cash total and raises the
// combined total to 390.50.
TEST_F(DepositSlipTest, SlipWithCashGoingToTheBank) {
  Deposit({{100, "SMITH"}, {250.5, "@BCBS"}, {40, "$JONES"}});
  deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "P");
  const Sends body = {"\r",
                      "      ",
                      "[Tab(13);$   100.00",
                      "[Tab(29);SMITH\r",
                      "      ",
                      "[Tab(13);$   250.50",
                      "[Tab(29);@BCBS\r",
                      "[Tab(13); 2 = check count",
                      "        \r",
                      "   ",
                      "          CHECK ",
                      "TOTAL = $   350.50\r",
                      "              CASH TOTAL = $    40.00\r",
                      "        COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = $   390.50\r",
                      "       01/09/2005\r",
                      "*\f"};
  EXPECT_EQ(sent, Join(kHeading, body));
  EXPECT_TRUE(screen.messagesShown.empty());
}

// With slot 49 empty the "$" entry must leave no trace on the slip, neither its name nor a total.
TEST_F(DepositSlipTest, SlipWithoutCashLeavesOutTheCashAndCombinedLines) {
  st.settings.UserData[49] = "";
  Deposit({{100, "SMITH"}, {250.5, "@BCBS"}, {40, "$JONES"}});
  deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "P");
  ASSERT_GE(sent.size(), 3u);
  // Counted from the end, so the heading's length does not matter: the last send is the closing
  // "*\f", before it the date, and before that the check total, with no cash line in between.
  EXPECT_EQ(sent[sent.size() - 3], "TOTAL = $   350.50\r");
  EXPECT_EQ(sent[sent.size() - 2], "       01/09/2005\r");
  for (const std::string& s : sent) {
    EXPECT_EQ(s.find("CASH"), std::string::npos) << s;
    EXPECT_EQ(s.find("COMBINED"), std::string::npos) << s;
    EXPECT_EQ(s.find("JONES"), std::string::npos) << s;
  }
}

// The "T" list has no heading. Professional is 100 + 25 = 125, with the entry without text counted
// in; nonprofessional is 60. Bank is 125 + 60 = 185 and combined is 185 + 40 cash = 225. The
// adjustment of 50 is shown but enters neither, and the zero entry "MJ" is not printed or counted.
TEST_F(DepositSlipTest, CategoryListKeepsEachKindInItsSection) {
  st.settings.UserData[49] = "";
  Deposit({{100, "SMITH"}, {25, ""}, {60, ".LECTURE"}, {40, "$JONES"}, {50, "+SMITH"}, {0, "MJ"}});
  deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "T");
  const Sends expected = {"\r",
                          "      ",
                          "[Tab(13);$   100.00",
                          "[Tab(29);SMITH\r",
                          "      ",
                          "[Tab(13);$    25.00",
                          "[Tab(29);\r",
                          "[Tab(13); 2 = check count",
                          " (professional)\r",
                          "   ",
                          "   PROFESSIONAL ",
                          "TOTAL = $   125.00\r",
                          "[Tab(13);$    60.00",
                          "[Tab(29);.LECTURE\r",
                          "   NONPROFESSIONAL TOTAL = ",
                          "$    60.00\r",
                          "[Tab(13);$    40.00",
                          "[Tab(29);$JONES\r",
                          "              CASH TOTAL = $    40.00\r",
                          "[Tab(13);$    50.00",
                          "[Tab(29);+SMITH\r",
                          "        ADJUSTMENT TOTAL = $    50.00\r",
                          "              BANK TOTAL = $   185.00\r",
                          "   COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = $   225.00\r",
                          "       01/09/2005\r",
                          "*\f"};
  EXPECT_EQ(sent, expected);
  EXPECT_TRUE(st.kevra.surfaceCleared);
}

// Slot 49 is still "Y" here. The cash goes to the bank as well, so the single combined total of
// 100 + 40 = 140 stands and no separate bank line is sent.
TEST_F(DepositSlipTest, CategoryListWithCashToTheBankHasNoBankTotal) {
  Deposit({{100, "SMITH"}, {40, "$JONES"}});
  deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "T");
  for (const std::string& s : sent) EXPECT_EQ(s.find("BANK TOTAL"), std::string::npos) << s;
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[sent.size() - 3], "   COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = $   140.00\r");
}

// The 120 characters break into 55, 55 and 10. A continuation opens with "\r" to end the line
// before it and then tabs to column 29 again; the closing "\r" comes with the last piece.
TEST_F(DepositSlipTest, LongEntryTextContinuesAtColumn29) {
  const std::string text = std::string(55, 'A') + std::string(55, 'B') + std::string(10, 'C');
  Deposit({{10, text}});
  st.settings.UserData[49] = "";
  deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "T");
  const Sends parts = {"[Tab(29);" + std::string(55, 'A'), "\r[Tab(29);" + std::string(55, 'B'),
                       "\r[Tab(29);" + std::string(10, 'C') + "\r"};
  ASSERT_GE(sent.size(), 6u);
  // The three sends before the text are the opening "\r", the indent and the amount.
  EXPECT_EQ(Sends(sent.begin() + 3, sent.begin() + 6), parts);
}

// A font part in braces is removed whether it stands before or after the text, and short or empty
// lines must pass through unharmed.
TEST_F(DepositSlipTest, SettingsLinesLoseTheirFontParts) {
  struct Row {
    const char* line;
    const char* name;
    const char* title;
  };
  for (const Row& r : {Row{"{Arial,14,B}Ann Lee", "Ann Lee", "Ann Lee"}, Row{"Ann Lee{Arial,14}", "Ann Lee", "Ann Lee"},
                       Row{"Ann Lee", "Ann Lee", "Ann Lee"}, Row{"Al", "Al", "Al"}, Row{"", "", ""}})
  {
    EXPECT_EQ(deposits::PlainNameLine(r.line), r.name) << r.line;
    EXPECT_EQ(deposits::PlainTitleLine(r.line), r.title) << r.line;
  }
  EXPECT_EQ(deposits::PlainMailLine("{Times}1 Main St"), "1 Main St");
  EXPECT_EQ(deposits::PlainMailLine("1 Main St"), "1 Main St");
  // The two helpers differ in length: a name line of 120 characters is kept whole, a mail line is
  // cut to 100.
  EXPECT_EQ(deposits::PlainNameLine(std::string(120, 'x')).size(), 120u);
  EXPECT_EQ(deposits::PlainMailLine(std::string(120, 'x')).size(), 100u);
  EXPECT_EQ(deposits::AccountOfLine("12345:xy"), "12345");
  EXPECT_EQ(deposits::AccountOfLine("12345:x"), "12345:x");  // the ":" is one of the last two
  EXPECT_EQ(deposits::AccountOfLine(":123"), "");
  EXPECT_EQ(deposits::AccountOfLine("987654"), "987654");

  // The same stripping seen through the printed heading, so the helper has to be in use there and
  // not just correct by itself.
  st.settings.UserData[1] = "{Arial,14,B}Ann Lee";
  Deposit({{10, "X"}});
  deposits::PrintSlipHeading(st.PrintParts());
  EXPECT_EQ(sent.at(0), "       Ann Lee\r");
}

// The blank after "only" is the 17th character, so the first piece ends there. In the rest, the
// blank before "of" is the 15th and comes too early, so the break falls at the 18th, after "of".
// The later pieces are sent with a leading blank.
TEST_F(DepositSlipTest, DepositMessageBreaksAtTheFirstBlankFromThe17thCharacter) {
  st.settings.UserData[38] = "For deposit only to the account of Ann";  // 38 characters
  deposits::PrintDepositMessage(st.PrintParts());
  EXPECT_EQ(sent, (Sends{"For deposit only \r", " to the account of \r", " Ann\r"}));
}

TEST_F(DepositSlipTest, NoDepositPrintsNothing) {
  // Two forms of an empty deposit: no entry with a count of 0, and one zero amount with a count of
  // 1. The recorded sends and messages are cleared in each round because both rounds share them.
  for (const std::vector<Check>& checks : {std::vector<Check>{}, std::vector<Check>{{0, "SMITH"}}}) {
    sent.clear();
    screen.messagesShown.clear();
    Deposit(checks);
    // Replaces the count that Deposit has set, which would be 1 and 2 for these two lists.
    if (checks.empty()) st.deposits.EditEntryCount = 0;
    else st.deposits.EditEntryCount = 1;
    deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "P");
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_EQ(screen.messagesShown[0].text, "No deposit.");
  }
}

TEST_F(DepositSlipTest, AnAmountStoredPastTheListIsNamed) {
  Deposit({{100, "SMITH"}});  // entries 1 and the empty 2
  // Entry 4 lies beyond the count of 2, with the empty entry 3 between, so the printing loop does
  // not reach it. The slip must say that the 75 was left out of the lines and totals.
  st.deposits.CheckAmounts[4] = 75;
  st.settings.UserData[49] = "";
  deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "P");
  bool named = false;
  for (const std::string& s : sent) named = named || s == " 75LAST CHECK NOT PRINTED OR TOTALED\r";
  EXPECT_TRUE(named);
}

}  // namespace
