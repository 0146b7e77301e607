/*
 * Prints coded text through the Qt printer device into PDF files and reads them back with the
 * poppler command line tools. The fixture tests hand the engine a device of their own, send text,
 * finish the print command and only then open the PDF. The last test works without the fixture: it
 * connects the program's subsystems and lets the engine obtain its own device, so it covers where
 * the file lands, what it is called and what the user is told.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "platform/printer_qt.h"
#include "printing/print_device_qt.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/pdf_test_fixture.h"
#include "printing/print_test_support.h"
#include "program_connections_qt.h"
#include "support/run_tool.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::HaveTool;
using testing_support::RunTool;

class PrintPdfTest : public print_test::PdfTest {
 protected:
  PrintPdfTest() : PdfTest("kevra_print_pdf", "1.02") {}
  void Send(std::initializer_list<std::string> texts) {
    for (const std::string& t : texts) printing::PrintCodedText(st.PrintParts(), t);
  }
  // xMin of the first word `word` in pdftotext's bounding boxes, in points; -1 when absent.
  double WordX(int page, const std::string& word) {
    // The page is given as both first and last, so the same word on another page can't match.
    const std::string html =
        RunTool("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
    std::smatch m;
    // The word goes into the pattern unescaped, so callers pass plain letters; a dot or bracket
    // would act as regex syntax.
    const std::regex re("<word xMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
    if (!std::regex_search(html, m, re)) return -1;
    return std::atof(m[1].str().c_str());
  }
};

// A statement page, then a landscape page at the run's document end: one file, each page in
// its own orientation, the tab where the multiplier puts it.
TEST_F(PrintPdfTest, StatementPagesReachThePdf) {
  {
    platform::QtPrinterDevice dev("", pdf);
    st.print.Device = &dev;
    Send({"Statement for Ann Client\r", "Visit[Tab(30);Tabbed[Tab(50);[125.5]\r", "\f"});
    Send({"Landscape page\r", "\x0b\x0c"});
    printing::FinishPrintCommand(st, st.print);
    // The engine holds a plain pointer to the local device, so it is cleared before the device
    // goes out of scope at the brace.
    st.print.Device = nullptr;
  }
  // gtest evaluates the streamed text only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(screen.messagesShown.empty()) << screen.messagesShown.front().text;
  const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Statement for Ann Client"), std::string::npos) << text;
  EXPECT_NE(text.find("Tabbed"), std::string::npos) << text;
  EXPECT_NE(text.find("125.50"), std::string::npos) << text;
  EXPECT_NE(text.find("Landscape page"), std::string::npos) << text;

  // 30 columns of 0.1 inch times 1.02 from the printable edge (a quarter inch in the file).
  const double x = WordX(1, "Tabbed");
  ASSERT_GT(x, 0);
  // xMin counts points from the paper's edge: 3.06 + 0.25 inches is about 238.3 points. A
  // multiplier of 1 would give 3.00 and miss the 0.02 tolerance.
  EXPECT_NEAR(x / 72.0 - 0.25, 3.06, 0.02);

  const std::string info = RunTool("pdfinfo -f 1 -l 2 '" + pdf + "'");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) << info;
  EXPECT_EQ(m[1].str(), "2");
  // The match keeps iterators into info, which is why the tool's output is held in a named string.
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Page\\s+1 size:\\s+([0-9.]+) x ([0-9.]+)"))) << info;
  EXPECT_LT(std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()));
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Page\\s+2 size:\\s+([0-9.]+) x ([0-9.]+)"))) << info;
  EXPECT_GT(std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str())) << info;
}

// A whole claim form over the form picture; the page image is left beside the test for a look.
TEST_F(PrintPdfTest, WholeFormPagePaintsThePictureUnderTheData) {
  QImage picture(425, 550, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The painter lives in its own block so that painting has ended before the picture is saved.
    QPainter p(&picture);
    p.setPen(QPen(QColor(200, 0, 0), 3));
    // Fourteen red rules, at y = 20, 60 and so on down to 540.
    for (int y = 20; y < 550; y += 40) p.drawLine(10, y, 415, y);
    p.drawRect(5, 5, 414, 539);
  }
  ASSERT_TRUE(picture.save(QString::fromStdString(dir.path() + "cms1500.bmp"), "BMP"));
  st.settings.UserData[25] = "*";
  st.settings.UserData[44] = "1";
  st.claimPrint.WholeFormPrint = 1;
  st.record.ClientLines[101] = "CMS1500";
  {
    platform::QtPrinterDevice dev("", pdf);
    st.print.Device = &dev;
    Send({"[Tab(10);125.00[Tab(30);ANN CLIENT\r", "\f"});
    printing::FinishPrintCommand(st, st.print);
    st.print.Device = nullptr;
  }
  EXPECT_TRUE(screen.messagesShown.empty());
  const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("ANN CLIENT"), std::string::npos) << text;

  const std::string image = std::filesystem::current_path().string() + "/whole_form_page";
  // With -singlefile the tool adds no page number, so the result is the given name plus .png.
  RunTool("pdftoppm -png -r 40 -f 1 -l 1 -singlefile '" + pdf + "' '" + image + "'");
  QImage page(QString::fromStdString(image + ".png"));
  ASSERT_FALSE(page.isNull());
  int red = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // White paper fails on green and blue and black text fails on red, so just the form's colour
      // is counted.
      red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
    }
  // If the picture fills the 340 by 440 pixel page, the fourteen rules alone give about 14 x 324 =
  // 4536 pixels, well above the limit.
  EXPECT_GT(red, 500);  // the form's lines are there
}

TEST(PrintConnections, TheProgramConnectsThePrintEngine) {
  testing_support::TempFolder dir{"kevra_print_connect"};
  testing_support::ScriptedScreen screen;
  AppState st;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  st.settings.ProgramFolder = dir.path();
  st.settings.UserData[19] = "8.5 X 11";
  st.settings.UserData[20] = ".25";
  st.settings.UserData[44] = "1";
  st.settings.UserData[45] = "1";
  ConnectSubsystems(st);
  // A fatal check, because the next line calls the hook.
  ASSERT_TRUE(static_cast<bool>(st.settings.Hooks.setPrinterControlChars));
  st.settings.Hooks.setPrinterControlChars();
  EXPECT_EQ(st.print.FormFeed, "\x0c");
  ASSERT_TRUE(static_cast<bool>(st.print.MakeDevice));
  // Off screen the run prints into PRINTOUT.PDF in the program folder.
  printing::PrintCodedText(st.PrintParts(), "Into the file\r");
  printing::PrintCodedText(st.PrintParts(), "\x0c");
  printing::FinishPrintCommand(st, st.print);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "PRINTOUT.PDF"));
  // The finished run keeps no device, so each later printout starts without one left over.
  EXPECT_EQ(st.print.OwnedDevice, nullptr);
  if (HaveTool("pdftotext")) {
    EXPECT_NE(RunTool("pdftotext -layout '" + dir.path() + "PRINTOUT.PDF' -").find("Into the file"), std::string::npos);
  }
  // The user is told where it went; the next printouts take new names and keep this one.
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, printing::PrintoutFileMessage(dir.path() + "PRINTOUT.PDF"));
  for (const char* name : {"PRINTOUT-2.PDF", "PRINTOUT-3.PDF"}) {
    SCOPED_TRACE(name);
    printing::PrintCodedText(st.PrintParts(), std::string("Next one ") + name + "\r");
    printing::PrintCodedText(st.PrintParts(), "\x0c");
    printing::FinishPrintCommand(st, st.print);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + name));
    EXPECT_EQ(screen.messagesShown.back().text, printing::PrintoutFileMessage(dir.path() + name));
    // Looks for the path itself, since the comparison above would also pass if the message
    // function left it out.
    EXPECT_NE(screen.messagesShown.back().text.find(dir.path() + name), std::string::npos);
  }
  EXPECT_EQ(screen.messagesShown.size(), 3u);
  if (HaveTool("pdftotext")) {
    // The first file is read again after two more printouts to show that neither of them overwrote
    // it.
    EXPECT_NE(RunTool("pdftotext -layout '" + dir.path() + "PRINTOUT.PDF' -").find("Into the file"), std::string::npos);
    EXPECT_NE(RunTool("pdftotext -layout '" + dir.path() + "PRINTOUT-3.PDF' -").find("Next one PRINTOUT-3"),
              std::string::npos);
  }
}

}  // namespace
