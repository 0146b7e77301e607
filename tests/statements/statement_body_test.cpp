// The classic statement's body over the fixture practice: the markup sent to the print engine
// for each fixture client against golden files (letterhead, title, address, heads, visit lines,
// interest and totals), and the visit lines' rules: rounding of a copay share, a charged
// cancellation, a "?" copay asked once per visit, a second copy that prints the same and asks
// nothing, the wider screen field and the other procedure's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "statement_fixture.h"
#include "statements/statement_body.h"
#include "statements/statement_engine.h"
#include "support/scripted_screen.h"
#include "support/kevra_parts_of.h"

namespace {

using statements::StatementBody;
using testing_support::Typed;
using Lines = std::map<int, std::string>;

struct Visit {
  int day, procedure;
};

// The markup as one text per line of the golden file; control characters are named.
std::string Shown(const std::vector<std::string>& sent) {
  std::string out;
  for (const std::string& t : sent) {
    for (char ch : t) {
      if (ch == '\r') out += "<CR>";
      else if (ch == '\n') out += "<LF>";
      else if (static_cast<unsigned char>(ch) < 32) out += "<" + std::to_string(static_cast<int>(ch)) + ">";
      else out += ch;
    }
    out += "\n";
  }
  return out;
}

class Body : public statement_test::StatementFixture {
 protected:
  void SetUp() override {
    StatementFixture::SetUp();
    st.tables.CrText = "\r";
    st.tables.PrinterAnswer() = "Y";
    st.settings.ClientTerm = "Client";
    auto& U = st.settings.UserData;
    U[1] = "Ann Kevra, Ph.D.";
    U[4] = "1 Office Road";
    U[5] = "Town, ST 11111";
    U[6] = "555-0100";
    U[24] = "N";
    U[43] = "C";
    st.clients.CurrentClientFile = "ABC.PAT";
    st.appointmentEdit.FeeAskDone = 1;
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
    auto& L = st.record.ClientLines;
    L[1] = "John Smith";
    L[2] = "1 Main St";
    L[3] = "Town, ST 00000";
    L[5] = "1";
    L[11] = "2/28/2005";
    L[14] = "Smith, John";
    L[15] = "0";
    L[16] = "2/15/05";
    L[38] = "$90";
    L[39] = "$80";
    L[47] = "";
    run.printHeading = 1;
    run.indent = 8;
  }

  // A statement of March 2005 over these visits (each at 10:00), the fees then in the lines.
  void Prepare(const std::vector<Visit>& visits) {
    b = StatementBody();
    b.w = Period("ABC", 3, 1, 2005, 3, 31, 2005);
    b.w.shared.Snapshot = statements::TakeFeeSnapshot(st.record.ClientLines);
    b.w.shared.WorkYear = 2005;
    b.w.shared.WorkMonth = 3;
    b.w.period.PeriodStartCaption = "3/1/05";
    st.statement.PeriodEndDate = "3/31/05";
    b.w.PeriodMessage = "from 3/1/2005 through 3/31/05.";
    b.w.payments.CollectionState = 3;  // the payments are the test's
    b.w.CptLabel = "C.P.T. ";
    b.CurrentCopayShare = base::Val(st.record.ClientLines[5]);
    int k = 1;
    for (const Visit& v : visits) {
      const auto K = static_cast<size_t>(k++);
      b.w.visits.VisitMonth[K] = 3;
      b.w.visits.VisitDay[K] = static_cast<int16_t>(v.day);
      b.w.visits.VisitYear[K] = 2005;
      b.w.visits.VisitTime[K] = 1000;
      b.w.visits.VisitProcedure[K] = static_cast<int16_t>(v.procedure);
    }
  }

  // Heading, visit lines, money side and the printed interest and totals lines.
  void Compose() {
    statements::StatementHeading(st.Statements(), b, run);
    statements::StatementVisitLines(st.Statements(), b, run);
    statements::StatementMoney(st.Statements(), b, run);
    statements::PrintInterestAndTotals(st.Statements(), b, run);
  }

