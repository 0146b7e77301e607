/*
 * Runs claims::EdiScreen without a real window and checks what reaches the tables, the user's file
 * and the screen's controls in `c`. ShowEdiInfo hands the screen to ScriptedEdiWindow, which takes
 * a test's steps in turn until WaitOver says that the wait has ended. A step writes into `c` as a
 * user would type, or calls a method such as SetOfficeBox or Done, which carries the values over
 * to the tables. For that reason a step checks what the one before it caused, and most checks on
 * the tables come after ShowEdiInfo.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "claims/edi_screen.h"
#include "claims/edi_state.h"
#include "claims/edi_table.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "platform/files.h"
#include "record_editor/editor_state.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

// The parts of the program's state these tests use: frame's own, the calendar's main state, the EDI
// tables, the entry box and the File Edit Screen.
struct TestState : frame::FrameState {
  frame::MainState main;
  claims::EdiState edi;
  deposits::EntryBoxState entryBox;
  record_editor::EditorState editor;
};

using claims::EdiScreen;

// A window that plays the user's part: each step acts on the screen, and the window's wait
// ends once the screen says so (later steps are not reached).
class ScriptedEdiWindow : public claims::EdiInfoWindow {
 public:
  std::vector<std::function<void(EdiScreen&)>> steps;
  std::vector<bool> overAfter;  // WaitOver after each step taken
  // WaitOver is asked before each step, so the step that ends the wait is the last one taken, and
  // overAfter[i] belongs to step i. The steps are kept, so a second ShowEdiInfo plays them again.
  void Run(EdiScreen& screen) override {
    for (auto& step : steps) {
      if (screen.WaitOver()) return;
      step(screen);
      overAfter.push_back(screen.WaitOver());
    }
  }
};

class EdiScreenTest : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_edi_screen"};
  testing_support::ScriptedScreen screen;
  TestState st;
  ScriptedEdiWindow window;
  // A reference into `st`, so it has to stay declared after it.
  claims::EdiTables& t = st.edi.tables;

  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
    st.settings.UserExt = "abc";
    st.edi.window = &window;
    auto& u = st.settings.UserData;
    u[1] = "John A Smith";
    u[4] = "12 Main St";
    u[5] = "Town, ST 11111";
    u[6] = "555-1212";
    u[13] = "123-45-6789";
    claims::FillEdiDefaults(t, u);
    ASSERT_TRUE(platform::ReplaceFile(dir.path() + "taxonomy", "Clinical:123X\r\nCounselor:101YP2500X\r\n"));
  }
  std::string& F(int field, int office, int entity) { return t.EdiTable(field, office, entity); }
  void Steps(std::vector<std::function<void(EdiScreen&)>> steps) { window.steps = std::move(steps); }
};

TEST_F(EdiScreenTest, EditTheSubmitterSwitchOfficeAndDone) {
  Steps({
      [](EdiScreen& s) { s.SetProviderBox(1, true); },
      [](EdiScreen& s) {
        EXPECT_TRUE(s.c.contactShown);
        EXPECT_EQ(s.c.headline, "Submitter:");
        s.c.IDinfo[0] = "Acme Billing";
        s.c.IDinfo[7] = "555-0000";
        s.c.contactType = "telephone number";
        s.c.idType = "Passport";  // none of the four
      },
      [](EdiScreen& s) { s.SetOfficeBox(2, true); },
      [](EdiScreen& s) {
        EXPECT_FALSE(s.c.option1);
        // Changing the office also goes back to the provider, so the specialty set below lands in
        // office 1, entity 0.
        EXPECT_EQ(s.c.headline, "Provider (the therapist):");
        s.c.ediNumber = "EDI-2";
        s.c.specialty = "Clinical:123X";
      },
      [](EdiScreen& s) { s.Done(); },
  });
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(F(claims::kEdiLastName, 0, 1), "Acme Billing");
  EXPECT_EQ(F(claims::kEdiContactNumber, 0, 1), "555-0000");
  // "telephone number" is stored as the short code "te".
  EXPECT_EQ(F(claims::kEdiContactType, 0, 1), "te");
  EXPECT_EQ(F(claims::kEdiIdType, 0, 1), "34");  // the entity's code stays
  EXPECT_EQ(F(claims::kEdiNotProvider, 0, 1), "1");
  EXPECT_EQ(F(claims::kEdiLastName, 1, 1), "Smith");  // the other office is untouched
  // Offices count from 0 in the tables but from 1 in the boxes: box 2 is office 1.
  EXPECT_EQ(st.edi.EdiOffice, 1);
  EXPECT_EQ(t.EdiNumbers(0, 1), "EDI-2");
  // Only the part after the colon is stored: "Clinical:123X" becomes "123X".
  EXPECT_EQ(F(claims::kEdiSpecialty, 1, 0), "123X");
  EXPECT_EQ(F(claims::kEdiNotProvider, 1, 0), "1");
  // What the screen closed with is in the user's file.
  claims::EdiTables fromFile;
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(dir.path() + "ediinfo.abc", bytes));
  ASSERT_TRUE(claims::TakeEdiFileText(fromFile, bytes));
  // Reading into fresh tables and comparing them whole covers the fields that the test did not
  // touch as well.
  EXPECT_TRUE(fromFile == t);
}

TEST_F(EdiScreenTest, PrimarySpecialtyReachesTheSecondaryProvider) {
  Steps({
      [](EdiScreen& s) { s.c.specialty = "Clinical:123X"; },
      [](EdiScreen& s) { s.ClickEntityLabel(3); },
      [](EdiScreen& s) {
        EXPECT_TRUE(s.c.taxonomyShown);
        EXPECT_EQ(s.c.specialty, "123X");  // the provider's, copied to the agency
        s.c.specialty = "Select specialty";
      },
      [](EdiScreen& s) { s.Done(); },
  });
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(F(claims::kEdiSpecialty, 0, 0), "123X");
  // The secondary office was not opened in this run, so its value can only come from the primary
  // provider.
  EXPECT_EQ(F(claims::kEdiSpecialty, 1, 0), "123X");
  // The prompt has no colon and is stored as it stands.
  EXPECT_EQ(F(claims::kEdiSpecialty, 0, 3), "Select specialty");
}

TEST_F(EdiScreenTest, PersonRuleForPartiesNeverEdited) {
  Steps({
      [](EdiScreen& s) { s.SetPersonBox(true); },
      [&](EdiScreen& s) {
        // A ticked person box means "not a person": the flag is "2" and the name is not split.
        // Unticked, the flag is "1" and the name is split.
        EXPECT_EQ(F(claims::kEdiPersonFlag, 0, 0), "2");
        EXPECT_FALSE(s.c.nameSplit);
        s.ClickEntityLabel(1);
      },
      [&](EdiScreen& s) {
        // The submitter becomes a person.
        EXPECT_FALSE(s.c.person);
        EXPECT_EQ(F(claims::kEdiPersonFlag, 0, 1), "1");
        EXPECT_TRUE(s.c.nameSplit);
        s.SetPersonBox(true);
        s.ClickEntityLabel(4);
      },
      [&](EdiScreen& s) {
        // The service facility stays not a person.
        EXPECT_TRUE(s.c.person);
        // The box already shows the rule for this party while the table is still empty; "2" is
        // stored only when the screen ends, as the check after ShowEdiInfo shows.
        EXPECT_EQ(F(claims::kEdiPersonFlag, 0, 4), "");
        EXPECT_FALSE(s.c.taxonomyShown);
        s.Done();
      },
  });
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(F(claims::kEdiPersonFlag, 0, 4), "2");
}

TEST_F(EdiScreenTest, OpeningChangesNothing) {
  F(claims::kEdiPersonFlag, 0, 0) = "2";
  F(claims::kEdiSpecialty, 0, 0) = "123X";
  F(claims::kEdiContactType, 0, 0) = "te";
  // This copy is taken before Open, so a value that Open wrote back in another form, such as "TE"
  // for "te", would show up.
  const claims::EdiTables before = t;
  EdiScreen s({st, st.edi, st.entryBox, st.main, st.editor});
  s.Open({"Clinical:123X"});
  EXPECT_TRUE(t == before);
  EXPECT_TRUE(s.c.person);
  EXPECT_FALSE(s.c.taxonomyShown);
  // The stored codes are shown as words: "te" as the telephone number, and "34" from the defaults
  // as the social security number.
  EXPECT_EQ(s.c.contactType, "telephone number");
  EXPECT_EQ(s.c.idType, "Soc. Sec.#");
  EXPECT_EQ(s.c.specialties, (std::vector<std::string>{"Select specialty", "Clinical:123X"}));
}

TEST_F(EdiScreenTest, KeysThatEndTheScreen) {
  const struct {
    const char* name;
    int key;
    bool ends;
  } cases[] = {{"Escape", 27, false}, {"Enter", 13, false}, {"Down", 40, false},
               {"Up", 38, true},      {"Page Up", 33, true}, {"Page Down", 34, true}};
  for (const auto& c : cases) {
    // The window is shared by all cases; without clearing, overAfter[1] would go on giving the
    // first case's answer.
    window.overAfter.clear();
    const int key = c.key;
    // The last step ends the screen for the keys that do not. After Up it is not reached, because
    // the wait is over by then.
    Steps({
        [](EdiScreen& s) { s.c.IDinfo[5] = "999-99-9999"; },
        [key](EdiScreen& s) { s.KeyDown(key, 0); },
        [](EdiScreen& s) { s.Done(); },
    });
    claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
    // Two entries when the key ended the wait, three when Done had to.
    ASSERT_EQ(window.overAfter.size() >= 2, true) << c.name;
    EXPECT_EQ(window.overAfter[1], c.ends) << c.name;
    // Stored either way, and the keys do not reach the calendar.
    EXPECT_EQ(F(claims::kEdiIdNumber, 0, 0), "999-99-9999") << c.name;
    EXPECT_EQ(st.input.PendingKey, 0) << c.name;
    EXPECT_EQ(st.entryBox.EntryAction, 0) << c.name;
  }
}

TEST_F(EdiScreenTest, CloseBoxStoresAsDone) {
  Steps({
      [](EdiScreen& s) { s.c.IDinfo[1] = "1 New Street"; },
      [](EdiScreen& s) { s.WindowClosed(); },
      [](EdiScreen& s) { s.c.IDinfo[1] = "never"; },
  });
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(F(claims::kEdiStreet, 0, 0), "1 New Street");
  EXPECT_TRUE(platform::FileExists(dir.path() + "ediinfo.abc"));
}

TEST_F(EdiScreenTest, BothKeepsTheBoxesWorking) {
  Steps({
      [](EdiScreen& s) { s.SetOfficeBox(3, true); },
      [](EdiScreen& s) { s.ClickEntityLabel(2); },
      [](EdiScreen& s) {
        EXPECT_EQ(s.c.headline, "Billing Service:");
        s.SetOfficeBox(2, true);
      },
      [](EdiScreen& s) {
        // Box 3 gives way to box 2, so the two office choices do not stay ticked together.
        EXPECT_FALSE(s.c.option3);
        s.Done();
      },
  });
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(st.edi.EdiOffice, 1);
  // The guard has to be back at 0 once the clicks are done.
  EXPECT_EQ(st.edi.EdiClickGuard, 0);
}

TEST_F(EdiScreenTest, UncheckingPrimaryAloneShowsTheSecondary) {
  // The defaults leave this street empty here, so a text of its own shows which office is on view.
  F(claims::kEdiStreet, 1, 0) = "9 Other Rd";
  Steps({
      [](EdiScreen& s) { s.SetOfficeBox(1, false); },
      [](EdiScreen& s) {
        // Unticking the only ticked office ticks the other one, so an office stays selected.
        EXPECT_TRUE(s.c.option2);
        EXPECT_EQ(s.c.IDinfo[1], "9 Other Rd");
        s.Done();
      },
  });
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(st.edi.EdiOffice, 1);
}

TEST_F(EdiScreenTest, MissingTaxonomyIsToldOnce) {
  ASSERT_TRUE(platform::RemoveFile(dir.path() + "taxonomy"));
  std::vector<std::string> items;
  Steps({[&](EdiScreen& s) {
    items = s.c.specialties;
    s.Done();
  }});
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  EXPECT_EQ(items, std::vector<std::string>{"Select specialty"});
  claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
  // One message for two openings: the second one finds the file missing again but stays quiet.
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  // Done without a choice leaves the field empty; the prompt is not stored in its place.
  EXPECT_EQ(F(claims::kEdiSpecialty, 0, 0), "");
}

}  // namespace
