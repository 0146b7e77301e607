// Whole classic statements from the Print menu's statement command to paper: with no printer
// set the run prints into PRINTOUT.PDF, read back with pdftotext -layout against golden text
// for three fixture clients (self-pay; insured with adjusted fees and a copay; a balance 60
// days old that brings the dunning message). Then two statements in a row for one client.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "printing/print_command.h"
#include "printing/print_device_qt.h"
#include "printing/print_sink.h"
#include "printing/print_test_support.h"
#include "statement_fixture.h"
#include "support/statement_engine_support.h"
#include "support/run_tool.h"
#include "support/kevra_parts_of.h"

namespace {

using testing_support::Button;
using testing_support::RunTool;
using testing_support::Typed;
using Record = std::map<int, std::string>;

// The self-paying client ABC of the fixture month files (visits on 3/1, 3/15 twice, 3/31).
Record SelfPay() {
  return {{1, "John Smith"},   {2, "1 Main St"}, {3, "Town, ST 00000"}, {5, "1"},     {10, "1"},
          {11, "2/28/2005"},   {14, "Smith, John"}, {15, "0"},         {16, "2/15/05"}, {38, "$90"},
          {39, "$80"},         {53, "1/5/2004"}};
}

Record With(Record r, const Record& changes) {
  for (const auto& [n, v] : changes) r[n] = v;
  return r;
}

class StatementPdf : public statement_test::StatementFixture {
 protected:
  void SetUp() override {
    StatementFixture::SetUp();
    if (!testing_support::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    st.settings.ProgramFolder = folder;
    st.settings.UserData[0] = folder;
    print_test::SetLetterPage(st);
    st.settings.ClientTerm = "Client";
    auto& U = st.settings.UserData;
    U[1] = "Ann Kevra, Ph.D.";
    U[2] = "Licensed Psychologist";
    U[4] = "1 Office Road";
    U[5] = "Town, ST 11111";
    U[6] = "555-0100";
    U[19] = "8.5 X 11*";  // the classic layout
    U[22] = "1.5/";
    U[24] = "N";
    st.appointmentEdit.FeeAskDone = 1;
    printing::ConnectPrinting(st.settings, st.print);
    auto& l = st.clients;
    l.ListCount = 3;
    l.ListEntries[3] = "SMITH, JOHN 555-0199\\ABC";
    l.ListFiles.Set(3, "ABC");
    l.ListLastNames.Set(3, "SMITH");
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2005;
    // The client chosen before the command; the cursor rests on an empty slot.
    st.main.CursorDay = 14;
    st.main.CursorSlot = 2;
    st.clients.SelectedCount = 1;
    st.clients.SelectedClients[0] = "ABC";
    testing_support::PlayFormSteps(st, form);
  }

  void WriteClient(const Record& record) {
    std::vector<std::string> lines(189);
    for (const auto& [n, v] : record) lines[static_cast<size_t>(n == 0 ? 188 : n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(folder + "ABC.PAT", lines));
  }

  // One statement from the Print menu: no edit, confirmed, the period typed, the update
  // question answered by its button (4 Update File, 5 Do NOT Update File).
  void PrintStatement(const std::string& start, const std::string& end, int updateButton) {
    std::filesystem::remove(folder + "PRINTOUT.PDF");
    // One copy, no edit, confirmed; at the end neither envelopes nor labels.
    screen.dialogAnswers = {Button(2), Typed("N"), Button(1), Typed("3")};
    // The end of a run uses the selection up: the client is chosen again for each command.
    st.clients.SelectedCount = 1;
    st.clients.SelectedClients[0] = "ABC";
    form.push_back([start](AppState& s) {
      s.kevra.cboDates.text = start;
      deposits::CboDatesKeyDown(s.input, 13);
    });
    form.push_back([end](AppState& s) {
      s.kevra.Text1.text = end;
      deposits::CheckTypeClick(KevraPartsOf(s), 0);
    });
    form.push_back([updateButton](AppState& s) { deposits::CheckTypeClick(KevraPartsOf(s), updateButton); });
    st.input.PostCommand(frame::Command::kPrintStatements);
    std::string command;
    int16_t code = 0;
    printing::PrintCommand(st.PrintCommand(), command, code);
    // The calendar's print link ends every print command so.
    printing::FinishPrintCommand(st, st.print);
    EXPECT_TRUE(form.empty()) << Told();
  }

  std::string Text() {
    const std::string pdf = folder + "PRINTOUT.PDF";
    EXPECT_TRUE(std::filesystem::exists(pdf));
    return RunTool("pdftotext -layout '" + pdf + "' -");
  }

  // The page against golden_pdf/<name>.txt; KEVRA_WRITE_GOLDEN=1 writes it instead.
  void ExpectGolden(const std::string& name, const std::string& got) {
    const std::string path = std::string(KEVRA_FIXTURES) + "/statements_close/" + name + ".txt";
    if (const char* w = std::getenv("KEVRA_WRITE_GOLDEN"); w && std::string(w) == "1") {
      std::ofstream(path, std::ios::binary) << got;
      return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, want) << name;
  }

  std::vector<std::string> FileLines() const {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(folder + "ABC.PAT", lines).ok);
    return lines;
  }

  // What the run asked and said, for a failure's message.
  std::string Told() const {
    std::string out;
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i) out += "asked: " + screen.DialogText(i) + "\n";
    for (const auto& m : screen.messagesShown) out += "said: " + m.text + "\n";
    return out;
  }

