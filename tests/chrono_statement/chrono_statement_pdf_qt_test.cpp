// The chronological statement on the real printer device, read back from the PDF it writes:
// one sheet, the title at the right edge, today's date in its cell, the column captions at
// their fractions of the width and the amounts ending the width of "00" short of their edge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app_state.h"
#include "chrono_statement/chrono_statement.h"
#include "platform/printer_qt.h"
#include "printing/pdf_test_fixture.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "support/run_tool.h"

namespace {

using testing_support::RunTool;

struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

class ChronPdfTest : public print_test::PdfTest {
 protected:
  ChronPdfTest() : PdfTest("kevra_chrono_pdf") {}

  std::vector<Word> Words() {
    const std::string html = RunTool("pdftotext -bbox '" + pdf + "' -");
    std::vector<Word> out;
    const std::regex re(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      out.push_back({std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()), std::atof(m[3].str().c_str()),
                     std::atof(m[4].str().c_str()), m[5].str()});
    }
    return out;
  }
  static const Word* Find(const std::vector<Word>& words, const std::string& text, double belowY = -1) {
    for (const Word& w : words)
      if (w.text == text && w.yMin > belowY) return &w;
    return nullptr;
  }
};

// Inches from the printable area's left edge (a quarter inch into the file's page).
double Inches(double points) { return points / 72.0 - 0.25; }

TEST_F(ChronPdfTest, OneBoxedPageLaidOutOnTheRealFont) {
  st.clock.SetFixed({2005, 4, 2, 10, 0, 0, 0});
  st.statement.PeriodEndDate = "3/31/2005";
  auto& u = st.settings.UserData;
  u[1] = "Dr. Ann Smith";
  u[2] = "Psychologist";
  u[4] = "12 Main St";
  u[5] = "Town, ST 11111";
  u[6] = "555-1212";
  chrono_statement::ChronFigures f;
  f.ClientFile = "SMITHJ.pat";
  f.BillTo = "John Smith\r4 Elm St\rTown, ST 11111";
  f.Notes = "Seen weekly";
  f.PeriodStart = "3/1/2005";
  f.FeeColumnMode = 3;
  f.VisitDates[1] = "3/5/05";
  f.VisitProcedures[1] = "Psychotherapy 45 min";
  f.VisitFees[1] = "$   80.00";
  f.VisitAdjustedFees[1] = "$   64.00";
  f.VisitCopays[1] = "$   16.00";
  f.PaymentsList = "$   16.00 on 3/5/2005 \r";
  f.AmountDue = 64;
  f.SecondAmountDue = 64;
  f.FeesTotal = 80;
  f.InsurersShareTotal = 48;
  f.ClientSharesTotal = 16;
  f.PaymentsMade = 16;
  std::string lineText;
  int width = 0, twoZeros = 0, title = 0;
  {
    platform::QtPrinterDevice dev("", pdf);
    dev.SetPageSize(8.5, 11);  // the printer's letter paper
    st.print.Device = &dev;
    EXPECT_EQ(chrono_statement::PrintChronStatement(st.PrintParts(), f, lineText), chrono_statement::ChronOutcome::kPrinted);
    width = dev.PageWidth();
    dev.SetFontName("Arial");
    dev.SetFontSize(12);
    twoZeros = dev.TextWidth("00");
    dev.SetFontSize(18);
    title = dev.TextWidth("Statement");
    printing::FinishPrintCommand(st, st.print);
    st.print.Device = nullptr;
  }
  EXPECT_TRUE(screen.messagesShown.empty());
  const double W = width / 1440.0, zeros = twoZeros / 1440.0, T = title / 1440.0;
  EXPECT_NEAR(W, 8.0, 0.01);

  const std::string info = RunTool("pdfinfo '" + pdf + "'");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) << info;
  EXPECT_EQ(m[1].str(), "1");

  const std::vector<Word> words = Words();
  const Word* statement = Find(words, "Statement");
  ASSERT_NE(statement, nullptr);
  EXPECT_NEAR(Inches(statement->xMax), W, 0.02);

  const Word* date = Find(words, "04-02-2005");
  ASSERT_NE(date, nullptr);
  EXPECT_GT(Inches(date->xMin), W - 2 * T);
  EXPECT_LT(Inches(date->xMax), W - T);
  EXPECT_NEAR((Inches(date->xMin) + Inches(date->xMax)) / 2, W - 1.5 * T, 0.02);
  const Word* code = Find(words, "SMITHJ");
  ASSERT_NE(code, nullptr);
  EXPECT_GT(Inches(code->xMin), W - T);

  // Captions centred over their columns (mode 3: 0.6, 0.7333, 0.8666 and the right edge).
  const Word* tableDate = Find(words, "Date", date->yMax);
  ASSERT_NE(tableDate, nullptr);
  const double captionTop = tableDate->yMin;
  const struct {
    const char* caption;
    double left, right;
  } captions[] = {{"Date", 0, 0.11}, {"Procedure", 0.11, 0.6}, {"Fee", 0.6, 0.7333}, {"Copay", 0.8666, 1.0}};
  for (const auto& c : captions) {
    const Word* w = Find(words, c.caption, captionTop - 1);
    ASSERT_NE(w, nullptr) << c.caption;
    EXPECT_NEAR((Inches(w->xMin) + Inches(w->xMax)) / 2, (c.left + c.right) / 2 * W, 0.02) << c.caption;
  }

  // The visit's fee, adjusted fee and copay end "00" short of their column's right edge.
  const struct {
    const char* amount;
    double edge;
  } amounts[] = {{"$80.00", 0.7333}, {"$64.00", 0.8666}, {"$16.00", 1.0}};
  const Word* visit = Find(words, "03/05/2005");
  ASSERT_NE(visit, nullptr);
  for (const auto& a : amounts) {
    const Word* w = nullptr;
    for (const Word& x : words)
      if (x.text == a.amount && std::abs(x.yMin - visit->yMin) < 2) w = &x;
    ASSERT_NE(w, nullptr) << a.amount;
    EXPECT_NEAR(Inches(w->xMax), a.edge * W - zeros, 0.02) << a.amount;
  }
  EXPECT_NE(Find(words, "Insur/Adj"), nullptr);

  // A picture of the page beside the test, to look at.
  const std::string image = std::filesystem::current_path().string() + "/chrono_statement_page";
  RunTool("pdftoppm -png -r 60 -singlefile '" + pdf + "' '" + image + "'");
  EXPECT_TRUE(std::filesystem::exists(image + ".png"));
}

}  // namespace
