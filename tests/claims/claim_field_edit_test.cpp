// The claim form's field editor over a scripted window: the stores of the halves of a line,
// settings lines and template names, the option fields, the diagnosis list and its search,
// the insurer switch, the template flags, and the service lines with their fees.
#include "claims/claim_field_edit.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "claims/claim_editor.h"
#include "claims/claim_field_table.h"
#include "clients/field_catalog.h"
#include "platform/files.h"
#include "support/app_fixture.h"

namespace {

using claims::ClaimInk;
namespace act = claims::claim_action;

// A window of 80 columns of 150 twips and lines of 240 twips. Each wait step runs the next
// scripted action; when they run out the window is closed.
class EditWindow : public claims::ClaimWindow {
 public:
  explicit EditWindow(AppState& st) : st_(st) {}
  std::deque<std::function<void()>> actions;
  std::string answer, diagnosisText;
  bool answerShown = false, diagnosisShown = false, procedureMenu = false;
  int diagnosisIndex = -1, clears = 0;
  struct Option {
    std::string caption;
    bool checked = false, shown = false;
  };
  std::array<Option, 7> options{};
  std::vector<std::string> drawn;

  void Clear() override { ++clears; }
  void FillRect(int, int, int, int, ClaimInk) override {}
  void DrawRect(int, int, int, int, ClaimInk) override {}
  void DrawText(int, int, const std::string& text, ClaimInk ink) override {
    if (ink == ClaimInk::kValue) drawn.push_back(text);
  }
  int TextWidth(const std::string& text, bool) const override { return static_cast<int>(text.size()) * 100; }
  int ScrollValue() const override { return 0; }
  void HideAnswerBox() override {
    // Hiding the focused box fires its lost-focus event, as the real window's does.
    if (answerShown) st_.claimForm.ClaimAction = act::kFocusLost;
    answerShown = false;
  }
  void LayOut() override {}
  int PictureWidth() const override { return 12000; }
  int PictureHeight() const override { return 70 * 240; }
  int AnswerBoxHeight() const override { return 240; }
  int DigitWidth() const override { return 100; }
  int ScrollBarLeft() const override { return 12000 - 255; }
  void SetScrollValue(int) override {}
  void FillDiagnosisList(const std::vector<std::string>&, int) override {}
  void ShowAnswerBox(int, int, int, const std::string& text) override {
    answer = text;
    answerShown = true;
  }
  void SetAnswerText(const std::string& text) override { answer = text; }
  void ShowWindow() override {}
  bool WaitStep() override {
    if (actions.empty()) {
      st_.claimForm.FormClosing = 1;
      return true;
    }
    auto next = std::move(actions.front());
    actions.pop_front();
    next();
    return true;
  }
  void ProcessEvents() override {}
  void ShowMonthPicker() override {}
  std::string AnswerText() const override { return answer; }
  bool AnswerVisible() const override { return answerShown; }
  void ShowDiagnosisBox(int, int, int, int, const std::string& text) override {
    diagnosisText = text;
    diagnosisIndex = -1;
    diagnosisShown = true;
  }
  void HideDiagnosisBox() override { diagnosisShown = false; }
  std::string DiagnosisText() const override { return diagnosisText; }
  void SetDiagnosisText(const std::string& text) override { diagnosisText = text; }
  int DiagnosisIndex() const override { return diagnosisIndex; }
  void SetDiagnosisIndex(int index) override {
    diagnosisIndex = index;
    const auto& list = st_.settings.DiagnosisList;
    if (index >= 0 && index < st_.settings.DiagnosisCount) diagnosisText = list[static_cast<size_t>(index)];
  }
  void ShowOption(int i, const std::string& caption, int, int, int, bool checked) override {
    options[static_cast<size_t>(i)] = {caption, checked, true};
  }
  bool OptionChecked(int i) const override { return options[static_cast<size_t>(i)].checked; }
  void SetOptionChecked(int i, bool checked) override { options[static_cast<size_t>(i)].checked = checked; }
  void HideOptions() override {
    for (auto& o : options) o.shown = false;
  }
  void EnableProcedureMenu(bool enabled) override { procedureMenu = enabled; }

