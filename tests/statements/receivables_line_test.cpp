// One client's summary rows on screen and on paper, the run totals at the end of a
// receivables run with their print question, the quick summary's phone lookup, and the
// printer errors the rows meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "platform/errors.h"
#include "statements/receivables_line.h"
#include "support/app_fixture.h"

namespace {

using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;
using Lines = std::vector<std::string>;

// Shared set-up for the receivables tests: one client's figures in f, the run's state in run, and
// two places to look for output, the text preview for the screen and sent for the printer. Mode 0
// asks for the screen rows and mode 20 for the paper rows, so a test picks its destination by the
// mode it passes.
class Receivables : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.tables.CrText = "\r";
    st.tables.PrinterAnswer() = "Y";
    st.settings.ClientTerm = "Client";
    st.record.ClientLines.assign(190, "");
    // Keeps each text handed to the tap and can also fake a printer error. The text is appended
    // before the failure check, so a failed try still shows up in sent, and each fake error uses
    // up one of failures.
    st.print.SentTextTap = [this](const std::string& t) {
      sent += t;
      if (failOn != nullptr && t.find(failOn) != std::string::npos && failures > 0) {
        --failures;
        st.print.ErrNumber = failWith;
      }
    };
    // The three sets of figures give different new balances, charges plus forward less payments:
    // client 20 + 10 - 5 = 25, insurer #1 80 + 40 - 30 = 90, insurer #2 50 + 25 - 15 = 60. A row
    // that took another party's figures would therefore show.
    f.ClientCharges = 20;
    f.ClientForward = 10;
    f.ClientPayments = 5;
    f.Ins1Charges = 80;
    f.Ins1Forward = 40;
    f.Ins1Payments = 30;
    f.Ins2Charges = 50;
    f.Ins2Forward = 25;
    f.Ins2Payments = 15;
    // The trailing space matters: the expected titles join this head directly to "for " and the
    // period.
    f.StatusHead = "Status for UPD (Ursula Upd) ";
    f.StatusPeriod = "3/1/2005 through 3/31/05";
    run.SnapshotCopay = "0.2";
  }
  // SetUp gives the client record 190 lines, so n has to stay within 0 to 189.
  void Line(int n, const std::string& v) { st.record.ClientLines[static_cast<size_t>(n)] = v; }
  void SelfPay() {
    Line(5, "1");
    run.SnapshotCopay = "1";
  }
  // Drops one empty line at the end, so a preview holding just {""} compares equal to Lines{} and
  // tests can state "nothing shown" directly.
  Lines Screen() const {
    Lines out = st.print.TextPreview.lines;
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  // Returns the mode as the call left it. The parameter is passed on by reference, and the tests
  // check that 20 comes back as 20 while the run totals come back as 0.
  int16_t Call(int16_t mode) {
    ReceivablesLineCall(mode);
    return mode;
  }
  void ReceivablesLineCall(int16_t& mode) { statements::ReceivablesLine(st.Statements(), mode, f, run); }

  statements::ReceivablesFigures f;
  statements::ReceivablesRun run;
  std::string sent;
  // Null turns the fake errors off; otherwise a sent text containing this part fails while
  // failures is above 0, with failWith as the error number.
  const char* failOn = nullptr;
  int failures = 0, failWith = 0;
};

// Compared as a whole line, so the spacing counts, including the two blanks at the end.
const std::string kHeads = "         Fees Charged      Balance Forward     Deposit total   New Balance  ";

TEST_F(Receivables, SelfPayClientHasOnlyItsRow) {
  SelfPay();
  EXPECT_EQ(Call(0), 0);
  EXPECT_EQ(Screen(), (Lines{"                Status for UPD (Ursula Upd) for 3/1/2005 through 3/31/05", kHeads,
                             "Client:  $   20.00         $   10.00           $    5.00     $   25.00"}));
  EXPECT_EQ(Call(20), 20);
  EXPECT_EQ(sent,
            "[Tab(19);Fees Charged [Tab(33);Balance Fwd. [Tab(47);Payments Rec. [Tab(62);New Balance\r"
            "[Tab(10);Client:[Tab( 21);$    20.00[Tab( 35);$    10.00[Tab( 49);$     5.00[Tab( 63);$    25.00\r");
  const auto& t = st.statement.Totals;
  // The screen call and the paper call each add the client's row to the run totals: charges 20 +
  // 20 = 40, payments 5 + 5 = 10.
  EXPECT_DOUBLE_EQ(t.RunChargesTotal, 40);
  EXPECT_DOUBLE_EQ(t.RunClientChargesTotal, 40);
  EXPECT_DOUBLE_EQ(t.RunInsuranceChargesTotal, 0);
  EXPECT_DOUBLE_EQ(t.RunPaymentsTotal, 10);
  EXPECT_EQ(run.NewBalanceColumn, 62);
}

