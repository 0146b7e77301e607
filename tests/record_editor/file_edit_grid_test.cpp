// The File Edit Screen as plain state: the grid set-up by sub-mode, opening and committing
// cells through the handlers the window calls, the Enter and row rules, the diagnosis lines'
// commit and the Find Entry step.
#include "record_editor/file_edit_grid.h"

#include <gtest/gtest.h>

#include "clients/client_list_file.h"

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "clients/field_catalog.h"
#include "deposits/kevra_screen.h"
#include "record_editor/diagnosis_picker.h"
#include "record_editor/file_edit_screen.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"
#include "support/kevra_parts_of.h"

namespace {

using namespace record_editor;

struct FileEdit : testing_support::AppFixture {
  std::vector<std::function<void()>> script;  // one action per pass of the key wait
  size_t next = 0;
  void SetUp() override {
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    ConnectFileEditScreen(EditScreenPartsOf(st));
    st.kevra.WaitSteps = [this](int) {
      if (next >= script.size()) return false;
      script[next++]();
      return true;
    };
    for (int n = 1; n <= 71; ++n) st.settings.UserData[static_cast<size_t>(n)] = "setting " + std::to_string(n);
  }
  // Loads the form in mode 5 for a sub-mode and runs the screen's set-up; its wait ends at
  // once (or after the script) and the form stays as the screen left it.
  void Show(int16_t subMode) {
    st.editor.FileEditMode = subMode;
    st.dialog.KevraMode[0] = 5;
    deposits::UnloadKevra(st.kevra);
    deposits::RunKevra(KevraPartsOf(st));
    st.input.ClearEndRequest();
  }
  // A deposit of `entries` checks on the entries grid.
  void ShowDeposit(int entries) {
    Show(0);
    st.editor.FileEditMode = kEditDeposit;
    st.deposits.EditEntryCount = static_cast<int16_t>(entries);
    st.kevra.EditCellRow = st.kevra.EditCellCol = 0;  // as on a fresh load
    for (int n = 1; n <= entries; ++n) st.deposits.CheckTexts[static_cast<size_t>(n)] = "CHECK" + std::to_string(n);
    EXPECT_FALSE(FileEditSetup(GridPartsOf(st), KevraPartsOf(st)));
    st.input.ClearEndRequest();
  }
  deposits::KevraGrid& G() { return st.kevra.scroll_entries; }
  std::string& Line(int n) { return st.editor.EditLines[static_cast<size_t>(n)]; }
  void Type(const std::string& text) { EdTextChange(st.kevra, st.editor, text); }
  void Enter() {
    int16_t key = 13;
    EdTextKeyPress(GridPartsOf(st), key);
    EXPECT_EQ(key, 0);
  }
  void Click(int row, int col = 1) { GridUserClick(GridPartsOf(st), row, col); }
};

TEST_F(FileEdit, AClientRecordShowsItsLinesWithTheRequiredMarks) {
  Line(0) = "";  // an empty list stands for the default list
  Line(5) = "1/2";
  Show(kEditClientRecord);
  EXPECT_EQ(st.kevra.caption, "Edit Client Info");
  ASSERT_EQ(G().rows, 120);  // 119 described rows
  EXPECT_EQ(G().Cell(0, 1), "Click on line to enter or edit info.");
  const auto described = [&](int r) { return G().Cell(r, 0); };
  EXPECT_EQ(described(1).back(), '*');
  EXPECT_EQ(described(57).back(), '*');
  EXPECT_NE(described(5).back(), '*');  // required but filled in
  EXPECT_NE(described(4).back(), '*');  // not required
  EXPECT_EQ(Line(0), "");               // the record's own list stays empty
  EXPECT_EQ(described(111), "Fee for user proced. # 2, " + base::Mid(st.settings.UserData[59], 1));
  // The first line is open in the edit box over the whole row.
  EXPECT_EQ(G().row, 1);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_EQ(st.kevra.EdText.width, G().width - 450);
  EXPECT_EQ(st.editor.EditScrollValue, 1);
  EXPECT_EQ(st.kevra.checktype[3].caption, "Find Entry");
}

TEST_F(FileEdit, RequiredMarksMatchWholeNumbersOnly) {
  Line(0) = " 11 12";
  Show(kEditClientRecord);
  EXPECT_NE(G().Cell(1, 0).back(), '*');
  EXPECT_EQ(G().Cell(11, 0).back(), '*');
  EXPECT_EQ(G().Cell(12, 0).back(), '*');
}

TEST_F(FileEdit, UserFeeDescriptionsComeFromTheSettings) {
  EXPECT_EQ(UserFeeDescription(111, "Group therapy@45"), "       Fee for user proced. # 2, Group therapy");
  EXPECT_EQ(UserFeeDescription(114, "Testing"), "       Fee for user proced. # 5, Testing");
}

TEST_F(FileEdit, EnterCommitsTheTypedLineAndOpensTheNext) {
  Show(kEditClientRecord);
  Click(2);
  Type("12 Main Street");
  Enter();
  EXPECT_EQ(Line(2), "12 Main Street");
  EXPECT_EQ(G().Cell(2, 1), "12 Main Street");
  EXPECT_EQ(st.settings.InfoChanged, 1);
  EXPECT_EQ(G().row, 3);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_EQ(st.kevra.headline.caption.substr(0, 13), "Info Line # 3");
}

TEST_F(FileEdit, NothingIsCommittedWithoutAnEditNorByTheFormsOwnMoves) {
  Show(kEditClientRecord);
  Line(2) = "old";
  Click(2);
  st.kevra.EdText.text = "set by code, not typed";
  Enter();
  EXPECT_EQ(Line(2), "old");
  EXPECT_EQ(G().row, 3);
  // Clicking the open cell commits nothing.
  Type("typed");
  Click(3);
  EXPECT_EQ(Line(3), "");
  EXPECT_TRUE(st.kevra.EdText.shown);
  // Moves made under GridMoving open and commit nothing.
  st.kevra.GridMoving = 1;
  MoveGridCell(GridPartsOf(st), 9, 1);
  st.kevra.GridMoving = 0;
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(st.kevra.EditCellRow, 3);
}

TEST_F(FileEdit, EnterOnTheLastLineStaysAndCommitsWhenLeft) {
  Show(kEditClientRecord);
  Click(119);
  Type("last words");
  Enter();
  EXPECT_EQ(G().row, 119);
  EXPECT_EQ(Line(119), "");
  EXPECT_TRUE(st.kevra.EdText.shown);
  Click(5);
  EXPECT_EQ(Line(119), "last words");
}

TEST_F(FileEdit, NearAnEdgeTheFirstEnterStaysAndTheSecondAdvances) {
  Show(kEditClientRecord);
  Click(4);
  st.kevra.PointerOverGrid[0] = 100;
  st.kevra.PointerOverGrid[1] = static_cast<float>(G().height - 100);  // within 200 of the bottom
  Enter();
  EXPECT_EQ(G().row, 4);
  Enter();
  EXPECT_EQ(G().row, 5);
}

TEST_F(FileEdit, NavigationCodesMoveByRowAndPage) {
  Show(kEditClientRecord);
  Click(40);
  st.entryBox.BoxKeyFlag = 1;  // Up
  Enter();
  EXPECT_EQ(G().row, 39);
  const int page = st.kevra.RowsPerPage;
  ASSERT_GT(page, 0);
  st.entryBox.BoxKeyFlag = 3;  // PgDn
  Enter();
  EXPECT_EQ(G().row, 39 + page);
  st.entryBox.BoxKeyFlag = 2;  // PgUp
  Enter();
  EXPECT_EQ(G().row, 39);
  Click(1);
  st.entryBox.BoxKeyFlag = 1;  // Up on row 1 stays
  Enter();
  EXPECT_EQ(G().row, 1);
}

TEST_F(FileEdit, TheEditBoxStaysInsideTheVisibleRowsWhateverTheGridsSize) {
  Show(kEditClientRecord);
  Click(100);
  const int rowHeight = kGridRowPitch;
  EXPECT_LE(st.kevra.EdText.top, G().top + G().height - rowHeight);
  EXPECT_GT(G().topRow, 1);
  // A grid no taller than its heading band: the loops end.
  G().height = rowHeight / 2;
  Click(50);
  EXPECT_EQ(G().row, 50);
}

TEST_F(FileEdit, DiagnosisRowsOpenThePickerForAClientAndTheBoxForAnInsurer) {
  st.settings.DiagnosisList[0] = "DSM IV:";
  st.settings.DiagnosisList[1] = "296.20 Depression";
  st.settings.DiagnosisCount = 2;
  Show(kEditClientRecord);
  for (int r : {7, 8, 9}) {
    Click(r);
    EXPECT_TRUE(st.kevra.DSMbox.shown) << r;
    EXPECT_FALSE(st.kevra.EdText.shown) << r;
  }
  Click(10);
  EXPECT_FALSE(st.kevra.DSMbox.shown);

  st.clients.CurrentClientFile = "@BCBS";
  Line(11) = "/old";
  Show(kEditClientRecord);
  EXPECT_EQ(st.kevra.caption, "Edit Insurance Co. Info");
  EXPECT_EQ(G().rows, 14);  // 13 data rows
  EXPECT_EQ(Line(11), "");  // shown emptied and kept so
  EXPECT_EQ(G().Cell(11, 0), "Max Allowable fee for Missed Appointment:");
  Click(8);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_FALSE(st.kevra.DSMbox.shown);
  Type("80");
  Enter();
  EXPECT_EQ(Line(8), "80");
  EXPECT_EQ(G().rows, 14);
}

TEST_F(FileEdit, TheFurtherLinesDropATypedChange) {
  Show(4);
  EXPECT_EQ(G().rows, 112);
  ASSERT_EQ(G().row, 1);
  Type("not kept");
  Click(2);
  EXPECT_EQ(G().Cell(1, 1), "");
  EXPECT_EQ(Line(1), "");
  // Enter keeps the cell open.
  Type("again");
  Enter();
  EXPECT_EQ(G().row, 2);
}

TEST_F(FileEdit, TheSettingsShowTheirLinesAndKeepLine67Closed) {
  st.settings.UserData[67] = "0,1,0,0,0,0,0,1DIGEST";
  Show(kEditSettings);
  EXPECT_EQ(st.kevra.caption, "Edit Therapist Info");
  EXPECT_EQ(G().rows, 72);  // 71 settings lines
  EXPECT_FALSE(st.kevra.EdText.shown);
  EXPECT_EQ(st.kevra.FirstLinePending, 1);
  EXPECT_EQ(G().Cell(67, 1), "");  // shown by its description only
  // The first focus on Find Entry opens line 1.
  deposits::CheckTypeGotFocus(st.kevra, st.editor, 3);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_EQ(st.kevra.EdText.text, "setting 1");
  EXPECT_EQ(st.kevra.FirstLinePending, 0);
  Type("Dr. Who");
  Enter();
  EXPECT_EQ(Line(1), "Dr. Who");
  EXPECT_EQ(G().row, 2);
  // Line 67 opens no editor, and typing there commits nothing.
  Click(67);
  EXPECT_FALSE(st.kevra.EdText.shown);
  EXPECT_FALSE(st.kevra.DSMbox.shown);
  Type("0,0,0,0,0,0,0,9");
  int16_t key = 13;
  EdTextKeyPress(GridPartsOf(st), key);
  Click(68);
  EXPECT_EQ(Line(67), "0,1,0,0,0,0,0,1DIGEST");
  // The keys step over it.
  Click(66);
  Enter();
  EXPECT_EQ(G().row, 68);
}

TEST_F(FileEdit, TheDepositEntriesTakeAmountPayorAndNewRows) {
  clients::LoadClientListLines(st, st.clients, {"Smith, Ann", "SMITH", "Jones, Bob", "JONES"});
  ShowDeposit(1);
  EXPECT_EQ(st.kevra.caption, "Enter/Edit Check Deposit Entries");
  ASSERT_EQ(G().rows, 2);
  Click(1, 1);
  EXPECT_EQ(st.kevra.checktype[0].caption, "OK");
  Type("25");
  Enter();
  EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[1], 25);
  EXPECT_EQ(G().col, 2);  // the payor column of the same row
  EXPECT_TRUE(st.kevra.CboClients2.shown);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(st.kevra.checktype[i].shown) << i;
  EXPECT_EQ(st.kevra.checktype[0].caption, "Client Check");
  Type("SMITH");
  Enter();
  EXPECT_EQ(st.deposits.CheckTexts[1], "SMITH");
  EXPECT_EQ(G().rows, 3);  // a new row
  EXPECT_EQ(st.deposits.EditEntryCount, 2);
  EXPECT_EQ(G().row, 2);
  EXPECT_EQ(G().col, 1);
  EXPECT_EQ(G().Cell(2, 0), " 2");
  // At the check limit the payor's Enter goes back to the amount column only.
  st.deposits.CheckLimit = 2;
  Enter();  // amount, untouched
  ASSERT_EQ(G().col, 2);
  Type("JONES");
  Enter();
  EXPECT_EQ(G().rows, 3);
  EXPECT_EQ(G().row, 2);
  EXPECT_EQ(G().col, 1);
}

