// The client-file update after a statement over a fixture client file: what each answer does
// to the file on disk (against a golden file), the copies and runs that never ask, "A" then
// "Y", the claim path, a regenerated statement's buttons and the demonstration's reply.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "statements/client_update.h"
#include "support/statement_engine_support.h"
#include "support/app_fixture.h"
#include "support/kevra_parts_of.h"

namespace {

using statements::UpdateEntry;
using FormStep = std::function<void(AppState&)>;

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
std::string Fixture(const std::string& name) {
  return Bytes(std::string(KEVRA_FIXTURES) + "/statements_close/" + name);
}

class Update : public testing_support::AppFixture {
 protected:
  // Also starts a case of a table afresh.
  void SetUp() override {
    st = AppState();
    screen = testing_support::ScriptedScreen();
    Connect();
    w = statements::StatementWork();
    u = statements::UpdateValues();
    form.clear();
    waits = 0;
    base::InitTextTables(st.tables);
    st.settings.ClientTerm = "Client";
    st.clients.CurrentClientFile = "UPD.pat";
    original = Fixture("UPD.pat");
    Put(folder);
    testing_support::PlayFormSteps(st, form, &waits);
    // The statement's results: ended 3/31/2005, the insurer owes 64.50, the client 35.50.
    w.period.LastEndMonth = 3;
    w.period.LastEndDay = 31;
    w.period.LastEndYear = 2005;
    w.shared.WorkYear = 2005;
    w.shared.LastDepMonth = 3;
    w.shared.LastDepDay = 28;
    w.Office = 1;
    st.statement.ClientLineSuffix = ":x";
    w.Ins1Balance = 64.5;
    w.BalanceForward = 35.5;
    w.PrimaryCarrier = "@BCBS";
    u.PrintHeading = 1;
    st.statement.StatementCopyCount = 1;
    u.CopiesLeft = 1;
  }
  // The fixture file into `dir`, and its lines into memory as the reader leaves them, with
  // the aging's lines as the money step changed them.
  void Put(const std::string& dir) {
    std::ofstream(dir + "UPD.pat", std::ios::binary) << original;
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(dir + "UPD.pat", lines).ok);
    ASSERT_EQ(lines.size(), 189u);
    auto& L = st.record.ClientLines;
    L.assign(190, "");
    for (size_t n = 1; n <= 188; ++n) L[n] = lines[n - 1];
    L[0] = lines[188];
    L[16] = "03/28/05";
    L[73] = "03/31/2005";
  }
  std::string OnDisk() const { return Bytes(folder + "UPD.pat"); }
  static FormStep Click(int button) {
    return [button](AppState& s) { deposits::CheckTypeClick(KevraPartsOf(s), button); };
  }
  void Run(UpdateEntry entry = UpdateEntry::kNormal) {
    statements::UpdateAfterStatement({st, st.main, st.kevra, st.entryBox, st.record, st.statement, st.claimPrint,
                                      st.editor, st.clients, st.unpaid},
                                     w, u, entry);
  }

  statements::StatementWork w;
  statements::UpdateValues u;
  std::string original;
  std::deque<FormStep> form;
  int waits = 0;
};

// Update File rewrites lines 10, 11, 15, 18, 19 (an empty one that stays 0 stays empty), 29,
// 67 and the aging's lines; Do NOT Update File and a closed form leave the file as it was.
TEST_F(Update, AnswersOnTheForm) {
  form = {Click(4)};
  const std::string keepCaption = st.kevra.checktype[5].caption;
  Run();
  EXPECT_TRUE(u.Written);
  EXPECT_EQ(OnDisk(), Fixture("UPD_updated.pat"));
  EXPECT_EQ(w.UpdateAnswer, "Y");
  EXPECT_EQ(u.RememberedAnswer, "Y");
  EXPECT_EQ(st.kevra.checktype[5].caption, keepCaption);  // the captions are given back
  EXPECT_FALSE(st.kevra.checktype[4].shown);

  for (int step = 0; step < 2; ++step) {
    SetUp();
    if (step == 0) form = {Click(5)};
    Run();
    EXPECT_FALSE(u.Written) << step;
    EXPECT_EQ(OnDisk(), original) << step;
    EXPECT_EQ(w.UpdateAnswer, "N") << step;
  }
}

