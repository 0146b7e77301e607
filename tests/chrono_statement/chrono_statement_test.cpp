/*
 * Runs the statement printing against a recording printer whose letters have a fixed width, so
 * text positions can be worked out by hand and compared to the twip. The fixture fills the
 * figures, visits and payment lines, one call prints them, and helper searches then read the
 * recorded calls back as rows, labels and column edges. Printing changes the figures it is given,
 * so tests that print repeatedly set the fields they depend on again and mostly clear the recorded
 * calls first. The remaining tests check amount formatting, the taking over of lent figures and
 * the parsing of one payment line without printing a page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "chrono_statement/chrono_rows.h"
#include "chrono_statement/chrono_statement.h"
#include "platform/recording_printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/print_test_support.h"
#include "support/scripted_screen.h"

namespace {

using chrono_statement::ChronFigures;
using chrono_statement::ChronOutcome;
using chrono_statement::FormatStatementAmount;
using Call = platform::RecordingPrinter::Call;

// The cases fix the edges of the "$####.##" pattern: zero has no digit before the point, a minus
// goes before the dollar sign, and shorter results are padded on the left to eight characters.
// 12345 has more digits than the pattern and makes the text nine characters long; it is not cut.
TEST(FormatStatementAmount, TwoDecimalsPaddedToEight) {
  const struct {
    double amount;
    const char* want;
  } cases[] = {
      {12.5, "  $12.50"}, {0, "    $.00"},        {0.05, "    $.05"},
      {1234.56, "$1234.56"}, {12345, "$12345.00"}, {-12.5, " -$12.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStatementAmount(c.amount, "$####.##"), c.want) << c.amount;
}

// The statement run's figures replace every lent figure and leave the visit rows it lent.
TEST(ChronFigures, TakingTheLentFiguresKeepsTheVisitRows) {
  // Figures built with the LentRows tag start with empty row vectors, which is why
  // VisitProcedures, never filled here, must still be empty at the end. Notes is the stale case:
  // the lent set leaves it unset, and the old text must go instead of surviving into the next
  // statement.
  ChronFigures f{ChronFigures::LentRows{}};
  f.VisitDates = {"", "3/4/24"};
  f.VisitFees = {"", "  $80.00"};
  f.Notes = "the last statement's notes";
  f.AmountDue = 99;
  chrono_statement::LentFigures lent;
  lent.BillTo = "Roe, Anna";
  lent.ClientFile = "ROEA.pat";
  lent.AmountDue = 12.5;
  lent.FeeColumnMode = 3;
  lent.HeadingOffice = 2;
  f.TakeLentFigures(lent);
  EXPECT_EQ(f.BillTo, "Roe, Anna");
  EXPECT_EQ(f.ClientFile, "ROEA.pat");
  EXPECT_EQ(f.Notes, "");
  EXPECT_EQ(f.AmountDue, 12.5);
  EXPECT_EQ(f.FeeColumnMode, 3);
  EXPECT_EQ(f.HeadingOffice, 2);
  EXPECT_EQ(f.VisitDates, (std::vector<std::string>{"", "3/4/24"}));
  EXPECT_EQ(f.VisitFees, (std::vector<std::string>{"", "  $80.00"}));
  EXPECT_TRUE(f.VisitProcedures.empty());
}

// The recording printer, also noting the pen each line and frame is drawn with.
class PenPrinter : public platform::RecordingPrinter {
 public:
  using RecordingPrinter::RecordingPrinter;
  int pen = 0;
  // Entries run parallel to the line and box calls in the recorded list, filled boxes included.
  // Whoever pairs the two must step through this vector for each such call, even the ones it then
  // ignores.
  std::vector<int> pens;  // one per "line" and "box" call, in order
  // The width is kept here because it holds until the next change; the draw overrides below copy
  // whatever is current, or 0 if no width was ever set.
  void SetLineWidth(int twips) override {
    pen = twips;
    RecordingPrinter::SetLineWidth(twips);
  }
  void DrawLine(int x1, int y1, int x2, int y2) override {
    pens.push_back(pen);
    RecordingPrinter::DrawLine(x1, y1, x2, y2);
  }
  void DrawBox(int x1, int y1, int x2, int y2, bool filled) override {
    pens.push_back(pen);
    RecordingPrinter::DrawBox(x1, y1, x2, y2, filled);
  }
};

// The recording printer's Arial: 0.6 of the size per character, lines 1.2 of the size.
constexpr int kW = 11520;
// A point is 20 twips, so 0.6 of the size is 12 twips for each point: 144 a character at 12 pt,
// 216 at 18 pt. The expected positions in the tests rest on this figure.
int CharW(double points) { return static_cast<int>(std::lround(points * 12)); }
constexpr int kL = 288;  // "0j" at 12 pt
constexpr int kLabelX = 1267 + 2 * 144;  // W * 0.11 rounded, then "00"

class ChronTest : public ::testing::Test {
 protected:
  testing_support::ScriptedScreen screen;
  AppState st;
  PenPrinter printer{kW};
  ChronFigures f;
  std::string lineText;

  // The fixed clock gives the 04-02-2005 in the date cell and the 04/02/2005 of the interest row,
  // while the period end gives the 3/31/2005 of the closing rows. UserData entries 1 to 6 are the
  // heading of the first office; 7 to 9 hold the address lines that replace 4 to 6 for the second.
  void SetUp() override {
    print_test::SetLetterPage(st);
    st.screen = &screen;
    st.print.Device = &printer;
    st.clock.SetFixed({2005, 4, 2, 10, 0, 0, 0});
    st.statement.PeriodEndDate = "3/31/2005";
    auto& u = st.settings.UserData;
    u[1] = "Dr. Ann Smith";
    u[2] = "Ph.D.";
    u[3] = "Psychologist";
    u[4] = "12 Main St";
    u[5] = "Town, ST 11111";
    u[6] = "555-1212";
    u[7] = "9 Other Rd";
    u[8] = "Village, ST 22222";
    u[9] = "555-9999";
    f.ClientFile = "SMITHJ.pat";
    f.BillTo = "John Smith\r\n4 Elm St\r\nTown, ST 11111";
    f.PeriodStart = "3/1/2005";
    f.FeeColumnMode = 1;
  }

  // Rows count from 1 and entry 0 stays blank. The vectors are indexed without growing, so the
  // default figures must already hold enough entries for the largest test, which writes visit 25.
  void Visit(int i, const std::string& date, const std::string& fee, const std::string& adj = "",
             const std::string& copay = "") {
    f.VisitDates[static_cast<size_t>(i)] = date;
    f.VisitProcedures[static_cast<size_t>(i)] = "Psychotherapy 45 min";
    f.VisitFees[static_cast<size_t>(i)] = fee;
    f.VisitAdjustedFees[static_cast<size_t>(i)] = adj;
    f.VisitCopays[static_cast<size_t>(i)] = copay;
  }
  // Each list line ends in a carriage return, and printing empties the list, so lines must be
  // added again before another run that needs them.
  void PaymentLine(const std::string& line) { f.PaymentsList += line + "\r"; }

  // Prints from the fixture's own figures and alters them: bill-to, notes, payments list and line
  // text come back empty and the client code loses its ".pat". Copy the figures first if a test
  // needs the starting state again.
  ChronOutcome Run() { return chrono_statement::PrintChronStatement(st.PrintParts(), f, lineText); }

  std::vector<Call> Texts() const {
    std::vector<Call> out;
    for (const Call& c : printer.calls)
      if (c.op == "text" && !c.text.empty()) out.push_back(c);
    return out;
  }
  // The pointer leads into the printer's call list, so it goes stale once the calls are cleared or
  // another run adds to them. Returns the first match, or null if the text was not printed.
  const Call* Find(const std::string& text) const {
    for (const Call& c : printer.calls)
      if (c.op == "text" && c.text == text) return &c;
    return nullptr;
  }
  const Call* FindStarting(const std::string& text) const {
    for (const Call& c : printer.calls)
      if (c.op == "text" && base::Left(c.text, base::Len(text)) == text) return &c;
    return nullptr;
  }
  // The texts printed on the row at y, left to right.
  std::vector<std::string> RowAt(int y) const {
    // Texts of other sizes are left out, so captions or totals at the same height cannot slip into
    // a table row. Sorting by x makes the result independent of the order in which the cells were
    // drawn.
    std::vector<Call> row;
    for (const Call& c : Texts())
      if (c.y == y && c.size == 12) row.push_back(c);
    std::stable_sort(row.begin(), row.end(), [](const Call& a, const Call& b) { return a.x < b.x; });
    std::vector<std::string> out;
    for (const Call& c : row) out.push_back(c.text);
    return out;
  }
  // The table rows from the first (y 5320) on: each row's label.
  std::vector<std::string> RowLabels() const {
    std::vector<std::string> out;
    // Steps down one line at a time and stops at the first height with no text at the label
    // position. A gap in the table would therefore end the list early and show up as a wrong row
    // count.
    for (int y = 5320;; y += kL) {
      std::string label;
      for (const Call& c : Texts())
        if (c.y == y && c.size == 12 && c.x == kLabelX) label = c.text;
      if (label.empty()) break;
      out.push_back(label);
    }
    return out;
  }
  // Where an amount text ends, measured from the right edge of its column.
  static int RightEnd(const Call& c) { return c.x + static_cast<int>(c.text.size()) * CharW(c.size); }
  // Amounts stop two characters short of the column edge. For 0.7333 the edge is 8448 and the
  // amount ends at 8448 - 288 = 8160, so "$1080.00", eight characters or 1152 twips, starts at
  // 7008.
  static int Edge(double fraction) { return static_cast<int>(std::lround(kW * fraction)) - 2 * CharW(12); }
};

TEST_F(ChronTest, SmallestTableHoldsBalanceTotalsAndBalancesRows) {
  EXPECT_EQ(Run(), ChronOutcome::kPrinted);
  EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Balance from previous billing period",
                                                   "Total fees for the period ending 03/31/2005",
                                                   "Balances as of 3/31/2005"}));
  // One sheet: the page is ended and the document with it, without a blank page after.
  EXPECT_EQ(printer.PageCount(), 1);
  EXPECT_EQ(printer.CallCount("enddoc"), 1);
  EXPECT_EQ(printer.CallCount("killdoc"), 0);
  // The totals row stands two lines under the table's five rows.
  const int tableTop = static_cast<int>(std::lround(2200 + 9.3 * kL));
  const Call* paid = FindStarting("Client Payments made this period:");
  ASSERT_NE(paid, nullptr);
  // The table top is 4878, so five rows give 4878 + 950.4 + 1440, rounded to 7268, and the extra
  // fifth of a line brings the text to 7326. Only three of the five rows carry a label at the
  // label position.
  EXPECT_EQ(paid->y, static_cast<int>(std::lround(std::lround(tableTop + 3.3 * kL + 5 * kL) + 0.2 * kL)));
  EXPECT_EQ(paid->text, "Client Payments made this period:     $.00");
  // The bill-to, notes and client code are emptied; the code lost its ".pat".
  EXPECT_TRUE(f.BillTo.empty());
  EXPECT_TRUE(f.Notes.empty());
  EXPECT_EQ(f.ClientFile, "SMITHJ");
  EXPECT_NE(Find("SMITHJ"), nullptr);
}

TEST_F(ChronTest, InterestAddsARowBeforeTheTotals) {
  f.Interest = 1.25;
  f.OverdueAmount = 100;
  Run();
  const auto labels = RowLabels();
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[1], "Interest on overdue amount of: ");
  EXPECT_EQ(RowAt(5320 + kL), (std::vector<std::string>{"04/02/2005", "Interest on overdue amount of: ",
                                                        " $100.00", "   $1.25"}));
  const int tableTop = static_cast<int>(std::lround(2200 + 9.3 * kL));
  // Six rows instead of five move the totals text down by exactly one line, from 7326 to 7614.
  EXPECT_EQ(FindStarting("Client Payments")->y,
            static_cast<int>(std::lround(std::lround(tableTop + 3.3 * kL + 6 * kL) + 0.2 * kL)));
}

TEST_F(ChronTest, TwentyNineRowsPrintTheChronologicalPage) {
  // Twenty visits and four payments make 24, and the five rows every table has bring it to 29, the
  // most the boxed page takes. The next test adds one payment and gets the other page.
  for (int i = 1; i <= 20; ++i) Visit(i, "3/" + std::to_string(i) + "/05", "$   80.00");
  for (int i = 0; i < 4; ++i) PaymentLine("$   80.00 on 3/" + std::to_string(i + 21) + "/2005 ");
  EXPECT_EQ(Run(), ChronOutcome::kPrinted);
  EXPECT_EQ(RowLabels().size(), 27u);  // the balance, 24 visits and payments, totals, balances
  EXPECT_NE(Find("Statement"), nullptr);
}

TEST_F(ChronTest, ThirtyRowsPrintTheBufferedClassicPageInstead) {
  for (int i = 1; i <= 20; ++i) Visit(i, "3/" + std::to_string(i) + "/05", "$   80.00");
  for (int i = 0; i < 5; ++i) PaymentLine("$   80.00 on 3/" + std::to_string(i + 21) + "/2005 ");
  // The classic page has to be waiting in the print buffer before the run, since that buffered
  // text is what gets printed when the table is too long.
  printing::PrintCodedText(st.PrintParts(), "Classic statement line\r");
  f.HeadingWidth = 65;
  f.Notes = "A note";
  lineText = "Smith, John";
  EXPECT_EQ(Run(), ChronOutcome::kClassicPrinted);
  // The classic page was printed with its signature block; nothing of the boxed page.
  const auto lines = printer.PrintedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Classic statement line"), lines.end());
  EXPECT_EQ(Find("Statement"), nullptr);
  EXPECT_EQ(printer.CallCount("box"), 0);
  EXPECT_TRUE(st.print.PageBuffer.empty());
  // The engine's discard that follows finds nothing to drop.
  const auto before = printer.calls.size();
  printing::PrintCodedText(st.PrintParts(), "\xfd");
  EXPECT_EQ(printer.calls.size(), before);
  EXPECT_TRUE(f.Notes.empty());
  EXPECT_TRUE(lineText.empty());
}

// The engine asks beforehand whether the boxed page will hold a statement (it then need not
// build the classic page); the answer must be the choice the printing makes.
TEST_F(ChronTest, PageFitsAsThePrintingDecides) {
  // A visit, a payment line with an amount and a nonzero interest each take one row on top of the
  // fixed five, up to 29. So 23 visits with interest fit (23 + 1 + 5 = 29), while 24 with
  // interest, or 25 without, do not.
  const struct {
    int visits;
    std::vector<std::string> lines;  // the payments list's lines
    double interest;
    bool fits;
  } cases[] = {
      {0, {}, 0, true},
      {20, {"$   80.00 on 3/21/2005 ", "$   80.00 on 3/22/2005 ", "$   80.00 on 3/23/2005 ", "$   80.00 on 3/24/2005 "}, 0,
       true},
      {20, {"$   80.00 on 3/21/2005 ", "$   80.00 on 3/22/2005 ", "$   80.00 on 3/23/2005 ", "$   80.00 on 3/24/2005 "},
       1.25, false},
      {23, {}, 1.25, true},
      {24, {}, 1.25, false},
      {25, {}, 0, false},
      // A heading line and a line without an amount take no row; a tab before a line is passed.
      {20, {"Payments and adjustments: ", "\t$   10.00 on 3/21/2005 ", "see note", "  $   5.00 on 3/22/2005 "}, 1.25,
       true},
      {24, {"Payments and adjustments: ", "\t  $   10.00 on 3/21/2005 "}, 0, false},
  };
  // The run empties or shortens some of the figures, and visits left from a longer case would add
  // rows to a shorter one, so each case starts from this copy.
  const ChronFigures start = f;
  for (const auto& c : cases) {
    f = start;
    printer.calls.clear();
    for (int i = 1; i <= c.visits; ++i) Visit(i, "3/" + std::to_string(i) + "/05", "$   80.00");
    for (const std::string& line : c.lines) PaymentLine(line);
    f.Interest = c.interest;
    f.OverdueAmount = c.interest > 0 ? 100 : 0;
    SCOPED_TRACE(std::to_string(c.visits) + " visits, " + std::to_string(c.lines.size()) + " lines");
    EXPECT_EQ(chrono_statement::ChronPageFits(f.VisitDates, f.PaymentsList, f.Interest), c.fits);
    EXPECT_EQ(Run(), c.fits ? ChronOutcome::kPrinted : ChronOutcome::kClassicPrinted);
  }
}

TEST_F(ChronTest, PaymentsMergeWithVisitsByDate) {
  Visit(1, "3/5/05", "$   80.00");
  Visit(2, "3/12/05", "$   90.00");
  PaymentLine("Payments and adjustments: ");
  PaymentLine("$   10.00 on 3/4/2005 ");   // the day before the first visit
  PaymentLine("$   20.00 on 3/5/2005 ");   // the same day
  PaymentLine("$   30.00 on 3/20/2005 ");  // after the last visit, then an earlier one: list order
  PaymentLine("$   40.00 on 3/15/2005 ");
  PaymentLine("$   50.00 without a date");
  Run();
  std::vector<std::string> amounts;
  // Seven rows are read, from just under the opening balance to just above the totals: two visits
  // and five payments. The heading line of the list must not take one of them. A payment of the
  // same day as a visit follows it, and those after the last visit keep their list order, so 3/20
  // stands before 3/15.
  for (int y = 5320 + kL; y < 5320 + 8 * kL; y += kL) amounts.push_back(RowAt(y).back());
  EXPECT_EQ(amounts, (std::vector<std::string>{"-  $10.00", "  $80.00", "-  $20.00", "  $90.00", "-  $30.00",
                                               "-  $40.00", "-  $50.00"}));
  EXPECT_EQ(RowAt(5320 + kL).front(), "03/04/2005");
  EXPECT_EQ(RowAt(5320 + 2 * kL).front(), "03/05/2005");
  // The line without " on " comes after the visits, with no date and as a payment.
  EXPECT_EQ(RowAt(5320 + 7 * kL), (std::vector<std::string>{"Payment - Thank You", "-  $50.00"}));
  EXPECT_TRUE(f.PaymentsList.empty());
}

TEST_F(ChronTest, PaymentLabelsFromTheDescription) {
  // The label depends on the description and the sign. "(@" leads to an insurance label with the
  // name that follows, "(Adjust.)" becomes Credit or Debit by the sign of the amount, and a
  // negative amount without either mark is a charge followed by its own description.
  const struct {
    const char* line;
    const char* label;
  } cases[] = {
      {"$   50.00 on 3/4/2005 ", "Payment - Thank You"},
      {"$   25.00 on 3/4/2005 (@BCBS) ", "Insurance payment (BCBS) "},
      {"$   25.00 on 3/4/2005 (Adjust.) ", "Credit: "},
      {"$  -15.00 on 3/4/2005 (Adjust.) ", "Debit: "},
      {"$  -20.00 on 3/4/2005 returned check", "Debit (charge): returned check"},
  };
  for (const auto& c : cases) {
    printer.calls.clear();
    f.PaymentsList = c.line;
    f.PaymentsList += "\r";
    Run();
    ASSERT_EQ(RowLabels().size(), 4u) << c.line;
    EXPECT_EQ(RowLabels()[1], c.label) << c.line;
  }
}

TEST_F(ChronTest, PaymentAmountsShowTheirSignTurned) {
  PaymentLine("$   50.00 on 3/4/2005 ");
  PaymentLine("$  -20.00 on 3/6/2005 returned");
  Run();
  // A payment lowers the balance and so is printed with a minus, while a negative entry, such as a
  // returned check, raises it and is printed as a plain amount.
  EXPECT_EQ(RowAt(5320 + kL).back(), "-  $50.00");
  EXPECT_EQ(RowAt(5320 + 2 * kL).back(), "$20.00");
  const Call* paid = Find("-  $50.00");
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(RightEnd(*paid), Edge(1.0));
}

// Where each amount of a visit and of an insurance payment goes, mode by mode.
TEST_F(ChronTest, AmountColumnsByMode) {
  const struct {
    int16_t mode;
    std::vector<double> visitEdges;      // fee, adjusted fee, copay
    std::vector<double> insuranceEdges;  // the insurance payment's amount
  } cases[] = {
      {1, {1.0}, {1.0}},
      {2, {0.8f, 1.0}, {0.8f}},
      {3, {0.7333f, 0.8666f, 1.0}, {0.8666f}},
  };
  for (const auto& c : cases) {
    printer.calls.clear();
    f.FeeColumnMode = c.mode;
    Visit(1, "3/5/05", " $ 1,080.00", "-1", "$   12.50");
    f.PaymentsList = "$   25.00 on 3/6/2005 (@BCBS) \r";
    Run();
    const auto visit = RowAt(5320 + kL);
    // The row holds the date and the procedure before its amounts, hence the 2. The check must
    // stop the test on a mismatch because the loop below indexes past those two cells.
    ASSERT_EQ(visit.size(), 2 + c.visitEdges.size()) << c.mode;
    // The adjusted fee of -1 is the fee again.
    const std::vector<std::string> amounts = {"$1080.00", "$1080.00", "  $12.50"};
    for (size_t k = 0; k < c.visitEdges.size(); ++k) {
      EXPECT_EQ(visit[2 + k], amounts[k]) << c.mode;
      std::vector<Call> row;
      for (const Call& t : Texts())
        if (t.y == 5320 + kL && t.x > kLabelX) row.push_back(t);
      std::sort(row.begin(), row.end(), [](const Call& a, const Call& b) { return a.x < b.x; });
      EXPECT_EQ(RightEnd(row[k]), Edge(c.visitEdges[k])) << c.mode << " amount " << k;
    }
    std::vector<Call> pay;
    for (const Call& t : Texts())
      if (t.y == 5320 + 2 * kL && t.x > kLabelX + 144) pay.push_back(t);
    ASSERT_EQ(pay.size(), c.insuranceEdges.size()) << c.mode;
    EXPECT_EQ(RightEnd(pay[0]), Edge(c.insuranceEdges[0])) << c.mode;
  }
}

TEST_F(ChronTest, HeadingSlotsSkipEmptyLines) {
  auto& u = st.settings.UserData;
  // The title is 9 x 216 = 1944 twips wide and ends at the right edge. The caption "Date" stands
  // at 720 and the date itself at 1008 + 43.2, rounded to 1051, whatever number of heading lines
  // is filled.
  const int L18 = 432, T = 9 * CharW(18);
  const int y1 = L18 + kL, y2 = L18 + 2 * kL;
  {
    SCOPED_TRACE("no heading lines");
    for (int i = 1; i <= 9; ++i) u[static_cast<size_t>(i)].clear();
    Run();
    const Call* title = Find("Statement");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, kW - T);
    EXPECT_EQ(title->y, 0);
    EXPECT_EQ(Find("Date")->y, y1);
    EXPECT_EQ(Find("04-02-2005")->y, static_cast<int>(std::lround(y2 + 0.15 * kL)));
  }
  {
    SCOPED_TRACE("two of six, with font parts");
    printer.calls.clear();
    f.ClientFile = "SMITHJ";
    // Font parts in braces are removed, before or after the text, and do not change the 18 pt of
    // the first heading line. The lines that remain move up: entry 2 prints at 0 and entry 5
    // directly below it at 432.
    u[2] = "{12 Arial}Ph.D.";
    u[5] = "Town, ST 11111{10}";
    Run();
    EXPECT_EQ(Find("Ph.D.")->y, 0);
    EXPECT_EQ(Find("Ph.D.")->size, 18);
    EXPECT_EQ(Find("Town, ST 11111")->y, L18);
    EXPECT_EQ(Find("Date")->y, y1);
    EXPECT_EQ(Find("04-02-2005")->y, static_cast<int>(std::lround(y2 + 0.15 * kL)));
  }
  {
    SCOPED_TRACE("second office");
    printer.calls.clear();
    f.ClientFile = "SMITHJ";
    u[1] = "Dr. Ann Smith";
    u[4] = "12 Main St";
    u[7] = "9 Other Rd";
    // This client line chooses the office. With "2" the address comes from entry 7 on, and entry 4
    // must not appear although it is filled.
    st.record.ClientLines[10] = "2";
    Run();
    EXPECT_NE(Find("9 Other Rd"), nullptr);
    EXPECT_EQ(Find("12 Main St"), nullptr);
  }
}

TEST_F(ChronTest, FramesAndPens) {
  Run();
  std::vector<int> rulePens;
  int pen2Frames = 0, pen1Frames = 0;
  size_t k = 0;
  for (const Call& c : printer.calls) {
    if (c.op != "line" && c.op != "box") continue;
    // The index must advance before the filter on filled boxes; otherwise every later frame would
    // be compared with the pen of an earlier call.
    const int pen = printer.pens[k++];
    if (c.op == "line") rulePens.push_back(pen);
    if (c.op == "box" && !c.flag) {
      // Inside its rectangle: the outline is inset by half the pen.
      if (pen == 5) ++pen2Frames;
      if (pen == 2) ++pen1Frames;
    }
  }
  EXPECT_EQ(rulePens, std::vector<int>{17});  // the heading rule, pen 7
  EXPECT_EQ(pen1Frames, 4);                  // the date and code cells
  // Bill-to and notes (cell and body), two per table column, two totals boxes.
  EXPECT_EQ(pen2Frames, 4 + 2 * 3 + 2);
  // The bill-to body: 0.55 W by 7 L under its caption cell, its outline 2 twips inside.
  const int top = static_cast<int>(std::lround(2200 + 1.3 * kL));
  bool found = false;
  for (const Call& c : printer.calls)
    if (c.op == "box" && c.x == 2 && c.y == top + 2 && c.x2 == 6336 - 2 && c.y2 == top + 7 * kL - 2) found = true;
  EXPECT_TRUE(found);
}

TEST_F(ChronTest, NarrowPageFitsTheProcedureCaption) {
  // At 10 pt a character is 120 twips. "Procedure" needs 1080 but the column has 980, so one
  // letter is dropped and "Procedur" fits with 960.
  PenPrinter narrow{2000};
  st.print.Device = &narrow;
  Run();
  bool fitted = false;
  for (const Call& c : narrow.calls)
    if (c.op == "text" && c.size == 10 && c.text == "Procedur") fitted = true;
  EXPECT_TRUE(fitted);  // "Procedure" at 10 pt is wider than 0.49 W of 2000 twips
}

TEST_F(ChronTest, TotalsLineByAmountsAndMode) {
  // The amounts follow the lower of the two figures. It is shown as a credit, without its sign,
  // only when both are negative: -5 and -8 give $8.00. With -1 and 2 the line stays a total due of
  // zero. Mode 3 changes the label to the copay.
  const struct {
    int16_t mode;
    double due, second;
    const char* label;
    const char* amount;
  } cases[] = {
      {1, 40, 40, "Total due:", "$40.00"},
      {1, -5, -5, "Credit:", "$5.00"},
      {1, -5, -8, "Credit:", "$8.00"},
      {1, -8, -5, "Credit:", "$8.00"},
      {2, -1, 2, "Total due:", "$ .00"},
      {3, 12.5, 10, "Total copay due:", "$10.00"},
  };
  for (const auto& c : cases) {
    printer.calls.clear();
    f.FeeColumnMode = c.mode;
    f.AmountDue = c.due;
    f.SecondAmountDue = c.second;
    Run();
    std::vector<Call> line;
    for (const Call& t : Texts())
      if (t.size == 14) line.push_back(t);
    ASSERT_EQ(line.size(), 3u) << c.due << " " << c.second;
    EXPECT_EQ(line[1].text, c.label) << c.due << " " << c.second;
    // The label starts two 14 pt characters past 0.6 of the width, at 6912 + 336 = 7248, and the
    // amount ends the same distance before the right edge.
    EXPECT_EQ(line[1].x, static_cast<int>(std::lround(kW * 0.6f)) + 2 * CharW(14));
    EXPECT_EQ(line[2].text, c.amount) << c.due << " " << c.second;
    EXPECT_EQ(RightEnd(line[2]), kW - 2 * CharW(14));
  }
}

TEST_F(ChronTest, PaymentsPrefixFollowsLine47) {
  const struct {
    const char* line47;
    const char* prefix;
  } cases[] = {{"", "Client P"}, {"90005", "Client P"}, {"90010", "P"}, {"12345", "P"}};
  for (const auto& c : cases) {
    printer.calls.clear();
    // The wording turns on this client line: empty or "90005" keeps "Client Payments", while the
    // other two values leave plain "Payments".
    st.record.ClientLines[47] = c.line47;
    f.PaymentsMade = 75;
    Run();
    EXPECT_NE(Find(std::string(c.prefix) + "ayments made this period:   $75.00"), nullptr) << c.line47;
  }
}

TEST_F(ChronTest, AddressPrintsSixLinesAtColumnTwelve) {
  f.BillTo = "1\r2\r3\r4\r5\r6\r7\r8";
  Run();
  std::vector<std::string> lines;
  for (const Call& c : Texts())
    if (c.x == 11 * CharW(12) && c.y >= 2650 && c.y < 5000) lines.push_back(c.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(ChronTest, NotesLoseTheirMarkupsAndWrapInTheirColumn) {
  const int left = static_cast<int>(std::lround(0.62 * kW));
  auto notes = [&]() {
    std::vector<std::string> out;
    for (const Call& c : Texts())
      if (c.x == left && c.y >= 2650 && c.y < 5000) out.push_back(c.text);
    return out;
  };
  {
    SCOPED_TRACE("a diagnosis behind a column markup");
    // The markup through its semicolon is replaced by one space, so the diagnosis keeps a leading
    // blank. The next case has no semicolon, and there everything from the bracket to the end of
    // the text is dropped.
    f.Notes = "[Tab(34);296.32 Major depression";
    Run();
    EXPECT_EQ(notes(), std::vector<std::string>{" 296.32 Major depression"});
  }
  {
    SCOPED_TRACE("a markup that never closes");
    printer.calls.clear();
    f.Notes = "Seen weekly[Tab(3";
    Run();
    EXPECT_EQ(notes(), std::vector<std::string>{"Seen weekly"});
  }
  {
    SCOPED_TRACE("lines and a wrap");
    printer.calls.clear();
    f.Notes = "First line\r\nThe second line is longer than the notes column allows";
    Run();
    const auto got = notes();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "First line");
    for (const std::string& line : got) EXPECT_LT(static_cast<int>(line.size()) * CharW(12), 0.47 * kW) << line;
  }
  {
    SCOPED_TRACE("a word wider than the column");
    printer.calls.clear();
    f.Notes = std::string(60, 'W') + " end";
    Run();
    const auto got = notes();
    ASSERT_FALSE(got.empty());
    std::string joined;
    for (const std::string& line : got) {
      EXPECT_LT(static_cast<int>(line.size()) * CharW(12), 0.47 * kW) << line;
      joined += line;
    }
    // Sixty letters take 8640 twips, more than the column, so the word has to break in the middle.
    // Joining the printed pieces shows that no letter is lost and nothing is inserted at the
    // breaks.
    EXPECT_EQ(joined.substr(0, 60), std::string(60, 'W'));
  }
}

TEST_F(ChronTest, PrinterFailureDropsThePageAndTellsOnce) {
  // The failure comes when the document is ended, after the page has been drawn, so the document
  // must be killed to drop it. The figures are emptied just as after a good print, which keeps
  // this client's text off the next statement.
  printer.failEndDoc = true;
  lineText = "Smith, John";
  f.Notes = "A note";
  EXPECT_EQ(Run(), ChronOutcome::kNotPrinted);
  EXPECT_EQ(printer.CallCount("killdoc"), 1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "The printer did not accept the document. The statement for SMITHJ was not printed.");
  EXPECT_TRUE(f.BillTo.empty());
  EXPECT_TRUE(f.Notes.empty());
  EXPECT_TRUE(lineText.empty());
  // The next client of the run: its statement is reported, the printer's words are not repeated.
  f.ClientFile = "JONESA.pat";
  printer.busyCalls = 1000;
  EXPECT_EQ(Run(), ChronOutcome::kNotPrinted);
  ASSERT_EQ(screen.messagesShown.size(), 2u);
  EXPECT_EQ(screen.messagesShown[1].text, "The statement for JONESA was not printed.");
  EXPECT_EQ(printer.CallCount("killdoc"), 2);
}

}  // namespace

TEST(ChronReadPayment, SplitsAmountDateAndDescription) {
  struct Case {
    const char* line;
    double amount;
    const char* date;
    const char* description;
  };
  // The date stays as written, including the blank in "3/ 4/2005", so a space alone does not end
  // it. A colon may also separate it from the description. Without " on " or with nothing after
  // it, date and description are empty and the amount still counts.
  const Case cases[] = {
      {"$120.00 on 3/ 4/2005 Check #12", 120, "3/ 4/2005", "Check #12"},
      {"45.50", 45.5, "", ""},
      {"$80.00 on 5/6/24", 80, "5/6/24", ""},
      {"$30.00 on 5/6/24:insur. Acme", 30, "5/6/24", "insur. Acme"},
      {"$-20.00 on 1/2/24 (Adjust.) fee", -20, "1/2/24", "(Adjust.) fee"},
      {"$5 on ", 5, "", ""},
      {"$1,000.00 on 7/8/24 x", 1, "7/8/24", "x"},
  };
  for (const Case& c : cases) {
    const chrono_statement::Payment p = chrono_statement::ReadPayment(c.line);
    EXPECT_EQ(p.amount, c.amount) << c.line;
    EXPECT_EQ(p.date, c.date) << c.line;
    EXPECT_EQ(p.description, c.description) << c.line;
    EXPECT_FALSE(p.printed) << c.line;
  }
}
