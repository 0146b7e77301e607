// The fee box without its window: a box opened on a value and a row code, edited the way the
// user would through its controls and keys, and closed, with what the caller gets back.
#include "intake_fees/fee_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/fee_box_session.h"
#include "intake_fees/fee_box_state.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"
#include "record_editor/editor_state.h"
#include "support/scripted_screen.h"

namespace {

// The parts of the program's state these tests use: frame's own, the calendar's main state, the
// client list, the client record, the print state, the entry box, the fee box and the File Edit
// Screen.
struct TestState : frame::FrameState {
  frame::MainState main;
  clients::ClientList clients;
  clients::ClientRecordState record;
  printing::PrintState print;
  deposits::EntryBoxState entryBox;
  intake_fees::FeeBoxState feeBox;
  record_editor::EditorState editor;
};

using namespace intake_fees;

// Windows virtual key codes, as the key handler receives them.
constexpr int kVkReturn = 13, kVkShift = 16, kVkEscape = 27, kVkPrior = 33, kVkNext = 34, kVkUp = 38,
              kVkDown = 40, kVkA = 65;
constexpr int16_t Client(int line) { return static_cast<int16_t>(1000 + line); }

struct FeeBoxTest : ::testing::Test {
  TestState st;
  testing_support::ScriptedScreen screen;
  platform::RecordingPrinter printer;
  // One box serves several openings in a test, so OpenFeeBox has to leave nothing of the previous
  // value behind.
  FeeBox box;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &printer;
  }
  // Stands in for the caller: the value and the row go into the entry box first, because opening
  // the box reads them from there.
  void Open(const std::string& value, int16_t row) {
    st.entryBox.GridCellText = value;
    st.entryBox.GridRow = row;
    OpenFeeBox(*st.screen, st.clients, st.record, st.entryBox, st.editor, st.main, box);
  }
  // Gives the controls by name, both for reading what is shown and for changing it as the user
  // would.
  FeeBoxControl& operator[](FeeControl c) { return box.view[c]; }
  // Waits one pass and closes; the result the caller reads.
  std::string Close() {
    // The pass must report that the box has ended. A test therefore needs some way out, such as a
    // key, Done, giving up or an abort, before it calls Close.
    EXPECT_TRUE(FeeBoxPass(st.entryBox, st.main, box));
    EXPECT_TRUE(CloseFeeBox(st, st.entryBox, st.editor, st.main, st.print, st.feeBox, box));
    return st.entryBox.GridCellText;
  }
  std::string Done() {
    FeeBoxFinished(st.entryBox);
    return Close();
  }
  // Sends a key to the handler directly; place says which kind of control had the focus, and the
  // result can depend on it.
  void Key(FeeKeyPlace place, int vk, int shift = 0) {
    FeeBoxKeyDown(st.entryBox, st.input, st.feeBox, st.editor, box, place, vk, shift);
  }
};

// ---- The row code chooses the mode ----

TEST(FeeBoxRows, TheRowCodeChoosesModeSetAndCaption) {
  // gridRow and editMode go in; row and set come out. Set 0 is the client file and 1 the settings,
  // so 1029 gives row 29 in set 0 while 29 gives the same row in set 1, with another mode.
  struct Case {
    int16_t gridRow, editMode;
    int16_t row, set;
    FeeBoxMode mode;
    const char* caption;
  } cases[] = {
      {Client(29), 1, 29, 0, FeeBoxMode::kInsurerSelection, "Insurance Company Selection Box"},
      {Client(67), 1, 67, 0, FeeBoxMode::kInsurerSelection, "Insurance Company Selection Box"},
      {29, 0, 29, 1, FeeBoxMode::kFeeEntry, "Fee Info"},  // settings line 29 is a fee
      {42, 0, 42, 1, FeeBoxMode::kStatementCustomisation, "Customize Statement"},
      {Client(42), 1, 42, 0, FeeBoxMode::kFeeEntry, "Fee Info"},
      {1, 0, 1, 1, FeeBoxMode::kPrintAppearance, "Set Print Text Appearance"},
      {9, 0, 9, 1, FeeBoxMode::kPrintAppearance, "Set Print Text Appearance"},
      {57, 0, 57, 1, FeeBoxMode::kPrintAppearance, "Set Print Text Appearance"},
      {59, 0, 59, 1, FeeBoxMode::kProcedureEntry, "Fee Info"},
      {-2, 0, -2, 1, FeeBoxMode::kProcedureEntry, "Fee Info"},
      {Client(111), 1, 111, 0, FeeBoxMode::kFeeEntry, "Fee Info"},
      {-1, 0, -1, 0, FeeBoxMode::kFeeEntry, "Fee Info"},
      // Row -1 keeps the caller's set; in the settings it still edits a fee.
      {-1, 1, -1, 1, FeeBoxMode::kFeeEntry, "Fee Info"},
  };
  for (const Case& c : cases) {
    const FeeBoxRow r = FeeBoxRowOf(c.gridRow, c.editMode);
    SCOPED_TRACE(c.gridRow);
    EXPECT_EQ(r.row, c.row);
    EXPECT_EQ(r.set, c.set);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(FeeBoxCaption(r.mode), c.caption);
  }
}

// ---- Fee entry ----