 private:
  AppState& st_;
};

class FieldEdit : public testing_support::AppFixture {
 protected:
  EditWindow window{st};

  void SetUp() override {
    st.settings.ProgramFolder = folder;
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    int16_t arg = 0;
    claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, arg);
    auto& f = st.claimForm;
    f.HcfaColumnWidth = 150;
    f.HcfaRowHeight = 240;
    f.HcfaRowsShown = 100;
    f.HcfaFirstLine = 1;
    f.HcfaTopOffset = 0;
    f.ClaimInsurer = 1;
    st.editor.FileEditMode = 0;
    st.editor.EditLines[101] = "CMS1500";
  }

  // Scripted user steps.
  std::function<void()> Type(const std::string& text) {
    return [this, text] { window.answer = text; };
  }
  std::function<void()> Enter() {
    return [this] {
      st.claimForm.ClaimAction = act::kAnswer;
      st.claimForm.ClaimAnswerEntered = 1;
    };
  }
  std::function<void()> ClickOption(int n) {
    return [this, n] {
      auto& o = window.options[static_cast<size_t>(n - 1)];
      o.checked = !o.checked;
      st.claimForm.ClaimAction = act::kGo;
      st.claimForm.ClickedOption = static_cast<int16_t>(n);
    };
  }
  std::function<void()> TypeDiagnosis(const std::string& text) {
    return [this, text] {
      window.diagnosisText = text;
      window.diagnosisIndex = -1;
    };
  }
  std::function<void()> Pick(int index) {
    return [this, index] { window.SetDiagnosisIndex(index); };
  }
  std::function<void()> Nothing() {
    return [] {};
  }

  void Edit(int field, std::vector<std::function<void()>> steps) {
    window.actions.assign(steps.begin(), steps.end());
    st.claimForm.FormClosing = 0;
    st.claimPrint.ClaimFormDirty = 0;
    int16_t n = static_cast<int16_t>(field);
    claims::EditHcfaField({st, st.main, st.grid, st.clients, st.record, st.editor,
                           st.claimForm, st.claimPrint, st.fees, st.feeBox, st.entryBox}, window, n);
    EXPECT_EQ(n, field);
  }
  std::string& Line(int n) { return st.editor.EditLines[static_cast<size_t>(n)]; }
  int16_t& Source(int field) { return st.claimForm.HcfaFieldPos[static_cast<size_t>(field)][claims::kFieldSource]; }
  std::string& Service(int line, int column) {
    return st.claimPrint.ServiceLines[static_cast<size_t>(line)][static_cast<size_t>(column)];
  }
  bool Shown(const std::string& part) const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
};

// The halves of a line: insurer 1 and 2, with and without a backslash, on a line whose
// prompt marks it as a pair or not, for the insurer's own half and the other one, and empty
// answers. The other half is never cut.
TEST(ClaimFieldStores, HalvesOfALine) {
  const std::string longHalf(300, 'z');
  struct Case {
    std::string line, answer;
    int insurer;
    bool pair, other;
    std::string stored;
  } cases[] = {
      {"Aetna", "Cigna", 1, true, false, "Cigna"},
      {"Aetna", "Cigna", 2, true, false, "Aetna\\Cigna"},
      {"Aetna", "", 2, true, false, "Aetna"},
      {"Aetna", "Cigna", 2, false, false, "Cigna"},
      {"Aetna\\Blue", "Cigna", 1, true, false, "Cigna\\Blue"},
      {"Aetna\\Blue", "Cigna", 2, true, false, "Aetna\\Cigna"},
      {"Aetna\\Blue", "Cigna", 2, false, false, "Aetna\\Cigna"},
      {"Aetna\\Blue", "", 1, true, false, "\\Blue"},
      {"Aetna\\" + longHalf, "Cigna", 1, true, false, "Cigna\\" + longHalf},
      // The other insurer's half.
      {"Aetna", "Cigna", 1, true, true, "Aetna\\Cigna"},
      {"Aetna", "", 1, true, true, "Aetna"},
      {"Aetna", "Cigna", 2, true, true, "Cigna"},
      {"Aetna\\Blue", "Cigna", 1, true, true, "Aetna\\Cigna"},
      {"Aetna\\Blue", "Cigna", 2, true, true, "Cigna\\Blue"},
      {"Aetna\\" + longHalf, "Cigna", 2, true, true, "Cigna\\" + longHalf},
  };
  for (const Case& c : cases) {
    const std::string got = c.other ? claims::StoreOtherInsurerHalf(c.line, c.answer, c.insurer)
                                    : claims::StoreInsurerHalf(c.line, c.answer, c.insurer, c.pair);
    EXPECT_EQ(got, c.stored) << c.line << " " << c.answer << " insurer " << c.insurer << " pair " << c.pair;
  }
  EXPECT_EQ(claims::InsurerHalf("Aetna\\" + longHalf, 2, true), longHalf);
  EXPECT_EQ(claims::InsurerHalf("Aetna", 2, true), "");
  EXPECT_EQ(claims::InsurerHalf("Aetna", 2, false), "Aetna");
  EXPECT_EQ(claims::OtherInsurerHalf("Aetna", 1), "");
  EXPECT_EQ(claims::OtherInsurerHalf("Aetna", 2), "Aetna");
}

