// An insurance check of 80 split on the deposit screen between two clients, saved with the
// day's deposit, read back from the year's data file, and listed by client in the income
// report.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/deposit_store.h"
#include "deposits/income_report.h"
#include "deposits/kevra_screen.h"
#include "deposits/payor_lookup.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"

namespace {

using testing_support::Button;
using testing_support::Typed;

class CheckSplitTest : public testing_support::AppFixture {
 protected:
  std::deque<std::function<void(AppState&)>> steps;

  // What was asked, when a question found no scripted answer.
  void TearDown() override {
    if (screen.unexpected == 0) return;
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i) ADD_FAILURE() << "asked: " << screen.DialogText(i);
    for (const auto& m : screen.messagesShown) ADD_FAILURE() << "told: " << m.text;
    for (const auto& m : screen.inputsAsked) ADD_FAILURE() << "input: " << m.prompt;
  }

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.settings.UserData[0] = folder;
    st.tables.StartWeekDate() = "03/08/2004";
    clients::LoadClientListLines(st, st.clients,
        {"Maple, Ann", "MAPLE", "Cedar, Bob", "CEDAR", "@insco Insurance Co", "@INSCO"});
    deposits::FillPayorList(st.kevra, st.clients);
    for (const char* code : {"MAPLE", "CEDAR"}) {
      std::vector<std::string> lines(189);
      lines[0] = std::string(code) + " Client";
      lines[1] = "1 Main St";
      lines[2] = "Town, ST 00000";
      lines[10] = "2/28/2004";  // billed from, and the start of billing: a complete record
      lines[15] = "2/15/04";
      ASSERT_TRUE(platform::WriteTextLines(folder + code + ".PAT", lines));
    }
    st.dialog.KevraMode[0] = 5;
    st.editor.FileEditMode = 3;
    deposits::KevraForm& f = st.kevra;
    f.scroll_entries.Resize(3, 3);
    f.scroll_entries.row = 1;
    f.scroll_entries.col = 2;
    f.whotocredit.top = 7000;
    f.InsAmts[0].left = 3000;
    f.WaitSteps = [this](int) {
      if (steps.empty()) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step(st);
      return true;
    };
  }
  void Portion(const std::string& amount, const std::string& payor, const std::string& dates) {
    steps.push_back([=](AppState& s) {
      s.kevra.InsAmts[0].text = amount;
      s.kevra.CboClients2.text = payor;
      s.kevra.InsAmts[1].text = dates;
      s.input.PostKeyCode(13);
    });
  }
};

TEST_F(CheckSplitTest, SplitSavedAndReported) {
  st.deposits.CheckAmounts[1] = 80;
  st.kevra.EdText.text = "@insco";
  st.editor.EditCellText = "";
  screen.dialogAnswers = {Typed("2"), Typed("\r"), Typed("\r")};  // the count, two confirmations
  Portion("50", "maple", "1/5/2004");
  Portion("30", "cedar", "1/7/2004");
  int16_t jent = 0;
  std::string sij = "@INSCO", note;
  deposits::ProcCheckNam(PayorPartsOf(st), jent, sij, note, 0);
  const std::string split = "@INSCO:MAPLE=50: 01/05/2004:CEDAR=30: 01/07/2004";
  ASSERT_EQ(st.deposits.CheckTexts[1], split);
  EXPECT_EQ(screen.unexpected, 0);

  // Saved as the deposit of 3/1/2004, the text stands in the year's data file.
  int16_t year = 2004;
  ASSERT_TRUE(deposits::SaveDayBlock(st.deposits, screen, folder, 1, 3, 1, year, 0, false).io);
  EXPECT_NE(testing_support::FileBytes(folder + "checks04.dat").find(split), std::string::npos);

  // The report by client lists the two portions under the clients.
  screen.dialogAnswers = {Typed("2004"), Typed("1"), Typed("12"), Button(1), Button(1), Button(1)};
  int16_t result = -1;
  deposits::MakeIncomeReport(st, st.main, st.deposits, result);
  const std::string report = testing_support::FileBytes(folder + "DEPOSITS.04");
  EXPECT_NE(report.find("  3/1/04  for $     50.00    MAPLE   : 01/05/2004 FROM @INSCO"), std::string::npos) << report;
  EXPECT_NE(report.find("  3/1/04  for $     30.00    CEDAR   : 01/07/2004 FROM @INSCO"), std::string::npos) << report;
  EXPECT_NE(report.find("$     80.00 = Total for professional receipts."), std::string::npos) << report;
  EXPECT_EQ(screen.unexpected, 0);
}

}  // namespace