// No question: a later copy (never written), a standing "Y", the remembered answer of the
// run for its next client; the claim path never writes.
TEST_F(Update, NoQuestion) {
  struct Case {
    const char* what;
    int16_t copiesLeft;
    const char* standing;
    const char* remembered;
    int16_t selected;
    UpdateEntry entry;
    bool written;
  };
  const Case cases[] = {
      {"later copy", 2, "", "", 1, UpdateEntry::kNormal, false},
      {"later copy, standing Y", 2, "Y", "", 1, UpdateEntry::kRepeatPass, false},
      {"repeat pass, standing Y", 1, "Y", "", 1, UpdateEntry::kRepeatPass, true},
      {"standing Y", 1, "Y", "", 1, UpdateEntry::kNormal, true},
      {"remembered Y", 1, "", "Y", 2, UpdateEntry::kNormal, true},
      {"remembered N", 1, "", "N", 2, UpdateEntry::kNormal, false},
      {"claim path", 1, "Y", "", 1, UpdateEntry::kClaimPath, false},
      {"quick summary", 1, "Y", "", 1, UpdateEntry::kQuickSummary, false},
  };
  for (const Case& c : cases) {
    SetUp();
    waits = 0;
    st.statement.StatementCopyCount = 1;
    u.CopiesLeft = c.copiesLeft;
    w.UpdateAnswer = c.standing;
    u.RememberedAnswer = c.remembered;
    st.clients.SelectedCount = c.selected;
    st.statement.StatementRunValue = 1;
    Run(c.entry);
    EXPECT_EQ(waits, 0) << c.what;
    EXPECT_TRUE(screen.dialogsAsked.empty()) << c.what;
    EXPECT_EQ(u.Written, c.written) << c.what;
    EXPECT_EQ(OnDisk(), c.written ? Fixture("UPD_updated.pat") : original) << c.what;
  }
  // Without a printed heading nothing is asked, and nothing written without a standing "Y".
  SetUp();
  u.PrintHeading = 0;
  Run();
  EXPECT_EQ(waits, 0);
  EXPECT_FALSE(u.Written);
  EXPECT_EQ(OnDisk(), original);
}

// A standing "A" (a repeat pass) clears the form, says "Repeat last statement", sets
// RepeatDepth 1 and really asks again; Update File then writes.
TEST_F(Update, RepeatThenUpdate) {
  form = {Click(4)};
  w.UpdateAnswer = "A";
  w.FeePass = 2;
  Run(UpdateEntry::kRepeatPass);
  EXPECT_EQ(w.period.RepeatDepth, 1);
  ASSERT_FALSE(st.kevra.statusbox.items.empty());
  EXPECT_EQ(st.kevra.statusbox.items.back(), "Repeat last statement");
  EXPECT_TRUE(st.kevra.surfaceCleared);
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(u.Written);
  EXPECT_EQ(OnDisk(), Fixture("UPD_updated.pat"));
}

// On a claim-form run the question is the dialog box with No highlighted; "A" then "Y".
TEST_F(Update, ClaimFormRunDialog) {
  st.claimPrint.WholeFormPrint = 1;
  screen.dialogAnswers = {testing_support::Typed("a"), testing_support::Typed("Y")};
  Run();
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_NE(screen.DialogText(0).find("Do you wish to update payment and billing data on disk for this Client? (Y/N) "),
            std::string::npos);
  EXPECT_EQ(screen.dialogsAsked[0].layout, 203);
  EXPECT_EQ(w.period.RepeatDepth, 1);
  EXPECT_TRUE(u.Written);
  // A claim-form run keeps the end of the last statement (line 11).
  std::string updated = Fixture("UPD_updated.pat");
  updated.replace(updated.find("03/31/05\r\n"), 8, "02/28/05");
  EXPECT_EQ(OnDisk(), updated);
  // Escape keeps the file.
  SetUp();
  st.claimPrint.WholeFormPrint = 1;
  screen.dialogAnswers = {testing_support::Escape()};
  Run();
  EXPECT_FALSE(u.Written);
  EXPECT_EQ(OnDisk(), original);
}

// A regenerated statement whose lines differ from the current ones offers both buttons with
// Do NOT Update File focused; only Update File writes.
TEST_F(Update, RegeneratedStatementButtons) {
  for (int button : {4, 5}) {
    SetUp();
    w.period.Regenerating = 1;
    st.statement.ClientFeesChanged = 1;
    w.UpdateAnswer = "N";
    bool offered = false;
    form = {[&offered, button](AppState& s) {
      offered = s.kevra.checktype[4].shown && s.kevra.checktype[5].shown &&
                s.kevra.checktype[4].caption == "Update File" && s.kevra.checktype[5].caption == "Do NOT Update File" &&
                s.kevra.focus == "checktype5";
      deposits::CheckTypeClick(KevraPartsOf(s), button);
    }};
    Run();
    EXPECT_TRUE(offered) << button;
    EXPECT_EQ(u.Written, button == 4);
    EXPECT_EQ(OnDisk(), button == 4 ? Fixture("UPD_updated.pat") : original);
  }
}

// In the demonstration an input box stands for the buttons; an empty reply ends the
// demonstration (its copy of the practice removed), never the program, and writes nothing.
TEST_F(Update, DemonstrationReply) {
  const std::string demo = folder + "demo/";
  std::filesystem::create_directories(demo);
  original = Fixture("UPD.pat");
  Put(demo);
  st.dialog.DemoMode = 1;
  st.dialog.DemoFolder = demo;
  st.dialog.SavedDataFolder = folder;
  st.settings.DataFolder = demo;
  st.main.SetReportFlag(1, 1);
  std::ofstream(folder + "UPD.pat", std::ios::binary) << original;
  screen.inputAnswers = {""};
  Run();
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].title, "Automated KEVRA Demo");
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_FALSE(std::filesystem::exists(demo));
  EXPECT_EQ(st.settings.DataFolder, folder);
  EXPECT_FALSE(st.input.EndRequested);
  EXPECT_FALSE(u.Written);
  EXPECT_EQ(OnDisk(), original);
}

}  // namespace