TEST_F(FileEdit, AnUntouchedEmptyPayorGetsTheWarning) {
  ShowDeposit(2);
  st.deposits.CheckTexts[1].clear();
  G().Cell(1, 2).clear();
  Click(1, 2);
  Click(2, 1);
  EXPECT_EQ(st.deposits.CheckTexts[1], kNoPayorText);
  EXPECT_EQ(G().Cell(1, 2), kNoPayorText);
}

TEST_F(FileEdit, DiagnosisCommitsByKeyAndList) {
  for (int i = 0; i < 70; ++i)
    st.settings.DiagnosisList[static_cast<size_t>(i)] = "code line " + std::to_string(i);
  st.settings.DiagnosisCount = 70;
  Show(kEditClientRecord);
  Line(8) = "296.20";
  G().Cell(8, 1) = "296.20";
  Line(9) = "300.4";
  G().Cell(9, 1) = "300.4";
  // Up on row 8: the code stays, row 7 becomes current, the commit writes no headline.
  Click(8);
  st.kevra.InCellChange = 1;  // as inside the cell change that runs the commit
  st.kevra.headline.caption = "before";
  SetDiagnosisText(st.kevra, st.editor, "something else");
  st.entryBox.BoxKeyFlag = 1;
  int16_t line = 8;
  EditScreenEntry(EditScreenPartsOf(st), line);
  EXPECT_EQ(Line(8), "296.20");
  EXPECT_EQ(G().row, 7);
  EXPECT_EQ(st.kevra.headline.caption, "before");
  // Esc on row 9 stores nothing and goes up.
  st.entryBox.BoxKeyFlag = 0;
  G().row = 9;
  st.input.PostKeyCode(27);
  line = 9;
  EditScreenEntry(EditScreenPartsOf(st), line);
  EXPECT_EQ(Line(9), "300.4");
  EXPECT_EQ(G().row, 8);
  st.input.ClearPendingKey();
  st.kevra.InCellChange = 0;

  struct Row {
    const char* list;
    int index;
    std::string stored;
  };
  for (const Row& r : {Row{"DSMCODES", 12, ""}, Row{"DSMCODES", 62, "code line 62"}, Row{"ICD9CODE", 12, "code line 12"}}) {
    st.settings.DiagnosisListFile = r.list;
    G().row = 7;
    st.kevra.DSMbox.listIndex = r.index;
    st.kevra.DSMbox.text = st.settings.DiagnosisList[static_cast<size_t>(r.index)];
    line = 7;
    EditScreenEntry(EditScreenPartsOf(st), line);
    EXPECT_EQ(Line(7), r.stored) << r.list << " " << r.index;
  }
}