// With both carriers and line 49 "?" the totals row leaves insurer #2's forward and payments
// out but keeps its charges in the new balance; its charges column counts them only for a
// portion above 0.
TEST_F(Receivables, TwoCarriersOnScreen) {
  Line(29, "@BCBS");
  Line(67, "@AETNA");
  struct Case {
    const char* l49;
    double factor;
    const char* totals;
  };
  // With "?" the row shows charges 80 + 20 = 100, forward 40 + 10 = 50 and payments 30 + 5 = 35,
  // yet the balance is 100 + 50 - 35 + 50 = 165 because insurer #2's charges still count. With
  // "0.5" all three parties are in each column: 150 + 75 - 50 = 175.
  const Case cases[] = {
      {"?", 0, "Totals:  $  100.00         $   50.00           $   35.00     $  165.00"},
      {"0.5", 1, "Totals:  $  150.00         $   75.00           $   50.00     $  175.00"},
  };
  for (const Case& c : cases) {
    Line(49, c.l49);
    f.Ins2Factor = c.factor;
    // Empties the preview between cases; rows left from the case before would upset the count of
    // six.
    st.print.TextPreview.lines = {""};
    Call(0);
    const Lines s = Screen();
    ASSERT_EQ(s.size(), 6u) << c.l49;
    EXPECT_EQ(s[2], "Ins.#1:  $   80.00         $   40.00           $   30.00     $   90.00");
    EXPECT_EQ(s[3], "Ins.#2:  $   50.00         $   25.00           $   15.00     $   60.00");
    EXPECT_EQ(s[4], "Client:  $   20.00         $   10.00           $    5.00     $   25.00");
    EXPECT_EQ(s[5], c.totals) << c.l49;
  }
}

