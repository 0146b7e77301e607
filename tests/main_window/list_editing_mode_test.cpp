// The client-list editing mode on the sample practice's calendar, with February and March
// loaded: a new code typed over the combo and Enter ask the rename question; Yes changes the
// code in both months (cancelled entries too), in the boxes and in the file names, No
// changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "clients/list_editor.h"
#include "main_window/edit_prompt.h"
#include "main_window/loop_test_support.h"
#include "support/fake_list_panel.h"

namespace {

using Panel = testing_support::FakeListPanel;

// The window's part: the panel, and the combo laid over the code field while the mode runs.
class EditingHost : public main_window_test::ScriptedHost {
 public:
  EditingHost(AppState& st, main_window_test::FakeCalendarView& view) : ScriptedHost(st), view_(view) {}
  Panel& panel = listPanel;
  int shown = 0, hidden = 0;
  void ShowClientListEditor() override {
    ++shown;
    view_.combo.editorPosition = true;
  }
  void HideClientListEditor() override {
    ++hidden;
    view_.combo.editorPosition = false;
  }

 private:
  main_window_test::FakeCalendarView& view_;
};

class EditingMode : public main_window_test::StartedCalendar {
 protected:
  void SetUp() override {
    StartedCalendar::SetUp();
    const std::string data = st.settings.DataFolder, notes = st.settings.NotesFolder;
    std::filesystem::create_directories(notes);
    std::ofstream(notes + "ANDM.not") << "notes of Mary";
    // A cancelled visit in February and one in March beside the plain ones.
    st.grid.SlotText(7, 3) = "ANDM/CANC";
    st.grid.SlotText(28 + 16, 5) = "andm/C";
    view.SetBoxText(40, "ANDM/C");
  }
  // Types `code` over the combo and presses Enter, answering the question with `answer`.
  void TypeNewCode(const std::string& code, int answer) {
    screen.messageAnswers.push_back(answer);
    editing.events.push_back([this, code] {
      view.combo.text = code;
      st.input.PostKey(13, 0);
    });
    Select(7);  // Monday 9:00, ANDM
    main_window::RunClientListEditing({st, st.clients, st.main, st.record, st.editor, st.statement}, st.window, st.grid,
                                      st.sync, st.forms, editing);
  }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
  int CountInGrid(const std::string& text) const {
    int n = 0;
    for (int d = 1; d <= 28 + 31; ++d)
      for (int r = 0; r < 17; ++r) n += st.grid.SlotText(d, r) == text;
    return n;
  }

