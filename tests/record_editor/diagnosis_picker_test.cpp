// The diagnosis code picker over a small code list: picks of headings and sub-codes, the
// "?" search and its repeat, the completion of typed text and the take at once of a pick.
#include "record_editor/diagnosis_picker.h"

#include <gtest/gtest.h>

#include <functional>

#include "clients/field_catalog.h"
#include "deposits/kevra_screen.h"
#include "record_editor/file_edit_grid.h"
#include "record_editor/file_edit_screen.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"
#include "support/kevra_parts_of.h"

namespace {

using namespace record_editor;

const char* const kCodes[] = {
    "DSM IV CODES",                 // 0
    "Anxiety disorders",            // 1
    "300.00 Anxiety NOS",           // 2
    "123.xx Name",                  // 3
    "   .45",                       // 4
    "   .67ab",                     // 5
    "   .8abc",                     // 6
    "Name text",                    // 7
    "   (code 300.4 x)",            // 8
    "296.x0 Major depression",      // 9
    "   Depressive episode",        // 10
    "296.20 Single episode",        // 11
    "296.25 Partial remission",     // 12
    "Dysthymic",                    // 13
    "300.40 Dysthymic disorder",    // 14
    "V61.1 marked",                 // 15
};

struct Picker : testing_support::AppFixture {
  void SetUp() override {
    for (const char* c : kCodes) st.kevra.DSMbox.items.push_back(c);
    st.kevra.DSMbox.shown = true;
  }
  deposits::KevraControl& Box() { return st.kevra.DSMbox; }
  void Enter(const std::string& text) {
    DSMboxChange(st.kevra, st.editor, text);
    int16_t key = 13;
    DSMboxKeyPress(GridPartsOf(st), key);
    EXPECT_EQ(key, 0);
  }
};

TEST_F(Picker, SubCodesCompleteTheirParentLine) {
  SelectDiagnosisLine(st.kevra, st.editor, 4);
  EXPECT_EQ(Box().text, "123.45 Name");
  EXPECT_EQ(st.kevra.DiagnosisPick, "123.45 Name");
  EXPECT_EQ(st.kevra.DiagnosisPicked, 1);
  EXPECT_EQ(st.editor.DiagnosisSearchText, " ");
  EXPECT_EQ(CompleteSubCode("123.xx Name", "   .67ab"), "123.67 Name");  // two letters go
  EXPECT_EQ(CompleteSubCode("123.xx Name", "   .8abc"), "123.8a Name");  // a third stays
  EXPECT_EQ(CompleteSubCode("123 Name", "   .45"), "123 Name");
  EXPECT_EQ(CompleteSubCode("1.x", "   .456"), "1.x");  // too short for the digits
}

TEST_F(Picker, AHeadingPicksItsCodeWithTheTextAbove) {
  SelectDiagnosisLine(st.kevra, st.editor, 8);
  EXPECT_EQ(Box().text, "300.4 : text");
  EXPECT_EQ(st.kevra.DiagnosisPicked, 0);  // shown, not taken at once
  SelectDiagnosisLine(st.kevra, st.editor, 11);             // a plain line is only shown
  EXPECT_EQ(Box().text, "296.20 Single episode");
}

TEST_F(Picker, SearchesFindTextInAnyCaseAndCodes) {
  Enter("?depress");
  EXPECT_EQ(Box().listIndex, 9);
  Enter("?DePrEsSiVe");
  EXPECT_EQ(Box().listIndex, 10);
  Enter("?296.2");
  EXPECT_EQ(Box().listIndex, 9);  // '296.' with an "X" as its fifth character
  Enter("?296.2");                // the repeat looks for '296.2' after it
  EXPECT_EQ(Box().listIndex, 11);
  Enter("?296.2");
  EXPECT_EQ(Box().listIndex, 12);
  Enter("?nothing like it");
  EXPECT_EQ(Box().text, "NOT FOUND: ?nothing like it");
  Enter("?dsm");  // a new search never looks at the first line
  EXPECT_EQ(Box().text, "NOT FOUND: ?dsm");
  EXPECT_EQ(st.kevra.scroll_entries.row, 0);  // searches take nothing
}

struct PickerOnScreen : testing_support::AppFixture {
  int passes = 0, limit = 0;
  std::function<void()> atFirstPass;
  void SetUp() override {
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    ConnectFileEditScreen(EditScreenPartsOf(st));
    for (size_t i = 0; i < std::size(kCodes); ++i) st.settings.DiagnosisList[i] = kCodes[i];
    st.settings.DiagnosisCount = static_cast<int>(std::size(kCodes));
    st.kevra.WaitSteps = [this](int) {
      ++passes;
      if (passes == 1 && atFirstPass) atFirstPass();
      return passes <= limit;
    };
    st.editor.FileEditMode = 0;
    st.dialog.KevraMode[0] = 5;
    deposits::UnloadKevra(st.kevra);
    deposits::RunKevra(KevraPartsOf(st));
    st.input.ClearEndRequest();
    passes = 0;
    limit = 3;
    GridUserClick(GridPartsOf(st), 7, 1);
  }
  // Enter on `text` in the list's text line with line `index` selected.
  void Take(int index, const std::string& text) {
    SelectDiagnosisLine(st.kevra, st.editor, index);
    DSMboxChange(st.kevra, st.editor, text);
    int16_t key = 13;
    DSMboxKeyPress(GridPartsOf(st), key);
  }
  std::string& Line(int n) { return st.editor.EditLines[static_cast<size_t>(n)]; }
};

TEST_F(PickerOnScreen, TypedTextIsCompletedFromTheLinesAbove) {
  Take(14, " (296.25)");  // a code in brackets becomes the text
  EXPECT_EQ(Line(7), "296.25");
  GridUserClick(GridPartsOf(st), 7, 1);
  Take(11, " Recurrent");  // the nearest code line above goes in front
  EXPECT_EQ(Line(7), "296.x0 Major depression, Recurrent");
  GridUserClick(GridPartsOf(st), 7, 1);
  Take(13, "Dysthymic");  // a name not found further down is taken as typed
  EXPECT_EQ(Line(7), "Dysthymic");
  GridUserClick(GridPartsOf(st), 7, 1);
  Take(10, "  V61.1 marked");  // a marked line found further down is selected, not taken
  EXPECT_EQ(st.kevra.DSMbox.listIndex, 15);
  EXPECT_EQ(st.kevra.scroll_entries.row, 7);
}

TEST_F(PickerOnScreen, ASubCodePickIsTakenAtOnce) {
  ASSERT_TRUE(st.kevra.DSMbox.shown);
  atFirstPass = [this] { st.kevra.Post([this] { SelectDiagnosisLine(st.kevra, st.editor, 4); }); };
  std::string h;
  int16_t hx = 0;
  deposits::WaitForEntry(KevraPartsOf(st), h, hx);
  EXPECT_EQ(st.editor.EditLines[7], "123.45 Name");
  EXPECT_EQ(st.kevra.scroll_entries.row, 8);
}

TEST_F(PickerOnScreen, EnterOnTheFirstLinesMovesOnWithoutChangingTheText) {
  SelectDiagnosisLine(st.kevra, st.editor, 1);
  int16_t key = 13;
  DSMboxKeyPress(GridPartsOf(st), key);
  EXPECT_EQ(st.kevra.scroll_entries.row, 8);
  EXPECT_EQ(st.kevra.DSMbox.text, "");  // row 8's text
  // Up with the list at its first line goes to the line above.
  SelectDiagnosisLine(st.kevra, st.editor, 0);
  st.entryBox.BoxKeyFlag = 1;
  key = 1311;
  DSMboxKeyPress(GridPartsOf(st), key);
  EXPECT_EQ(st.kevra.scroll_entries.row, 7);
  // Esc posts 27 for the form's own Esc handling.
  key = 27;
  DSMboxKeyPress(GridPartsOf(st), key);
  EXPECT_EQ(st.input.PendingKey, 27);
}

}  // namespace
