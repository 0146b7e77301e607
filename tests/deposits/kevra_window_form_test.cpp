// The Kevra window off screen: the Deposit command's menu on the sample practice, and Qt key
// events through the one key table into the form's key handler and wait.
#include "deposits/kevra_window_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "frame/screen_text_qt.h"
#include "support/scripted_screen.h"
#include "support/kevra_parts_of.h"

namespace {

using frame::FromQString;

void Press(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
}

TEST(KevraWindow, TheDepositCommandShowsTheMenuAndEscReturns) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, std::string(KEVRA_SHARE_DIR) + "/sample/INFO/Clients.lst");
  ASSERT_GT(st.clients.ListCount, 0);
  st.settings.UserData[49] = "y";
  deposits::ConnectKevraForm(KevraPartsOf(st));
  std::vector<QString> captions, labels;
  QString total;
  bool seen = false;
  std::function<void()> look = [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* k = dynamic_cast<deposits::KevraWindow*>(w);
      if (!k || !k->isVisible() || !k->MenuButton(9)->isVisible()) continue;
      seen = true;
      for (int i = 0; i < deposits::kMenuButtons; ++i) {
        captions.push_back(k->MenuButton(i)->text());
        labels.push_back(k->ShortcutLabel(i)->text());
      }
      total = k->TotalLabel()->text();
      const char* dir = std::getenv("KEVRA_SCREENSHOTS");
      if (dir && *dir) k->grab().save(QString::fromLocal8Bit(dir) + "/deposit_menu.png");
      Press(k->CheckType(6), Qt::Key_Escape);
      return;
    }
    QTimer::singleShot(50, look);
  };
  QTimer::singleShot(50, look);
  deposits::RunDepositMenu(KevraPartsOf(st));
  ASSERT_TRUE(seen);
  ASSERT_EQ(captions.size(), 10u);
  EXPECT_EQ(captions[4], " Print by Categoryw/o cash");
  EXPECT_EQ(labels[4], "<C>");
  EXPECT_EQ(labels[9], "ESC");
  EXPECT_EQ(labels[0], "<I>");
  EXPECT_EQ(labels[1], "<A>");
  EXPECT_EQ(total, "Amount of Current Deposit is $0.00.");
  EXPECT_EQ(st.dialog.KevraMode[0], 0);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_FALSE(st.kevra.Refresh);  // the window's hooks go with it
}

// The window as the statement engine leaves it on a screen wider than the form was drawn
// for: what is parked stays out of sight, a label under the payments list is left out while
// the list covers it, tall captions wrap and the focus keeper draws nothing.
TEST(KevraWindow, LaysOutWhatTheStateShowsOnAWideScreen) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  deposits::KevraForm& f = st.kevra;
  f.loaded = true;
  f.width = 24000;  // 1600 pixels
  f.height = 14400;
  f.Total.shown = true;  // at its designed place, left 20000
  f.headline = {};
  f.headline.caption = std::string(300, 'x').replace(150, 1, " ");
  f.headline.shown = true;
  f.headline.width = 15360;
  f.headline.height = 1000;
  f.cboDeposit2.shown = true;
  f.cboDeposit2.left = 240;
  f.cboDeposit2.top = 3960;
  f.cboDeposit2.width = 17760;
  f.cboDeposit2.height = 1710;
  f.Label1.shown = true;
  f.Label1.top = 4305;
  f.Label1.caption = "Beginning date of statement:  2/ 1/22\rEnding date: 3/14/22";
  f.whotocredit.shown = true;
  f.whotocredit.top = 9000;
  f.whotocredit.caption = "Name or code:";
  deposits::KevraWindow w(KevraPartsOf(st));
  auto* label1 = w.findChild<QLabel*>(QStringLiteral("Label1"));
  auto* headline = w.findChild<QLabel*>(QStringLiteral("headline"));
  auto* who = w.findChild<QLabel*>(QStringLiteral("whotocredit"));
  ASSERT_TRUE(label1 && headline && who);
  EXPECT_EQ(w.width(), 1600);
  // Parked, but still shown: it keeps what it had, the focus included.
  EXPECT_FALSE(w.TotalLabel()->isHidden());
  EXPECT_GE(w.TotalLabel()->x(), w.width());
  EXPECT_TRUE(label1->isHidden());
  EXPECT_TRUE(headline->wordWrap());
  EXPECT_FALSE(who->wordWrap());  // one line high
  EXPECT_TRUE(w.CheckType(6)->isFlat());
  // The list gone, the dates line is seen again; a label left of the parking place stays there.
  f.cboDeposit2.shown = false;
  f.Total.left = 400;
  w.Mirror();
  EXPECT_FALSE(label1->isHidden());
  EXPECT_EQ(w.TotalLabel()->x(), 27);  // 400 twips to the nearest pixel
}