TEST(PercentRule, SharesConvertRatesLoseTheSignOthersKeepIt) {
  struct Row {
    int line;
    const char* typed;
    const char* stored;
  };
  for (const Row& r : {Row{5, "20%", " .2"}, Row{49, "7.5%", " .075"}, Row{5, "%", " 0"}, Row{72, "1.5%", "1.5"},
                       Row{12, "50% off", "50% off"}, Row{12, "20%", "20%"}, Row{5, "20", "20"}})
    EXPECT_EQ(PercentRule(r.line, r.typed), r.stored) << r.line << " " << r.typed;
}

TEST_F(FileEdit, FindEntryMovesToTheFoundLine) {
  Show(kEditClientRecord);
  Line(100) = "Acme Widgets";
  script = {[this] {
    screen.dialogAnswers.push_back(testing_support::Typed("widgets"));
    deposits::CheckTypeClick(KevraPartsOf(st), 3);
  }};
  next = 0;
  st.main.ClearAbortRequest();
  EXPECT_FALSE(FileEditSetup(GridPartsOf(st), KevraPartsOf(st)));
  EXPECT_EQ(G().row, 100);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_EQ(st.editor.SearchPhrase, "widgets");
  EXPECT_LE(G().topRow, 100);
  EXPECT_GE(G().topRow + st.kevra.RowsPerPage, 100);
}

TEST_F(FileEdit, TheHooksAreTheScreens) {
  AppState fresh;
  EXPECT_FALSE(fresh.kevra.FileEditSetup);
  ConnectFileEditScreen(EditScreenPartsOf(fresh));
  EXPECT_TRUE(fresh.kevra.FileEditSetup);
  EXPECT_TRUE(fresh.kevra.EdTextKeyPress);
  EXPECT_TRUE(fresh.kevra.DSMboxKeyPress);
  EXPECT_TRUE(fresh.kevra.GridClick);
  EXPECT_TRUE(fresh.editor.RunFileEditScreen);
  deposits::UnloadKevra(fresh.kevra);  // a fresh form keeps them
  EXPECT_TRUE(fresh.kevra.FileEditSetup);
}

}  // namespace
