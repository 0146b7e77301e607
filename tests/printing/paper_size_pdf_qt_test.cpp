// Every printout takes its paper from the settings (line 19), never from the machine's
// locale: a statement page, a landscape report page as the receivables report prints it,
// envelopes, labels and a claim form all come out on Letter under "8.5X11", whether the
// locale is C or one whose paper is A4. The locales are tried by running this binary again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "app_state.h"
#include "claims/claim_form_print.h"
#include "clients/field_catalog.h"
#include "platform/files.h"
#include "printing/envelopes_labels.h"
#include "printing/print_device_qt.h"
#include "printing/print_sink.h"
#include "printing/pdf_test_fixture.h"
#include "support/run_tool.h"

namespace {

using testing_support::RunTool;

// Gives the printouts common sender and page settings and keeps each one's PDF under its own name,
// so that page sizes can be checked printout by printout.
class PaperSize : public print_test::PdfTest {
 protected:
  PaperSize() : PdfTest("kevra_paper_size") {}

  void SetUp() override {
    PdfTest::SetUp();
    // GTEST_SKIP in the base set-up leaves only that function, so this one must stop by itself.
    if (IsSkipped()) return;
    st.settings.DataFolder = dir.path();
    st.settings.MainDataFolder = dir.path();
    st.settings.UserData[1] = "Dr. Ann Smith";
    st.settings.UserData[4] = "12 Main St";
    st.settings.UserData[5] = "Town";
    st.settings.UserData[19] = "8.5X11";
    st.settings.UserData[17] = "8.5X11";
    st.print.MakeDevice = [this] {
      return printing::MakeRunPrinter("", st.settings.ProgramFolder, st.settings.UserData[19]);
    };
  }

  // Runs one printout through the program's own printer set-up; returns the file's page sizes.
  template <class F>
  std::string Printout(const std::string& name, F&& print) {
    // The order matters: the print command is finished before its file is moved, and the move
    // frees the name PRINTOUT.PDF, so a later printout that writes nothing cannot pass with this
    // one's pages. A missing file makes the rename fail, which is reported here.
    print();
    printing::FinishPrintCommand(st, st.print);
    const std::string file = dir.path() + name + ".pdf";
    std::error_code error;
    std::filesystem::rename(dir.path() + "PRINTOUT.PDF", file, error);
    if (error) ADD_FAILURE() << name << ": nothing was printed";
    // With -f and -l, pdfinfo writes a numbered size for each page, the form ExpectLetter's
    // pattern needs; pages after the twentieth are not looked at.
    return RunTool("pdfinfo -f 1 -l 20 '" + file + "'");
  }

  // At 72 points to the inch, Letter is 8.5 * 72 = 612 by 11 * 72 = 792, and either orientation
  // passes. A4, about 595 by 842, fails. Output with no page size fails too, through the page
  // count.
  static void ExpectLetter(const std::string& name, const std::string& info) {
    const std::regex re("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+)");
    int pages = 0;
    for (auto it = std::sregex_iterator(info.begin(), info.end(), re); it != std::sregex_iterator(); ++it, ++pages) {
      const double w = std::atof((*it)[1].str().c_str()), h = std::atof((*it)[2].str().c_str());
      const bool letter = (w == 612 && h == 792) || (w == 792 && h == 612);
      EXPECT_TRUE(letter) << name << ": " << w << " x " << h;
    }
    EXPECT_GT(pages, 0) << name << "\n" << info;
  }

