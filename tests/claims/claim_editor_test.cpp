// The claim editor over a scripted window: the opening's client lines and code list, picking
// fields by click, Enter moving on, scrolling, the month picker for dates of service, the
// Procedure menu's texts and leaving.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "claims/claim_editor.h"
#include "claims/claim_field_table.h"
#include "platform/files.h"
#include "support/app_fixture.h"

namespace {

using claims::ClaimInk;

// A window 12,000 twips wide (150 a column), lines of 240 twips, 40 lines shown. Each wait
// step runs the next scripted action; when they run out the editor is told to leave.
class ScriptedWindow : public claims::ClaimWindow {
 public:
  explicit ScriptedWindow(AppState& st) : st_(st) {}
  std::deque<std::function<void()>> actions;
  int clears = 0, pickers = 0, answerBoxes = 0, listFills = 0, scroll = 0;
  std::vector<int> answerFields;

  void Clear() override { ++clears; }
  void FillRect(int, int, int, int, ClaimInk) override {}
  void DrawRect(int, int, int, int, ClaimInk) override {}
  void DrawText(int, int, const std::string&, ClaimInk) override {}
  int TextWidth(const std::string& text, bool) const override { return static_cast<int>(text.size()) * 100; }
  int ScrollValue() const override { return scroll; }
  void HideAnswerBox() override {}
  void LayOut() override {}
  int PictureWidth() const override { return pictureWidth; }
  int PictureHeight() const override { return pictureLines * 240; }
  int AnswerBoxHeight() const override { return 240; }
  int DigitWidth() const override { return 100; }
  int ScrollBarLeft() const override { return pictureWidth - 255; }
  void SetScrollValue(int value) override { scroll = value; }
  void FillDiagnosisList(const std::vector<std::string>&, int) override { ++listFills; }
  void ShowAnswerBox(int, int, int, const std::string&) override {
    ++answerBoxes;
    answerFields.push_back(st_.claimForm.EditingField);
  }
  void SetAnswerText(const std::string&) override {}
  // A diagnosis field shows its list instead of the answer box.
  void ShowDiagnosisBox(int, int, int, int, const std::string&) override {
    answerFields.push_back(st_.claimForm.EditingField);
  }
  // A choice field shows its option boxes instead of the answer box.
  void ShowOption(int i, const std::string&, int, int, int, bool) override {
    if (i == 0) answerFields.push_back(st_.claimForm.EditingField);
  }
  void ShowWindow() override {}
  bool WaitStep() override {
    if (actions.empty()) {
      st_.main.RequestAbort();
      return true;
    }
    auto next = std::move(actions.front());
    actions.pop_front();
    next();
    return true;
  }
  void ProcessEvents() override {}
  void ShowMonthPicker() override {
    ++pickers;
    st_.monthPick.done = 1;
  }
  int pictureWidth = 12000;
  int pictureLines = 40;