TEST_F(FeeBoxTest, FeeLinesReadAndComeBackUnchanged) {
  struct Case {
    int16_t row;
    const char* value;
    const char* label;
    const char* full;
    const char* adjusted;
    const char* copay;
    const char* units;
    const char* endDate;
    bool insight, interactive, medication, first, all, endDateShown;
    const char* result;
  } cases[] = {
      {27, "label@85#", "label", "85", "none", "default", "default", "default", true, false, false, true, false, false,
       "85#"},
      {Client(38), "label@85>>20>70:2I", "label", "85", "70", "20", "2", "default", false, true, false, false, false,
       true, "85>70>>20:2I"},
      {Client(42), "label@85:3 -01/31/2010", "label", "85", "none", "default", "3", "01/31/2010", true, false, false,
       false, false, true, "85:3 -01/31/2010"},
      {Client(38), "label@85MI*#", "label", "85", "none", "default", "default", "default", false, true, true, true,
       true, false, "85IM#*"},
      {Client(39), "label@90>75>>15", "label", "90", "75", "15", "default", "default", true, false, false, false,
       false, false, "90>75>>15"},
      {Client(40), "label@100>80:50", "label", "100", "80", "default", "50", "default", true, false, false, false,
       false, true, "100>80:50"},
  };
  // The boxes are checked before Done, so a wrong reading shows even where the writing would undo
  // it. The result leaves out the label, puts ">" before ">>" and orders the marks: "85MI*#" comes
  // back as "85IM#*".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Open(c.value, c.row);
    EXPECT_EQ((*this)[kLabel2].text, c.label);
    EXPECT_EQ((*this)[kText1_0].text, c.full);
    // A part missing from the line shows as the word "none" or "default", and such a word is not
    // written back.
    EXPECT_EQ((*this)[kText1_1].text, c.adjusted);
    EXPECT_EQ((*this)[kText1_2].text, c.copay);
    EXPECT_EQ((*this)[kText1_3].text, c.units);
    EXPECT_EQ((*this)[kText1_6].text, c.endDate);
    // The end date shows when the line has units, even without a date: "100>80:50" shows it as
    // "default".
    EXPECT_EQ((*this)[kText1_6].visible, c.endDateShown);
    // Without an "I" the insight option is ticked and with one the interactive option, so exactly
    // one of the two is on.
    EXPECT_EQ((*this)[kOption1].checked, c.insight);
    EXPECT_EQ((*this)[kOption2].checked, c.interactive);
    EXPECT_EQ((*this)[kOption3].checked, c.medication);
    EXPECT_EQ((*this)[kDefaultFirstCheck].checked, c.first);
    EXPECT_EQ((*this)[kDefaultAllCheck].checked, c.all);
    EXPECT_FALSE((*this)[kText1_4].visible);
    EXPECT_EQ(Done(), c.result);
  }
}

TEST_F(FeeBoxTest, AFeeLineStaysTheSameOverRepeatedOpenings) {
  std::string cell = "85:3 -01/31/2010";
  for (int i = 0; i < 3; ++i) {
    // The result of one opening is the value of the next, so a blank or separator added by a
    // single pass would show up here.
    Open("Units of procedure 5@" + cell, Client(42));
    cell = Done();
    EXPECT_EQ(cell, "85:3 -01/31/2010") << "opening " << i + 1;
  }
}

TEST_F(FeeBoxTest, ServiceOptionsShowOnlyForThePsychotherapyLines) {
  // The settings line is 11 below the client line for the same procedure: 38 and 27, 40 and 29, 43
  // and 32.
  for (int16_t row : {Client(38), Client(40), Client(43), int16_t{27}, int16_t{29}, int16_t{32}}) {
    Open("x@85", row);
    EXPECT_TRUE((*this)[kOption1].visible && (*this)[kOption2].visible && (*this)[kOption3].visible) << row;
  }
  for (int16_t row : {Client(39), Client(27), int16_t{28}, int16_t{-2}}) {
    Open("x@85", row);
    EXPECT_FALSE((*this)[kOption1].visible || (*this)[kOption2].visible || (*this)[kOption3].visible) << row;
  }
}

TEST_F(FeeBoxTest, DollarSignsTypedIntoTheFeeBoxes) {
  // In the full fee the "$" turns into a blank, so "$85" gives " 85"; in the other boxes it
  // disappears. An amount that is no number is dropped with its separator.
  struct Case {
    const char* full;
    const char* adjusted;
    const char* copay;
    const char* units;
    const char* result;
  } cases[] = {
      {"$85", "none", "default", "default", " 85"},
      {"85", "none", "$20", "default", "85>>20"},
      {"85", "$70", "default", "default", "85>70"},
      {"85", "none", "default", "$2", "85:2"},
      {"85", "none", "x20", "default", "85"},  // not a number: left out
  };
  for (const Case& c : cases) {
    Open("Individual psychotherapy@", Client(39));
    (*this)[kText1_0].text = c.full;
    (*this)[kText1_1].text = c.adjusted;
    (*this)[kText1_2].text = c.copay;
    (*this)[kText1_3].text = c.units;
    EXPECT_EQ(Done(), c.result) << c.full << " " << c.adjusted << " " << c.copay << " " << c.units;
  }
}

TEST_F(FeeBoxTest, AValueWithoutLabelOrFeeShowsWholeAsTheLabel) {
  // Without an "@" the whole text becomes the label and the fee stays empty. The result holds the
  // fee alone, so Done returns an empty text here.
  Open("Fee for  Special report", Client(47));
  EXPECT_EQ((*this)[kLabel2].text, "Fee for  Special report");
  EXPECT_EQ((*this)[kText1_0].text, "");
  EXPECT_EQ(Done(), "");
  Open("Fee for  Special report", Client(47));
  (*this)[kText1_0].text = "120";
  EXPECT_EQ(Done(), "120");
}