  EditingHost editing{st, view};
};

TEST_F(EditingMode, YesRenamesTheCodeEverywhere) {
  const int plain = CountInGrid("ANDM");
  ASSERT_GE(plain, 1);
  TypeNewCode("andmary", 6);
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_NE(screen.messagesShown[0].text.find("Changes in the months of FEB and MAR will be made for you automatically."),
            std::string::npos)
      << screen.messagesShown[0].text;
  EXPECT_NE(screen.messagesShown[0].text.find("from ANDM to ANDMARY?"), std::string::npos);
  EXPECT_EQ(CountInGrid("ANDM"), 0);
  EXPECT_EQ(CountInGrid("ANDMARY"), plain);
  EXPECT_EQ(st.grid.SlotText(7, 3), "ANDMARY/CA");
  EXPECT_EQ(st.grid.SlotText(28 + 16, 5), "ANDMARY/C");
  EXPECT_EQ(view.BoxText(7), "ANDMARY");
  EXPECT_EQ(view.BoxText(40), "ANDMARY/C");
  const std::string data = st.settings.DataFolder, notes = st.settings.NotesFolder;
  EXPECT_TRUE(Exists(data + "ANDMARY.pat"));
  EXPECT_FALSE(Exists(data + "ANDM.pat"));
  EXPECT_TRUE(Exists(notes + "ANDMARY.not"));
  EXPECT_FALSE(Exists(notes + "ANDM.not"));
  EXPECT_EQ(editing.shown, 1);
  EXPECT_EQ(editing.hidden, 1);
  EXPECT_EQ(st.statement.EngineMode, 7);
}

TEST_F(EditingMode, NoChangesNothing) {
  const int plain = CountInGrid("ANDM");
  TypeNewCode("ANDMARY", 7);
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_EQ(CountInGrid("ANDM"), plain);
  EXPECT_EQ(CountInGrid("ANDMARY"), 0);
  EXPECT_EQ(st.grid.SlotText(7, 3), "ANDM/CANC");
  EXPECT_EQ(view.BoxText(7), "ANDM");
  EXPECT_TRUE(Exists(st.settings.DataFolder + "ANDM.pat"));
  EXPECT_FALSE(Exists(st.settings.DataFolder + "ANDMARY.pat"));
  EXPECT_EQ(view.combo.text, "ANDM");
}

TEST_F(EditingMode, EnterOnAnotherEntrysCodeMovesThereUnasked) {
  editing.events.push_back([this] {
    view.combo.text = "baktl";
    st.input.PostKey(13, 0);
  });
  Select(7);
  main_window::RunClientListEditing({st, st.clients, st.main, st.record, st.editor, st.statement}, st.window, st.grid,
                                    st.sync, st.forms, editing);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(view.combo.text, "BAKTL");
  EXPECT_NE(editing.panel.names.find("Baker, Tom & Lisa"), std::string::npos) << editing.panel.names;
  EXPECT_EQ(st.clients.ListFiles[static_cast<size_t>(st.clients.EditListIndex + 1)], "BAKTL");
  EXPECT_TRUE(Exists(st.settings.DataFolder + "ANDM.pat"));
}

TEST_F(EditingMode, ASlotCodeThatIsNoEntryStartsAtTheFirstItem) {
  st.grid.SlotText(st.main.WeekStartDay + st.grid.GridDayOffset + 1, 4) = "NO:SUCH";
  view.combo.index = 2;
  Select(4 * 7 + 1);
  main_window::RunClientListEditing({st, st.clients, st.main, st.record, st.editor, st.statement}, st.window, st.grid,
                                    st.sync, st.forms, editing);
  EXPECT_EQ(st.clients.EditListIndex, 0);
  EXPECT_EQ(view.combo.text, st.clients.ListFiles[1]);
}

TEST_F(EditingMode, AFileCommandIsIgnoredAnotherCommandEndsTheMode) {
  int hiddenAtSecond = -1;
  editing.events.push_back([this] { st.input.PostCommand(frame::Command::kJumpToWeek); });
  editing.events.push_back([this, &hiddenAtSecond] {
    hiddenAtSecond = editing.hidden;
    st.input.PostCommand(frame::Command::kBackOneWeek);
  });
  bool third = false;
  editing.events.push_back([&third] { third = true; });
  Select(7);
  main_window::RunClientListEditing({st, st.clients, st.main, st.record, st.editor, st.statement}, st.window, st.grid,
                                    st.sync, st.forms, editing);
  EXPECT_EQ(hiddenAtSecond, 0);  // still editing after the File command
  EXPECT_EQ(editing.hidden, 1);
  EXPECT_FALSE(third);           // the mode ended at the other command
  EXPECT_FALSE(st.input.EndRequested);
}

// The Quit button writes the list before the mode commits the shown entry; that last commit
// must reach the file as well.
TEST_F(EditingMode, QuitAfterAnEditLeavesItInTheFile) {
  editing.events.push_back([this] {
    editing.panel.names = "Anderson, Mary Q. (217) 555-0142";
    clients::ClientEditDoneClick(st, st.clients, st.sync, st.forms, st.main);
  });
  Select(7);
  main_window::RunClientListEditing({st, st.clients, st.main, st.record, st.editor, st.statement}, st.window, st.grid,
                                    st.sync, st.forms, editing);
  EXPECT_EQ(editing.hidden, 1);
  std::ifstream in(st.settings.DataFolder + st.settings.ClientTerm + "s.lst", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("Anderson, Mary Q. (217) 555-0142"), std::string::npos) << file;
  EXPECT_NE(file.find("ANDM"), std::string::npos);
}

// The delete button on the one entry left: the commit empties the list and the mode ends
// instead of showing an entry that is no longer there.
TEST_F(EditingMode, DeletingTheLastEntryEndsTheMode) {
  clients::ClientList& l = st.clients;
  while (l.ListCount > 1) {
    l.ListEntries[static_cast<size_t>(l.ListCount)].clear();
    l.ListFiles.Clear(static_cast<size_t>(l.ListCount));
    l.cboClients.pop_back();
    --l.ListCount;
  }
  l.combo->ReloadItems();
  ASSERT_EQ(l.cboClients.size(), 1u);
  screen.messageAnswers.assign(4, 6);  // Yes to the deletion's questions
  bool shownAfterDelete = false;
  editing.events.push_back([this] {
    clients::DeleteClientClick({st, st.clients, st.main, st.record, st.editor, st.statement}, editing.panel);
    clients::ComboClick({st, st.clients, st.main, st.record, st.editor, st.statement}, editing.panel);
  });
  editing.events.push_back([&shownAfterDelete] { shownAfterDelete = true; });
  Select(7);
  main_window::RunClientListEditing({st, st.clients, st.main, st.record, st.editor, st.statement}, st.window, st.grid,
                                    st.sync, st.forms, editing);
  EXPECT_TRUE(l.cboClients.empty());
  EXPECT_FALSE(shownAfterDelete);
  EXPECT_EQ(editing.hidden, 1);
  EXPECT_FALSE(st.input.EndRequested);
}

}  // namespace