TEST(ClaimFieldStores, BracePartsOfSettingsLinesStay) {
  const std::string longTail = "{" + std::string(250, 'f') + "}";
  struct Case {
    std::string line, shown, stored;
  } cases[] = {
      {"{12Arial}Dr. Jones", "Dr. Jones", "{12Arial}Dr. Smith"},
      {"Dr. Jones{12Arial}", "Dr. Jones", "Dr. Smith{12Arial}"},
      {"Dr. Jones", "Dr. Jones", "Dr. Smith"},
      {"Dr. Jones" + longTail, "Dr. Jones", "Dr. Smith" + longTail},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(claims::SettingsLineShown(c.line), c.shown) << c.line;
    EXPECT_EQ(claims::StoreSettingsLine(c.line, "Dr. Smith"), c.stored) << c.line;
  }
}

// Through the editor: a settings line keeps its brace part, the template keeps its list
// suffix, an insured's name leaves box 11d alone.
TEST_F(FieldEdit, StoresThroughTheEditor) {
  const int settingsField = [&] {
    for (int n = 1; n <= 108; ++n)
      if (Source(n) > 1001 && Source(n) <= 2000) return n;
    return 0;
  }();
  ASSERT_GT(settingsField, 0);
  const int line = Source(settingsField) - 1000;
  st.settings.UserData[static_cast<size_t>(line)] = "{10Arial}Old text";
  Edit(settingsField, {Type("New text"), Enter()});
  EXPECT_EQ(st.settings.UserData[static_cast<size_t>(line)], "{10Arial}New text");
  EXPECT_EQ(st.settings.UserDataChanged, 1);

  Line(101) = "CMS1500:1";
  Edit(83, {Type("HCFA1500"), Enter()});
  EXPECT_EQ(Line(101), "HCFA1500:1");

  Line(66) = "";
  Edit(11, {Type("Doe, John"), Enter()});
  EXPECT_EQ(Line(66), "");
  EXPECT_EQ(Line(32).substr(0, 9), "Doe, John");
}