// Paper labels: "Insur.:" with one carrier, "Ins.#1:" and "Ins.#2:" with two; no totals row.
TEST_F(Receivables, PaperLabels) {
  Line(29, "@BCBS");
  Call(20);
  EXPECT_NE(sent.find("[Tab(10);Insur.:[Tab( 21);$    80.00"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("Totals"), std::string::npos);
  // Without this the labels of the one-carrier call would still be in the text searched below.
  sent.clear();
  Line(67, "@AETNA");
  Call(20);
  EXPECT_NE(sent.find("[Tab(10);Ins.#1:"), std::string::npos);
  EXPECT_NE(sent.find("[Tab(10);Ins.#2:[Tab( 21);$    50.00"), std::string::npos);
}

// "SUM" in settings line 42: paper prints nothing and adds nothing; the screen is unaffected.
// Dates skipped: nothing anywhere.
TEST_F(Receivables, SummaryOffAndSkippedDates) {
  Line(29, "@BCBS");
  // Lower case and in the middle of the text on purpose: the setting has to be recognised in
  // either letter case and without standing first.
  st.settings.UserData[42] = "no sum";
  Call(20);
  EXPECT_EQ(sent, "");
  EXPECT_DOUBLE_EQ(st.statement.Totals.RunChargesTotal, 0);
  Call(0);
  EXPECT_EQ(Screen().size(), 5u);
  EXPECT_DOUBLE_EQ(st.statement.Totals.RunChargesTotal, 100);

  st.settings.UserData[42].clear();
  run.OmitSummaryAndPayments = 1;
  st.print.TextPreview.lines = {""};
  Call(0);
  Call(20);
  EXPECT_EQ(Screen(), Lines{});
  EXPECT_EQ(sent, "");
  // Still 100 from the earlier screen call, which shows that neither of the two skipped calls
  // added anything.
  EXPECT_DOUBLE_EQ(st.statement.Totals.RunChargesTotal, 100);
}

// The billing report prints nothing of the rows but still adds them up.
TEST_F(Receivables, BillingReportAddsWithoutPrinting) {
  Line(29, "@BCBS");
  st.print.BillingReportMode = 1;
  Call(20);
  EXPECT_EQ(sent, "");
  EXPECT_DOUBLE_EQ(st.statement.Totals.RunChargesTotal, 100);
  EXPECT_DOUBLE_EQ(st.statement.Totals.RunInsuranceChargesTotal, 80);
}

// Adds run totals that are already summed up, so these tests can ask for the closing report
// without first printing clients. Total receivables are 60 + 90 = 150; insurer #2's 12.50 is not
// part of that sum and gets its own "plus" line.
class RunTotals : public Receivables {
 protected:
  void SetUp() override {
    Receivables::SetUp();
    auto& t = st.statement.Totals;
    t.RunChargesTotal = 300;
    t.RunInsuranceChargesTotal = 200;
    t.RunClientChargesTotal = 100;
    t.RunPaymentsTotal = 150;
    f.RunClientTotal = 60;
    f.RunIns1Total = 90;
    f.RunIns2Total = 12.5;
    f.PeriodStartCaption = "3/1/2005";
    run.PeriodEndMonth = 3;
    run.PeriodEndDay = 31;
    run.PeriodEndYear = 2005;
  }
};

TEST_F(RunTotals, ScreenOrderAndQuestion) {
  st.print.BillingReportMode = 1;
  screen.dialogAnswers.push_back(Typed("N"));
  EXPECT_EQ(Call(statements::kReceivablesTotals), 0);
  // The totals call ends the billing report as well: the mode set to 1 above must be back at 0
  // afterwards.
  EXPECT_EQ(st.print.BillingReportMode, 0);
  EXPECT_EQ(Screen(), (Lines{"Billing report for period from 3/1/2005 to 3/31/05", "Totals:  ",
                             "Total Billed to insurance for this period:  $     200.00",
                             "Total Billed direct to Clients for this period:  $     100.00",
                             "Total Billed for this period:  $     300.00",
                             "Total Deposited During this period:  $     150.00",
                             "Total Client Receivables:  $      60.00", "Total Insurance Receivables:  $      90.00",
                             "Total Receivables:  $     150.00",
                             "    plus $      12.50 billed to secondary insurance carriers."}));
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.DialogText(0).find("Do you wish to print a copy of this report? (Y/N)"), std::string::npos);
  EXPECT_EQ(sent, "");
}

// "n", Escape and a closed form print nothing; any other answer prints, in the paper order.
TEST_F(RunTotals, PrintAnswers) {
  struct Case {
    testing_support::DialogAnswer answer;
    bool closeForm;
    bool prints;
  };
  const Case cases[] = {{Typed("n"), false, false}, {Escape(), false, false}, {Typed("y"), true, false},
                        {Typed("x"), false, true},  {Typed("Y"), false, true}};
  for (const Case& c : cases) {
    // Clearing at the start of each round leaves the last case's output in place, and the full
    // paper text is compared with it after the loop. The last case must therefore be one that
    // prints.
    sent.clear();
    st.kevra.FormClosing = c.closeForm ? 1 : 0;
    screen.dialogAnswers.push_back(c.answer);
    Call(statements::kReceivablesTotals);
    EXPECT_EQ(!sent.empty(), c.prints) << c.answer.answer;
  }
  // The amounts are the paper money fields of code 37 (as those of 35).
  EXPECT_EQ(sent,
            "\r\r[Tab(10);Totals:  \r"
            "[Tab(20);Total Billed for this period:  $   300.00\r"
            "[Tab(20);Total Billed to insurance for this period:  $   200.00\r"
            "[Tab(20);Total Billed direct to Clients for this period:  $   100.00\r"
            "[Tab(20);Total Deposited During this period:  $   150.00\r"
            "[Tab(20);Total Client Receivables:  $    60.00\r"
            "[Tab(20);Total Insurance Receivables:  $    90.00\r"
            "[Tab(20);Total Receivables:  $   150.00\r"
            "[Tab(20);    plus $    12.50 billed to secondary insurance carriers.\r");
}