TEST_F(FeeBoxTest, TheEndDateShowsOnceUnitsAreTyped) {
  Open("label@85", Client(39));
  EXPECT_FALSE((*this)[kText1_6].visible);
  // The units still read "default", so this first call must leave the end date hidden; it appears
  // only after the "2" below.
  ShowEndDateForUnits(box.view);
  EXPECT_FALSE((*this)[kText1_6].visible);
  (*this)[kText1_3].text = "2";
  ShowEndDateForUnits(box.view);
  EXPECT_TRUE((*this)[kText1_6].visible);
  EXPECT_TRUE((*this)[kLabel1_4].visible);
  (*this)[kText1_6].text = "02/28/2011";
  EXPECT_EQ(Done(), "85:2 -02/28/2011");
}

TEST_F(FeeBoxTest, InteractiveAndInsightStayOneOfTwoOnFeeRows) {
  Open("label@85", Client(38));
  ASSERT_TRUE((*this)[kOption1].checked);
  (*this)[kOption2].checked = true;
  // The tick is set before the call because a real check box has already changed when its click
  // arrives. The call then corrects the other box.
  ClickServiceOption(box, kOption2);
  EXPECT_FALSE((*this)[kOption1].checked);
  (*this)[kOption2].checked = false;
  // Unticking is covered too: taking the tick off one option puts it on the other, so the pair
  // cannot end up empty.
  ClickServiceOption(box, kOption2);
  EXPECT_TRUE((*this)[kOption1].checked);
  (*this)[kOption1].checked = false;
  ClickServiceOption(box, kOption1);
  EXPECT_TRUE((*this)[kOption2].checked);
  EXPECT_EQ(Done(), "85I");

  // In print appearance the two are Italic and Bold, which go together.
  Open("Name{12Arial}", 1);
  (*this)[kOption1].checked = (*this)[kOption2].checked = true;
  ClickServiceOption(box, kOption1);
  ClickServiceOption(box, kOption2);
  EXPECT_TRUE((*this)[kOption1].checked && (*this)[kOption2].checked);
}

// ---- Keys ----