  // Lists a client, writes its three-line file and selects it. The list counts from 1, so its
  // count is raised before use; the selection counts from 0, so its count is raised after.
  void Client(const std::string& code, const std::string& name) {
    auto& l = st.clients;
    ++l.ListCount;
    const size_t i = static_cast<size_t>(l.ListCount);
    l.ListEntries[i] = code + ", Someone";
    l.ListFiles.Set(i, code);
    l.ListLastNames.Set(i, code);
    std::ofstream out(dir.path() + code + ".pat", std::ios::binary);
    out << name << "\r\n" << code << " street\r\n" << code << " city\r\n";
    l.SelectedClients[static_cast<size_t>(l.SelectedCount++)] = code;
  }
};

// The printouts in this process's locale.
TEST_F(PaperSize, EveryPrintoutIsLetterUnderTheSettingsPage) {
  ExpectLetter("statement", Printout("statement", [&] {
                 printing::PrintCodedText(st.PrintParts(), "Statement for Jane Doe\r");
                 printing::PrintCodedText(st.PrintParts(), "\f");
               }));
  ExpectLetter("receivables", Printout("receivables", [&] {
                 printing::PrintCodedText(st.PrintParts(), "Receivables\r");
                 printing::PrintCodedText(st.PrintParts(), "\x0b\x0c");
               }));
  Client("DOE1", "Jane Doe");
  ExpectLetter("envelope", Printout("envelope", [&] {
                 std::string kind = "E";
                 int16_t width = 0, insurers = 0;
                 printing::PrintAddresses(st.PrintParts(), st.clients, st.statement, kind,
                                          st.statement.StatementRunValue, width, 0, insurers);
               }));
  st.settings.UserData[21] = "3X10";
  Client("ROE1", "Rick Roe");  // the envelope run empties the selection
  ExpectLetter("label", Printout("label", [&] {
                 std::string kind = "L";
                 int16_t width = 0, insurers = 0;
                 printing::PrintAddresses(st.PrintParts(), st.clients, st.statement, kind,
                                          st.statement.StatementRunValue, width, 0, insurers);
               }));
  std::string frm;
  ASSERT_TRUE(platform::ReadFileBytes(std::string(KEVRA_SHARE_DIR) + "/CMS1500M.frm", frm));
  // The temporary folder serves as program and data folder, so the form template is put there
  // before the claim is printed.
  ASSERT_TRUE(platform::ReplaceFile(dir.path() + "CMS1500M.frm", frm));
  int unused = 0;
  clients::BuildFieldPrompts(st, st.record, unused);
  st.record.ClientLines[1] = "Jane Doe";
  st.record.ClientLines[14] = "Doe, Jane";
  st.record.ClientLines[101] = "CMS1500";
  ExpectLetter("claim", Printout("claim", [&] {
                 claims::VisitFloats charges{}, bases{}, shares{};
                 claims::VisitTexts entries{};
                 st.claimPrint.ClaimLines.ClaimLineDay[1] = "0";
                 double paid = 0;
                 std::string mark;
                 float formCount = 1;
                 // templateLine is the index of the client line set to "CMS1500" above, so the two
                 // must change together.
                 int16_t templateLine = 101, carrierLine = 29, lastBilled = 99;
                 const claims::ClaimFormParts parts{st, st.main, st.print, st.clients,
                                                    st.record, st.statement, st.claimPrint, st.fees, st.appointmentEdit};
                 claims::PrintInsuranceForm(parts, templateLine, carrierLine, lastBilled, formCount, charges, bases,
                                            shares, entries, paid, mark);
               }));
}

// The same printouts under the C locale and under a locale whose paper is A4.
TEST(PaperSizeLocales, TheLocaleDoesNotChooseThePaper) {
  // A child whose test is skipped also exits with 0, so without pdfinfo this test skips itself
  // instead of passing.
  if (!testing_support::HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  // /proc/self/exe is the Linux link to the running program. The filter names a test of the other
  // suite, so a child never starts children of its own.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string run = " '" + self + "' --gtest_filter=PaperSize.EveryPrintoutIsLetterUnderTheSettingsPage";
  // LC_ALL overrides the other locale variables, so it has to be removed before LC_PAPER can
  // count.
  for (const char* env : {"env LC_ALL=C LANG=C", "env -u LC_ALL LANG=en_GB.UTF-8 LC_PAPER=en_GB.UTF-8"}) {
    SCOPED_TRACE(env);
    EXPECT_EQ(std::system((std::string(env) + run + " > /dev/null 2>&1").c_str()), 0);
  }
}

}  // namespace
