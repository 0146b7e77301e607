#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "app_state.h"
#include "claims/claim_form_print.h"
#include "clients/field_catalog.h"
#include "platform/files.h"
#include "platform/printer_qt.h"
#include "printing/pdf_test_fixture.h"
#include "printing/print_sink.h"
#include "support/run_tool.h"

namespace {

using testing_support::RunTool;

std::map<int, std::string> NumberedLines(const std::string& path) {
  std::map<int, std::string> out;
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) ADD_FAILURE() << path;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line))
    if (const size_t eq = line.find('='); eq != std::string::npos) out[std::stoi(line.substr(0, eq))] = line.substr(eq + 1);
  return out;
}

struct Box {
  double x, y;  // inches from the paper's left and top edges (left and top of the word)
};

class ClaimPdf : public print_test::PdfTest {
 protected:
  ClaimPdf() : PdfTest("kevra_claim_pdf") {}

  // The word `word` of page 1 nearest to (x, y) (inches).
  bool Find(const std::string& word, Box& box, double x, double y) {
    const std::string html = RunTool("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    double best = 1e9;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it) {
      const double wx = std::atof((*it)[1].str().c_str()) / 72, wy = std::atof((*it)[2].str().c_str()) / 72;
      const double d = std::hypot(wx - x, wy - y);
      if ((*it)[3].str() == word && d < best) {
        best = d;
        box = {wx, wy};
      }
    }
    return best < 1e9;
  }
};

// The sample claim on the shipped CMS1500M through the print engine into a PDF: each box
// in its cell of the form's print grid, and a whole form over the form the program draws.
TEST_F(ClaimPdf, BoxesLieOnTheFormGrid) {
  const std::string fixtures = std::string(KEVRA_FIXTURES) + "/claims/";
  int unused = 0;
  clients::BuildFieldPrompts(st, st.record, unused);
  for (const auto& [n, v] : NumberedLines(fixtures + "sample_client.txt")) st.record.ClientLines[static_cast<size_t>(n)] = v;
  for (const auto& [n, v] : NumberedLines(fixtures + "sample_settings.txt")) st.settings.UserData[static_cast<size_t>(n)] = v;
  st.settings.UserData[18] = ".25";  // the printer's own margin: columns count from the paper edge
  st.settings.UserData[20] = ".25";
  st.settings.UserData[25] = "*";    // whole forms with their picture
  st.settings.UserData[44] = "1";
  st.settings.MainDataFolder = dir.path();
  st.settings.DataFolder = dir.path();
  st.claimPrint.WholeFormPrint = 1;
  st.record.ClientLines[101] = "CMS1500";
  auto& t = st.claimPrint.ClaimLines;
  t.ClaimLineDay[1] = "4";
  t.ClaimLineMonth[1] = 3;
  t.ClaimLineYear[1] = 2013;
  t.ClaimLineTime[1] = 1000;
  t.VisitIndex[1] = 1;
  t.VisitProcedure[1] = 1;
  t.ClaimLineDay[2] = "0";
  claims::VisitFloats charges{}, bases{}, shares{};
  claims::VisitTexts entries{};
  charges[1] = bases[1] = 220;
  shares[1] = 0.2f;
  entries[1] = "1";
  double paid = 0;
  std::string mark;
  float formCount = 1;
  int16_t templateLine = 101, carrierLine = 29, lastBilled = 99;
  {
    platform::QtPrinterDevice dev("", pdf);
    st.print.Device = &dev;
    const claims::ClaimFormParts parts{st, st.main, st.print, st.clients,
                                       st.record, st.statement, st.claimPrint, st.fees, st.appointmentEdit};
    claims::PrintInsuranceForm(parts, templateLine, carrierLine, lastBilled, formCount, charges, bases, shares, entries,
                               paid, mark);
    printing::FinishPrintCommand(st, st.print);
    st.print.Device = nullptr;
  }
  ASSERT_EQ(st.claimPrint.ClaimTemplateName, "CMS1500M");

  // Box, word and where the form's print grid puts the word's first character: cell c of
  // line l at 0.35 + (c - 1) / 10 inch from the left and 0.24 + (l - 1) / 6 from the top
  // (text stands a hundredth higher). Amounts are right-aligned in their fields; on a whole
  // form their characters stand one a cell.
  struct Case {
    const char* box;
    std::string word;
    int column, line;
  } cases[] = {
      {"1a", "XQZ123456789", 50, 8}, {"2", "Smith,", 1, 10},  {"3", "04121970", 31, 10},
      {"21A", "296.32:Major", 3, 38}, {"24A", "03", 1, 44},   {"24B", "11", 19, 44},
      {"24D", "90834", 25, 44},       {"24E", "AB", 44, 44},  {"24F", "1", 51, 44},
      {"28", "120.00", 51, 56},       {"31", "Dr.", 1, 59},
  };
  if (std::getenv("KEVRA_SHOW_PDF")) std::printf("%s\n", RunTool("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -").c_str());
  for (const auto& c : cases) {
    const double x = 0.35 + (c.column - 1) / 10.0, y = 0.23 + (c.line - 1) / 6.0;
    Box b;
    ASSERT_TRUE(Find(c.word, b, x, y)) << c.box << " " << c.word;
    EXPECT_NEAR(b.x, x, 0.03) << c.box << " " << c.word;
    EXPECT_NEAR(b.y, y, 0.03) << c.box << " " << c.word;
  }

  // The page image shows the form's outline under the data.
  const std::string image = std::filesystem::current_path().string() + "/claim_whole_form";
  RunTool("pdftoppm -png -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + image + "'");
  QImage page(QString::fromStdString(image + ".png"));
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 3000);
}

}  // namespace