// A label that a control covers whole stays hidden while the form is redrawn: it is not shown
// and hidden again by each redraw (on an X server each change asks where the pointer is), and
// it comes back once the control is gone.
TEST(KevraWindow, ACoveredLabelIsNotShownAndHiddenAgainByEachRedraw) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  deposits::KevraForm& f = st.kevra;
  f.loaded = true;
  f.width = 9600;
  f.height = 7200;
  f.cboDeposit2 = {};
  f.cboDeposit2.shown = true;
  f.cboDeposit2.left = 240;
  f.cboDeposit2.top = 3960;
  f.cboDeposit2.width = 8000;
  f.cboDeposit2.height = 1710;
  f.Label1 = {};
  f.Label1.shown = true;
  f.Label1.left = 480;
  f.Label1.top = 4305;
  f.Label1.width = 4000;
  f.Label1.height = 495;
  f.Label1.caption = "Ending date: 3/14/22";
  deposits::KevraWindow w(KevraPartsOf(st));
  w.show();
  auto* label1 = w.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_TRUE(label1);
  ASSERT_TRUE(label1->isHidden());
  struct Count : QObject {
    int changes = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show || e->type() == QEvent::Hide) ++changes;
      return false;
    }
  } count;
  label1->installEventFilter(&count);
  for (int i = 0; i < 3; ++i) {
    f.Label1.caption = "Ending date: 3/1" + std::to_string(i) + "/22";
    w.Mirror();
  }
  EXPECT_TRUE(label1->isHidden());
  EXPECT_EQ(count.changes, 0);
  f.cboDeposit2.shown = false;
  w.Mirror();
  w.Mirror();
  EXPECT_FALSE(label1->isHidden());
  EXPECT_EQ(count.changes, 1);  // shown once, and left so
  label1->removeEventFilter(&count);
}

// The statement engine unloads the form before it shows it as its surface: the surface still
// holds its redraws back between clients on a run over many clients (a few clients are drawn
// each), also once the selection is made after the surface came up, and hides with the
// engine's exit.
TEST(KevraWindow, TheSurfaceKeepsItsRedrawGapAfterTheFormIsUnloaded) {
  struct Case {
    int16_t selectedAtShow, selectedAtRedraw;
    bool heldBack;
  };
  const Case cases[] = {{3000, 3000, true}, {0, 3000, true}, {4, 4, false}, {51, 51, true}, {50, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selectedAtShow) + " then " + std::to_string(c.selectedAtRedraw) + " clients");
    AppState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    deposits::ConnectKevraForm(KevraPartsOf(st));
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      st.clients.SelectedCount = c.selectedAtShow;
      deposits::UnloadKevra(st.kevra);
      ASSERT_TRUE(st.kevra.ShowModeless);
      st.kevra.ShowModeless();
      bool shown = false;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = dynamic_cast<deposits::KevraWindow*>(w)) shown |= k->isVisible();
      EXPECT_TRUE(shown);
      st.clients.SelectedCount = c.selectedAtRedraw;
      ASSERT_TRUE(st.kevra.Refresh);
      st.kevra.Refresh();
      EXPECT_EQ(st.kevra.RunRedrawGapMs > 0, c.heldBack);
      deposits::UnloadKevra(st.kevra);
      EXPECT_FALSE(st.kevra.Refresh);
    }
  }
}

