// The client-list editor's panel and the Add Client items on the calendar window, off screen,
// over the sample practice's client list.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <deque>
#include <memory>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "clients/list_editor.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_window_form.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/typing_screen.h"
#include "support/scripted_client_info.h"
#include "support/temp_folder.h"

namespace {

using main_window::CalendarWindow;
using testing_support::DialogAnswer;

using testing_support::TypingScreen;

// A key pressed and released on the focused widget, as the keyboard sends it.
void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  // The focus change is settled by running the pending events first, so that the lookup below sees
  // where the focus really ended up. With no focused widget at all the key goes to the target that
  // was passed in.
  target->setFocus();
  QApplication::processEvents();
  // A combo keeps the focus itself and hands keys on to its text field.
  if (QWidget* focus = QApplication::focusWidget()) target = focus;
  // The text matters as much as the key: a line edit inserts the event's text, so a test that
  // types a letter must pass both. sendEvent returns after the handlers have run, so the caller
  // can check the result at once.
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}

// A calendar window over the sample client list, with no command loop behind it: tests call the
// window's handlers or click its buttons themselves. Members are destroyed in reverse order, so
// the window, declared last, goes before the temporary folder, the screen and the state. The
// screen is built from st.dialog and therefore has to follow st.
struct SamplePractice {
  AppState st;
  TypingScreen screen{st.dialog};
  testing_support::TempFolder temp{"kevra_panel"};
  std::unique_ptr<CalendarWindow> w;
  SamplePractice() {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    st.settings.DataFolder = temp.path();
    st.settings.NotesFolder = temp.path();
    // The list is read from the shared sample, while the data and notes folders already point at
    // the temporary one. What a test saves lands there and leaves the sample as it was.
    clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, std::string(KEVRA_SHARE_DIR) + "/sample/INFO/Clients.lst");
    w = std::make_unique<CalendarWindow>(st);
    w->show();
    st.window.EngineRanOnce = 1;
  }
  int IndexOf(const std::string& file) const {
    for (int i = 1; i <= st.clients.ListCount; ++i)
      if (st.clients.ListFiles[static_cast<size_t>(i)] == file) return i - 1;
    return -1;
  }
  // What the editing mode does to open an entry.
  void OpenEntry(int index) {
    // The index counts from 0, as the combo's items do. The edit index is set to -1, which matches
    // no entry, before the pick, so an entry opened earlier doesn't count as the current one when
    // this one is selected.
    w->ShowClientListEditor();
    st.clients.EditListIndex = -1;
    clients::SelectListItem({st, st.clients, st.main, st.record, st.editor, st.statement}, w->ListEditor(), index);
    clients::ShowEntryOnPanel(st.clients, st.main, w->ListEditor(), st.clients.cboClients[static_cast<size_t>(index)]);
  }
};

// While the panel is open the client combo sits exactly on the code field, and closing the panel
// moves it away again. Both then show the bare file name of the opened entry.
TEST(ClientListPanel, OpensWithItsCaptionsOverTheCodeField) {
  SamplePractice f;
  ASSERT_GT(f.st.clients.ListCount, 2);
  EXPECT_TRUE(f.w->NamesField()->isHidden());
  f.OpenEntry(0);
  EXPECT_TRUE(f.w->NamesField()->isVisible());
  EXPECT_TRUE(f.w->BillingList()->isVisible());
  EXPECT_EQ(f.w->BillingList()->count(), 4);
  EXPECT_EQ(f.w->QuitEditingButton()->text(), "Quit Client List Editing");
  EXPECT_EQ(f.w->DeleteButton()->text(), "Delete Client From List");
  EXPECT_EQ(f.w->EditLabel(0)->text(), "Client Code:");
  EXPECT_EQ(f.w->Clients()->pos(), f.w->CodeField()->pos());
  // ListFiles is filled from 1 and the combo from 0, so the entry opened as 0 is ListFiles[1].
  const std::string file = f.st.clients.ListFiles[1];
  EXPECT_EQ(frame::FromQString(f.w->Clients()->currentText()), file);
  EXPECT_EQ(frame::FromQString(f.w->CodeField()->text()), file);
  EXPECT_FALSE(f.w->NamesField()->text().isEmpty());

  // A picture of the open panel for a look by eye, when asked for.
  if (const char* shot = std::getenv("KEVRA_LIST_EDITOR_SHOT")) f.w->grab().save(QString::fromLocal8Bit(shot));

  f.w->HideClientListEditor();
  EXPECT_TRUE(f.w->NamesField()->isHidden());
  EXPECT_NE(f.w->Clients()->pos(), f.w->CodeField()->pos());
}