TEST(ClaimFieldStores, OptionAnswers) {
  struct Case {
    int option;
    std::string text;
    bool blank;
    std::string answer;
  } cases[] = {
      {0, "Y", false, ""},     {1, "Y", false, "Y"},       {2, "N", false, "N"},  {3, " ", true, ""},
      {1, "Yes", false, "Y"},  {2, "no", false, "N"},      {2, "Spouse", false, "2"},
      {6, "N", false, "6"},    {4, "Other", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(claims::OptionAnswer(c.option, c.text, c.blank), c.answer) << c.option << " " << c.text;
}

// Field 13, the relationship: a click takes an option, a click on the checked one clears it
// and the field stays open, closing the window during the wait changes nothing.
TEST_F(FieldEdit, OptionFields) {
  Line(27) = "1";
  Edit(13, {Nothing(), ClickOption(2)});
  EXPECT_EQ(Line(27), "2");
  EXPECT_FALSE(window.options[0].shown);

  Line(27) = "3";
  Edit(13, {ClickOption(3), Nothing(), ClickOption(1)});
  EXPECT_EQ(Line(27), "1");

  Line(27) = "3";
  Edit(13, {ClickOption(3)});  // cleared; the window then closes during the new wait
  EXPECT_EQ(Line(27), "3");
  EXPECT_TRUE(window.options[2].shown);
  EXPECT_FALSE(window.options[2].checked);

  Line(27) = "2";
  Edit(13, {Nothing()});
  EXPECT_EQ(Line(27), "2");
}

// A Y/N list stores "Y" or "N"; the flag fields rewrite the template name instead.
TEST_F(FieldEdit, TemplateFlags) {
  struct Case {
    std::string line;
    int field, option;
    std::string after;
  } cases[] = {
      {"CMS1500:1", 67, 2, "CMSALT:1"},  {"CMS1500:1", 69, 2, "CMS150x:1"}, {"^HCFAALT", 67, 1, "^HCFA1500"},
      {"CMS-1500", 69, 2, "CMS150x"},    {"USBH", 67, 2, "USBH"},
      {"CMS1500", 67, 0, "CMS1500"},  // Enter on the marked "Y"
  };
  for (const Case& c : cases) {
    Line(101) = c.line;
    st.settings.UserData[39] = "HCFA1500";
    screen.messageAnswers.push_back(frame::kAnswerNo);
    screen.messagesShown.clear();
    if (c.option > 0) Edit(c.field, {ClickOption(c.option)});
    else Edit(c.field, {[this] { st.claimForm.ClaimAction = act::kLeave; }});
    EXPECT_EQ(Line(101), c.after) << c.line << " field " << c.field;
    // The new name is offered as the default, also when nothing changed.
    EXPECT_TRUE(Shown("Make this the default for new clients?")) << c.line;
    EXPECT_EQ(st.settings.UserData[39], "HCFA1500");
  }
  Line(101) = "CMSALT";
  screen.messageAnswers.push_back(frame::kAnswerYes);
  Edit(69, {ClickOption(2)});
  EXPECT_EQ(Line(101), "CMSaltx");
  EXPECT_EQ(st.settings.UserData[39], "CMSaltx");
}

// Each of the eight names comes back when a flag is set the other way and back again.
TEST(ClaimFieldStores, FlagsGoBackAndForth) {
  for (const char* name : {"CMS1500", "CMS150X", "CMSALT", "CMSALTX", "HCFA1500", "HCFA150X", "HCFAALT", "HCFAALTX"}) {
    for (int box : {290, 310}) {
      const std::string n = name;
      const bool hasVariant = box == 290 ? n.find("ALT") != std::string::npos : n.find('X') != std::string::npos;
      const std::string there = claims::RewriteTemplateFlag(n, box, hasVariant);
      EXPECT_NE(base::UCase(there), n) << name << " " << box;
      EXPECT_EQ(base::UCase(claims::RewriteTemplateFlag(there, box, !hasVariant)), n) << name << " " << box;
    }
  }
}

}  // namespace

namespace {

// A list of every line form the field knows: codes, a heading, continuations, a ".x" code.
class DiagnosisEdit : public FieldEdit {
 protected:
  void SetUp() override {
    FieldEdit::SetUp();
    const std::vector<std::string> list = {
        "DISORDERS",
        "MOOD DISORDERS",
        "296.xx Major depressive disorder",
        "   .1 mild",
        "   .2 moderate",
        " described as recurrent",
        "300.0x Anxiety states",
        "   (code 300.02 Generalized anxiety",
        "  V61.20 Parent-child relational problem",
        "309.81 Posttraumatic stress disorder",
    };
    auto& s = st.settings;
    s.DiagnosisList = list;
    s.DiagnosisList.resize(4001);
    s.DiagnosisCount = static_cast<int16_t>(list.size());
  }
  std::function<void()> EnterList() {
    return [this] { st.claimForm.ClaimAction = act::kAnswer; };
  }
};

TEST_F(DiagnosisEdit, PicksAndSearches) {
  struct Case {
    std::string name;
    std::vector<std::function<void()>> steps;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"a description line", {Pick(5), EnterList()}, "296.xx Major depressive disorder, described as recurrent"},
      {"a heading", {Pick(7), EnterList()}, "300.02: Anxiety states"},
      {"a continuation line with one digit for .x", {Pick(4), EnterList()}, "296.2  Major depressive disorder"},
      {"a code typed", {TypeDiagnosis("309.81"), EnterList()}, "309.81"},
      {"? and a word", {TypeDiagnosis("?posttraumatic"), EnterList(), EnterList()},
       "309.81 Posttraumatic stress disorder"},
      {"? and a code", {TypeDiagnosis("?296.3"), EnterList(), EnterList()}, "296.xx Major depressive disorder"},
      {"??", {TypeDiagnosis("?disorder"), EnterList(), TypeDiagnosis("??"), EnterList(), EnterList()},
       "296.xx Major depressive disorder"},
  };
  for (const Case& c : cases) {
    Line(7) = "";
    st.claimForm.DiagnosisSearchText.clear();
    Edit(56, c.steps);
    EXPECT_EQ(Line(7), c.stored) << c.name;
  }
  // A search without hit says so and keeps the field open.
  Line(7) = "old";
  st.claimForm.DiagnosisSearchText.clear();
  std::string shown;
  Edit(56, {TypeDiagnosis("?nothing like it"), EnterList(), [&] { shown = window.diagnosisText; },
            TypeDiagnosis("309.81"), EnterList()});
  EXPECT_EQ(shown, "NOT FOUND: ?nothing like it");
  EXPECT_EQ(Line(7), "309.81");
}

// "(DSM/ICD10)" on the secondary form writes its suffix into line 102.
TEST_F(DiagnosisEdit, CodeListChoice) {
  ASSERT_TRUE(platform::WriteTextLines(folder + "ICD9CODE", {"F32.9 Depression", "F41.1 Anxiety"}));
  ASSERT_TRUE(platform::WriteTextLines(folder + "DSMCODES", {"296.2x Major depressive disorder"}));
  st.claimForm.ClaimInsurer = 2;
  Line(102) = "CMS1500:1";
  Edit(104, {ClickOption(2)});
  EXPECT_EQ(Line(102), "CMS1500:2");
  EXPECT_EQ(st.settings.DiagnosisListFile, "ICD9CODE");
  Edit(104, {ClickOption(1)});
  EXPECT_EQ(Line(102), "CMS1500:1");
  EXPECT_EQ(st.settings.DiagnosisListFile, "DSMCODES");
  Edit(104, {ClickOption(1)});  // cleared
  Edit(104, {ClickOption(1), Nothing(), [this] { st.claimForm.ClaimAction = act::kLeave; }});
  EXPECT_EQ(Line(102), "CMS1500:");
  EXPECT_EQ(st.settings.DiagnosisListFile, "ICD9CODE");
}

}  // namespace

