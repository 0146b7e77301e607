// The end of a statement: the stub's amount-due label and amount, the messages, the choice
// between closing the classic page and printing the chronological one, the notes handed to
// the latter, and the pass bookkeeping for the next statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "platform/recording_printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/remittance_stub.h"
#include "support/app_fixture.h"

namespace {

using Sends = std::vector<std::string>;

class Stub : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.tables.CrText = "\r";
    st.tables.PrinterAnswer() = "Y";
    st.settings.ClientTerm = "Client";
    st.settings.UserData[1] = "Dr. Pat Practice";
    st.settings.UserData[22] = "1.5/";
    printing::SetPrinterControlChars(st.print, 0);
    st.record.ClientLines.assign(190, "");
    st.clients.CurrentClientFile = "UPD.pat";
    st.statement.StyleChoice = statements::StatementStyle::kClassic;
    st.print.Device = &printer;
    st.print.SentTextTap = [this](const std::string& text) { sent.push_back(text); };
    v.PrintHeading = 1;
    t.TotalCopay = 20;
  }
  void Line(int n, const std::string& text) { st.record.ClientLines[static_cast<size_t>(n)] = text; }
  void Finish() { statements::FinishStatement(st.PrintParts(), w, t, v); }
  std::string All() const {
    std::string s;
    for (const auto& x : sent) s += x;
    return s;
  }

  platform::RecordingPrinter printer;
  statements::StatementWork w;
  statements::StatementTotals t;
  statements::StubValues v;
  Sends sent;
};

// The label with no carrier, with a carrier for "Client" and for "Patient"; the amount goes
// out right after it, never at a column of its own.
TEST_F(Stub, AmountDueLabels) {
  struct Case {
    const char *l29, *l67, *term, *aging, *label;
  };
  const Case cases[] = {
      {"", "", "Client", "", "             AMOUNT DUE: "},
      {"@", "", "Client", "", "             AMOUNT DUE: "},
      {"", "", "Client", " 30 days = 5", "             AMOUNT NOW DUE: "},
      {"@BCBS", "", "Client", "", "AMOUNT DUE FROM CLIENT:  "},
      {"", "@AETNA", "Patient", "", "AMOUNT DUE FROM PATIENT: "},
  };
  for (const Case& c : cases) {
    sent.clear();
    Line(29, c.l29);
    Line(67, c.l67);
    st.settings.ClientTerm = c.term;
    v.AgingText = c.aging;
    Finish();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], std::string("\r[Tab(34);") + c.label) << c.label;
    EXPECT_EQ(sent[1].find("[Tab("), std::string::npos) << sent[1];
    EXPECT_NE(sent[1].find("20.00"), std::string::npos) << sent[1];
    EXPECT_EQ(sent[2], "\r");
  }
}

// A negative amount prints 0; an insurers' credit lowers the amount.
TEST_F(Stub, AmountDue) {
  struct Case {
    double copay, forward, paid, insurance, due;
  };
  const Case cases[] = {{20, 10, 5, 0, 25}, {10, 0, 30, 0, 0}, {20, 0, 0, -5, 15}, {20, 0, 0, 40, 20}};
  for (const Case& c : cases) {
    t.TotalCopay = c.copay;
    w.period.PeriodStartBalance = c.forward;
    w.payments.ClientPayments = c.paid;
    t.InsuranceDue = c.insurance;
    EXPECT_DOUBLE_EQ(statements::StubAmountDue(t, w), c.due) << c.copay << " " << c.paid << " " << c.insurance;
  }
}

// Line 117 of exactly "\" drops the amount line and nothing else.
TEST_F(Stub, BackslashMessageDropsOnlyTheAmount) {
  Line(117, "\\");
  Line(118, "Please pay\\Overdue");
  v.AgingText = " 60 days = 10";
  w.payments.PaymentsText = "Payments and adjustments: ";
  Finish();
  const std::string all = All();
  EXPECT_EQ(all.find("AMOUNT"), std::string::npos);
  EXPECT_NE(all.find("Overdue"), std::string::npos);
  EXPECT_NE(all.find("Payments and adjustments: "), std::string::npos);
  EXPECT_NE(all.find("Dr. Pat Practice"), std::string::npos);
}

