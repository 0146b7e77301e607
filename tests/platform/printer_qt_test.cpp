/*
 * Prints through QtPrinterDevice to PDF files and checks the outcome from two sides: the finished
 * file with the pdftotext and pdfinfo tools, and measures, fonts and faults by asking the device
 * itself. A device takes its settings and print calls in order and is finished with EndDoc, which
 * reports whether the document could be written, or with KillDoc where just its answers matter.
 * Tests that read a PDF back are skipped when the tools are not installed.
 */
#include "platform/printer_qt.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::HaveTool;
using testing_support::RunTool;

struct PdfFixture : ::testing::Test {
  testing_support::TempFolder temp{"kevra_printer"};
  const std::string pdf = temp.path() + "out.pdf";
  // The path is quoted because it becomes part of a command line, and the final "-" sends the text
  // to standard output.
  std::string Text() { return RunTool("pdftotext -layout '" + pdf + "' -"); }
  int Pages() {
    std::string info = RunTool("pdfinfo '" + pdf + "'");
    auto p = info.find("Pages:");
    // "Pages:" is 6 characters long, and atoi skips the blanks after it, so "Pages:   2" gives 2.
    // Without such a line the answer is -1, which no real count can equal.
    return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
  }
};

TEST_F(PdfFixture, PrintsTextIntoThePdf) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  {
    // The inner block ends the device's life before the PDF is read back.
    platform::QtPrinterDevice dev("", pdf);
    EXPECT_TRUE(dev.PrintsToFile());
    dev.SetFontName("Courier New");
    dev.SetFontSize(12);
    dev.PrintText("First line of the note", true);
    // With false the line stays open, so the next text continues it and the PDF shows "left and
    // right".
    dev.PrintText("left ", false);
    dev.PrintText("and right", true);
    dev.DrawBox(0, 2000, 3000, 2500, false);
    dev.DrawLine(0, 3000, 3000, 3000);
    dev.NewPage();
    dev.PrintText("Second page", true);
    dev.NewPage();  // right before the end: no blank page follows
    ASSERT_TRUE(dev.EndDoc()) << dev.ErrorText();
  }
  ASSERT_TRUE(fs::exists(pdf));
  std::string text = Text();
  EXPECT_NE(text.find("First line of the note"), std::string::npos) << text;
  EXPECT_NE(text.find("left and right"), std::string::npos) << text;
  EXPECT_NE(text.find("Second page"), std::string::npos) << text;
  EXPECT_EQ(Pages(), 2);
}

TEST_F(PdfFixture, Windows1252BytesArePrintedAsTheirCharacters) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
  {
    platform::QtPrinterDevice dev("", pdf);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x805"
    // would be one escape, not the byte 80 and a 5.
    dev.PrintText("caf\xe9 \x80" "5", true);
    ASSERT_TRUE(dev.EndDoc());
  }
  // The tool's text is UTF-8, so the single byte e9 comes back as two bytes and 80, the euro sign,
  // as three.
  EXPECT_NE(Text().find("caf\xc3\xa9 \xe2\x82\xac" "5"), std::string::npos);
}

TEST_F(PdfFixture, PositionAndMeasuresAreInTwips) {
  platform::QtPrinterDevice dev("", pdf);
  EXPECT_GT(dev.PageWidth(), 10000);   // a letter or A4 page less its margins
  // A twip is 1/1440 inch, so 12240 is the full 8.5 inches of a letter page, and the margins must
  // bring the width below that.
  EXPECT_LT(dev.PageWidth(), 12240);
  EXPECT_GT(dev.PageHeight(), dev.PageWidth());
  dev.SetFontName("Courier New");
  dev.SetFontSize(10);
  // A fixed-pitch 10-point font: 0.6 of 200 twips per character, near enough.
  int w = dev.TextWidth(std::string(10, 'x'));
  EXPECT_NEAR(w, 1200, 60);
  EXPECT_NEAR(dev.TextWidth(std::string(20, 'x')), 2 * w, 2);
  int h = dev.TextHeight("x");
  EXPECT_GT(h, 200);
  EXPECT_LT(h, 300);
  dev.SetCurrentX(500);
  dev.SetCurrentY(700);
  dev.PrintText("abc", false);
  EXPECT_EQ(dev.CurrentY(), 700);
  // Text without a line end moves X by its own width and leaves Y alone; the slack of 1 allows for
  // rounding.
  EXPECT_NEAR(dev.CurrentX(), 500 + dev.TextWidth("abc"), 1);
  // Empty text still ends the line: X returns to 0 and Y goes down by one text height, from 700 to
  // 700 + h.
  dev.PrintText("", true);
  EXPECT_EQ(dev.CurrentX(), 0);
  EXPECT_EQ(dev.CurrentY(), 700 + h);
  dev.KillDoc();
}

TEST(PrinterFonts, FontExistsAnswersFromTheFontDatabase) {
  const QStringList families = QFontDatabase::families();
  auto installed = [&](const char* f) {
    for (const auto& fam : families)
      if (fam.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  EXPECT_EQ(platform::QtPrinterDevice::FamilyInstalled("Courier New"),
            installed("Courier New") || installed("Liberation Mono"));
  EXPECT_EQ(platform::QtPrinterDevice::FamilyInstalled("times new roman"),
            installed("Times New Roman") || installed("Liberation Serif"));
  EXPECT_FALSE(platform::QtPrinterDevice::FamilyInstalled("No Such Family Kevra"));
  EXPECT_FALSE(platform::QtPrinterDevice::FamilyInstalled(""));
  // front() may not be called on an empty list, and a machine can have no fonts.
  if (!families.isEmpty()) {
    EXPECT_TRUE(platform::QtPrinterDevice::FamilyInstalled(families.front().toStdString()));
  }
}

TEST(PrinterFiles, UnwritablePdfIsReported) {
  platform::QtPrinterDevice dev("", "/nonexistent-folder-kevra/out.pdf");
  dev.PrintText("x", true);
  // The folder does not exist, so the file cannot be made; the failure has to surface here at the
  // latest.
  EXPECT_FALSE(dev.EndDoc());
  EXPECT_FALSE(dev.ErrorText().empty());
}

}  // namespace

namespace {

// A family the font database denies is a refused value; the name is still read back.
TEST(PrinterFaults, UnknownFamilyAndBadSizesAreRefused) {
  testing_support::TempFolder temp{"kevra_printer_fault"};
  platform::QtPrinterDevice dev("", temp.path() + "x.pdf");
  EXPECT_EQ(dev.TakeFault(), platform::PrinterFault::kNone);
  dev.SetFontName("No Such Family Kevra");
  EXPECT_EQ(dev.FontName(), "No Such Family Kevra");
  EXPECT_EQ(dev.TakeFault(), platform::PrinterFault::kRefused);
  // TakeFault clears what it returns, so a second call finds nothing and each later check sees
  // only the faults raised since the one before.
  EXPECT_EQ(dev.TakeFault(), platform::PrinterFault::kNone);
  dev.SetFontSize(0);
  EXPECT_EQ(dev.TakeFault(), platform::PrinterFault::kRefused);
  dev.SetOrientation(3);
  EXPECT_EQ(dev.TakeFault(), platform::PrinterFault::kRefused);
  // The refused 3 leaves the orientation at 1. The accepted 2 turns the page on its side, so the
  // width then exceeds the height.
  EXPECT_EQ(dev.Orientation(), 1);
  dev.SetOrientation(2);
  EXPECT_EQ(dev.TakeFault(), platform::PrinterFault::kNone);
  EXPECT_GT(dev.PageWidth(), dev.PageHeight());
  dev.KillDoc();
}

}  // namespace