namespace {

class SwitchEdit : public FieldEdit {};

TEST_F(SwitchEdit, FieldOneAndThirteen) {
  auto& f = st.claimForm;
  // Option 1 on the primary form only redraws.
  const int clears = window.clears;
  Edit(1, {ClickOption(1)});
  EXPECT_EQ(f.ClaimInsurer, 1);
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 0);
  EXPECT_EQ(window.clears, clears + 1);
  // Option 2 switches.
  Edit(1, {ClickOption(2)});
  EXPECT_EQ(f.ClaimInsurer, 2);
  EXPECT_EQ(f.ClaimInsurerSaved, 2);
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 1);
  EXPECT_EQ(Source(83), 102);
  EXPECT_EQ(Source(3), 67);
  // Field 13's fifth option on the secondary form switches back, opens field 13 again with
  // the primary prompt and drops its next answer.
  Line(27) = "1\\2";
  Edit(13, {ClickOption(5), ClickOption(3)});
  EXPECT_EQ(f.ClaimInsurer, 1);
  EXPECT_EQ(f.HcfaFieldPrompt[13].substr(0, 26), "Pt's Rel to Prim. Insured ");
  EXPECT_EQ(Line(27), "1\\2");
  EXPECT_EQ(Source(83), 101);
}

TEST_F(SwitchEdit, BillingStartAndOtherInsured) {
  // Enter in field 82 redraws the whole form, even with the date unchanged.
  Line(99) = "03/04/2013:0900";
  const int clears = window.clears;
  Edit(82, {Enter()});
  EXPECT_EQ(window.clears, clears + 1);
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 0);
  Edit(82, {Type("04/01/2013:0900"), Enter()});
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 1);
  EXPECT_EQ(st.claimForm.FormClosing, 1);

  // The other insured without a secondary carrier: both messages in order, "@Unknown" in
  // both copies of line 67.
  Line(66) = "";
  Line(67) = "";
  st.record.ClientLines[67] = "";
  screen.messagesShown.clear();
  Edit(26, {Type("Doe, Jane"), Enter()});
  ASSERT_EQ(screen.messagesShown.size(), 2u);
  EXPECT_NE(screen.messagesShown[0].text.find("answer 'Y' in box 11d"), std::string::npos);
  EXPECT_NE(screen.messagesShown[1].text.find("has been called '@Unknown.'"), std::string::npos);
  EXPECT_EQ(Line(67), "@Unknown");
  EXPECT_EQ(st.record.ClientLines[67], "@Unknown");
}

}  // namespace