  // Compares the markup with golden_body/<name>.txt; KEVRA_WRITE_GOLDEN=1 writes it instead.
  // The file ends with the money figures the closing block takes over.
  void ExpectGolden(const std::string& name) {
    const std::string path = std::string(KEVRA_FIXTURES) + "/statements/golden_body/" + name + ".txt";
    const statements::StatementTotals& t = b.totals;
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "# fees %.2f adjusted %.2f copay %.2f visits %d ins1 %.2f ins2 %.2f client due %.2f insurance due %.2f\n",
                  t.TotalFees, t.TotalAdjFees, t.TotalCopay, t.CopayVisitCount, t.Ins1Part, t.Ins2Part, t.ClientDue,
                  t.InsuranceDue);
    const std::string got = Shown(sent) + figures;
    if (const char* w = std::getenv("KEVRA_WRITE_GOLDEN"); w && std::string(w) == "1") {
      std::ofstream(path, std::ios::binary) << got;
      return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, want) << name;
  }

  std::vector<std::string> sent;
  StatementBody b;
  statements::BodyRun run;
};

// --- golden markup, one file per fixture client

struct GoldenCase {
  const char* name;
  Lines lines;           // client lines changed from the self-paying client
  Lines settings;        // settings lines changed
  std::vector<Visit> visits;
  std::vector<std::string> answers;  // typed answers to the copay question
  double ins1Payments = 0, ins2Payments = 0;
};

TEST_F(Body, GoldenMarkup) {
  const std::vector<Visit> two = {{7, 1}, {14, 2}};
  const std::vector<Visit> four = {{3, 1}, {10, 1}, {17, 1}, {24, 1}};
  const std::vector<GoldenCase> cases = {
      {"self_pay", {}, {}, two, {}},
      {"insurer_adjusted_copay", {{5, "0.2"}, {29, "@INS1"}, {38, "$90>70"}, {39, "$80>60"}}, {}, two, {}},
      {"copay_asked", {{5, "?"}, {29, "@INS1"}}, {}, two, {"$25", "15"}},
      {"copay_20_deductible_100", {{5, "20 +100"}, {29, "@INS1"}}, {}, two, {}},
      {"two_insurers_each_whole", {{5, "0.2"}, {29, "@INS1"}, {67, "@INS2"}, {49, "?"}}, {}, two, {}, 30, 20},
      {"two_insurers_half", {{5, "0.2"}, {29, "@INS1"}, {67, "@INS2"}, {49, "0.5"}}, {}, two, {}},
      {"two_insurers_15_dollars", {{5, "20"}, {29, "@INS1"}, {67, "@INS2"}, {49, "15"}}, {}, four, {}},
      {"no_visits", {}, {}, {}, {}},
      {"bill_to_party", {{1, "Mary Smith"}}, {}, two, {}},
      {"insurer_address_beside", {{1, "*John Smith"}, {29, "@INS1"}, {30, "9 Payer Way"}, {31, "Claims, ST 22222"},
                                  {28, "ABC123\\XYZ9"}, {5, "0.2"}}, {}, two, {}},
      {"physician_capitalised", {{60, "Dr. Jones:555-0199"}}, {}, two, {}},
      {"physician_lower_case", {{60, "dr. jones:555-0199"}}, {}, two, {}},
      {"physician_without_colon", {{60, "Dr. Lee"}}, {}, two, {}},
      {"two_persons_no_diagnosis", {{14, "Smith, John & Mary"}, {6, "N"}, {7, "300.4"}}, {}, two, {}},
      {"two_persons_diagnosis", {{14, "Smith, John & Mary"}, {6, "Y"}, {7, "300.4"}, {8, "V61.1"}}, {}, two, {}},
      {"line42_per", {}, {{42, "per"}}, two, {}},
      {"line22_window_without_title", {}, {{22, "\\0"}}, two, {}},
  };
  const auto keptLines = st.record.ClientLines;
  const auto keptSettings = st.settings.UserData;
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    st.record.ClientLines = keptLines;
    st.settings.UserData = keptSettings;
    for (const auto& [n, v] : c.lines) st.record.ClientLines[static_cast<size_t>(n)] = v;
    for (const auto& [n, v] : c.settings) st.settings.UserData[static_cast<size_t>(n)] = v;
    screen.dialogAnswers.clear();
    for (const auto& a : c.answers) screen.dialogAnswers.push_back(Typed(a));
    sent.clear();
    Prepare(c.visits);
    b.w.payments.Ins1Payments = c.ins1Payments;
    b.w.payments.Ins2Payments = c.ins2Payments;
    Compose();
    EXPECT_TRUE(screen.dialogAnswers.empty()) << "every copay question was asked";
    // The diagnosis takes three more page lines.
    EXPECT_EQ(b.ReservedLines, st.record.ClientLines[6] == "Y" ? 41 : 38);
    ExpectGolden(c.name);
  }
}

