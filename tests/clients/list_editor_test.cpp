#include "clients/list_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "platform/files.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "support/fake_list_panel.h"
#include "support/recording_combo.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

// The parts of the program's state these tests use: frame's own, the calendar's main state, the
// client list, the client record, the statement's state and the File Edit Screen.
struct TestState : frame::FrameState {
  frame::MainState main;
  clients::ClientList clients;
  clients::ClientRecordState record;
  statements::StatementState statement;
  record_editor::EditorState editor;
};

// The panel as the window behaves; its combo shows the whole item of a selection. Pick is
// the user's choice of an item, which runs the Click rule.
class FakePanel : public testing_support::FakeListPanel {
 public:
  explicit FakePanel(TestState& st) : combo(&st.clients.cboClients), st_(st) {}
  testing_support::RecordingCombo combo;

  void Pick(int i) {
    combo.Select(i);
    clients::ComboClick({st_, st_.clients, st_.main, st_.record, st_.editor, st_.statement}, *this);
  }

 private:
  TestState& st_;
};

class ListEditorTest : public ::testing::Test {
 protected:
  TestState st;
  testing_support::ScriptedScreen screen;
  testing_support::TempFolder temp{"kevra_listedit"};
  FakePanel panel{st};

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    panel.combo.editorPosition = true;
    st.clients.combo = &panel.combo;
    st.settings.DataFolder = temp.path() + "data/";
    st.settings.NotesFolder = temp.path() + "notes/";
    std::filesystem::create_directory(st.settings.DataFolder);
    std::filesystem::create_directory(st.settings.NotesFolder);
  }
  void Load(const std::vector<std::string>& lines) { clients::LoadClientListLines(st, st.clients, lines); }
  // Opens entry i for editing as the editing mode does.
  void Edit(int i) {
    st.clients.EditListIndex = -1;
    panel.Pick(i);
    clients::ShowEntryOnPanel(st.clients, st.main, panel, st.clients.cboClients[static_cast<size_t>(i)]);
  }
};

TEST(ComposeListLine, BillingFlagsMarkersAndSeparators) {
  struct Case {
    int billing;
    bool include, closed;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{{0, true, false, "Smith, John 555-1234\\SMIJ"},
                                         {1, true, false, "Smith, John 555-1234@S\\SMIJ"},
                                         {2, false, false, "Smith, John 555-1234@I\\SMIJ*"},
                                         {3, true, false, "Smith, John 555-1234@S@I\\SMIJ"},
                                         {3, false, true, "Smith, John 555-1234@S@I\\SMIJ**"},
                                         {0, true, true, "Smith, John 555-1234\\SMIJ**"}}) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(clients::ComposeListLine("Smith, John 555-1234", c.billing, "SMIJ", c.include, c.closed, "", ""), c.want);
  }
  // Text1 is cut at its "\", the code shortened to eight, "=" made "-".
  EXPECT_EQ(clients::ComposeListLine("Le=Roy, Ann\\old", 0, "LEROYANN12", true, false, "", ""),
            "Le-Roy, Ann\\LEROYA12");
  EXPECT_EQ(clients::ComposeListLine("A, B", 0, "A=B", true, false, "", ""), "A, B\\A-B");
  // A group: its head and chr(240) around the members.
  EXPECT_EQ(clients::ComposeListLine(" SMIJ, DOEJ", 1, "GP:SMI", true, false, "GROUP SMITHS,", base::Chr(240)),
            "GROUP SMITHS, SMIJ, DOEJ@S" + base::Chr(240) + "\\GP:SMI");
}