namespace {

class ServiceEdit : public FieldEdit {
 protected:
  void SetUp() override {
    FieldEdit::SetUp();
    for (int i = 1; i <= 6; ++i)
      for (int c = 1; c <= 4; ++c) Service(i, c).clear();
    st.claimForm.ServiceLineField = 0;
    st.clock.SetFixed({2026, 12, 16, 9, 0, 0, 4});
  }
};

TEST_F(ServiceEdit, DatesAndProcedures) {
  // The first date gets the 45-minute code of its own year, the next copies the line above.
  Edit(91, {Type("03/04/2012"), Enter()});
  EXPECT_EQ(Service(1, 2), "90806");
  Service(1, 2).clear();
  Edit(91, {Type("03/04/2013"), Enter()});
  EXPECT_EQ(Service(1, 1), "03/04/2013");
  EXPECT_EQ(Service(1, 2), "90834");
  Edit(93, {Type("03/11/2013"), Enter()});
  EXPECT_EQ(Service(2, 2), "90834");
  EXPECT_EQ(st.claimForm.ServiceLineField, 93);

  for (const char* typed : {"C.P.T.90837", "cpt90837", "CPT 90837"}) {
    Service(1, 2) = "90834";
    Edit(92, {Type(typed), Enter()});
    EXPECT_EQ(Service(1, 2), "90837") << typed;
  }
  // A line without a date takes no procedure.
  screen.messagesShown.clear();
  Edit(94 + 2, {Type("90837"), Enter()});
  EXPECT_EQ(Service(3, 2), "");
  EXPECT_TRUE(Shown("Enter a new service date or click on an existing one"));
}

}  // namespace