// --- the visit lines' rules

// 0.2 of 83.33 is 16.67 (half a cent goes up) and counts one copay visit; a charged
// cancellation puts its whole fee in the copay column and counts none.
TEST_F(Body, CopayOfAVisitAndACancellation) {
  auto& L = st.record.ClientLines;
  L[5] = "0.2";
  L[38] = "$83.33";
  L[29] = "@INS1";
  Prepare({{7, 1}});
  Compose();
  EXPECT_DOUBLE_EQ(b.totals.TotalCopay, 16.67);
  EXPECT_EQ(b.totals.CopayVisitCount, 1);

  Prepare({{7, 9}});
  b.w.visits.VisitFee[1] = b.w.visits.VisitAdjFee[1] = 100 + 45;  // the cancellation's charge
  sent.clear();
  Compose();
  EXPECT_DOUBLE_EQ(b.totals.TotalCopay, 45);
  EXPECT_EQ(b.totals.CopayVisitCount, 0);
  EXPECT_NE(b.rows.Copays[1].find("45.00"), std::string::npos) << b.rows.Copays[1];
  EXPECT_EQ(b.rows.Copays[1], b.rows.Fees[1]);
}

// A "?" copay is asked once per visit on the first pass; a second copy prints the same
// markup, asks nothing, leaves the totals, the visit list and line 5 alone.
TEST_F(Body, SecondCopyPrintsTheSameAndAsksNothing) {
  auto& L = st.record.ClientLines;
  L[5] = "?";
  L[29] = "@INS1";
  Prepare({{7, 1}, {14, 2}});
  screen.dialogAnswers = {Typed("$25"), Typed("15")};
  Compose();
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  const std::vector<std::string> first = sent;
  const double fees = b.totals.TotalFees, adj = b.totals.TotalAdjFees, copay = b.totals.TotalCopay;
  EXPECT_DOUBLE_EQ(copay, 40);
  const size_t listed = st.kevra.cbovisitdata.items.size();
  const std::string line5 = L[5];

  sent.clear();
  b.w.FeePass = 2;
  Compose();
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(Shown(sent), Shown(first));
  EXPECT_DOUBLE_EQ(b.totals.TotalFees, fees);
  EXPECT_DOUBLE_EQ(b.totals.TotalAdjFees, adj);
  EXPECT_DOUBLE_EQ(b.totals.TotalCopay, copay);
  EXPECT_EQ(st.kevra.cbovisitdata.items.size(), listed);
  EXPECT_EQ(L[5], line5);
}

// A fee of 1250.00 takes the wider screen field; the other procedure prints line 47, a code
// with the CPT label before it.
TEST_F(Body, WideFeeAndTheOtherProcedure) {
  auto& L = st.record.ClientLines;
  L[38] = "$1250";
  L[47] = "96101";
  L[48] = "$150";
  Prepare({{7, 1}, {8, 10}});
  b.w.visits.VisitFee[2] = b.w.visits.VisitAdjFee[2] = 100 + 150;
  Compose();
  ASSERT_EQ(st.kevra.cbovisitdata.items.size(), 2u);
  EXPECT_NE(st.kevra.cbovisitdata.items[0].find("$1,250.00"), std::string::npos) << st.kevra.cbovisitdata.items[0];
  EXPECT_NE(st.kevra.cbovisitdata.items[1].find("C.P.T. 96101"), std::string::npos) << st.kevra.cbovisitdata.items[1];
  EXPECT_EQ(b.rows.Procedures[2], "C.P.T. 96101");
  EXPECT_EQ(b.rows.LineCount, 3);
}