 private:
  AppState& st_;
};

class ClaimEditor : public testing_support::AppFixture {
 protected:
  ScriptedWindow window{st};
  void SetUp() override {
    st.settings.ProgramFolder = folder;
    st.settings.UserData[69] = "N   (box 24C)";
    ASSERT_TRUE(platform::WriteTextLines(folder + "DSMCODES", {"DISORDERS OF CHILDHOOD", "  .0 one"}));
    ASSERT_TRUE(platform::WriteTextLines(folder + "ICD9CODE", {"F32.9 Depression", "F41.1 Anxiety"}));
  }
  // A click (mouse down and up) at a column and screen line of the page as first shown.
  std::function<void()> Click(double column, int line) {
    return [this, column, line] {
      auto& f = st.claimForm;
      f.HcfaClickX = static_cast<int32_t>(f.HcfaColumnWidth * column);
      f.HcfaClickY = f.HcfaRowHeight * (line - f.HcfaFirstLine) + 10;
      f.HcfaClicked = true;
      f.HcfaButtonUp = 1;
    };
  }
  std::function<void()> Enter() {
    return [this] {
      st.claimForm.ClaimAction = claims::claim_action::kAnswer;
      st.claimForm.ClaimAnswerEntered = 1;
    };
  }
  void Open() {
    int16_t arg = 0;
    claims::OpenClaimFormEditor({st, st.main, st.grid, st.clients, st.record, st.editor,
                                 st.claimForm, st.claimPrint, st.fees, st.feeBox, st.entryBox}, window, arg);
  }
};

TEST_F(ClaimEditor, OpeningSetsTheMiscLinesAndTheInsurer) {
  const struct {
    const char* line13;
    const char* after;
  } cases[] = {{"", "N "}, {"Misc. #2", "N "}, {"9 Misc x", "N "}, {"Y", "Y"}};
  for (const auto& c : cases) {
    st.editor.EditLines[13] = c.line13;
    st.editor.EditLines[12] = "Misc. #1";
    st.editor.EditLines[74] = "kept";
    st.claimForm.ClaimInsurerSaved = 2;
    st.main.RequestAbort();
    window.actions.clear();
    Open();
    EXPECT_EQ(st.editor.EditLines[13], c.after) << c.line13;
    EXPECT_EQ(st.editor.EditLines[12], "");
    EXPECT_EQ(st.editor.EditLines[74], "kept");
    EXPECT_EQ(st.claimForm.ClaimInsurer, 2);
    EXPECT_EQ(st.claimForm.ClaimInsurerSaved, 0);
    EXPECT_EQ(st.claimForm.HcfaFieldPos[3][3], 67);  // the secondary insurer's lines
  }
}

TEST_F(ClaimEditor, CodeListFollowsTheTemplateSuffix) {
  st.main.RequestAbort();
  auto& s = st.settings;
  const struct {
    const char* entry;
    const char* list;
    int fills;  // the window's list filled again
  } cases[] = {
      {"CMS1500:1", "DSMCODES", 1},
      {"CMS1500:1", "DSMCODES", 0},  // the same list is not read again
      {"CMS1500:2", "ICD9CODE", 1},
      {"CMS1500", "ICD9CODE", 0},    // no ":" keeps the list
      {"CMS1500:x", "ICD9CODE", 0},
      {"CMS1500:1", "DSMCODES", 1},
      {"CMS1500:2", "ICD9CODE", 1},  // a DISORDERS list under ":2" is replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    st.editor.EditLines[101] = c.entry;
    const int before = window.listFills;
    st.main.RequestAbort();
    Open();
    EXPECT_EQ(s.DiagnosisListFile, c.list);
    EXPECT_EQ(window.listFills - before, c.fills);
  }
  // A list that is missing: the message, and the list shown keeps its name.
  ASSERT_TRUE(platform::RemoveFile(folder + "DSMCODES"));
  st.editor.EditLines[101] = "CMS1500:1";
  Open();
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_EQ(screen.messagesShown.back().text, "The file '" + folder + "DSMCODES' was not found!");
  EXPECT_EQ(s.DiagnosisListFile, "ICD9CODE");
  EXPECT_EQ(s.DiagnosisList[0], "F32.9 Depression");
}

TEST_F(ClaimEditor, PickingByClick) {
  int16_t unused = 0;
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  auto& f = st.claimForm;
  f.HcfaColumnWidth = 150.0f;
  f.HcfaRowHeight = 240;
  f.HcfaFirstLine = 1;
  // Field 3 (line 3, columns 40..80) answers on line 2 too, the top of its full row.
  for (int line : {2, 3}) {
    EXPECT_TRUE(claims::ClickInField(f, 3, 150 * 50, 240 * (line - 1) + 10)) << line;
  }
  EXPECT_FALSE(claims::ClickInField(f, 3, 150 * 50, 240 * (4 - 1) + 10));
  EXPECT_FALSE(claims::ClickInField(f, 3, 150 * 39, 240 * (3 - 1) + 10));
}

TEST_F(ClaimEditor, TheLoopPicksEditsAndMovesOn) {
  // A click on a label (box 20, line 35) picks nothing; then field 8 (the name, line 8);
  // Enter moves to field 9 without a pick; a click on field 7; Done.
  window.actions = {Click(60, 35), Click(10, 9), Enter(), [] {}, Click(65, 7), [] {},
                    [this] {
                      st.claimForm.ClaimAction = claims::claim_action::kLeave;
                      st.main.RequestAbort();
                    }};
  Open();
  EXPECT_EQ(window.answerFields, (std::vector<int>{8, 9, 7}));
  EXPECT_GE(window.clears, 2);  // the opening, and the redraw after the label click
}

TEST_F(ClaimEditor, EnterStopsOneBeyondTheLastField) {
  // Field 106 (line 43, columns 58..75), then Enter after Enter: 107, 108, then 109, which is
  // no field, and the next Enter waits for a pick instead of going further.
  window.pictureLines = 70;  // the whole form shows
  window.actions = {Click(60, 43), Enter(), Enter(), Enter(), Enter()};
  Open();
  EXPECT_EQ(window.answerFields, (std::vector<int>{106, 107, 108}));
}

TEST_F(ClaimEditor, WideScreensPickFarRight) {
  // 2,800 pixels are 42,000 twips: a click at 40,000 twips lies in column 76.
  window.pictureWidth = 42000;
  window.actions = {[this] {
                      auto& f = st.claimForm;
                      f.HcfaClickX = 40000;
                      f.HcfaClickY = f.HcfaRowHeight * (4 - f.HcfaFirstLine) + 10;  // line 4: field 4
                      f.HcfaClicked = true;
                      f.HcfaButtonUp = 1;
                    }};
  Open();
  EXPECT_EQ(window.answerFields, (std::vector<int>{4}));
}

TEST_F(ClaimEditor, ScrollingRedrawsAndPicksNothing) {
  window.actions = {[this] {
    window.scroll = 100;
    st.claimForm.ClaimAction = claims::claim_action::kScrolled;
  }};
  Open();
  EXPECT_TRUE(window.answerFields.empty());
  EXPECT_EQ(st.claimForm.HcfaFirstLine, 24);  // (64 - 40) lines down
}

TEST_F(ClaimEditor, DatesOfServiceOpenThePickerOnce) {
  window.pictureLines = 70;
  st.claimPrint.ServiceLines[1][1] = "3/14/2005";
  // Field 91 (line 42, columns 0..20) twice, then a double-click on the picture, then again.
  window.actions = {Click(5, 42), Click(5, 42),
                    [this] {
                      st.monthPick.field = -2;
                      st.monthPick.done = 1;
                    },
                    Click(5, 42)};
  Open();
  EXPECT_EQ(window.answerFields, (std::vector<int>{91, 91}));
  EXPECT_EQ(window.pickers, 1);
  EXPECT_EQ(st.monthPick.month, 3);
  EXPECT_EQ(st.monthPick.year, 2005);
  EXPECT_EQ(st.monthPick.markDay, 14);
}

TEST_F(ClaimEditor, ProcedureMenuTexts) {
  st.settings.UserData[61] = "Biofeedback@65";
  st.record.ClientLines[38] = "95";
  EXPECT_EQ(claims::ClaimProcedureCaption(st.settings, 13), "Biofeedback");
  EXPECT_EQ(claims::ClaimProcedureCaption(st.settings, 12), "");
  EXPECT_EQ(claims::ClaimProcedureAnswer(st, st.claimPrint, st.record, 13, 0), "BIOFEEDBACK");
  // Codes follow the service line's year, else today's.
  st.clock.SetFixed(base::DateTime{2013, 5, 1, 9, 0, 0, 3});
  st.claimPrint.ServiceLines[1][1] = "12/3/2012";
  st.claimPrint.ServiceLines[2][1] = "1/7/2013";
  EXPECT_EQ(claims::ClaimProcedureAnswer(st, st.claimPrint, st.record, 1, 92), "90806");
  EXPECT_EQ(claims::ClaimProcedureAnswer(st, st.claimPrint, st.record, 1, 94), "90834");
  EXPECT_EQ(claims::ClaimProcedureAnswer(st, st.claimPrint, st.record, 2, 92), "90847");
  EXPECT_EQ(claims::ClaimProcedureAnswer(st, st.claimPrint, st.record, 2, 94), "90847");
  EXPECT_EQ(claims::ClaimProcedureAnswer(st, st.claimPrint, st.record, 1, 0), "90834");
  EXPECT_NE(st.settings.ProcedureFeeTable.find("90834@95^1~"), std::string::npos);
}

}  // namespace

