// The deposit slip through the real print engine into a PDF, read back with pdftotext.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposits/deposit_slip.h"
#include "platform/printer_qt.h"
#include "printing/pdf_test_fixture.h"
#include "printing/print_parts.h"

namespace {

using testing_support::RunTool;

// Prints a deposit slip through the real Qt printer device into a PDF and reads its text back with
// an external tool. The fixture supplies the application state, the path of the PDF and a screen
// that records messages. The test fills in the heading fields and three entries, prints, detaches
// the device, and then looks for the expected pieces one after the other.
class DepositSlipPdfTest : public print_test::PdfTest {
 protected:
  DepositSlipPdfTest() : PdfTest("kevra_deposit_slip_pdf") {}
};

TEST_F(DepositSlipPdfTest, TheSlipsLinesAndTotalsStandInOrder) {
  auto& u = st.settings.UserData;
  u[1] = "Ann Lee, PhD";
  u[2] = "Psychotherapy";
  u[10] = "12345:xy";
  u[15] = "1 Main St";
  u[16] = "Town, ST 00000";
  u[49] = "Y";
  st.kevra.CheckFieldText = "01/09/2005";
  // One plain check, one with "@" and one cash entry with "$". Checks make 100 + 250.50 = 350.50
  // with a count of 2, cash is 40.00, and together they are 390.50.
  const std::vector<std::pair<double, std::string>> checks = {{100, "SMITH"}, {250.5, "@BCBS"}, {40, "$JONES"}};
  for (size_t i = 0; i < checks.size(); ++i) {
    // Entries are stored from index 1, so the first check goes into slot 1.
    st.deposits.CheckAmounts[i + 1] = checks[i].first;
    st.deposits.CheckTexts[i + 1] = checks[i].second;
  }
  // The count stands one past the last entry: three entries give 4.
  st.deposits.EditEntryCount = 4;
  {
    platform::QtPrinterDevice dev("", pdf);
    st.print.Device = &dev;
    deposits::PrintDepositList(st.PrintParts(), st.deposits, st.kevra, "P");
    // The device lives only in this block, so the pointer is cleared before it is destroyed, and
    // it is gone before the PDF is read.
    st.print.Device = nullptr;
  }
  EXPECT_TRUE(screen.messagesShown.empty()) << screen.messagesShown.front().text;
  // The layout option keeps the text of one printed line together, so labels and amounts come out
  // in reading order.
  const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
  const std::vector<std::string> inOrder = {"Ann Lee, PhD", "Psychotherapy", "Acct #12345", "1 Main St",
                                            "Town, ST 00000", "100.00", "SMITH", "250.50", "@BCBS",
                                            "2 = check count", "CHECK TOTAL =", "350.50", "CASH TOTAL =",
                                            "40.00", "COMBINED TOTAL (EXCLUDING ADJUSTMENTS) =", "390.50",
                                            "01/09/2005"};
  size_t at = 0;
  for (const std::string& piece : inOrder) {
    // Each search starts behind the previous find, so a piece that is present but too early fails.
    // The assertion stops at a miss, because adding to "not found" would spoil the next start
    // position.
    const size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "'" << piece << "' after position " << at << " in:\n" << text;
    at = found + piece.size();
  }
  // The cash entry goes to the bank only in the totals, never as a check line.
  EXPECT_EQ(text.find("JONES"), std::string::npos) << text;
}

}  // namespace
