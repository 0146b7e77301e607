// The calibration's measuring page and the printer codes interview's test page as they reach
// a PDF file: the square and the distances the user measures, and the TOP ... BOTTOM line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "platform/printer_qt.h"
#include "printing/print_scaling.h"
#include "printing/print_sink.h"
#include "printing/print_test_support.h"
#include "printing/printer_codes.h"
#include "support/run_tool.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::HaveTool;
using testing_support::RunTool;
using testing_support::Typed;

constexpr double kMargin = 0.25;  // the PDF device's printable area starts a quarter inch in
// Used both to render the page and to turn inches into pixels, so the two always agree.
constexpr int kDpi = 100;

struct Word {
  double xMin, yMin;
  std::string text;
};

// The words of page 1 with their boxes, in points.
std::vector<Word> Words(const std::string& pdf) {
  const std::string html = RunTool("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  std::vector<Word> out;
  const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  // Keeps the order in which the tool lists the words; the search for the two bars relies on
  // neighbours in this list.
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back({std::atof((*it)[1].str().c_str()), std::atof((*it)[2].str().c_str()), (*it)[3].str()});
  return out;
}

// Page 1 as a grey image at kDpi.
struct Grey {
  int width = 0, height = 0;
  std::string pixels;
  // Grey value at a point measured in inches from the page's top left corner, 0 for black and 255
  // for white. The position is cut to a whole pixel and not checked against the image size, so
  // callers stay on the page. The cast matters where char is signed: white would otherwise read as
  // -1.
  int At(double xInches, double yInches) const {
    const int x = static_cast<int>(xInches * kDpi), y = static_cast<int>(yInches * kDpi);
    return static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]);
  }
};

// Renders page 1 to a binary PGM file and loads it. A width of 0 is the sign of failure, which
// callers check before they look up a pixel.
Grey Render(const std::string& pdf, const std::string& prefix) {
  RunTool("pdftoppm -gray -r " + std::to_string(kDpi) + " -f 1 -l 1 -singlefile '" + pdf + "' '" + prefix + "'");
  std::ifstream in(prefix + ".pgm", std::ios::binary);
  Grey g;
  std::string magic;
  int maxValue = 0;
  in >> magic >> g.width >> g.height >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels; leaving it in would shift
  // the whole image by one.
  in.get();
  g.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (magic != "P5" || g.pixels.size() < static_cast<size_t>(g.width * g.height)) g.width = g.height = 0;
  return g;
}

class PrintSetupPdf : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_print_setup_pdf"};
  testing_support::ScriptedScreen screen;
  AppState st;
  // Built from dir, so it has to be declared after it.
  std::string pdf = dir.path() + "out.pdf";

  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils not installed";
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
    print_test::SetLetterPage(st);
    // Comes after SetLetterPage, which sets this line to "E".
    st.settings.UserData[25] = "";
  }
};