// A drive not ready is tried again a few times and then reported; out of paper asks Retry
// or Cancel.
TEST_F(RunTotals, PrinterErrors) {
  failOn = "Total Billed for this period";
  failWith = platform::kErrDiskNotReady;
  // Two failures are used up by the first two tries, so the third gets through and no message
  // appears.
  failures = 2;
  screen.dialogAnswers.push_back(Typed("Y"));
  Call(statements::kReceivablesTotals);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.FileError, 0);

  // More failures than tries. The three tries take 10 down to 7, and the later lines of the report
  // do not contain the failOn text, so they use up none.
  failures = 10;
  screen.dialogAnswers.push_back(Typed("Y"));
  Call(statements::kReceivablesTotals);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "error #  71 in line #  2");
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(failures, 7);  // three tries, then the rest of the report

  // Clears the 1 left by the drive error, so the 1 checked at the end can come only from Cancel.
  st.ClearFileError();
  failWith = platform::kErrOutOfPaper;
  failures = 2;
  // The first failure is answered with Retry and the second with Cancel. The messages add up over
  // the whole test, so with the drive error at index 0 the count is three and the paper questions
  // start at index 1.
  screen.messageAnswers = {frame::kAnswerRetry, frame::kAnswerCancel};
  screen.dialogAnswers.push_back(Typed("Y"));
  Call(statements::kReceivablesTotals);
  ASSERT_EQ(screen.messagesShown.size(), 3u);
  EXPECT_EQ(screen.messagesShown[1].text, " Out of paper!    ");
  EXPECT_EQ(screen.messagesShown[1].buttons, frame::kMbRetryCancel);
  EXPECT_EQ(st.FileError, 1);
}

// The quick money summary prints the client's name and, from its list entry, the phone.
TEST_F(Receivables, QuickTotalsPhone) {
  st.main.SetReportFlag(2, 1);
  st.main.SetReportFlag(4, 1);
  SelfPay();
  Line(1, "Ursula Upd");
  st.statement.EngineClientCode = "UPD";
  st.clients.ListCount = 1;
  // The list position found by the client's code, here 1, is also where its entry with the phone
  // number is read.
  st.clients.ListFiles.Set(1, "UPD");
  struct Case {
    const char* entry;
    const char* phone;
  };
  const Case cases[] = {{"Upd, Ursula 555-1234 @I \\UPD", ": Phone # = 555-1234 "},
                        {"Upd, Ursula 555-1234", ""}};
  for (const Case& c : cases) {
    sent.clear();
    st.clients.ListEntries[1] = c.entry;
    int16_t mode = 0;
    ReceivablesLineCall(mode);
    EXPECT_EQ(mode, 0);
    // Looks only at what comes before the first column head, which starts at tab 19, so the rows
    // do not matter here.
    EXPECT_EQ(sent.substr(0, sent.find("[Tab(19)")),
              std::string("\r       Ursula Upd for 3/1/2005 through 3/31/05") + c.phone + "\r")
        << c.entry;
  }
}

// The quick summary puts its rows on the calendar's prompt lines.
TEST_F(Receivables, QuickSummaryPrompts) {
  st.main.SetReportFlag(2, 1);
  Line(29, "@BCBS");
  Call(0);
  // The prompt numbers do not follow reading order: title in 3, heads in 2, then the rows in 0 and
  // 1. The text preview stays empty in this mode.
  EXPECT_EQ(screen.prompts[3], "Status for UPD (Ursula Upd) for 3/1/2005 through 3/31/05");
  EXPECT_EQ(screen.prompts[2],
            "          Fees Charged    Balance Forward  Deposit total  New Balance    (3/1/2005 forward)");
  EXPECT_EQ(screen.prompts[0], "Ins.#1:     $80.00             $40.00             $30.00             $90.00");
  EXPECT_EQ(screen.prompts[1], "Client:     $20.00             $10.00             $5.00             $25.00");
  EXPECT_EQ(Screen(), Lines{});
}

}  // namespace