struct KevraKeys : ::testing::Test {
  AppState st;
  testing_support::ScriptedScreen screen;
  std::unique_ptr<deposits::KevraWindow> window;
  void SetUp() override {
    st.screen = &screen;
    st.dialog.KevraMode[0] = 1;
    window = std::make_unique<deposits::KevraWindow>(KevraPartsOf(st));
    st.kevra.keyPreview = true;
  }
  void Menu() {
    st.editor.FileEditMode = 3;
    for (size_t i = 0; i < deposits::kMenuButtons; ++i) {
      st.kevra.LButton[i].shown = true;
      st.kevra.LButton[i].caption = deposits::MenuButtonCaption(static_cast<int>(i), "N");
    }
  }
  int16_t Posted(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    st.input.ClearPendingKey();
    Press(window.get(), key, mods);
    deposits::RunPostedEvents(st.kevra, st.input);
    return st.input.PendingKey;
  }
};

TEST_F(KevraKeys, KeysOutsideTheMenu) {
  st.editor.FileEditMode = 0;
  EXPECT_EQ(Posted(Qt::Key_A, Qt::ShiftModifier), 65);
  EXPECT_EQ(Posted(Qt::Key_A), 97);
  EXPECT_EQ(Posted(Qt::Key_F1), 144);
  EXPECT_EQ(Posted(Qt::Key_Left), 37);
  // Sub-mode 3 with the portion labels shown: Page Down is posted as it is.
  st.editor.FileEditMode = 3;
  st.kevra.cancelbutton.shown = true;
  EXPECT_EQ(Posted(Qt::Key_PageDown), 34);
  EXPECT_EQ(st.kevra.NextRequested, 0);
}

TEST_F(KevraKeys, UnderInputHoldTheFocusedBoxGetsNoKeyAndTheKeyIsPosted) {
  st.editor.FileEditMode = 0;
  st.kevra.EdText.shown = true;
  window->Mirror();
  window->show();
  QLineEdit* box = window->EditBox();
  box->setFocus();
  st.kevra.InputHold = 1;
  Press(box, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  EXPECT_TRUE(box->text().isEmpty());
  deposits::RunPostedEvents(st.kevra, st.input);
  EXPECT_EQ(st.input.PendingKey, 120);
  st.kevra.InputHold = 0;
  st.input.ClearPendingKey();
  Press(box, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  EXPECT_EQ(box->text(), "x");
  deposits::RunPostedEvents(st.kevra, st.input);
  EXPECT_EQ(st.input.PendingKey, 120);  // posted once, not again by the window
  EXPECT_TRUE(st.kevra.posted.empty());
  window->hide();
}

TEST_F(KevraKeys, MenuLettersAndShiftPOnceInTwentyPasses) {
  // With the printer switched off each print command says so once.
  st.tables.PrinterAnswer() = "N";
  struct Row {
    int key;
    const char* command;  // nullptr: nothing runs; "": a dialog is asked
  };
  for (const Row& r : {Row{Qt::Key_R, ""}, Row{Qt::Key_Space, "Print Function Disabled"},
                       Row{Qt::Key_C, "Print Function Disabled"}, Row{Qt::Key_B, nullptr}}) {
    Menu();
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
    EXPECT_EQ(Posted(r.key), 0);
    if (r.command && !*r.command) {
      EXPECT_FALSE(screen.dialogsAsked.empty());  // the recall asks for its date
    } else if (!r.command) {
      EXPECT_TRUE(screen.messagesShown.empty());
    } else {
      ASSERT_EQ(screen.messagesShown.size(), 1u);
      EXPECT_EQ(screen.messagesShown[0].text.rfind(r.command, 0), 0u) << screen.messagesShown[0].text;
    }
  }
  Menu();
  screen.messagesShown.clear();
  int passes = 0;
  st.kevra.WaitSteps = [&](int) { return ++passes <= 20; };
  Press(window.get(), Qt::Key_Shift, Qt::ShiftModifier);
  Press(window.get(), Qt::Key_P, Qt::ShiftModifier, QStringLiteral("P"));
  std::string h;
  int16_t hx = 0;
  deposits::WaitForEntry(KevraPartsOf(st), h, hx);
  EXPECT_EQ(passes, 21);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Print Function Disabled");
  st.input.ClearEndRequest();
  Menu();
  Posted(Qt::Key_Escape);
  EXPECT_EQ(st.dialog.KevraMode[0], 0);
}

}  // namespace