// Not printed (a run over all clients): the columns are still worked out, nothing is sent,
// and the heads go to the statement form.
TEST_F(Body, ColumnsWorkedOutWhenNothingIsPrinted) {
  st.record.ClientLines[5] = "0.2";
  run.printHeading = 0;
  Prepare({{7, 1}});
  Compose();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(b.columns.ProcColumn, 23);
  EXPECT_EQ(b.columns.FeeColumn, 51);
  EXPECT_EQ(b.columns.CopayColumn, 66);
  ASSERT_FALSE(st.kevra.surfaceLines.empty());
  EXPECT_NE(st.kevra.surfaceLines[0].find("COPAY"), std::string::npos) << st.kevra.surfaceLines[0];
}

// A receivables line for one client turns the form's first button into "Find Ins. Payments"
// once a visit is listed.
TEST_F(Body, ReceivablesForOneClientOffersTheInsurancePayments) {
  run.printHeading = 0;
  run.subMode = 11;
  st.kevra.checktype[0].caption = "OK";
  st.kevra.checktype[0].width = 900;
  st.kevra.InsQues[0].shown = true;
  Prepare({{7, 1}});
  Compose();
  EXPECT_EQ(st.kevra.checktype[0].caption, "Find Ins. Payments");
  EXPECT_EQ(st.kevra.checktype[0].width, 1800);
  EXPECT_TRUE(st.kevra.checktype[0].shown);
  EXPECT_FALSE(st.kevra.InsQues[0].shown);
  EXPECT_EQ(b.findButtonCaption, "OK");  // kept for the end of the run
  EXPECT_EQ(b.findButtonWidth, 900);
}

// Interest due prints its line under each amount column, the copay's too when the client pays
// a share; the totals line follows. Without interest the line is empty.
TEST_F(Body, InterestLine) {
  auto& L = st.record.ClientLines;
  L[5] = "0.2";
  L[29] = "@INS1";
  L[38] = "$90>70";
  Prepare({{7, 1}});
  Compose();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], "\r");  // no interest: an empty line
  b.totals.Interest = 3.25;
  b.totals.InterestText = "$3.25";
  sent.clear();
  statements::PrintInterestAndTotals(st.Statements(), b, run);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "[Tab( 33);Interest: [Tab( 47);$3.25[Tab( 58);$3.25[Tab( 68);$3.25");
  EXPECT_EQ(sent[1], "\r");
  EXPECT_EQ(sent[2].rfind("[Tab( 34);Totals: [Tab( 45);", 0), 0u) << sent[2];
}

// A client's own texts never act as print markup: a tab or a font part typed into the name,
// the address, the physician or the diagnosis prints as plain text.
TEST_F(Body, ClientTextsCannotActAsMarkup) {
  auto& L = st.record.ClientLines;
  L[1] = "John [Tab( 3);{Bold}";
  L[2] = "{Big}1 Main St";
  L[6] = "Y";
  L[7] = "[Tab( 70);300.4";
  L[60] = "Dr. {X}";
  Prepare({{7, 1}});
  Compose();
  const std::string all = Shown(sent);
  for (const char* bad : {"[Tab( 3);", "{Bold}", "{Big}", "[Tab( 70);", "{X}"})
    EXPECT_EQ(all.find(bad), std::string::npos) << bad << "\n" << all;
}

// The balances after the summary: the insurers' lines take their shares less their payments,
// the client's new balance leaves out the insurance credit, and a client without carriers,
// balances or insurer payments keeps empty lines 18 and 19.
TEST_F(Body, BalancesAfterTheSummary) {
  auto& L = st.record.ClientLines;
  L[5] = "0.2";
  L[29] = "@INS1";
  L[18] = "10";
  Prepare({{7, 1}});
  b.w.payments.Ins1Payments = 5;
  b.w.payments.ClientPayments = 8;
  b.w.period.PeriodStartBalance = 30;
  Compose();
  statements::FinishBalances(L, b);
  EXPECT_DOUBLE_EQ(b.totals.Ins1Part, 72);
  EXPECT_EQ(base::Val(L[18]), 10 + 72 - 5);
  EXPECT_DOUBLE_EQ(b.w.BalanceForward, 18 + 30 - 8);

  L = std::vector<std::string>(190);
  L[5] = "1";
  L[38] = "$90";
  Prepare({{7, 1}});
  Compose();
  statements::FinishBalances(L, b);
  EXPECT_EQ(L[18], "");
  EXPECT_EQ(L[19], "");
}

}  // namespace