  std::deque<std::function<void(AppState&)>> form;
};

TEST_F(StatementPdf, WholeClassicStatements) {
  struct Case {
    const char* name;
    Record record;
  };
  const Case cases[] = {
      {"pdf_self_pay", SelfPay()},
      {"pdf_insured_copay",
       With(SelfPay(), {{5, "0.2"}, {29, "@BCBS"}, {38, "$90>70"}, {20, "500"}, {18, "0"}})},
      {"pdf_dunning",
       With(SelfPay(), {{15, "100"},
                        {103, "1/25/2005:1/31/2005::::::"},
                        {104, "100:100:0"},
                        {117, "Thank you for your payment."},
                        {118, "Thank you.\\Your account is past due. Please call the office."}})},
  };
  for (const Case& c : cases) {
    WriteClient(c.record);
    PrintStatement("3/1/2005", "3/31/05", 5);
    const std::string text = Text();
    for (const char* part : {"Ann Kevra, Ph.D.", "STATEMENT", "3/1/05 Through 3/31/05", "John Smith", "Total",
                             "SUMMARY:", "AMOUNT"})
      EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
    ExpectGolden(c.name, text);
  }
}

// The first statement updated, the second starts the day after the first's end, brings its
// balance forward and lists none of the first's payments.
TEST_F(StatementPdf, TwoStatementsInARow) {
  WriteClient(With(SelfPay(), {{15, "20"}}));
  WriteDeposits(5, {{3, 10, {{45, "ABC"}}}});
  PrintStatement("3/1/2005", "3/15/05", 4);
  const std::vector<std::string> first = FileLines();
  ASSERT_EQ(first.size(), 189u);
  EXPECT_EQ(first[10], "03/15/05");
  const std::string firstText = Text();
  EXPECT_NE(firstText.find("Payments and adjustments"), std::string::npos) << firstText;

  PrintStatement("", "3/31/05", 5);
  const std::string second = Text();
  EXPECT_NE(second.find("3/16/05 Through 3/31/05"), std::string::npos) << second;
  EXPECT_EQ(second.find("Payments and adjustments"), std::string::npos) << second;
  const double forward = base::Val(first[14]);
  EXPECT_NE(second.find(base::Trim(base::StrNum(forward)) + ".00"), std::string::npos) << second;
}

}  // namespace