TEST_F(PrintSetupPdf, TheMeasuringPage) {
  double t = 0;
  {
    platform::QtPrinterDevice dev("", pdf);
    dev.SetFontName("Courier New");
    dev.SetFontSize(12);
    // Taken in the font and size the calibration uses for its page, so t is the side of the square
    // in inches. It is read here because the device is gone when the image is checked.
    t = dev.TextHeight("0000000000") / 1440.0;
    st.print.Device = &dev;
    st.dialog.DemoMode = 1;
    screen.dialogAnswers = {Typed(".25"), Typed(".25"), Typed("3.0000"), Typed("3.0000")};
    double factor = 0, horizontal = 0, vertical = 0;
    printing::CalibratePrinterScaling(st.PrintParts(), st.claimPrint, st.editor, factor, horizontal,
                                      vertical);
    printing::FinishPrintCommand(st, st.print);
    st.print.Device = nullptr;
  }
  // At 100 pixels to the inch this makes the square more than ten pixels wide, so the points set a
  // pixel and a half inside its edges really lie in it.
  ASSERT_GT(t, 0.1);
  EXPECT_TRUE(screen.messagesShown.empty());

  // A black square of side t in the printable corner, white around it.
  const Grey g = Render(pdf, dir.path() + "page");
  ASSERT_GT(g.width, 0);
  const double px = 1.5 / kDpi;  // a pixel and a half
  // Dark means below 64 and light above 192, which leaves room for softened edges. With t = 0.2
  // the square would run from 0.25 to 0.45 inch, with the centre probed at 0.35 and the white just
  // outside at 0.465 and 0.235.
  EXPECT_LT(g.At(kMargin + t / 2, kMargin + t / 2), 64);
  EXPECT_LT(g.At(kMargin + px, kMargin + px), 64);
  EXPECT_LT(g.At(kMargin + t - px, kMargin + t - px), 64);
  EXPECT_GT(g.At(kMargin + t + px, kMargin + t / 2), 192);
  EXPECT_GT(g.At(kMargin + t / 2, kMargin + t + px), 192);
  EXPECT_GT(g.At(kMargin - px, kMargin + t / 2), 192);
  EXPECT_GT(g.At(kMargin + t / 2, kMargin - px), 192);

  // The two bars of one line and the two hashes, each three inches apart.
  const std::vector<Word> words = Words(pdf);
  std::vector<const Word*> barsOfOneLine;
  // Writing i + 1 < size() keeps the loop from running on an empty list, where size() - 1 would
  // wrap around.
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i].text == "|" && words[i + 1].text == "|" && std::abs(words[i].yMin - words[i + 1].yMin) < 0.5) {
      barsOfOneLine = {&words[i], &words[i + 1]};
      break;
    }
  ASSERT_EQ(barsOfOneLine.size(), 2u);
  // Three inches are 216 points. The typed 3.0000 answers leave both multipliers at 1, so no
  // scaling enters here.
  EXPECT_NEAR((barsOfOneLine[1]->xMin - barsOfOneLine[0]->xMin) / 72.0, 3.0, 0.02);
  const Word* upper = nullptr;
  const Word* lower = nullptr;
  for (const Word& w : words) {
    // Takes the first match of each mark; yMin grows down the page, so the lower mark has the
    // larger value.
    if (w.text == "___" && !upper) upper = &w;
    if (w.text == "|__" && !lower) lower = &w;
  }
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_NEAR((lower->yMin - upper->yMin) / 72.0, 3.0, 0.02);
  EXPECT_NEAR(upper->xMin / 72.0, lower->xMin / 72.0, 0.02);

  const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("1. Measure in inches from the top of this box"), std::string::npos) << text;
  EXPECT_NE(text.find("4. Vertical: Measure between the horizontal hashes."), std::string::npos) << text;
}

TEST_F(PrintSetupPdf, TheInterviewTestPage) {
  {
    platform::QtPrinterDevice dev("", pdf);
    st.print.Device = &dev;
    st.editor.EditLines[25] = "";
    const DialogAnswer ok{"\r", 13, 13};
    // One answer for each question of the interview, in order; together they make up the code
    // string checked below.
    screen.dialogAnswers = {Button(1), Button(2), Button(1), ok, Button(2)};
    printing::SetupEnvelopeAndFormPrinting(st.PrintParts(), st.claimPrint, st.editor);
    printing::FinishPrintCommand(st, st.print);
    st.print.Device = nullptr;
  }
  EXPECT_EQ(st.settings.UserData[25], "1CFNF");
  EXPECT_TRUE(screen.messagesShown.empty());
  const std::string text = RunTool("pdftotext -layout -f 1 -l 1 '" + pdf + "' -");
  // Requires exactly 82 underscores, so a line cut short or broken on its way to the PDF fails.
  EXPECT_TRUE(std::regex_search(text, std::regex("TOP _{82} BOTTOM"))) << text;
  // The probe's numbers on the next sheet.
  const std::string probe = RunTool("pdftotext -layout -f 2 -l 2 '" + pdf + "' -");
  for (const char* n : {"56", "57", "58", "59"}) EXPECT_NE(probe.find(n), std::string::npos) << n << probe;
}

}  // namespace
