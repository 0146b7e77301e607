/*
 * Runs the table form of the edit screen under a real event loop: a test builds it over a fresh
 * AppState, reads or changes table cells, closes it and checks the state. Sub-mode 0 shows the
 * record's EditLines, sub-mode 1 the settings' UserData. Rows count from 0 and lines from 1, so
 * line n sits in row n - 1, its value in column 1.
 */
#include "record_editor/file_edit_screen_least_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTimer>

#include "app_state.h"
#include "clients/client_file_open.h"
#include "frame/screen_text_qt.h"
#include "program_connections_qt.h"

namespace {

TEST(FileEditScreenLeast, OkKeepsTheEditedValuesAndCancelDropsThem) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    AppState st;
    st.clients.CurrentClientFile = "@BLUEC.pat";
    st.editor.EditLines[2] = "PO Box 9";
    record_editor::FileEditScreenLeast screen(st, 0);
    QTableWidget* table = screen.Table();
    ASSERT_EQ(table->rowCount(), 12);
    EXPECT_EQ(table->item(1, 1)->text(), "PO Box 9");
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
    table->item(1, 1)->setText(QStringLiteral("PO Box 10"));
    // Queued before RunUntilDone, which holds this thread until the form is closed; the timer
    // fires inside that wait.
    QTimer::singleShot(0, &screen, [&] { ok ? screen.Ok() : screen.Cancel(); });
    screen.RunUntilDone();
    EXPECT_EQ(st.editor.EditLines[2], ok ? "PO Box 10" : "PO Box 9");
    EXPECT_EQ(st.settings.InfoChanged, ok ? 1 : 0);
  }
}

TEST(FileEditScreenLeast, TheSettingsTableHidesTheSecurityField) {
  AppState st;
  st.settings.UserData[67] = "a,1,2,user,/palm,1,s7,2 4321,";
  record_editor::FileEditScreenLeast screen(st, 1);
  ASSERT_EQ(screen.Table()->rowCount(), 71);
  EXPECT_EQ(frame::FromQString(screen.Table()->item(66, 1)->text()), "a,1,2,user,/palm,1,s7");
  // The digits must not turn up under another line either.
  for (int r = 0; r < 71; ++r) EXPECT_EQ(screen.Table()->item(r, 1)->text().indexOf("4321"), -1) << r;
}

TEST(FileEditScreenLeast, TheProgramConnectsTheScreenForTheRecordCheck) {
  AppState st;
  EXPECT_FALSE(st.editor.RunFileEditScreen);
  ConnectSubsystems(st);
  ASSERT_TRUE(st.editor.RunFileEditScreen);
  // ShowFileEditScreen reaches the table, which is closed at once here.
  bool shown = false;
  // The call below returns only once the form has closed, so its closing must be queued
  // beforehand.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = dynamic_cast<record_editor::FileEditScreenLeast*>(w); s && s->isVisible()) {
        shown = true;
        s->Cancel();
      }
  });
  int16_t subMode = 0, spare = 0;
  clients::ShowFileEditScreen(st, subMode, spare);
  EXPECT_TRUE(shown);
  EXPECT_EQ(st.dialog.KevraMode[0], 5);
}

}  // namespace