namespace {

// The aging dates the statement by its period's end, or by the latest deposit taken in when
// that is later; it writes line 16 with that date.
TEST_F(Body, AgingTakesThePeriodEndOrTheLaterDeposit) {
  struct Case {
    int month, day, year;
    const char* line16;
  };
  const Case cases[] = {{0, 0, 0, "3/31/2005"}, {4, 5, 2005, "4/5/2005"}, {3, 20, 2005, "3/31/2005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line16);
    st.record.ClientLines[16] = "2/15/05";
    Prepare({{7, 1}});
    b.w.PaymentsThroughMonth = static_cast<int16_t>(c.month);
    b.w.PaymentsThroughDay = static_cast<int16_t>(c.day);
    b.w.PaymentsThroughYear = static_cast<int16_t>(c.year);
    Compose();
    EXPECT_EQ(st.statement.Aging.closeYear, 2005);
    EXPECT_EQ(st.record.ClientLines[16], c.line16);
  }
}

}  // namespace

namespace {

// A single statement for January 2005 through the engine: the period answered on the form,
// the visits collected from the month files, one printed line per visit and the totals; the
// run then ends at the closing block.
TEST_F(Body, JanuaryStatementThroughTheEngine) {
  std::vector<std::string> lines(189);
  const Lines record = {{1, "Abe Cole"}, {2, "2 Elm St"},  {3, "Town, ST 00000"}, {5, "0.2"},  {10, "1"},
                        {11, "12/31/2004"}, {14, "Cole, Abe"}, {15, "0"}, {16, "12/20/04"}, {29, "@INS1"},
                        {38, "$90"},        {39, "$80"},       {40, "$70"}};
  for (const auto& [n, v] : record) lines[static_cast<size_t>(n - 1)] = v;
  ASSERT_TRUE(platform::WriteTextLines(folder + "ABC.PAT", lines));
  auto& l = st.clients;
  l.ListCount = 3;
  l.ListFiles.Set(3, "ABC");
  l.ListEntries[3] = "COLE, ABE\\ABC";
  st.statement.EngineClientCode = "ABC";
  st.settings.UserData[0] = folder;
  st.settings.DataFolder = folder;
  std::deque<std::function<void(AppState&)>> form = {
      [](AppState& s) {
        s.kevra.cboDates.text = "1/1/2005";
        deposits::CboDatesKeyDown(s.input, 13);
      },
      [](AppState& s) {
        s.kevra.Text1.text = "1/31/05";
        deposits::CheckTypeClick(KevraPartsOf(s), 0);
      }};
  st.kevra.WaitSteps = [&](int) {
    if (form.empty()) {
      deposits::KevraUnloadEvent(KevraPartsOf(st));
      return true;
    }
    auto step = form.front();
    form.pop_front();
    step(st);
    return true;
  };
  screen.dialogAnswers = {testing_support::Button(2), Typed("N"), testing_support::Button(1)};  // one copy
  int16_t mode = 3;
  statements::ProcessClientData(st, mode);
  EXPECT_TRUE(form.empty());
  std::string all;
  for (const auto& t : sent) all += t;
  for (const char* date : {"01/03/05", "01/04/05", "01/07/05", "01/14/05"})
    EXPECT_NE(all.find(std::string("[Tab( 11);") + date), std::string::npos) << date << "\n" << Shown(sent);
  EXPECT_NE(all.find("Totals: "), std::string::npos) << all;
  EXPECT_NE(all.find("{}1/1/05 Through 1/31/05"), std::string::npos) << all;
  // The closing block follows; with nobody at the update question the file keeps its lines.
  EXPECT_NE(all.find("SUMMARY:"), std::string::npos) << all;
  std::vector<std::string> after;
  ASSERT_TRUE(platform::ReadTextLines(folder + "ABC.PAT", after).ok);
  EXPECT_EQ(after, lines);
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

}  // namespace