TEST(ListEditorLayout, AnInsurerCodeSwitchesTheLayoutAndBack) {
  const clients::PanelLayout client = clients::LayoutForCode("Patient", "SMIJ", 1000);
  EXPECT_EQ(client.deleteCaption, "Delete Patient From List");
  EXPECT_TRUE(client.clientControls);
  EXPECT_EQ(client.comboWidth, 1000);
  EXPECT_EQ(client.codeWidth, 850);
  const clients::PanelLayout insurer = clients::LayoutForCode("Patient", "@B", 1000);
  EXPECT_EQ(insurer.deleteCaption, "Delete Ins. Co. From List");
  EXPECT_FALSE(insurer.clientControls);
  EXPECT_EQ(insurer.comboWidth, 3000);
  EXPECT_EQ(insurer.codeWidth, 2850);
  EXPECT_EQ(clients::WidenedComboWidth(1000, 1958, 9495), 3 * 1958);
  EXPECT_EQ(clients::WidenedComboWidth(7200, 1958, 9495), 9495 - 7200);
}

TEST_F(ListEditorTest, TheCodeFieldKeepsEightCharactersWhileTheQuitButtonShows) {
  clients::PanelLayout layout;
  panel.code = "ABCDEFGHIJ";
  EXPECT_FALSE(clients::Text2Change(st.settings, st.main, panel, layout));
  EXPECT_EQ(panel.code, "ABCDEFGH");
  panel.code = "@BLUE";
  ASSERT_TRUE(clients::Text2Change(st.settings, st.main, panel, layout));
  EXPECT_FALSE(layout.clientControls);
  panel.quitVisible = false;
  panel.code = "ABCDEFGHIJ";
  EXPECT_FALSE(clients::Text2Change(st.settings, st.main, panel, layout));
  EXPECT_EQ(panel.code, "ABCDEFGHIJ");
}

TEST_F(ListEditorTest, ClosedAccountUnchecksThePrintout) {
  panel.include = true;
  panel.closed = true;
  clients::InactiveOptClick(panel);
  EXPECT_FALSE(panel.include);
  panel.include = true;
  panel.closed = false;
  clients::InactiveOptClick(panel);
  EXPECT_TRUE(panel.include);
}

TEST_F(ListEditorTest, APickOverASlotLeavesOnlyTheFileName) {
  Load({"Evans, Paul\\EVAP", "EVAP", "Smith, John\\SMITJ", "SMITJ"});
  panel.combo.editorPosition = false;
  panel.Pick(1);
  EXPECT_EQ(panel.combo.text, "SMITJ");
  EXPECT_EQ(st.clients.EditListIndex, 1);
  EXPECT_EQ(st.clients.ListEntries[2], "Smith, John\\SMITJ");  // nothing committed
}

TEST_F(ListEditorTest, ChoosingAnotherEntryCommitsTheEditedOne) {
  Load({"Evans, Paul\\EVAP", "EVAP", "Smith, John\\SMITJ", "SMITJ"});
  Edit(1);
  panel.names = "Smith, John 555-1234";
  panel.billing = 3;
  panel.include = false;
  screen.messageAnswers = {frame::kAnswerNo};  // the phone question of the client's file
  panel.Pick(0);
  EXPECT_EQ(st.clients.ListEntries[2], "Smith, John 555-1234@S@I\\SMITJ*");
  EXPECT_EQ(st.clients.ListFiles[2], "SMITJ");
  EXPECT_EQ(st.clients.cboClients[1], " Smith, John 555-1234@S@I\\SMITJ*=SMITJ");
  // The committed entry stays selected; the key tells the loop to go on to the choice.
  EXPECT_EQ(st.clients.EditListIndex, 1);
  EXPECT_EQ(st.clients.listEditor.ClickIndex, 0);
  EXPECT_EQ(st.input.PendingKey, 998);

  // An unchanged entry commits nothing and loads the choice at once.
  st.input.ClearPendingKey();
  Edit(1);
  panel.Pick(0);
  EXPECT_EQ(st.clients.EditListIndex, 0);
  EXPECT_EQ(panel.code, "EVAP");
  EXPECT_EQ(st.clients.ListEntries[2], "Smith, John 555-1234@S@I\\SMITJ*");

  // An empty names text commits nothing.
  Edit(1);
  panel.names.clear();
  panel.Pick(0);
  EXPECT_EQ(st.clients.ListEntries[2], "Smith, John 555-1234@S@I\\SMITJ*");
}

