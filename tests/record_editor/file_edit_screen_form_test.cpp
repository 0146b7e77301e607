// The File Edit Screen in its window off screen: a client record typed into through the
// floating edit box, the diagnosis picker on a diagnosis line, and Esc leaving the screen.
// With KEVRA_SCREENSHOTS set, pictures of the record and of the picker are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app_state.h"
#include "clients/field_catalog.h"
#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "record_editor/file_edit_screen.h"
#include "support/edit_screen_parts_of.h"
#include "support/scripted_screen.h"
#include "support/kevra_parts_of.h"

namespace {

using frame::FromQString;

deposits::KevraWindow* ShownWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* k = dynamic_cast<deposits::KevraWindow*>(w); k && k->isVisible()) return k;
  return nullptr;
}

// A left click at a point of a widget, as the toolkit delivers it.
void Click(QWidget* w, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, c.toUpper().unicode(), QString(c));
}

void Screenshot(QWidget* w, const char* name) {
  const char* dir = std::getenv("KEVRA_SCREENSHOTS");
  if (dir && *dir) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
}

TEST(FileEditScreenWindow, TypingIntoTheFloatingBoxAndPickingADiagnosis) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  int unused = 0;
  clients::BuildFieldPrompts(st, st.record, unused);
  st.settings.DiagnosisList[0] = "DSM IV:";
  st.settings.DiagnosisList[1] = "Mood disorders";
  st.settings.DiagnosisList[2] = "296.20 Major depression, single episode";
  st.settings.DiagnosisList[3] = "300.02 Generalized anxiety disorder";
  st.settings.DiagnosisCount = 4;
  st.editor.EditLines[1] = "Jones, Ann";
  deposits::ConnectKevraForm(KevraPartsOf(st));
  record_editor::ConnectFileEditScreen(EditScreenPartsOf(st));

  int rows = 0;
  QString firstDescription, row3Description;
  bool typedLineOpen = false, pickerShown = false, editBoxHiddenOnPicker = false;
  std::string line2AfterEnter;
  int rowAfterEnter = 0;
  int step = 0, polls = 0;
  // The window queues its events into the screen's wait, so what a click or key did is seen
  // only once the wait has taken it: each step waits (a few seconds at most) for its effect.
  const auto settled = [&] {
    switch (step) {
      case 1: return st.kevra.scroll_entries.row == 2;
      case 2: return !st.editor.EditLines[2].empty();
      default: return true;
    }
  };
  std::function<void()> drive = [&] {
    deposits::KevraWindow* k = ShownWindow();
    if (!k || (step < 3 && !st.kevra.EdText.shown) || (!settled() && ++polls < 100)) {
      QTimer::singleShot(50, drive);
      return;
    }
    polls = 0;
    QTableWidget* grid = k->Grid();
    switch (step++) {
      case 0:
        rows = grid->rowCount();
        firstDescription = grid->item(0, 0)->text();
        row3Description = grid->item(2, 0)->text();
        Screenshot(k, "file_edit_client.png");
        Click(grid->viewport(), grid->visualItemRect(grid->item(1, 1)).center());
        break;
      case 1:
        typedLineOpen = st.kevra.scroll_entries.row == 2;
        Type(k->EditBox(), "12 Main Street");
        Key(k->EditBox(), Qt::Key_Return, "\r");
        break;
      case 2:
        line2AfterEnter = st.editor.EditLines[2];
        rowAfterEnter = st.kevra.scroll_entries.row;
        Click(grid->viewport(), grid->visualItemRect(grid->item(6, 1)).center());
        break;
      default:
        if (!st.kevra.DSMbox.shown) break;
        pickerShown = k->DiagnosisList()->isVisible() && k->DiagnosisList()->count() == 4;
        editBoxHiddenOnPicker = !k->EditBox()->isVisible();
        Screenshot(k, "file_edit_picker.png");
        Key(k->DiagnosisText(), Qt::Key_Escape);
        return;
    }
    QTimer::singleShot(150, drive);
  };
  QTimer::singleShot(50, drive);
  record_editor::RunFileEditScreen(KevraPartsOf(st), 0);

  EXPECT_EQ(rows, 119);
  EXPECT_TRUE(row3Description.endsWith('*'));  // line 3 is required and empty
  EXPECT_FALSE(firstDescription.endsWith('*'));  // line 1 is filled in
  EXPECT_TRUE(typedLineOpen);
  EXPECT_EQ(line2AfterEnter, "12 Main Street");
  EXPECT_EQ(rowAfterEnter, 3);
  EXPECT_TRUE(pickerShown);
  EXPECT_TRUE(editBoxHiddenOnPicker);
  EXPECT_EQ(st.main.AbortRequest, 1);  // Esc left the screen; the opener sees it
  EXPECT_EQ(st.dialog.KevraMode[0], 5);
  EXPECT_FALSE(st.kevra.Refresh);  // the window's hooks went with it
}

}  // namespace