// Classic when line 19 has "*", line 42 "PAY", the payments are omitted or the classic style
// was chosen; the chronological style chosen wins over all of them.
TEST_F(Stub, LayoutRouting) {
  struct Case {
    const char *l19, *l42;
    int16_t omit;
    statements::StatementStyle style;
    bool chrono;
  };
  using S = statements::StatementStyle;
  const Case cases[] = {
      {"", "", 0, S::kAsSettings, true},   {"8.5 X 11*", "", 0, S::kAsSettings, false},
      {"", "pay", 0, S::kAsSettings, false}, {"", "", 1, S::kAsSettings, false},
      {"", "", 0, S::kClassic, false},     {"8.5 X 11*", "PAY", 1, S::kChronological, true},
  };
  for (const Case& c : cases) {
    sent.clear();
    printer.calls.clear();
    st.settings.UserData[19] = c.l19;
    st.settings.UserData[42] = c.l42;
    w.period.OmitPayments = c.omit;
    st.statement.StyleChoice = c.style;
    v.ChronoLineCount = 4;
    Finish();
    const bool discarded = !sent.empty() && sent.back() == std::string(1, static_cast<char>(253));
    EXPECT_EQ(discarded, c.chrono) << c.l19 << "/" << c.l42;
    EXPECT_EQ(v.Chronological, c.chrono) << c.l19 << "/" << c.l42;
    EXPECT_EQ(v.ChronoLineCount, 1);
    EXPECT_GT(printer.PageCount(), 0) << c.l19 << "/" << c.l42;
  }
}

// The chronological notes: the bill-to block, the diagnosis, the aging text (no carrier),
// then every line of the message.
TEST_F(Stub, ChronologicalNotes) {
  st.statement.StyleChoice = statements::StatementStyle::kChronological;
  Line(1, "Ursula Upd");
  Line(6, "y");
  Line(7, "309.0");
  Line(9, "V61.1");
  Line(117, "Thank you\\See you soon");
  v.AgingText = " CURRENT = 20";
  v.StatementLineText = "Ulf Upd";
  v.ChronBillToLabel = "For: ";
  v.ChronClientStreet = "12 Elm St";
  v.ChronClientCity = "Springfield";
  Finish();
  EXPECT_EQ(v.ChronMessage,
            "For: Ulf Upd\r12 Elm St\rSpringfield\rDiagnosis: 309.0; V61.1\r CURRENT = 20\r\rThank you\rSee you soon");
  EXPECT_EQ(v.ChronBillToName, "Ursula Upd");
}

// The next pass: FeePass counts down to 1; a label run (copay share 0) counts 8 lines and,
// with room left and the missing-file answer "R", starts pricing again. Without the heading
// nothing prints.
TEST_F(Stub, PassBookkeeping) {
  struct Case {
    int16_t feePass;
    double share;
    int16_t lineCount;
    const char* missing;
    int16_t pass, lines;
  };
  const Case cases[] = {{3, 1, 0, "", 2, 0}, {1, 1, 0, "", 1, 0}, {3, 0, 40, "R", 1, 48}, {3, 0, 50, "R", 2, 58},
                        {3, 0, 40, "", 2, 48}};
  v.PrintHeading = 0;
  for (const Case& c : cases) {
    w.FeePass = c.feePass;
    v.CurrentCopayShare = c.share;
    v.LineCount = c.lineCount;
    v.MissingFileAnswer = c.missing;
    Finish();
    EXPECT_EQ(w.FeePass, c.pass) << c.feePass << " " << c.lineCount;
    EXPECT_EQ(v.LineCount, c.lines);
  }
  EXPECT_TRUE(sent.empty());
}

}  // namespace