TEST(ClientListPanel, ClosedAccountUnchecksTheClientPrintout) {
  SamplePractice f;
  f.OpenEntry(0);
  // The option is ticked beforehand, so that finding it unticked below proves an effect of the
  // other box and not just a starting state. click() is used there because setChecked() doesn't
  // emit the clicked signal.
  f.w->IncludeOption()->setChecked(true);
  f.w->ClosedOption()->click();
  EXPECT_TRUE(f.w->ClosedOption()->isChecked());
  EXPECT_FALSE(f.w->IncludeOption()->isChecked());
}

// The first character of the code decides the layout, and it is judged again as the text changes.
// With "@B" the insurer layout hides the billing list and the closed option and makes the combo
// three times its base width; once the "@" is gone, "B" brings the client layout back.
TEST(ClientListPanel, AnInsurerCodeSwitchesTheLayoutWhileTyping) {
  SamplePractice f;
  f.OpenEntry(0);
  QLineEdit* code = f.w->CodeField();
  code->clear();
  Press(code, Qt::Key_At, Qt::ShiftModifier, QStringLiteral("@"));
  Press(code, Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
  ASSERT_EQ(code->text(), "@B");
  EXPECT_EQ(f.w->DeleteButton()->text(), "Delete Ins. Co. From List");
  EXPECT_TRUE(f.w->BillingList()->isHidden());
  EXPECT_TRUE(f.w->ClosedOption()->isHidden());
  EXPECT_EQ(f.w->Clients()->width(), f.w->Px(3 * f.st.main.ComboBaseWidth));
  // The cursor goes to the start without selecting anything, so Delete takes out just the "@" and
  // leaves "B".
  code->home(false);
  Press(code, Qt::Key_Delete);
  EXPECT_EQ(code->text(), "B");
  EXPECT_EQ(f.w->DeleteButton()->text(), "Delete Client From List");
  EXPECT_TRUE(f.w->BillingList()->isVisible());
  EXPECT_EQ(f.w->Clients()->width(), f.w->Px(f.st.main.ComboBaseWidth));
  // Nine characters are cut to eight.
  code->setText("ABCDEFGHI");
  EXPECT_EQ(code->text(), "ABCDEFGH");
}

TEST(ClientListPanel, APickOverASlotLeavesOnlyTheFileName) {
  SamplePractice f;
  f.w->BoxGotFocus(3);
  QComboBox* combo = f.w->Clients();
  ASSERT_EQ(combo->pos(), f.w->Box(3)->pos());
  const int pick = 2;
  combo->setCurrentIndex(pick);
  ASSERT_NE(combo->currentText().indexOf('='), -1);  // the whole item, as the list shows it
  // setCurrentIndex() changes the text but doesn't emit activated, which Qt keeps for a choice by
  // the user, so the signal is sent by hand. Item 2 of the combo is ListFiles[3].
  emit combo->activated(pick);
  EXPECT_EQ(frame::FromQString(combo->currentText()), f.st.clients.ListFiles[pick + 1]);
}

// Box 0 starts the row and has room for the full triple width; box 6 ends it, where the grid's
// border limits the combo.
TEST(ClientListPanel, ShiftRightWidensTheComboUpToTheGridsBorder) {
  SamplePractice f;
  QComboBox* combo = f.w->Clients();
  const int border = f.w->GridBorder()->x() + f.w->GridBorder()->width();
  for (int box : {0, 6}) {
    SCOPED_TRACE(box);
    f.w->BoxGotFocus(box);
    Press(combo, Qt::Key_Right, Qt::ShiftModifier);
    // The expected width comes from the same function the editor's rules use, so this line checks
    // that the window passes it the right left edge and border. The triple width checked for box 0
    // is the independent figure.
    const int want = f.w->Px(clients::WidenedComboWidth(f.w->Combo().Left(), f.st.main.ComboBaseWidth, f.w->Tw(border)));
    EXPECT_EQ(combo->width(), want);
    EXPECT_LE(combo->x() + combo->width(), border + 1);
    if (box == 0) {
      EXPECT_EQ(combo->width(), f.w->Px(3 * f.st.main.ComboBaseWidth));
    }
  }
}

// Answering No keeps the entry but still ends the editing, as ListEditActive shows. The second
// half therefore clicks Delete without opening the entry again, and Yes takes it out of both the
// list and the combo.
TEST(ClientListPanel, DeleteWithEmptyNamesStillAsks) {
  SamplePractice f;
  const int count = f.st.clients.ListCount;
  f.OpenEntry(1);
  f.w->NamesField()->clear();
  f.screen.messageAnswers = {frame::kAnswerNo};
  f.w->DeleteButton()->click();
  ASSERT_EQ(f.screen.messagesShown.size(), 1u);
  // rfind with a start position of 0 can match only at the beginning, so this is a starts-with
  // test; the name that follows is left open.
  EXPECT_EQ(f.screen.messagesShown[0].text.rfind("Are you sure you want to delete ", 0), 0u);
  EXPECT_EQ(f.st.clients.ListCount, count);
  EXPECT_EQ(f.st.main.ListEditActive, 0);

  f.screen.messageAnswers = {frame::kAnswerYes};
  f.w->NamesField()->clear();
  f.w->DeleteButton()->click();
  EXPECT_EQ(f.st.clients.ListCount, count - 1);
  EXPECT_EQ(f.w->Clients()->count(), count - 1);
}

TEST(ClientListPanel, QuitSavesTheListAndPostsItsKey) {
  SamplePractice f;
  f.OpenEntry(0);
  f.w->QuitEditingButton()->click();
  // Nothing reads the mailbox in this test, so the key posted by the button is still waiting here.
  EXPECT_EQ(f.st.input.PendingKey, 267);
  EXPECT_TRUE(platform::FileExists(f.temp.path() + "Clients.lst"));
}

TEST(AddClientMenus, BothItemsAskAndMakeTheCode) {
  struct Case {
    std::string typed;
    DialogAnswer answer;
    std::string code;
  };
  for (const char* item : {"edit_add", "Cal_Hcfa_add"}) {
    // The answer picks the kind of code and the typed text is put in capitals. Answer 2 gives "@X"
    // for both "@x" and "x", so a missing "@" is added and a present one isn't doubled; answer 1
    // turns "x" into "X".
    for (const Case& c : std::vector<Case>{{"@x", {"2", 0, 2}, "@X"}, {"x", {"2", 0, 2}, "@X"}, {"x", {"1", 0, 1}, "X"}}) {
      SCOPED_TRACE(std::string(item) + " " + c.typed + " " + c.answer.answer);
      SamplePractice f;
      f.screen.typed = {c.typed};
      // The Escape stands ready for a question after the first one, so that the operation stops
      // once the code is made. A new practice for each case keeps one case's client code out of
      // the next.
      f.screen.dialogAnswers = {c.answer, testing_support::Escape()};
      QAction* a = f.w->Action(item);
      ASSERT_NE(a, nullptr);
      a->trigger();
      ASSERT_GE(f.screen.dialogsAsked.size(), 1u);
      EXPECT_EQ(f.screen.dialogsAsked[0].layout, 30);
      EXPECT_EQ(f.st.clients.SlotEntryText, c.code);
      EXPECT_NE(f.screen.prompts[0], "This operation is not available in this version yet.");
    }
  }
}

TEST(AddClientMenus, ListedEscapedAndNewCodes) {
  {
    SamplePractice f;
    const std::string listed = f.st.clients.ListFiles[1];
    f.screen.typed = {listed};
    f.screen.dialogAnswers = {{listed, 13, 13}};
    f.w->Action("edit_add")->trigger();
    ASSERT_EQ(f.screen.dialogsAsked.size(), 2u);
    EXPECT_EQ(f.screen.dialogsAsked[1].line1, listed + " is already in your Clientlist.");
  }
  // Escape and answer 3 both end the operation at its first question, with the list as long as
  // before.
  for (const DialogAnswer& a : {testing_support::Escape(), DialogAnswer{"3", 1, 3}}) {
    SamplePractice f;
    const int count = f.st.clients.ListCount;
    f.screen.typed = {"x"};
    f.screen.dialogAnswers = {a};
    f.w->Action("Cal_Hcfa_add")->trigger();
    EXPECT_EQ(f.screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(f.st.clients.ListCount, count);
  }
  {
    SamplePractice f;
    const int count = f.st.clients.ListCount;
    using namespace testing_support;
    ScriptedClientInfo form;
    f.st.intake.form = &form;
    // Each turn fills one field of the scripted form, and the last presses Enter. Field 0 holds
    // the first name and field 1 the last, which is why the new entry is looked up below as "Zed,
    // Zoe".
    form.turns = {TypeInto(0, "Zoe"), TypeInto(1, "Zed"), TypeInto(2, "555-1234"), TypeInto(4, "1 Elm St"),
                  TypeInto(5, "Salem, MA 01970"), TypeInto(6, "01/02/2022"), TypeInsurer("@MEDB"), PressEnter()};
    f.screen.typed = {"zedz", "zedz"};
    f.screen.dialogAnswers = {{"zedz", 13, 13}, Typed("ZEDZ")};
    f.w->Action("edit_add")->trigger();
    EXPECT_EQ(form.runs, 1);
    EXPECT_EQ(f.st.clients.ListCount, count + 1);
    EXPECT_EQ(f.w->Clients()->count(), count + 1);
    std::string file;
    // The entry is found by its name and only then gives its file name, so the check of the .pat
    // file doesn't assume which code the client was stored under.
    for (int i = 1; i <= f.st.clients.ListCount; ++i)
      if (f.st.clients.ListEntries[static_cast<size_t>(i)].rfind("Zed, Zoe", 0) == 0)
        file = f.st.clients.ListFiles[static_cast<size_t>(i)];
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(platform::FileExists(f.temp.path() + file + ".pat")) << file;
  }
}

}  // namespace
