// The real EDI Provider Info window, off screen: it shows the provider of the primary office,
// the user types, clicks a party's label and its box, and ends it with a key or the close box.
#include "claims/edi_info_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "app_state.h"
#include "claims/edi_screen.h"
#include "claims/edi_table.h"
#include "platform/files.h"
#include "program_connections_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using namespace claims;

// Opens the real EdiInfoForm through ShowEdiInfo and works it with clicks, keys and typed text.
// RunScreen starts a timer before the window opens; it fires once the window's event loop runs,
// looks for the visible form among the top-level widgets and hands it to the test's function. That
// function has to end the window itself, after which the tests check the tables and the file.
// SetUp fills the tables with the user's defaults and writes a taxonomy file with one specialty.
struct EdiFormTest : ::testing::Test {
  testing_support::TempFolder dir{"kevra_edi_form"};
  testing_support::ScriptedScreen screen;
  AppState st;

  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
    st.settings.UserExt = "abc";
    st.settings.UserData[1] = "John A Smith";
    st.settings.UserData[4] = "12 Main St";
    FillEdiDefaults(st.edi.tables, st.settings.UserData);
    ASSERT_TRUE(platform::ReplaceFile(dir.path() + "taxonomy", "Clinical:123X\r\n"));
    ConnectSubsystems(st);
  }

  // Runs the screen; `user` acts on its window once it waits.
  void RunScreen(const std::function<void(EdiInfoForm&)>& user) {
    bool acted = false;
    QObject context;  // the timers end with the run
    QTimer::singleShot(0, &context, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<EdiInfoForm*>(w); form != nullptr && form->isVisible()) {
          acted = true;
          user(*form);
          return;
        }
    });
    // Closes a form that is still open after twenty seconds, so a test whose steps fail to end the
    // window does not wait forever.
    QTimer::singleShot(20000, &context, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<EdiInfoForm*>(w)) form->close();
    });
    ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
    // Without this check a run in which no visible form was found would skip the test's own
    // expectations and still pass.
    EXPECT_TRUE(acted);
  }

  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
  // A press without a release is enough for the label that the tests click. The point (2, 2) lies
  // just inside the widget's corner.
  static void Click(QWidget* w) {
    const QPoint p(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(EdiFormTest, TheProgramConnectsTheWindow) {
  AppState fresh;
  // A new AppState starts with the headless window; the one from SetUp has been through
  // ConnectSubsystems and holds another.
  EXPECT_EQ(fresh.edi.window, &HeadlessEdiInfoWindow());
  EXPECT_NE(st.edi.window, &HeadlessEdiInfoWindow());
}

TEST_F(EdiFormTest, EditTheSubmitterAndLeaveWithUp) {
  RunScreen([](EdiInfoForm& form) {
    EXPECT_EQ(form.windowTitle(), "EDI Provider Info");
    EXPECT_EQ(form.idBox(kEdiLastName)->text(), "Smith");
    EXPECT_EQ(form.headline()->text(), "Provider (the therapist):");
    EXPECT_TRUE(form.officeBox(1)->isChecked());
    EXPECT_FALSE(form.contactTypeBox()->isVisible());
    // The one line of the taxonomy file and the "Select specialty" prompt.
    EXPECT_EQ(form.specialtyBox()->count(), 2);
    form.providerBox(1)->click();
    EXPECT_EQ(form.headline()->text(), "Submitter:");
    EXPECT_TRUE(form.contactTypeBox()->isVisible());
    form.idBox(kEdiLastName)->setText("Acme Billing");
    // In Qt, setText does not emit textEdited, which stands for typing by a user, so the test
    // emits it by hand.
    emit form.idBox(kEdiLastName)->textEdited("Acme Billing");
    Key(form.idBox(kEdiLastName), Qt::Key_Escape);  // Escape does not end it
    EXPECT_TRUE(form.isVisible());
    Click(form.entityLabel(0));
    EXPECT_EQ(form.headline()->text(), "Provider (the therapist):");
    Key(form.idBox(kEdiStreet), Qt::Key_Up);
  });
  // The name is stored under the submitter, entity 1, although the provider was on view when the
  // window ended.
  EXPECT_EQ(st.edi.tables.EdiTable(kEdiLastName, 0, 1), "Acme Billing");
  EXPECT_EQ(st.edi.tables.EdiTable(kEdiNotProvider, 0, 1), "1");
  // The Up key that ended the window is not left over for the calendar.
  EXPECT_EQ(st.input.PendingKey, 0);
  EXPECT_TRUE(platform::FileExists(dir.path() + "ediinfo.abc"));
}

TEST_F(EdiFormTest, TheCloseBoxStores) {
  RunScreen([](EdiInfoForm& form) {
    form.ediNumberBox()->setText("EDI-1");
    emit form.ediNumberBox()->textEdited("EDI-1");
    form.close();
  });
  EXPECT_EQ(st.edi.tables.EdiNumbers(0, 0), "EDI-1");
}

}  // namespace
