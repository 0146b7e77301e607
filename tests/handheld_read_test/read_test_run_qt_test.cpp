// The handheld-read test run from the start screen to DONE on a copy of the sample practice
// with the fixture desktop folder and the control registered: what reaches the PDF, what the
// control reads into palmdatex.mdb, and that nothing else of the program folder changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "handheld_link/conversion_link.h"
#include "handheld_link/palm_setup.h"
#include "program_support_qt.h"
#include "read_run.h"
#include "read_test_program_qt.h"
#include "start_screen.h"
#include "support/handheld_practice.h"
#include "support/run_tool.h"

namespace {

using handheld_read_test::ReadTest;

int Rows(const std::string& database, const std::string& table) {
  sqlite3* db = nullptr;
  int n = -1;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      n = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return n;
}

// Runs of blanks as one: the PDF's text comes back with the printed blanks merged.
std::string Squeeze(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

struct TestRun {
  testing_support::TempFolder temp{"kevra_osterlin_run"};
  testing_support::HandheldPractice practice;
  testing_support::ScriptedScreen screen;
  std::unique_ptr<platform::PrinterDevice> printer;
  ReadTest t;
  std::map<std::string, std::string> before;

  bool Prepare() {
    if (!testing_support::PrepareHandheldPractice(temp.path(), KEVRA_CONTROL_LIBRARY, true, practice)) return false;
    before = testing_support::FilesBelow(practice.folder);
    t.st.screen = &screen;
    t.st.settings.ProgramFolder = practice.folder;
    handheld_read_test::UseTestDialogBox(t);
    printer = printer_tests::MakeDevice("", Pdf());
    t.printer = printer.get();
    return true;
  }
  std::string Pdf() const { return practice.folder + "OSTERLIN.PDF"; }
  // Start screen, "Click here ", the settings form with `user` typed (unless empty), DONE.
  void Through(const std::string& user) {
    ASSERT_TRUE(handheld_read_test::LoadStartScreen(t));
    ASSERT_TRUE(handheld_link::CreateConversionControl(t.st, t.st.sync, t.st.main));
    ASSERT_TRUE(handheld_read_test::ClickHere(t));
    handheld_link::PalmSetup form(t.st.MonthLoad(), handheld_read_test::TestProgramRules(t));
    form.Open();
    if (!user.empty()) form.SetUserText(user);
    form.Done();
    handheld_read_test::EndDocument(t);
    ASSERT_TRUE(printer->Close());
    printer.reset();
    handheld_link::ReleaseConversionControl(t.st.sync);
  }
  std::string PdfText() const { return Squeeze(testing_support::RunTool("pdftotext -layout '" + Pdf() + "' -")); }
};

TEST(ReadTestRun, ReadsTheUsersDesktopDataIntoTheTestDatabase) {
  if (!testing_support::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  TestRun r;
  ASSERT_TRUE(r.Prepare());
  const std::string database = r.practice.data + "palmdatex.mdb";
  ASSERT_FALSE(platform::FileExists(database));
  r.Through("");
  EXPECT_TRUE(r.t.ended);
  EXPECT_TRUE(r.screen.messagesShown.empty()) << r.screen.messagesShown[0].text;
  const std::string text = r.PdfText();
  EXPECT_NE(text.find("data line #0: " + r.t.st.settings.UserData[0]), std::string::npos) << text;
  EXPECT_NE(text.find("data line #40: "), std::string::npos);
  EXPECT_NE(text.find("data line #67: "), std::string::npos);
  EXPECT_NE(text.find("new 67: , 2, 2,Bob,c:\\palm,5,,0"), std::string::npos);
  EXPECT_NE(text.find(Squeeze(" 0 0  user name = 'Bob':  palm directory = 'c:\\palm':  " +
                              r.t.st.settings.UserData[0] + "palmdatex.mdb")),
            std::string::npos);
  EXPECT_NE(text.find("palm data read successfully!"), std::string::npos);
  // The report follows the second half of the listing.
  EXPECT_LT(text.find("data line #67: "), text.find("palm data read successfully!"));

  // Bob's datebook rows came over; his desktop address book holds none, and none were made up.
  EXPECT_GT(Rows(database, "dDATEBOOK WHERE User = 'Bob'"), 0);
  EXPECT_EQ(Rows(database, "dADDRESS"), 0);
  // Everything else of the program folder is as it was, palmdate.mdb and the settings included.
  auto after = testing_support::FilesBelow(r.practice.folder);
  for (const std::string& ours : {r.Pdf(), database})
    for (auto* files : {&after, &r.before}) files->erase(ours);
  EXPECT_EQ(after, r.before);
}

TEST(ReadTestRun, AUserMissingFromTheDesktopUsersFile) {
  TestRun r;
  ASSERT_TRUE(r.Prepare());
  r.Through("Zed");
  ASSERT_EQ(r.screen.messagesShown.size(), 2u);
  EXPECT_EQ(r.screen.messagesShown[0].text, "There was an error reading the palm datebook! (2) of 'Zed' at 'c:\\palm' 10");
  EXPECT_EQ(r.screen.messagesShown[1].text, "There was an error reading the palm address list!");
  if (!testing_support::HaveTool("pdftotext")) return;
  const std::string text = r.PdfText();
  EXPECT_NE(text.find(Squeeze(" 10 10  user name = 'Zed'")), std::string::npos) << text;
  EXPECT_EQ(text.find("palm data read successfully!"), std::string::npos);
}

// USERS.DAT sends the control to the folder SmithA: both reads succeed, but the datebook is
// not where the name as typed says, so the run reports it and prints no success line.
TEST(ReadTestRun, AUsersFolderOtherThanTheName) {
  TestRun r;
  ASSERT_TRUE(r.Prepare());
  r.Through("Dr Ann Smith");
  ASSERT_EQ(r.screen.messagesShown.size(), 1u);
  EXPECT_EQ(r.screen.messagesShown[0].text,
            "There was an error reading the palm datebook! (2) of 'Dr Ann Smith' at 'c:\\palm' 0");
  EXPECT_GT(Rows(r.practice.data + "palmdatex.mdb", "dADDRESS"), 0);
  if (!testing_support::HaveTool("pdftotext")) return;
  const std::string text = r.PdfText();
  EXPECT_NE(text.find(Squeeze(" 0 0  user name = 'Dr Ann Smith'")), std::string::npos) << text;
  EXPECT_EQ(text.find("palm data read successfully!"), std::string::npos);
}

TEST(ReadTestRun, NoToTheMissingNameChangesNothing) {
  TestRun r;
  ASSERT_TRUE(r.Prepare());
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(r.t));
  handheld_link::PalmSetup form(r.t.st.MonthLoad(), handheld_read_test::TestProgramRules(r.t));
  form.Open();
  form.SetUserText("");
  const std::string line = r.t.st.settings.UserData[67];
  form.ChooseTransfer(6);
  form.SetMonthsBackText("7");
  r.screen.messageAnswers.push_back(frame::kAnswerNo);
  form.Done();
  EXPECT_FALSE(form.Finished());
  EXPECT_EQ(r.t.st.settings.UserData[67], line);
  EXPECT_EQ(r.t.st.settings.SyncTransferChoice, "5");
  EXPECT_FALSE(platform::FileExists(r.practice.data + "palmdatex.mdb"));
}

}  // namespace