namespace {

// The fee field through a scripted fee form that answers `fee` for the row it was given.
class FeeEdit : public ServiceEdit {
 protected:
  std::vector<int16_t> rowsAsked;
  std::string fee;
  void SetUp() override {
    ServiceEdit::SetUp();
    st.feeBox.Show = [this] {
      auto& box = st.entryBox;
      rowsAsked.push_back(box.GridRow);
      if (box.GridRow >= 1000) box.GridRow = static_cast<int16_t>(box.GridRow - 1000);
      box.GridCellText = fee;
    };
  }
};

TEST_F(FeeEdit, TheFeeFieldEditsTheLineItShows) {
  Source(81) = 41;
  Line(41) = "80";
  fee = "95";
  Edit(81, {Nothing()});
  ASSERT_EQ(rowsAsked.size(), 1u);
  EXPECT_EQ(rowsAsked[0], 1041);
  EXPECT_EQ(Line(41), "95");
}

TEST_F(FeeEdit, ATestingFeeOfItsOwn) {
  for (const bool own : {true, false}) {
    Service(1, 1) = "03/04/2013";
    Service(1, 2) = "96101";
    Service(1, 4) = "5";
    st.claimForm.ServiceLineField = 91;
    Source(81) = 42;
    Line(42) = "200";
    st.settings.UserData[31] = "180";
    fee = "250";
    screen.messageAnswers.push_back(own ? frame::kAnswerYes : frame::kAnswerNo);
    screen.messagesShown.clear();
    Edit(81, {Nothing()});
    EXPECT_TRUE(Shown("Do you want the fee for psychological testing on 03/04/2013 to be individually defined"));
    if (own) {
      EXPECT_EQ(Service(1, 2), "96101@250");
      EXPECT_EQ(Service(1, 4), "-1");
      EXPECT_EQ(Source(81), -1);
      EXPECT_EQ(Line(42), "200");
    } else {
      EXPECT_EQ(Service(1, 2), "96101");
      EXPECT_EQ(Service(1, 4), "5");
      EXPECT_EQ(Line(42), "250");
    }
  }
}

}  // namespace

namespace {

// The demonstration played inside the field's wait.
class DemoEdit : public FieldEdit {
 protected:
  void Script(const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(folder + "Demokeys", lines));
    ASSERT_TRUE(st.dialog.Script.Open(folder + "Demokeys"));
    st.dialog.DemoMode = 1;
    st.main.ClearAbortRequest();
    st.input.ClearEndRequest();
    screen.inputsAsked.clear();
  }
};

TEST_F(DemoEdit, ScriptLinesInTheWait) {
  // "~" fills the answer box and waits for OK; "#48" then takes it like Enter.
  Script({"~Smith, Ann", "#48 The name is typed.", "And stored."});
  screen.messageAnswers.push_back(frame::kAnswerOk);
  screen.inputAnswers = {"ok", "ok"};
  Edit(8, std::vector<std::function<void()>>(6, Nothing()));
  EXPECT_EQ(Line(14), "Smith, Ann");
  EXPECT_EQ(screen.inputsAsked.size(), 2u);

  // An explanation line ends the edit like an option click: no option, an empty answer.
  Script({"~Doe, John", "This explains the step."});
  screen.messageAnswers.push_back(frame::kAnswerOk);
  screen.inputAnswers = {"ok"};
  Edit(8, std::vector<std::function<void()>>(6, Nothing()));
  EXPECT_EQ(Line(14), "");

  // "#47" shows itself and leaves the editor.
  Script({"#47 Now we leave the form."});
  screen.inputAnswers = {"ok"};
  Edit(8, std::vector<std::function<void()>>(6, Nothing()));
  EXPECT_EQ(st.main.AbortRequest, 1);
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "#47 Now we leave the form.");

  // Cancel in the first box of "#48" ends the program without the second box.
  Script({"#48 First box.", "Second box."});
  screen.inputAnswers = {"\x1b"};
  Edit(8, std::vector<std::function<void()>>(6, Nothing()));
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(screen.inputsAsked.size(), 1u);

  // A program that is ending (its window closed) reads no more lines and leaves the form.
  Script({"~Poe, Al", "#48 Not shown."});
  st.input.RequestEnd();
  Edit(8, std::vector<std::function<void()>>(6, Nothing()));
  EXPECT_EQ(st.main.AbortRequest, 1);
  EXPECT_TRUE(screen.inputsAsked.empty());
  EXPECT_EQ(st.dialog.Script.Position(), 0u);
  EXPECT_NE(Line(14), "Poe, Al");

  // The end of the script hands the form to the viewer.
  Script({});
  Edit(8, {Nothing(), Type("Roe, Ray"), Enter()});
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_EQ(Line(14), "Roe, Ray");
}

}  // namespace