namespace {

class ClaimDemo : public ClaimEditor {
 protected:
  void Script(const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(folder + "Demokeys", lines));
    ASSERT_TRUE(st.dialog.Script.Open(folder + "Demokeys").ok);
    st.dialog.DemoMode = 1;
  }
};

TEST_F(ClaimDemo, ScriptStepsOfTheInputStep) {
  // "#46": its box, five more lines (the one-character one shown in no box), then diagnosis A.
  Script({"#46 Find the diagnosis", "Type a question mark", "x", "then its code", "and Enter", "done", "#47 Leaving"});
  screen.inputAnswers = {"ok", "ok", "ok", "ok", "ok", "ok"};
  window.actions = {Click(10, 9)};  // the wait of diagnosis A's edit reads "#47", which it shows whole
  Open();
  ASSERT_EQ(screen.inputsAsked.size(), 6u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "Find the diagnosis");
  EXPECT_EQ(screen.inputsAsked[0].title, "Automated KEVRA Demo");
  EXPECT_EQ(screen.inputsAsked[4].prompt, "done");
  EXPECT_EQ(screen.inputsAsked[5].prompt, "#47 Leaving");
  EXPECT_EQ(window.answerFields, (std::vector<int>{56}));
  EXPECT_EQ(window.scroll, 70);
  EXPECT_EQ(st.main.AbortRequest, 1);  // "#47" leaves the editor
  EXPECT_EQ(st.input.PendingKey, 13);
  EXPECT_FALSE(st.input.EndRequested);
}

TEST_F(ClaimDemo, CancelEndsTheProgramAndTheScriptsEndHandsOver) {
  Script({"Read this and press OK"});
  screen.inputAnswers = {std::string(1, '\x1b')};
  Open();
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(st.main.AbortRequest, 1);

  // A script that has run out hands the form to the user: the editor waits as usual.
  st.input.ClearEndRequest();
  st.main.ClearAbortRequest();
  Script({});
  window.actions = {Click(10, 9)};
  Open();
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_EQ(window.answerFields, (std::vector<int>{8}));
}

}  // namespace