// Names may hold "=" (file names never do): the editor takes an item apart where the list
// file reader does, at its last "=", so that committing one entry leaves the file names of
// the others as they were read.
TEST_F(ListEditorTest, EditingOneEntryKeepsTheFileNamesOfEntriesWhoseNamesHoldEquals) {
  Load({"Le=Roy, Ann", "LERA", "Doe, Jo\\DOEJ a=b", "DOEJ", "Smith, John\\SMITJ", "SMITJ", "O=Neil\\ON=1, Bo\\ONB",
        "ONB"});
  auto& l = st.clients;
  const auto fileOf = [&l](const std::string& head) {
    for (int i = 1; i <= l.ListCount; ++i)
      if (l.ListEntries[static_cast<size_t>(i)].rfind(head, 0) == 0) return std::string(l.ListFiles[static_cast<size_t>(i)]);
    return std::string("(no entry)");
  };
  int smith = -1;
  for (int i = 0; i < l.ListCount; ++i)
    if (l.cboClients[static_cast<size_t>(i)].find("Smith") != std::string::npos) smith = i;
  ASSERT_GE(smith, 0);
  Edit(smith);
  panel.names = "Smith, John 555-1234";
  screen.messageAnswers = {frame::kAnswerNo};  // the phone question of the client's file
  panel.Pick(smith == 0 ? 1 : 0);
  EXPECT_EQ(fileOf("Smith, John 555-1234\\"), "SMITJ");
  EXPECT_EQ(fileOf("Le=Roy, Ann"), "LERA");
  EXPECT_EQ(fileOf("Doe, Jo\\DOEJ a=b"), "DOEJ");
  EXPECT_EQ(fileOf("O=Neil\\ON=1, Bo\\ONB"), "ONB");
  for (int i = 0; i < l.ListCount; ++i)
    EXPECT_EQ(clients::FileNameOfItem(l.cboClients[static_cast<size_t>(i)]), l.ListFiles[static_cast<size_t>(i + 1)]) << i;
}

TEST_F(ListEditorTest, TheClickGuardKeepsSelectionsByCodeFromCommitting) {
  Load({"Evans, Paul\\EVAP", "EVAP", "Smith, John\\SMITJ", "SMITJ"});
  struct Case {
    int16_t guard;
    bool commits, loads;
  };
  for (const Case& c : std::vector<Case>{{0, true, true}, {-1, true, true}, {1, false, true}, {2, false, false},
                                         {11, false, false}}) {
    SCOPED_TRACE(c.guard);
    Edit(1);
    panel.names = "Smith, John 555-9999";
    st.clients.ListEntries[2] = "Smith, John\\SMITJ";
    st.clients.cboClients[1] = " Smith, John\\SMITJ=SMITJ";
    st.clients.listEditor.ClickGuard = c.guard;
    panel.Pick(0);
    EXPECT_EQ(st.clients.ListEntries[2] == "Smith, John 555-9999\\SMITJ", c.commits);
    if (!c.commits) {
      EXPECT_EQ(st.clients.EditListIndex, c.loads ? 0 : 1);
    }
    EXPECT_EQ(st.clients.listEditor.ClickGuard, 0);  // back to 0 after every Click
  }
}