TEST_F(FeeBoxTest, KeysEndTheBoxAndLeaveTheirCodeForTheCaller) {
  struct Case {
    const char* name;
    FeeKeyPlace place;
    int vk, shift;
    // The state expected after the key; formFocus 1 means finished and 2 given up.
    int16_t formFocus, boxKeyFlag, pendingKey, entryAction;
  } cases[] = {
      {"Up", FeeKeyPlace::kTextBox, kVkUp, 0, 0, 1, 13, 5},
      {"PageUp", FeeKeyPlace::kTextBox, kVkPrior, 0, 0, 2, 13, 5},
      {"PageDown", FeeKeyPlace::kTextBox, kVkNext, 0, 0, 3, 13, 5},
      {"Up on a check box", FeeKeyPlace::kOtherControl, kVkUp, 0, 0, 1, 13, 5},
      {"Down", FeeKeyPlace::kTextBox, kVkDown, 0, 1, 0, 13, 5},
      {"Down on a check box", FeeKeyPlace::kOtherControl, kVkDown, 0, 0, 0, 13, 5},
      {"Enter", FeeKeyPlace::kTextBox, kVkReturn, 0, 1, 0, 99, 5},
      {"Ctrl+Enter", FeeKeyPlace::kTextBox, kVkReturn, 2, 1, 0, 99, 5},
      {"Enter on the form", FeeKeyPlace::kForm, kVkReturn, 0, 0, 0, 99, 5},
      {"a letter", FeeKeyPlace::kTextBox, kVkA, 0, 0, 0, kVkA + 32, 0},
      {"a capital", FeeKeyPlace::kTextBox, kVkA, 1, 0, 0, kVkA, 0},
      {"Shift alone", FeeKeyPlace::kTextBox, kVkShift, 1, 0, 0, 0, 0},
      {"Shift+Down", FeeKeyPlace::kTextBox, kVkDown, 1, 0, 0, kVkDown, 0},
      {"Escape", FeeKeyPlace::kTextBox, kVkEscape, 0, 2, 0, 27, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("label@85", 27);
    // 99 marks an untouched pending key: Enter leaves it, a letter replaces it and Shift alone
    // clears it to 0. It is posted after the opening so that the opening cannot change it.
    st.input.PostKeyCode(99);
    st.entryBox.EntryAction = 0;
    // The shift argument is a bit mask, 1 for Shift and 2 for Ctrl. A plain letter is posted in
    // lower case: 65 + 32 = 97.
    Key(c.place, c.vk, c.shift);
    EXPECT_EQ(st.entryBox.FormFocusFlag, c.formFocus);
    EXPECT_EQ(st.entryBox.BoxKeyFlag, c.boxKeyFlag);
    EXPECT_EQ(st.input.PendingKey, c.pendingKey);
    EXPECT_EQ(st.entryBox.EntryAction, c.entryAction);
    // Either flag ends the box. Down on a check box and Enter on the form set EntryAction to 5 but
    // neither flag, so the box goes on waiting.
    const bool ends = c.formFocus != 0 || c.boxKeyFlag != 0;
    EXPECT_EQ(FeeBoxPass(st.entryBox, st.main, box), ends);
  }
}

TEST_F(FeeBoxTest, PageDownMovesOnlyWhileTheEditModeIsAFileOrTheSettings) {
  // Mode 2 is neither the client file (0) nor the settings (1), and row -1 does not replace it as
  // the other rows do. Page Down is then only passed on as its own code, 34.
  st.editor.FileEditMode = 2;
  Open("label@85", -1);  // row -1 keeps the caller's mode
  Key(FeeKeyPlace::kTextBox, kVkNext);
  EXPECT_EQ(st.entryBox.BoxKeyFlag, 0);
  EXPECT_EQ(st.input.PendingKey, kVkNext);
}

TEST_F(FeeBoxTest, UpReturnsTheValueWithItsKey) {
  Open("label@85", Client(38));
  (*this)[kText1_0].text = "95";
  Key(FeeKeyPlace::kTextBox, kVkUp);
  // Close is used without Done: the key alone must end the box and still return the edited fee,
  // not the opening value.
  EXPECT_EQ(Close(), "95");
  EXPECT_EQ(st.entryBox.BoxKeyFlag, 1);
  EXPECT_EQ(st.input.PendingKey, 13);
}

TEST_F(FeeBoxTest, GivingUpLeavesTheCallersValue) {
  for (bool escape : {false, true}) {
    Open("label@85>>20", Client(39));
    (*this)[kText1_0].text = "40";
    if (escape) Key(FeeKeyPlace::kTextBox, kVkEscape);
    else
      FeeBoxGivenUp(st.entryBox);
    // The value is compared whole, label and all, because on giving up the edited boxes are not
    // written back.
    EXPECT_EQ(Close(), "label@85>>20");
    EXPECT_EQ(st.entryBox.FormFocusFlag, 2);
  }
}

TEST_F(FeeBoxTest, ABoxOpenedWhileAnAbortIsAskedReturnsAtOnce) {
  // The abort is asked for before the opening, so the first pass already ends the box. The value
  // is still read and written in the normal way, which turns "MI" into "IM".
  st.main.RequestAbort();
  Open("label@85MI#", Client(38));
  EXPECT_EQ(Close(), "85IM#");
}

TEST_F(FeeBoxTest, TheCallersEditModeComesBackOnEveryWayOut) {
  // Each entry is one way for the box to end, called after the opening.
  const std::vector<std::function<void()>> ways = {
      [&] { FeeBoxFinished(st.entryBox); },
      [&] { FeeBoxGivenUp(st.entryBox); },
      [&] { Key(FeeKeyPlace::kTextBox, kVkUp); },
      [&] { st.main.RequestAbort(); },
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    for (int16_t row : {Client(38), int16_t{57}, Client(29)}) {
      // The last way leaves its abort request standing, which would end the next box before its
      // own way out is tried.
      st.main.ClearAbortRequest();
      st.editor.FileEditMode = 3;
      // Row 57 holds a font, so it gets a font value the test printer accepts; otherwise finishing
      // would keep the box open.
      Open(row == 57 ? "{12Arial}" : "x@85", row);
      // While the box is open the mode is its own, 0 for a client row and 1 for a settings row;
      // the 3 comes back only on closing.
      EXPECT_EQ(st.editor.FileEditMode, row > 999 ? 0 : 1);
      ways[i]();
      Close();
      EXPECT_EQ(st.editor.FileEditMode, 3) << "way " << i << " row " << row;
    }
  }
}

// ---- Procedure entry ----

TEST_F(FeeBoxTest, ProcedureEntryKeepsDescriptionAndFee) {
  // Here the description is part of the result, unlike the label of a fee row. The "@" is written
  // even without a fee, so two empty boxes give "@".
  struct Case {
    int16_t row;
    const char* value;
    const char* description;
    const char* fee;
    const char* result;
  } cases[] = {
      {59, "Group therapy@60#", "Group therapy", "60", "Group therapy@60#"},
      {64, "Consultation@120>100", "Consultation", "120", "Consultation@120>100"},
      // A description without a fee keeps its text.
      {60, "Family session", "Family session", "", "Family session@"},
      {-2, "", "", "", "@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Open(c.value, c.row);
    EXPECT_TRUE((*this)[kLabel3].visible);
    EXPECT_TRUE((*this)[kText1_4].visible);
    EXPECT_FALSE((*this)[kLabel2].visible);
    EXPECT_EQ((*this)[kText1_4].text, c.description);
    EXPECT_EQ((*this)[kText1_0].text, c.fee);
    EXPECT_EQ(Done(), c.result);
  }
}

TEST_F(FeeBoxTest, ATypedProcedureLosesItsDollarSigns) {
  Open("", -2);
  (*this)[kText1_4].text = "$ description";
  // The "$" becomes a blank and the typed blank stays, which makes two in front of the word.
  EXPECT_EQ(Done(), "  description@");
}

// ---- Insurer selection ----

struct InsurerBoxTest : FeeBoxTest {
  // A client list as the combo and the arrays hold it.
  void List(const std::vector<std::string>& items) {
    // Fills the combo items and the parallel arrays from the same strings, because the box and its
    // handlers take the whole client list. The items count from 0 and the arrays from 1.
    auto& l = st.clients;
    l.cboClients = items;
    l.ListCount = static_cast<int>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string& item = items[i];
      // The code follows the last "=", so a name may contain one itself.
      const size_t eq = item.rfind('=');
      const std::string entry = item.substr(0, eq);
      l.ListEntries[i + 1] = entry;
      l.ListFiles.Set(i + 1, item.substr(eq + 1));
      // A client's entry begins with a blank, which has to go before the name can end at the first
      // blank or comma: " Adams, John" gives "Adams".
      const std::string trimmed = entry.substr(entry.find_first_not_of(' '));
      l.ListLastNames.Set(i + 1, trimmed.substr(0, trimmed.find_first_of(" ,")));
    }
  }
  // The two orders matter because the box numbers the insurers alone, while a preselection is
  // found in the full list and has to be shifted by the clients in front.
  const std::vector<std::string> kClientsFirst = {" Adams, John=ADAMSJ", " Brown, Ann=BROWNA",
                                                  "@Acme Insurance=ACME", "@Blue Cross=BCBS", "@Cigna=CIGNA"};
  const std::vector<std::string> kInsurersFirst = {"@Acme Insurance=ACME", "@Blue Cross=BCBS", "@Cigna=CIGNA",
                                                   " Adams, John=ADAMSJ"};
};

TEST_F(InsurerBoxTest, TheListHoldsTheInsurersInTheListsOrder) {
  List(kClientsFirst);
  Open("", Client(29));
  EXPECT_EQ(box.view.insurerItems,
            (std::vector<std::string>{"@Acme Insurance=ACME", "@Blue Cross=BCBS", "@Cigna=CIGNA"}));
  EXPECT_TRUE((*this)[kInsurerBox].visible);
  // Controls of the other modes must be hidden, as the modes share one window.
  for (FeeControl c : {kLabel2, kLabel3, kFontNameLabel, kLabel1_1, kLabel1_2, kLabel1_3, kText1_0, kText1_1, kText1_2,
                       kText1_3, kText1_4, kDefaultFirstCheck, kDefaultAllCheck})
    EXPECT_FALSE((*this)[c].visible) << FeeControlName(c);
  EXPECT_EQ((*this)[kLabel1_0].text, "Type the name or code of the Insur. Co. or select one from list.");
  EXPECT_EQ((*this)[kInsurerBox].width, 7395);
  EXPECT_EQ((*this)[kLabel1_0].width, 7395);
  EXPECT_EQ((*this)[kLabel1_0].left, 360);
  // -2 stands for no pick made yet; a pick replaces it with the index in the insurer box.
  EXPECT_EQ(st.main.ListPick, -2);
  EXPECT_EQ(st.editor.DiagnosisEdited, 0);
}

TEST_F(InsurerBoxTest, AnEmptyValueOpensEmptyAndDoneWithoutAPickReturnsIt) {
  List(kClientsFirst);
  Open("", Client(29));
  EXPECT_EQ((*this)[kInsurerBox].text, "");
  // The index rests on the first company while the text is empty. Done goes by the text, so no
  // company is returned by accident.
  EXPECT_EQ(box.view.insurerIndex, 0);
  EXPECT_EQ(Done(), "");
}

TEST_F(InsurerBoxTest, PickingTypingAndTheBackslashRule) {
  List(kClientsFirst);
  Open("", Client(29));
  // Index 0 is the first insurer and not the first client, and it is noted both in ListPick and in
  // PickedListIndex.
  InsurerBoxClicked(st.clients, st.main, box, 0);
  EXPECT_EQ((*this)[kInsurerBox].text, "@Acme Insurance=ACME");
  EXPECT_EQ(st.main.ListPick, 0);
  EXPECT_EQ(st.clients.PickedListIndex, 0);
  EXPECT_EQ(Done(), "ACME");

  Open("", Client(67));
  (*this)[kInsurerBox].text = "Local Union Fund";
  // A typed name needs no match in the list. Editing sets DiagnosisEdited, which the opening had
  // put at 0.
  InsurerBoxEdited(st.editor);
  EXPECT_EQ(st.editor.DiagnosisEdited, 1);
  EXPECT_EQ(Done(), "Local Union Fund");

  // The value is what follows the first "=". If the text holds a backslash, only an "=" after it
  // counts: "@A=B \C=D" gives "D", and "@A=B \C" has none there and is returned whole.
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {{"@Acme Insurance=ACME", "ACME"},
               {"typed text", "typed text"},
               {"@A=B \\C=D", "D"},
               {"@A \\C=D=E", "D=E"},
               {"@A=B \\C", "@A=B \\C"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(InsurerValueOf(c.text), c.value) << c.text;
  // The code part of 300 characters is cut to 200.
  EXPECT_EQ(base::Len(InsurerValueOf("@X=" + std::string(300, 'Y'))), 200);
}

TEST_F(InsurerBoxTest, APreselectionLandsOnTheNamedCompany) {
  // index counts insurers only. In the list with clients first, "@Blue" is item 3 from 0; less the
  // two clients in front it is 1. A name that is not found gives 0 without a message.
  struct Case {
    const char* name;
    std::vector<std::string> list;
    const char* value;
    int index;
  } cases[] = {
      {"clients first", kClientsFirst, "@Blue", 1},
      {"insurers first, the first one", kInsurersFirst, "@Acme", 0},
      {"insurers first, the last one", kInsurersFirst, "@Cigna", 2},
      {"not in the list", kClientsFirst, "@NOSUCH", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List(c.list);
    Open(c.value, Client(29));
    EXPECT_EQ(box.view.insurerIndex, c.index);
    EXPECT_TRUE(screen.messagesShown.empty());
    // The box shows the value in capitals and not the item it was matched to.
    EXPECT_EQ((*this)[kInsurerBox].text, base::UCase(c.value));
  }
}

TEST_F(InsurerBoxTest, APreselectionOutsideTheInsurersIsTold) {
  List(kClientsFirst);
  Open("ADAMSJ", Client(29));  // a client, in front of the insurers
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  // ADAMSJ is item 0 of the full list, and taking off the two clients in front gives the -2 in the
  // message. No item is selected, but the text stays and is returned.
  EXPECT_EQ(screen.messagesShown[0].text, "There is a problem with listindex.-2");
  EXPECT_EQ(box.view.insurerIndex, -1);
  EXPECT_EQ(Done(), "ADAMSJ");
}

TEST_F(InsurerBoxTest, ALongValueIsThePrompt) {
  List(kClientsFirst);
  // Longer than 25 characters, so it is taken as the prompt over the box and not as a company; the
  // box itself opens empty.
  const std::string prompt = "Select the secondary insurer of this client";
  Open(prompt, Client(67));
  EXPECT_EQ((*this)[kLabel1_0].text, prompt);
  EXPECT_EQ((*this)[kInsurerBox].text, "");
  Open("Twenty-five characters ok", Client(67));  // exactly 25: a value
  EXPECT_EQ((*this)[kLabel1_0].text, "Type the name or code of the Insur. Co. or select one from list.");
}

TEST_F(InsurerBoxTest, DownReturnsTheCompanyShownWhenItWasPressed) {
  List(kClientsFirst);
  // Up and Down both finish the box here through FormFocusFlag, whereas Up in a text box sets
  // BoxKeyFlag.
  for (int vk : {kVkDown, kVkUp}) {
    Open("@BCBS", Client(29));
    InsurerBoxClicked(st.clients, st.main, box, 1);
    // Picking from the list must not end the box by itself.
    ASSERT_FALSE(FeeBoxPass(st.entryBox, st.main, box));
    Key(FeeKeyPlace::kInsurerBox, vk);
    // The index is noted when the key arrives, so that a later move of the list cannot change the
    // result.
    EXPECT_EQ(st.feeBox.ListIndexAtKey, 1);
    EXPECT_EQ(st.entryBox.FormFocusFlag, 1);
    // The list moves on with the key in the same moment the box ends.
    const int moved = vk == kVkDown ? 2 : 0;
    // Simulates the combo box stepping on to Cigna or back to Acme before the closing; the noted
    // index 1 must win and give "BCBS".
    box.view.insurerIndex = moved;
    (*this)[kInsurerBox].text = box.view.insurerItems[static_cast<size_t>(moved)];
    EXPECT_TRUE(CloseFeeBox(st, st.entryBox, st.editor, st.main, st.print, st.feeBox, box));
    EXPECT_EQ(st.entryBox.GridCellText, "BCBS") << vk;
    EXPECT_EQ((*this)[kInsurerBox].text, "BCBS");
  }
}

TEST_F(InsurerBoxTest, ADoubleClickCommitsWithoutClosing) {
  List(kClientsFirst);
  Open("", Client(29));
  st.main.ListPick = -2;
  // A double click notes the index in PickedListIndex and posts key 13, but leaves ListPick alone
  // and sets nothing that ends a pass.
  InsurerBoxDoubleClicked(st.clients, st.entryBox, st.input, box, 2);
  EXPECT_EQ(st.main.ListPick, -2);
  EXPECT_EQ(st.clients.PickedListIndex, 2);
  EXPECT_EQ(st.input.PendingKey, 13);
  EXPECT_EQ(st.entryBox.EntryAction, 5);
  EXPECT_FALSE(FeeBoxPass(st.entryBox, st.main, box));
  EXPECT_EQ(Done(), "CIGNA");
}

// ---- Statement customisation ----

TEST_F(FeeBoxTest, StatementCustomisationRoundTrips) {
  // The parts name what is left out: "PER:" the dates heading, "SUM:" the summary and "PAY:" the
  // payments. "N", "0" and an empty value all read as height 0 with the three boxes ticked, and
  // come back as "N".
  struct Case {
    const char* value;
    const char* height;
    bool dates, summary, payments;
    const char* result;
  } cases[] = {
      {"1.5: PER:: PAY:", " 1.5", false, true, false, "1.5: PER:: PAY:"},
      {"N", " 0", true, true, true, "N"},
      {"0", " 0", true, true, true, "N"},
      {"2: SUM:", " 2", true, false, true, "2: SUM:"},
      {"", " 0", true, true, true, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Open(c.value, 42);
    EXPECT_EQ(box.view.caption, "Customize Statement");
    // The height is shown with a leading blank, which is gone again in the result.
    EXPECT_EQ((*this)[kText1_0].text, c.height);
    EXPECT_EQ((*this)[kOption1].checked, c.dates);
    EXPECT_EQ((*this)[kOption2].checked, c.summary);
    EXPECT_EQ((*this)[kOption3].checked, c.payments);
    EXPECT_EQ(Done(), c.result);
  }
}

TEST_F(FeeBoxTest, StatementCustomisationLayout) {
  Open("N", 42);
  EXPECT_EQ((*this)[kOption1].text, "Include 'Statement Dates' Heading");
  EXPECT_EQ((*this)[kOption2].text, "Include Account Summary");
  EXPECT_EQ((*this)[kOption3].text, "Include List of Payments");
  EXPECT_EQ((*this)[kText1_0].top, 594);
  EXPECT_EQ((*this)[kText1_0].width, 1228);
  EXPECT_EQ((*this)[kOption1].width, 4590);
  EXPECT_EQ((*this)[kOption2].width, 6885);
  for (FeeControl c : {kOption1, kOption2, kOption3}) {
    EXPECT_TRUE((*this)[c].visible);
    EXPECT_EQ((*this)[c].left, 120);
  }
  EXPECT_EQ((*this)[kOption1].top, 1485);
  EXPECT_EQ((*this)[kOption3].top, 2475);
  for (FeeControl c : {kText1_1, kText1_4, kText1_5, kLabel3, kFontNameLabel, kDefaultFirstCheck, kFontHelpButton,
                       kInsurerBox})
    EXPECT_FALSE((*this)[c].visible) << FeeControlName(c);
  // The long caption wraps onto two lines, growing upwards.
  const FeeBoxControl& label = (*this)[kLabel1_0];
  EXPECT_EQ(label.text, "For statements on preprinted letterhead, height (in inches) of preprinted heading: ");
  EXPECT_EQ(label.width, 8700);
  // The one-line label of print appearance has its top at 360. 360 - 105 = 255 is half of 510, so
  // the second line is gained upwards and the boxes below keep their place.
  EXPECT_EQ(label.top, 105);
  EXPECT_EQ(label.height, 510);
  EXPECT_TRUE(label.wordWrap);
  // The three parts are independent.
  (*this)[kOption1].checked = false;
  ClickServiceOption(box, kOption1);
  EXPECT_TRUE((*this)[kOption2].checked);
  (*this)[kOption2].checked = false;
  ClickServiceOption(box, kOption2);
  EXPECT_FALSE((*this)[kOption1].checked);
}

// ---- Print appearance ----

TEST_F(FeeBoxTest, PrintAppearanceReadsAndWritesTheFontPart) {
  // The font part is a size, a font name and the style words inside braces. A missing size reads
  // as 12, a part in front of the text is moved behind it, and row 57 accepts the part without
  // braces but writes them.
  struct Case {
    int16_t row;
    const char* value;
    const char* text;
    const char* size;
    const char* font;
    bool italic, bold;
    const char* result;
  } cases[] = {
      {1, "Provider Name{14Arial BoldItalic}", "Provider Name", "14", "Arial", true, true,
       "Provider Name{14Arial BoldItalic}"},
      {1, "Provider Name{Arial}", "Provider Name", "12", "Arial", false, false, "Provider Name{12Arial}"},
      {2, "{14Arial}Second line", "Second line", "14", "Arial", false, false, "Second line{14Arial}"},
      // Text after the font part stays after it.
      {1, "Provider Name{12Arial} PhD", "Provider Name", "12", "Arial", false, false, "Provider Name{12Arial} PhD"},
      {57, "12Courier New", "", "12", "Courier New", false, false, "{12Courier New}"},
      {57, "{10Times New Roman Bold}", "", "10", "Times New Roman", false, true, "{10Times New Roman Bold}"},
      {4, "Suite 5{11Arial Italic}", "Suite 5", "11", "Arial", true, false, "Suite 5{11Arial Italic}"},
      {5, "{12Eurostile}Five", "Five", "12", "Eurostile", false, false, nullptr},
      {6, "{9Dotum}Six", "Six", "9", "Dotum", false, false, nullptr},
      // A letterhead line is no fee: an "@" and a closing "I" or "M" stay as they are.
      {3, "jim@example.com  LCSW-MI{12Arial}", "jim@example.com  LCSW-MI", "12", "Arial", false, false,
       "jim@example.com  LCSW-MI{12Arial}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Open(c.value, c.row);
    EXPECT_EQ(box.view.caption, "Set Print Text Appearance");
    EXPECT_EQ((*this)[kText1_0].text, c.text);
    // Row 57 holds only a font, so there is no text to edit.
    EXPECT_EQ((*this)[kText1_0].visible, c.row != 57);
    EXPECT_EQ((*this)[kText1_5].text, c.size);
    EXPECT_EQ((*this)[kText1_4].text, c.font);
    EXPECT_EQ((*this)[kOption1].checked, c.italic);
    EXPECT_EQ((*this)[kOption2].checked, c.bold);
    EXPECT_FALSE((*this)[kOption3].visible);
    EXPECT_FALSE((*this)[kDefaultFirstCheck].visible);
    // Without a result the font is one the test printer lacks.
    if (c.result) {
      EXPECT_EQ(Done(), c.result);
    }
  }
}

TEST_F(FeeBoxTest, AnUnclosedBraceIsPartOfTheText) {
  Open("Provider Name{Arial", 1);
  // The lone brace turns into a blank and "Arial" stays text, so the font name is empty and the
  // size falls back to 12.
  EXPECT_EQ((*this)[kText1_0].text, "Provider Name Arial");
  EXPECT_EQ((*this)[kText1_5].text, "12");
  EXPECT_EQ((*this)[kText1_4].text, "");
}

TEST_F(FeeBoxTest, ALineWithoutAFontNameIsTakenAsItIs) {
  // Lines without a font part (the sample's empty third line among them) come up with no
  // font name; Done takes them without asking the printer for a font called "".
  struct Case {
    const char* value;
    const char* size;  // typed into the size box, or null to leave it
    const char* result;
  } cases[] = {
      {"", nullptr, ""},
      {"Second office", nullptr, "Second office"},
      {"Provider Name{Arial", nullptr, "Provider Name Arial"},
      {"Second office", "14", "Second office{14}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The screen is shared by the cases, so messages of an earlier one must not count for the
    // next.
    screen.messagesShown.clear();
    Open(c.value, 3);
    EXPECT_EQ((*this)[kText1_4].text, "");
    // A size changed from the default 12 is kept even without a font name, as "{14}"; an unchanged
    // one adds no braces.
    if (c.size) (*this)[kText1_5].text = c.size;
    EXPECT_EQ(Done(), c.result);
    // The streamed message is read only when the check fails, and then there is an element 0 to
    // read.
    EXPECT_TRUE(screen.messagesShown.empty()) << screen.messagesShown[0].text;
  }
}

TEST_F(FeeBoxTest, PrintAppearanceLayoutAndPrompt) {
  // The prompt loses its first word and what starts at the brace; the blank before the brace stays
  // and makes up the 27 characters.
  st.record.FieldPrompts[1][1] = "BOX33A Provider's name as printed {size font}";
  Open("Provider Name{12Arial}", 1);
  const FeeBoxControl& label = (*this)[kLabel1_0];
  EXPECT_EQ(label.text, "Provider's name as printed ");
  EXPECT_EQ(label.width, 3038);
  EXPECT_EQ(label.top, 360);  // 27 characters: one line
  EXPECT_EQ((*this)[kOption1].text, "Italic");
  EXPECT_EQ((*this)[kOption2].text, "Bold");
  EXPECT_EQ((*this)[kLabel3].text, "Font size:");
  EXPECT_TRUE((*this)[kLabel3].visible && (*this)[kFontNameLabel].visible && (*this)[kFontHelpButton].visible);
  EXPECT_EQ((*this)[kText1_0].width, 4095);
  EXPECT_EQ((*this)[kText1_4].left, 3975);
  EXPECT_EQ((*this)[kText1_4].width, 3600);
  EXPECT_EQ((*this)[kText1_5].left, 1320);
  for (FeeControl c : {kText1_1, kText1_2, kText1_3, kLabel1_1, kLabel1_2, kLabel1_3})
    EXPECT_FALSE((*this)[c].visible) << FeeControlName(c);
}

TEST_F(FeeBoxTest, AFontThePrinterLacksKeepsTheBoxOpen) {
  st.editor.FileEditMode = 4;
  Open("Provider Name{12Nosuchfont}", 1);
  FeeBoxFinished(st.entryBox);
  // An old error number is planted so that the check for 0 below shows that the closing cleared
  // it.
  st.SetFileErrorNumber(68);
  ASSERT_TRUE(FeeBoxPass(st.entryBox, st.main, box));
  // A refused closing takes back the finished flag, so the following pass waits again. The edit
  // mode stays at the box's own 1, and the caller's 4 returns only with the closing that succeeds.
  EXPECT_FALSE(CloseFeeBox(st, st.entryBox, st.editor, st.main, st.print, st.feeBox, box));
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "Nosuchfont is not an available printer font.  Type another font name or click on 'Font Help.'");
  EXPECT_EQ(screen.messagesShown[0].buttons, static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
  EXPECT_EQ(st.entryBox.FormFocusFlag, 0);
  EXPECT_EQ(st.FileError, 0);
  EXPECT_FALSE(FeeBoxPass(st.entryBox, st.main, box));  // waits again
  EXPECT_EQ(st.editor.FileEditMode, 1);

  (*this)[kText1_4].text = "Times New Roman";
  EXPECT_EQ(Done(), "Provider Name{12Times New Roman}");
  // The name that was accepted is left set on the printer.
  EXPECT_EQ(printer.FontName(), "Times New Roman");
  EXPECT_EQ(st.editor.FileEditMode, 4);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
}

TEST_F(FeeBoxTest, GivingUpPrintAppearanceAsksNoFont) {
  Open("Provider Name{12Nosuchfont}", 1);
  FeeBoxGivenUp(st.entryBox);
  // After giving up, the font is not looked up, so even an unknown one lets the box close on the
  // first try.
  EXPECT_EQ(Close(), "Provider Name{12Nosuchfont}");
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(FeeBoxTest, FontHelpFillsTheFontBoxes) {
  Open("Provider Name{12Arial Italic}", 1);
  // The two flags are bold and then italic: this choice ticks Bold and says nothing for Italic.
  screen.fontAnswers.push_back(frame::FontChoice{"Courier New", 14, true, false});
  FeeBoxFontHelp(*st.screen, box);
  ASSERT_EQ(screen.fontsAsked.size(), 1u);
  EXPECT_EQ(screen.fontsAsked[0].title, "Select the desired font.");
  // The dialog starts from what the boxes hold now, not from a fixed font.
  EXPECT_EQ(screen.fontsAsked[0].start.name, "Arial");
  EXPECT_EQ(screen.fontsAsked[0].start.size, 12);
  EXPECT_TRUE(screen.fontsAsked[0].start.italic);
  EXPECT_EQ((*this)[kText1_4].text, "COURIER NEW");
  EXPECT_EQ((*this)[kText1_5].text, "14");
  EXPECT_TRUE((*this)[kOption2].checked);
  EXPECT_TRUE((*this)[kOption1].checked);  // an effect not chosen leaves its box as it was

  screen.fontAnswers.push_back(std::nullopt);  // Cancel
  FeeBoxFontHelp(*st.screen, box);
  EXPECT_EQ((*this)[kText1_4].text, "COURIER NEW");
  EXPECT_EQ((*this)[kText1_5].text, "14");
  // The italic tick from the opening value and the bold one from the dialog meet in one word,
  // "BoldItalic".
  EXPECT_EQ(Done(), "Provider Name{14COURIER NEW BoldItalic}");
}

}  // namespace
