/*
 * Prints envelopes, labels and calendar sheets through the Qt printer device into a real PDF, then
 * measures that file with the command line tools pdftotext, pdfinfo and pdftoppm. A test fills the
 * settings and the client list or the calendar grid, hands its print call to IntoPdf, and only
 * then reads positions, page sizes or pictures back from the finished file. Positions are compared
 * in inches at ten text columns to the inch, so column 40 is expected at 4.0. The shared state is
 * st, which the print calls read and whose print device is set only while IntoPdf runs.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app_state.h"
#include "platform/printer_qt.h"
#include "printing/envelopes_labels.h"
#include "printing/print_sink.h"
#include "printing/pdf_test_fixture.h"
#include "printing/print_test_support.h"
#include "printing/printed_calendar.h"
#include "support/run_tool.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::HaveTool;
using testing_support::RunTool;

class AddressPdfTest : public print_test::PdfTest {
 protected:
  AddressPdfTest() : PdfTest("kevra_address_pdf") {}

  void SetUp() override {
    PdfTest::SetUp();
    if (IsSkipped()) return;
    st.settings.DataFolder = dir.path();
    auto& u = st.settings.UserData;
    u[1] = "Dr. Ann Smith";
    u[4] = "12 Main St";
    u[5] = "Town";
    u[22] = " 3.5/";
  }
  // Adds a client to the list, writes its file and selects it, so clients print in the order of
  // the calls. List entries count from 1, which is why ListCount grows before it is used as the
  // index, while SelectedClients counts from 0. The file holds just the three address lines.
  void Client(const std::string& code, const std::string& name) {
    auto& l = st.clients;
    ++l.ListCount;
    const size_t i = static_cast<size_t>(l.ListCount);
    l.ListEntries[i] = code + ", Someone";
    l.ListFiles.Set(i, code);
    l.ListLastNames.Set(i, code);
    std::ofstream out(dir.path() + code + ".pat", std::ios::binary);
    out << name << "\r\n" << code << "street\r\n" << code << "city\r\n";
    l.SelectedClients[static_cast<size_t>(l.SelectedCount++)] = code;
  }
  template <class F>
  void IntoPdf(F&& print) {
    // The device lives on this stack frame, and st.print keeps a bare pointer to it.
    // FinishPrintCommand therefore has to run while the device exists, and the pointer is cleared
    // before the function returns.
    platform::QtPrinterDevice dev("", pdf);
    st.print.Device = &dev;
    print();
    printing::FinishPrintCommand(st, st.print);
    st.print.Device = nullptr;
    // The text after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(screen.messagesShown.empty()) << screen.messagesShown.front().text;
  }
  // Inches from the printable edge (a quarter inch into the file) of each word `word`.
  std::vector<double> WordXs(int page, const std::string& word) {
    // The -bbox output gives word positions in points, 72 to the inch. An xMin of 306 gives 306 /
    // 72 - 0.25 = 4.0 inches.
    const std::string html =
        RunTool("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
    // The word goes into the expression unescaped, so callers can pass a pattern, as the calendar
    // tests do for the borders. A literal bar must be escaped by the caller.
    const std::regex re("<word xMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
    std::vector<double> xs;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
      xs.push_back(std::atof((*it)[1].str().c_str()) / 72.0 - 0.25);
    return xs;
  }
  bool Landscape(int page) {
    // With a page range pdfinfo lists a size for each page instead of one for the document. The
    // range ends at page 9, and a page that is not listed counts as not landscape.
    const std::string info = RunTool("pdfinfo -f 1 -l 9 '" + pdf + "'");
    std::smatch m;
    const std::regex re("Page\\s+" + std::to_string(page) + " size:\\s+([0-9.]+) x ([0-9.]+)");
    if (!std::regex_search(info, m, re)) return false;
    return std::atof(m[1].str().c_str()) > std::atof(m[2].str().c_str());
  }
  // Keeps a picture of the page beside the test for a look; false when none came out.
  bool PagePicture(const std::string& name) {
    const std::string image = std::filesystem::current_path().string() + "/" + name;
    // With -singlefile the tool adds .png but no page number, which keeps the file name
    // predictable for the load below.
    RunTool("pdftoppm -png -r 40 -f 1 -l 1 -singlefile '" + pdf + "' '" + image + "'");
    QImage page(QString::fromStdString(image + ".png"));
    if (page.isNull()) return false;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    // A blank page also loads as a valid picture, so more than 50 dark pixels are required.
    return dark > 50;
  }
};

TEST_F(AddressPdfTest, EnvelopeRunInLandscapeWithTheAddressBlockInPlace) {
  for (const char* codes : {"1", "1NF"}) {
    SCOPED_TRACE(codes);
    st.settings.UserData[25] = codes;
    // Client appends to both lists, so the second pass would otherwise still hold the first pass's
    // list entries.
    st.clients.SelectedCount = 0;
    st.clients.ListCount = 0;
    Client("DOE1", "Jane Doe");
    Client("ROE1", "Rick Roe");
    IntoPdf([&] {
      std::string kind = "E";
      int16_t width = 0;
      printing::PrintAddresses(st.PrintParts(), st.clients, st.statement, kind,
                               st.statement.StatementRunValue, width, 0, st.claimPrint.WholeFormPrint);
    });
    EXPECT_TRUE(Landscape(1));
    EXPECT_TRUE(Landscape(2));
    // Columns 40 and 55 at ten to the inch: the second code string moves the whole envelope 15
    // columns to the right. The return address moves with it, from 0.5 to 1.5 inches.
    const double block = std::string(codes) == "1" ? 4.0 : 5.5;
    const auto jane = WordXs(1, "Jane"), rick = WordXs(2, "Rick");
    ASSERT_EQ(jane.size(), 1u);
    ASSERT_EQ(rick.size(), 1u);
    EXPECT_NEAR(jane[0], block, 0.02);
    EXPECT_NEAR(rick[0], block, 0.02);
    const auto ret = WordXs(1, "Ann");
    ASSERT_EQ(ret.size(), 1u);
    // The search finds the second word of the name, so the four characters of the title and its
    // blank add 0.4 inch to the left edge.
    EXPECT_NEAR(ret[0], std::string(codes) == "1" ? 0.5 + 0.4 : 1.5 + 0.4, 0.02);  // "Dr. " before it
  }
  EXPECT_TRUE(PagePicture("envelope_page"));
}

TEST_F(AddressPdfTest, ThreeAcrossLabelColumns) {
  st.settings.UserData[21] = "3X10";
  Client("A1", "Alpha");
  Client("B1", "Bravo");
  Client("C1", "Charlie");
  IntoPdf([&] {
    std::string kind = "L";
    int16_t width = 0;
    printing::PrintAddresses(st.PrintParts(), st.clients, st.statement, kind, st.statement.StatementRunValue,
                             width, 0, st.claimPrint.WholeFormPrint);
  });
  const auto a = WordXs(1, "Alpha"), b = WordXs(1, "Bravo"), c = WordXs(1, "Charlie");
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(c.size(), 1u);
  // The three labels of a row start at columns 0, 30 and 57. The last step is 27 columns, not 30,
  // so the columns are not evenly spaced.
  EXPECT_NEAR(a[0], 0.0, 0.02);
  EXPECT_NEAR(b[0], 3.0, 0.02);
  EXPECT_NEAR(c[0], 5.7, 0.02);
  EXPECT_FALSE(Landscape(1));
  EXPECT_TRUE(PagePicture("label_page"));
}

TEST_F(AddressPdfTest, TwoUpCalendarSheetHasItsBordersAtColumnM) {
  auto& m = st.main;
  m.ShownMonth = 1;
  m.ShownYear = 2004;
  m.NextMonth = 2;
  m.NextMonthYear = 2004;
  m.WeekStartDay = 5;
  // Seventeen half-hour slots: row 0 gives 8:00, row 1 gives 8:30 and row 16 gives 16:00.
  for (int r = 0; r < 17; ++r) m.SlotTimeText[static_cast<size_t>(r)] = std::to_string(8 + r / 2) + (r % 2 ? ":30" : ":00");
  st.settings.UserData[17] = "3X5";
  st.grid.SlotText(5, 0) = "Doe";
  st.grid.SlotText(6, 2) = "Roe";
  IntoPdf([&] {
    int16_t first = 5, last = 11;
    std::string answer;
    printing::PrintCalendar(st.PrintParts(), st.grid, first, last, answer);
  });
  const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
  EXPECT_TRUE(std::regex_search(text, std::regex("5 JAN/04 +Mon +\\| +6 JAN/04 +Tues +\\|"))) << text;
  EXPECT_NE(text.find("Roe"), std::string::npos);
  // Every "|" stands at M = 28 or at M + W = 58 columns (the right page's text may join the
  // left border into one word).
  const auto bars = WordXs(1, "\\|[^<]*");
  // Two day columns of 17 slot lines need at least 34 bars. The pattern takes words that begin
  // with a bar, so xMin is the position of the bar itself even when text is joined after it.
  ASSERT_GE(bars.size(), 17u * 2);
  int atM = 0, atEnd = 0;
  for (double x : bars) {
    atM += std::abs(x - 2.8) <= 0.02;
    atEnd += std::abs(x - 5.8) <= 0.02;
  }
  // The two counts together must cover every bar found, so a single border at another column fails
  // the test.
  EXPECT_EQ(atM + atEnd, static_cast<int>(bars.size()));
  EXPECT_GE(atM, 17);
  EXPECT_GE(atEnd, 17);
  EXPECT_TRUE(PagePicture("calendar_sheet"));
}

// A calendar page as large as the letter sheet (the shipped "8.5X11"), one day a sheet: each
// of eight days with appointments takes one sheet, no page of only a "Page 2" head, and the
// day's right border stands on the sheet, within the printable width.
TEST_F(AddressPdfTest, FullSizeCalendarPrintsOneBorderedSheetADay) {
  auto& m = st.main;
  m.ShownMonth = 3;
  m.ShownYear = 2022;
  m.NextMonth = 4;
  m.NextMonthYear = 2022;
  m.WeekStartDay = 14;
  for (int r = 0; r < 17; ++r) m.SlotTimeText[static_cast<size_t>(r)] = std::to_string(8 + r / 2) + (r % 2 ? ":30" : ":00");
  // The test relies on the default page size and does not set it. This check stops the test if the
  // default changes, since the one day a sheet below depends on it.
  ASSERT_EQ(st.settings.UserData[17], "8.5 X 11");
  // The slot row varies with the day: day 14 uses row 5, day 15 row 1 and day 21 row 2.
  for (int d = 14; d <= 21; ++d) st.grid.SlotText(d, 1 + d % 5) = "CLIENT" + std::to_string(d);
  IntoPdf([&] {
    int16_t first = 14, last = 21;
    std::string answer;
    printing::PrintCalendar(st.PrintParts(), st.grid, first, last, answer);
  });
  const std::string info = RunTool("pdfinfo '" + pdf + "'");
  std::smatch pages;
  ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+([0-9]+)"))) << info;
  EXPECT_EQ(std::stoi(pages[1].str()), 8) << info;
  for (int page = 1; page <= 8; ++page) {
    SCOPED_TRACE(page);
    const std::string text = RunTool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                     " '" + pdf + "' -");
    // Page 1 must carry day 14 and page 8 day 21, so the days also have to come out in order.
    EXPECT_NE(text.find("CLIENT" + std::to_string(13 + page)), std::string::npos) << text;
    EXPECT_EQ(text.find("Page 2"), std::string::npos) << text;
    // The right border on every slot line and the filling lines, inside the printable 8 inches.
    const auto bars = WordXs(page, "[^<]*\\|");
    // Here the pattern takes words that end with a bar, so a border joined to the text before it
    // is counted too.
    EXPECT_GE(bars.size(), 17u + 20u) << text;
    for (double x : bars) EXPECT_LT(x, 8.0);
  }
}

}  // namespace