TEST_F(ListEditorTest, DropDownAndDoubleClick) {
  Load({"Evans, Paul\\EVAP", "EVAP", "Smith, John\\SMITJ", "SMITJ"});
  // Over a slot whose text names an entry: that entry is selected, and its Click does
  // nothing but reset the guard.
  panel.combo.editorPosition = false;
  panel.deleteVisible = false;
  panel.combo.text = "SMITJ";
  clients::ComboDropDown({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  EXPECT_EQ(panel.combo.index, 1);
  EXPECT_EQ(st.clients.EditListIndex, -1);
  EXPECT_EQ(st.clients.listEditor.ClickGuard, 0);
  // In the editor: the edited entry (the first when none is in range).
  panel.deleteVisible = true;
  st.clients.EditListIndex = 5;
  clients::ComboDropDown({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  EXPECT_EQ(panel.combo.index, 0);
  EXPECT_EQ(st.clients.listEditor.ClickGuard, 0);
  // A double click puts the whole item into the code field and posts Enter.
  panel.Pick(1);
  clients::ComboDblClick(st.clients, st.main, st.input, panel);
  EXPECT_EQ(panel.code, " Smith, John\\SMITJ=SMITJ");
  EXPECT_EQ(st.input.PendingKey, 13);
}

TEST_F(ListEditorTest, DeletingAsksEvenForAnEmptyNamesField) {
  Load({"Evans, Paul\\EVAP", "EVAP", "Smith, John\\SMITJ", "SMITJ"});
  Edit(1);
  panel.names.clear();
  screen.messageAnswers = {frame::kAnswerYes};
  clients::DeleteClientClick({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Are you sure you want to delete S Smith?");
  EXPECT_EQ(st.clients.ListCount, 1);
  ASSERT_EQ(st.clients.cboClients.size(), 1u);
  EXPECT_EQ(st.clients.EditListIndex, 0);  // the last entry went: the one before is selected
  EXPECT_EQ(st.clients.ListFiles[1], "EVAP");
  EXPECT_EQ(st.clients.ListFiles[2], "");
  EXPECT_EQ(st.main.ListEditActive, 0);

  // No keeps the list.
  screen.messageAnswers = {frame::kAnswerNo};
  clients::DeleteClientClick({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  EXPECT_EQ(st.clients.ListCount, 1);

  // The only entry: nothing is left selected.
  screen.messageAnswers = {frame::kAnswerYes};
  clients::DeleteClientClick({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  EXPECT_EQ(st.clients.ListCount, 0);
  EXPECT_EQ(st.clients.EditListIndex, -1);
  EXPECT_TRUE(st.clients.cboClients.empty());
}

TEST_F(ListEditorTest, TheDeletionQuestionNamesInsurersAndCouples) {
  Load({"@BLUE CROSS, 800\\@BLUEC", "@BLUEC", "Smith, John&Mary\\SMI&J", "SMI&J"});
  ASSERT_EQ(st.clients.ListFiles[1], "SMI&J");  // clients sort before insurers
  for (int i : {0, 1}) {
    Edit(i);
    screen.messageAnswers = {frame::kAnswerNo};
    clients::DeleteClientClick({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  }
  ASSERT_EQ(screen.messagesShown.size(), 2u);
  EXPECT_EQ(screen.messagesShown[0].text, "Are you sure you want to delete SMI&J Smith?");
  EXPECT_EQ(screen.messagesShown[1].text, "Are you sure you want to delete  @BLUE CROSS?");
}

TEST_F(ListEditorTest, DeletingFromAFullListReadsNothingPastItsEnd) {
  std::vector<std::string> lines;
  for (int i = 0; i < clients::ListCapacity; ++i) {
    const std::string code = "C" + std::to_string(10000 + i);
    lines.push_back("Name" + std::to_string(10000 + i) + ", A\\" + code);
    lines.push_back(code);
  }
  Load(lines);
  ASSERT_EQ(st.clients.ListCount, clients::ListCapacity);
  st.clients.EditListIndex = static_cast<int16_t>(clients::ListCapacity - 2);
  st.main.ListEditActive = 1;
  screen.messageAnswers = {frame::kAnswerYes};
  int16_t pos = 0;
  std::string code;
  clients::EditListEntry({st, st.clients, st.main, st.record, st.editor, st.statement}, panel, pos, code, "x");
  EXPECT_EQ(st.clients.ListCount, clients::ListCapacity - 1);
  EXPECT_EQ(st.clients.ListFiles[static_cast<size_t>(clients::ListCapacity - 1)], "C12999");
  EXPECT_EQ(st.clients.ListFiles[static_cast<size_t>(clients::ListCapacity)], "");
}

TEST_F(ListEditorTest, AnEditedCodeRenamesTheFilesOrKeepsTheOldCode) {
  Load({"Smith, John\\SMITJ", "SMITJ", "Doe, Ann\\DOEA", "DOEA"});
  ASSERT_TRUE(platform::WriteTextLines(st.settings.DataFolder + "SMITJ.pat", {"John Smith"}));
  ASSERT_TRUE(platform::WriteTextLines(st.settings.NotesFolder + "SMITJ.not", {"a note"}));
  st.clients.EditListIndex = 1;  // Smith sorts second
  ASSERT_EQ(st.clients.ListFiles[2], "SMITJ");
  st.clients.listEditor.EditCodeText = "JSMITH";
  int16_t pos = 0;
  std::string code;
  clients::EditListEntry({st, st.clients, st.main, st.record, st.editor, st.statement}, panel, pos, code,
                         "Smith, John\\JSMITH");
  EXPECT_EQ(code, "SMITJ");
  EXPECT_EQ(st.clients.ListFiles[2], "JSMITH");
  EXPECT_EQ(st.clients.CurrentCode, "JSMITH");
  EXPECT_TRUE(platform::FileExists(st.settings.DataFolder + "JSMITH.pat"));
  EXPECT_TRUE(platform::FileExists(st.settings.NotesFolder + "JSMITH.not"));
  EXPECT_FALSE(platform::FileExists(st.settings.DataFolder + "SMITJ.pat"));

  // The rename is refused (the new name's file exists) and the user goes back: the old code.
  ASSERT_TRUE(platform::WriteTextLines(st.settings.DataFolder + "JS2.pat", {"someone"}));
  st.clients.listEditor.EditCodeText = "JS2";
  screen.dialogAnswers = {testing_support::Escape()};
  clients::EditListEntry({st, st.clients, st.main, st.record, st.editor, st.statement}, panel, pos, code,
                         "Smith, John\\JS2");
  EXPECT_EQ(st.clients.ListFiles[2], "JSMITH");
  EXPECT_TRUE(platform::FileExists(st.settings.DataFolder + "JSMITH.pat"));
  EXPECT_EQ(testing_support::FileBytes(st.settings.DataFolder + "JS2.pat"), "someone\r\n");

  // A code that cannot be a file name changes nothing.
  st.clients.listEditor.EditCodeText = "../X";
  clients::EditListEntry({st, st.clients, st.main, st.record, st.editor, st.statement}, panel, pos, code,
                         "Smith, John\\../X");
  EXPECT_EQ(st.clients.ListFiles[2], "JSMITH");
  EXPECT_NE(screen.DialogText(screen.dialogsAsked.size() - 1).find("cannot be a file name"), std::string::npos);
  EXPECT_TRUE(platform::FileExists(st.settings.DataFolder + "JSMITH.pat"));
}

TEST_F(ListEditorTest, RebuildListArraysReadsTheItems) {
  st.clients.cboClients = {" Smith, John\\SMITJ=SMITJ", "NOEQUALS, x", " Single=ONE", "Lone"};
  st.clients.ListCount = 4;
  clients::RebuildListArrays(st.clients);
  const auto& l = st.clients;
  EXPECT_EQ(l.ListEntries[1], "Smith, John\\SMITJ");
  EXPECT_EQ(l.ListFiles[1], "SMITJ");
  EXPECT_EQ(l.ListLastNames[1], "Smith");
  EXPECT_EQ(l.ListEntries[2], "NOEQUALS, x");  // no "=": the whole text, no file name
  EXPECT_EQ(l.ListFiles[2], "");
  EXPECT_EQ(l.ListEntries[3], "Single");
  EXPECT_EQ(l.ListFiles[3], "ONE");
  EXPECT_EQ(l.ListLastNames[3], "Single=ONE");  // no comma and no blank: the whole text
  EXPECT_EQ(l.ListLastNames[4], "Lone");
}

}  // namespace
