// The real dialog box, off screen, answered with synthetic key and mouse events.
#include "frame/dialog_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/dialog_box.h"
#include "frame/qt_screen_qt.h"
#include "platform/files.h"
#include "support/scripted_screen.h"

namespace {

using frame::DialogForm;

// Built with the count constructor, so it is a one-character string holding code 27, which is how
// the box reports Escape in its answer.
const std::string kEsc(1, '\x1b');
const std::string kCr(1, '\r');

// One user action on the open box.
struct Act {
  // The kind decides which of the other fields count: kKey reads qtKey and mods, kClick, kPick and
  // kDoublePick read n, kType and kDepositDate read text, and the remaining two read none.
  enum Kind { kKey, kClick, kType, kPick, kDoublePick, kResize, kDepositDate, kLoseFocus } kind;
  int qtKey = 0;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  int n = 0;  // button number (1-based) or list row
  std::string text;
};
Act Key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Act::kKey, k, m, 0, {}}; }
Act Click(int n) { return {Act::kClick, 0, Qt::NoModifier, n, {}}; }
Act Type(std::string t) { return {Act::kType, 0, Qt::NoModifier, 0, std::move(t)}; }
Act Pick(int row) { return {Act::kPick, 0, Qt::NoModifier, row, {}}; }
Act DoublePick(int row) { return {Act::kDoublePick, 0, Qt::NoModifier, row, {}}; }
Act Resize() { return {Act::kResize, 0, Qt::NoModifier, 0, {}}; }
Act DepositDate(std::string t) { return {Act::kDepositDate, 0, Qt::NoModifier, 0, std::move(t)}; }
Act LoseFocus() { return {Act::kLoseFocus, 0, Qt::NoModifier, 0, {}}; }

// Key events go where the user's keys would go. When nothing has the focus, or the focus is in a
// widget outside the box, the form itself gets them, so a key is not sent to another window.
QWidget* FocusOf(DialogForm& f) {
  QWidget* w = QApplication::focusWidget();
  return w && (w == &f || f.isAncestorOf(w)) ? w : &f;
}

// sendEvent delivers at once instead of queueing, so the press has been fully handled before the
// release is built.
void SendKey(QWidget* to, int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(to, &release);
}

void Perform(DialogForm& f, AppState& st, const Act& a) {
  switch (a.kind) {
    case Act::kKey: {
      QString text;
      // Qt's letter keys have the codes of the capital letters, so adding 32 gives the small
      // letter: Key_X is 88, and 120 is 'x'. Keys outside A to Z are sent with empty text, so the
      // box has to tell them by their key code.
      if (a.qtKey >= Qt::Key_A && a.qtKey <= Qt::Key_Z)
        text = QChar((a.mods & Qt::ShiftModifier) ? a.qtKey : a.qtKey + 32);
      SendKey(FocusOf(f), a.qtKey, a.mods, text);
      break;
    }
    case Act::kClick: {
      // Acts count buttons from 1, as the captions do, while Button() counts from 0. The two
      // assertions stop a click on a button the layout does not show from passing as a real one.
      QPushButton* b = f.Button(a.n - 1);
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->isVisible());
      QPoint c = b->rect().center();
      QMouseEvent press(QEvent::MouseButtonPress, c, b->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(b, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, c, b->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(b, &release);
      break;
    }
    case Act::kType:
      for (char ch : a.text) {
        // Both cases of a letter map to the same key, 'h' and 'H' alike to Key_A + 7, with Shift
        // and the text telling them apart. Digits and the like are passed as their own character
        // code, which is also their Qt key. The focus is looked up again for each character, since
        // a key may move it.
        int key = (ch >= 'a' && ch <= 'z') ? Qt::Key_A + (ch - 'a') : (ch >= 'A' && ch <= 'Z') ? Qt::Key_A + (ch - 'A') : ch;
        SendKey(FocusOf(f), key, (ch >= 'A' && ch <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar(ch)));
      }
      break;
    case Act::kPick:
      // Setting the index from code does not make a combo box emit activated, which Qt keeps for
      // choices by the user, so the signal is raised by hand to complete the pick.
      f.ClientList()->setCurrentIndex(a.n);
      emit f.ClientList()->activated(a.n);
      break;
    case Act::kDoublePick: {
      QComboBox* c = f.ClientList();
      // The list has to be open and laid out before visualRect can give the place of a row, hence
      // the popup and the round of events first.
      c->showPopup();
      QApplication::processEvents();
      QAbstractItemView* v = c->view();
      QRect r = v->visualRect(v->model()->index(a.n, 0));
      QPoint p = r.center();
      QMouseEvent dbl(QEvent::MouseButtonDblClick, p, v->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
      // An item view takes its mouse events through its viewport, and the point from visualRect is
      // in viewport coordinates, so the double click goes there and not to the view.
      QCoreApplication::sendEvent(v->viewport(), &dbl);
      break;
    }
    case Act::kResize:
      f.resize(f.width() + 40, f.height() + 20);
      break;
    case Act::kDepositDate:
      // Only the state is changed and no event is sent, so the box has to notice the date by
      // itself while it waits.
      st.dialog.DepositDateText = a.text;
      break;
    case Act::kLoseFocus: {
      // Another window of the program takes the focus.
      static QWidget* other = nullptr;
      // Made once and kept until the program ends, so that later cases reuse the same window.
      if (!other) other = new QWidget;
      other->show();
      other->activateWindow();
      QApplication::processEvents();
      // The loss of focus is also sent explicitly, so that the form sees it even where activating
      // the other window does not produce these events.
      QEvent deactivate(QEvent::WindowDeactivate);
      QCoreApplication::sendEvent(&f, &deactivate);
      QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
      QCoreApplication::sendEvent(FocusOf(f), &out);
      break;
    }
  }
}

// Runs one box: the first actions as soon as it waits, the later ones (after `later`)
// once the box has gone round its wait a few times, to show that the first ones did not end it.
struct BoxRun {
  std::string answer;
  int16_t code = 0;
  int16_t layout = 0;
  bool endedEarly = false;  // the box was gone before the later actions
};

// ShowDialogBox blocks until the box is answered, so the actions cannot follow the call; they are
// placed in the waiting hook, which the form calls once it is up. The inspect callback runs before
// the first action, while the box is still untouched. Answer, code and layout go in as the
// caller's values and come back as the outcome.
BoxRun RunBox(AppState& st, int16_t kind, int16_t layout, std::string answer, std::vector<Act> acts,
              std::vector<Act> later = {}, int16_t code = 0, std::function<void(DialogForm&)> inspect = {}) {
  BoxRun r;
  // With no later actions there is nothing to wait for, so such a run can never be reported as
  // ended early.
  bool laterDone = later.empty();
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    if (inspect) inspect(f);
    for (const Act& a : acts) {
      Perform(f, st, a);
      QApplication::processEvents();
    }
    if (!later.empty()) {
      // The form is the timer's context object, so Qt drops the call if the form is destroyed
      // before the 350 ms are over. Then laterDone stays false, which is how a box that the first
      // actions wrongly ended is found out.
      QTimer::singleShot(350, &f, [&, fp = &f] {
        for (const Act& a : later) {
          Perform(*fp, st, a);
          QApplication::processEvents();
        }
        laterDone = true;
      });
    }
  });
  std::string l1 = "Message", l2, l3, l4;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  // The hook holds references to this function's locals and must be taken away before they go out
  // of scope, or the next box would call into dead variables.
  DialogForm::SetWaitingHook({});
  r.answer = answer;
  r.code = code;
  r.layout = layout;
  r.endedEarly = !laterDone;
  return r;
}

class DialogFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen is built on st and st points back at it. Declaring st first means it exists
    // before the screen and is destroyed after it.
    screen = std::make_unique<frame::QtScreen>(st);
    st.screen = screen.get();
  }
  AppState st;
  std::unique_ptr<frame::QtScreen> screen;
};

// One row of the table: the box to show, the actions on it, and the three values expected back. An
// empty captions list writes none, and an empty later list means that the first actions must end
// the box.
struct OutcomeCase {
  const char* name;
  int16_t kind;
  int16_t layout;
  std::vector<std::string> captions;
  std::string defaultAnswer;
  std::vector<Act> acts;
  std::vector<Act> later;
  std::string answer;
  int16_t code;
  int16_t layoutOut;
};

TEST_F(DialogFormTest, OutcomeTable) {
  // What a chosen row answers is the part after the equals sign: row 1 gives JONES and row 2 gives
  // @ACME.
  st.clients.cboClients = {" Adams, Ann\\ADAMS=ADAMS", " Jones, Jim\\JONES=JONES", "@Acme Ins.=@ACME"};
  // The same button answers differently by kind: Cancel of layout 2 gives Escape with 1 and 27 for
  // kinds 1 and 2, but its number "2" for kind 0. In kind 1 the Escape key on that layout also
  // answers Escape, yet leaves code 0 and layout 2. Hundreds in the layout move the highlight, so
  // Enter on 203 gives "N" and on 220 gives "2". In the typed boxes, Enter on an empty box gives
  // 13 in both code and layout.
  const std::vector<OutcomeCase> cases = {
      {"one key, OK, Enter", 1, 1, {}, "", {Key(Qt::Key_Return)}, {}, kCr, 0, 1},
      {"one key, OK, click", 1, 1, {}, "", {Click(1)}, {}, kCr, 0, 1},
      {"one key, OK, Escape", 1, 1, {}, "", {Key(Qt::Key_Escape)}, {}, kEsc, 0, 1},
      {"one key, OK, other key", 1, 1, {}, "", {Key(Qt::Key_X)}, {}, "x", 0, 1},
      {"one key, OK, arrow", 1, 1, {}, "", {Key(Qt::Key_Down)}, {}, std::string(1, char(40)), 0, 1},
      {"one key, OK, F1", 1, 1, {}, "", {Key(Qt::Key_F1)}, {}, std::string(1, char(144)), 0, 1},
      {"one key, OK, Shift alone then a key", 1, 1, {}, "", {Key(Qt::Key_Shift, Qt::ShiftModifier), Key(Qt::Key_Q)}, {}, "q", 0, 1},
      {"one key, OK, keypad 5", 1, 1, {}, "", {Key(Qt::Key_5, Qt::KeypadModifier)}, {}, "5", 0, 1},
      {"one key, Ctrl alone on a button changes nothing", 1, 1, {}, "", {Key(Qt::Key_Control, Qt::ControlModifier)}, {Key(Qt::Key_Return)}, kCr, 0, 1},
      {"one key, Alt alone changes nothing", 1, 1, {}, "", {Key(Qt::Key_Alt, Qt::AltModifier)}, {Key(Qt::Key_Z)}, "z", 0, 1},
      {"one key, set 8, other key", 1, 8, {}, "", {Key(Qt::Key_X)}, {}, kCr, 0, 8},
      {"one key, set 9, y", 1, 9, {}, "", {Key(Qt::Key_Y)}, {}, "Y", 0, 9},
      {"one key, OK/Cancel, OK", 1, 2, {}, "", {Click(1)}, {}, kCr, 0, 2},
      {"one key, OK/Cancel, Cancel", 1, 2, {}, "", {Click(2)}, {}, kEsc, 1, 27},
      {"one key, OK/Cancel, Tab then Enter", 1, 2, {}, "", {Key(Qt::Key_Tab), Key(Qt::Key_Return)}, {}, kEsc, 1, 27},
      {"one key, OK/Cancel, Escape", 1, 2, {}, "", {Key(Qt::Key_Escape)}, {}, kEsc, 0, 2},
      {"one key, Yes/No, Yes", 1, 3, {}, "", {Click(1)}, {}, "Y", 0, 3},
      {"one key, Yes/No, No", 1, 3, {}, "", {Click(2)}, {}, "N", 0, 3},
      {"one key, Yes/No, Enter", 1, 3, {}, "", {Key(Qt::Key_Return)}, {}, "Y", 0, 3},
      {"one key, Yes/No, key y", 1, 3, {}, "", {Key(Qt::Key_Y)}, {}, "y", 0, 3},
      {"one key, Yes/No, Shift+N", 1, 3, {}, "", {Key(Qt::Key_N, Qt::ShiftModifier)}, {}, "N", 0, 3},
      {"one key, No highlighted, Enter", 1, 203, {}, "", {Key(Qt::Key_Return)}, {}, "N", 0, 203},
      {"one key, No highlighted, Escape", 1, 203, {}, "", {Key(Qt::Key_Escape)}, {}, kEsc, 0, 203},
      {"one key, No highlighted, y", 1, 203, {}, "", {Key(Qt::Key_Y)}, {}, "y", 0, 203},
      {"one key, custom, click 3", 1, 30, {"Red", "Green", "Blue"}, "", {Click(3)}, {}, "3", 0, 3},
      {"one key, custom, Enter", 1, 30, {"Red", "Green", "Blue"}, "", {Key(Qt::Key_Return)}, {}, "1", 0, 1},
      {"one key, custom, Escape to CANC", 1, 30, {"Red", "Green", "CANC"}, "", {Key(Qt::Key_Escape)}, {}, kEsc, 1, 27},
      {"one key, custom, y", 1, 30, {"Red", "Green", "Blue"}, "", {Key(Qt::Key_Y)}, {}, "Y", 0, 30},
      {"one key, custom, y with a cancel first", 1, 30, {"Cancel", "Go", "Stay"}, "", {Key(Qt::Key_Y)}, {}, kEsc, 1, 27},
      {"one key, custom, other key is button 1", 1, 30, {"Red", "Green", "Blue"}, "", {Key(Qt::Key_X)}, {}, "1", 0, 1},
      {"one key, two custom, Escape", 1, 20, {"Left", "Right"}, "", {Key(Qt::Key_Escape)}, {}, "2", 0, 2},
      {"one key, two custom, Tab, Escape", 1, 20, {"Left", "Right"}, "", {Key(Qt::Key_Tab), Key(Qt::Key_Escape)}, {}, "1", 0, 1},
      {"typed, OK/Cancel, text and Enter", 2, 2, {}, "", {Type("Hello")}, {Key(Qt::Key_Return)}, "Hello", 0, 2},
      {"typed, OK/Cancel, nothing and Enter", 2, 2, {}, "", {Key(Qt::Key_Return)}, {}, "", 13, 13},
      {"typed, default kept, click OK", 3, 2, {}, "Default", {Click(1)}, {}, "Default", 0, 2},
      {"typed, OK/Cancel, Cancel", 2, 2, {}, "", {Type("abc"), Click(2)}, {}, kEsc, 1, 27},
      {"typed, Escape and letters do not end it", 2, 2, {}, "", {Key(Qt::Key_Escape), Type("zq")}, {Key(Qt::Key_Return)}, "zq", 0, 2},
      {"typed, custom button click", 2, 20, {"Go", "Stop"}, "", {Type("t"), Click(2)}, {}, "2", 0, 2},
      {"typed, custom Yes caption", 2, 20, {"Yes", "Later"}, "", {Click(1)}, {}, "Y", 0, 20},
      {"typed, resize answers Enter", 2, 2, {}, "", {Type("abc")}, {Resize()}, "abc", 0, 2},
      {"typed, losing the focus does not answer", 2, 2, {}, "", {Type("kept"), LoseFocus()}, {Click(1)}, "kept", 0, 2},
      {"one key, losing the focus does not answer", 1, 2, {}, "", {LoseFocus()}, {Click(2)}, kEsc, 1, 27},
      {"typed, a deposit date answers it", 2, 2, {}, "", {}, {DepositDate("3/4/2026")}, "3/4/2026", 0, 2},
      {"list, pick then Enter", 2, 27, {"OK", "CANC"}, "", {Pick(1)}, {Key(Qt::Key_Return)}, "JONES", 13, 13},
      {"list, typed text", 2, 27, {"OK", "CANC"}, "", {Type("SMITH")}, {Key(Qt::Key_Return)}, "SMITH", 13, 13},
      {"list, default kept", 2, 27, {"OK", "CANC"}, "ADAMS", {Pick(2)}, {Click(1)}, "@ACME", 0, 27},
      {"list, CANC", 2, 27, {"OK", "CANC"}, "", {Click(2)}, {}, kEsc, 1, 27},
      {"list, double click", 2, 27, {"OK", "CANC"}, "", {DoublePick(0)}, {}, "ADAMS", 13, 13},
      {"buttons only, Yes", 0, 3, {}, "", {Click(1)}, {}, "Y", 0, 3},
      {"buttons only, OK gives its number", 0, 2, {}, "", {Click(1)}, {}, "1", 0, 1},
      {"buttons only, Cancel gives its number", 0, 2, {}, "", {Click(2)}, {}, "2", 0, 2},
      {"buttons only, Enter on custom 2", 0, 220, {"A", "B"}, "", {Key(Qt::Key_Return)}, {}, "2", 0, 2},
      {"buttons only, a key", 0, 1, {}, "", {Key(Qt::Key_Q)}, {}, "q", 0, 1},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Custom captions start at slot 1, so button n has its text in DialogCaptions[n]. The state is
    // shared by all the cases, which is why a case with custom buttons writes its own captions
    // each time.
    for (size_t i = 0; i < c.captions.size(); ++i) st.dialog.DialogCaptions[i + 1] = c.captions[i];
    BoxRun r = RunBox(st, c.kind, c.layout, c.defaultAnswer, c.acts, c.later);
    EXPECT_EQ(r.answer, c.answer);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.layout, c.layoutOut);
    // Matters for the cases with later actions: there the first actions, such as Ctrl alone or a
    // lost focus, must leave the box open.
    EXPECT_FALSE(r.endedEarly);
    EXPECT_EQ(st.dialog.Args.layout, -1);
    EXPECT_FALSE(st.dialog.BoxRunning);
  }
}

TEST_F(DialogFormTest, TwelveButtonsFromTheAnswerInRows) {
  for (int i = 1; i <= 12; ++i) st.dialog.DialogCaptions[i] = "Choice " + std::to_string(i);
  int visible = 0;
  std::vector<int> rowTops;
  QString boxText = QStringLiteral("unset");
  // With layout 0 the number of buttons is taken from the answer passed in, here "12", and that
  // text is then not offered as a default answer.
  BoxRun r = RunBox(st, 2, 0, "12", {Click(12)}, {}, 0, [&](DialogForm& f) {
    EXPECT_EQ(f.ButtonCount(), 12);
    for (int i = 0; i < 14; ++i) {
      QPushButton* b = f.Button(i);
      if (!b->isVisible()) continue;
      ++visible;
      EXPECT_EQ(b->text().toStdString(), "Choice " + std::to_string(i + 1));
      EXPECT_LE(b->geometry().right(), f.width());
      // Buttons are visited in order and share a y within a row, so a new y marks a new row.
      // Twelve buttons in two rows would leave two entries here.
      if (rowTops.empty() || rowTops.back() != b->y()) rowTops.push_back(b->y());
    }
    boxText = f.AnswerBox()->text();
  });
  EXPECT_EQ(visible, 12);
  EXPECT_GT(rowTops.size(), 1u);  // they do not fit in one row
  for (size_t i = 1; i < rowTops.size(); ++i) EXPECT_GT(rowTops[i], rowTops[i - 1]);
  EXPECT_TRUE(boxText.isEmpty());  // the number is not a default answer
  EXPECT_EQ(r.answer, "12");
  EXPECT_EQ(r.layout, 12);

  int shown = 0;
  QString caption;
  // An empty answer gives no count, so the box falls back to a single button. It reads OK although
  // this test put "Choice 1" in the first caption slot earlier.
  RunBox(st, 0, 0, "", {Click(1)}, {}, 0, [&](DialogForm& f) {
    for (int i = 0; i < 14; ++i) shown += f.Button(i)->isVisible() ? 1 : 0;
    caption = f.Button(0)->text();
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(caption, QStringLiteral("OK"));
}

TEST_F(DialogFormTest, MessageBlocksAndJoin) {
  std::string text;
  while (text.size() < 700) text += "lorem" + std::to_string(text.size() % 9) + " ";
  text.resize(700);
  // The cut at 700 could fall on a space; ending on a letter keeps the comparison of the joined
  // blocks from depending on a trailing blank.
  text.back() = 'z';
  std::string blocks;
  int visibleBlocks = 0;
  // The hook is set directly in this test because RunBox always shows the text "Message". The key
  // is sent last, after everything has been read from the open box.
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    for (int i = 0; i < 3; ++i) {
      if (f.Block(i)->isVisible()) ++visibleBlocks;
      blocks += f.Block(i)->text().toStdString();
    }
    // Each block starts below the one before it.
    EXPECT_GT(f.Block(1)->y(), f.Block(0)->y() + f.Block(0)->fontMetrics().height());
    EXPECT_GT(f.Block(2)->y(), f.Block(1)->y() + f.Block(1)->fontMetrics().height());
    Perform(f, st, Key(Qt::Key_Return));
  });
  frame::AskDialog(st, text, "", "", "", 1, "", 0, 1);
  EXPECT_EQ(visibleBlocks, 3);
  // Nothing may be lost or added where the text is split, so the three blocks put together must
  // give back all 700 characters.
  EXPECT_EQ(blocks, text);

  std::string joined;
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    joined = f.Block(0)->text().toStdString();
    EXPECT_FALSE(f.Block(1)->isVisible());
    Perform(f, st, Key(Qt::Key_Return));
  });
  // The lines are joined from the last to the first: "ab" from the third, "cd" from the second,
  // "ef" from the first. The fourth holds a single zero character and adds nothing to the message.
  frame::AskDialog(st, "ef", "cd", "ab", std::string(1, '\0'), 1, "", 0, 1);
  EXPECT_EQ(joined, "abcdef");

  std::string amp;
  double ratio = 0;
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    amp = f.Block(0)->text().toStdString();
    ratio = f.Geometry().ratio;
    Perform(f, st, Key(Qt::Key_Return));
  });
  frame::AskDialog(st, "Smith & Jones", "", "", "", 1, "", 0, 1);
  EXPECT_EQ(amp, "Smith & Jones");  // shown once on the screen
  EXPECT_DOUBLE_EQ(ratio, 0.75);
  DialogForm::SetWaitingHook({});
}

TEST_F(DialogFormTest, NarrowAnswerBoxStillTakesLongAnswers) {
  int width = 0, zero = 0, full = 0;
  // The 5 is the code passed in, which sets the width of the answer box in characters, not the
  // length of the answer: all eight digits come back.
  BoxRun r = RunBox(st, 2, 2, "", {Type("12345678")}, {Key(Qt::Key_Return)}, 5, [&](DialogForm& f) {
    width = f.AnswerBox()->width();
    zero = QFontMetrics(f.font()).horizontalAdvance(QLatin1Char('0'));
    full = f.width();
  });
  // Five times the width of a zero in the form's font, with two pixels of slack for rounding.
  EXPECT_NEAR(width, 5 * zero, 2);
  EXPECT_LT(width, full / 2);
  EXPECT_EQ(r.answer, "12345678");
}

TEST_F(DialogFormTest, CustomTypedBoxWithoutOkHighlightsItsLastButton) {
  st.dialog.DialogCaptions[1] = "Add";
  st.dialog.DialogCaptions[2] = "Skip";
  st.dialog.DialogCaptions[3] = "Later";
  int highlight = -1;
  // Enter is sent as a later action so that the highlight is read first. None of the captions is
  // OK, so the last button is highlighted and Enter answers "3"; in the one-key box of the table,
  // Enter on three custom buttons answers "1".
  BoxRun r = RunBox(st, 2, 30, "", {}, {Key(Qt::Key_Return)}, 0, [&](DialogForm&) { highlight = st.dialog.highlight; });
  EXPECT_EQ(highlight, 3);
  EXPECT_EQ(r.answer, "3");
  EXPECT_EQ(r.layout, 3);
}

TEST_F(DialogFormTest, ClientListOpensOnTheTypedClient) {
  st.clients.cboClients = {" Adams, Ann\\ADAMS=ADAMS", " Jones, Jim\\JONES=JONES", "@Acme Ins.=@ACME"};
  st.clients.ListCount = 3;
  st.clients.ListFiles.Set(1, "ADAMS");
  // ListFiles counts from 1 and the combo box from 0, so entry 2 is the list's row 1, the value
  // expected below. The default answer "jones" finds it in spite of its small letters.
  st.clients.ListFiles.Set(2, "JONES");
  st.clients.ListFiles.Set(3, "@ACME");
  st.dialog.DialogCaptions[1] = "OK";
  st.dialog.DialogCaptions[2] = "CANC";
  // currentIndex gives -1 when nothing is chosen, so -2 can only mean that the hook did not run.
  int row = -2;
  BoxRun r = RunBox(st, 2, 27, "jones", {}, {}, 0, [&](DialogForm& f) {
    f.ClientList()->showPopup();
    row = f.ClientList()->currentIndex();
    f.ClientList()->hidePopup();
    Perform(f, st, Key(Qt::Key_Return));
  });
  EXPECT_EQ(row, 1);
  EXPECT_EQ(st.clients.EditListIndex, 1);
  EXPECT_EQ(r.answer, "JONES");
  EXPECT_EQ(r.code, 0);  // a default answer was given

  row = -2;
  // Put back to -1 so that the 0 checked below must have been written by this second box, which
  // has no default answer and opens on the first row.
  st.clients.EditListIndex = -1;
  RunBox(st, 2, 27, "", {}, {}, 0, [&](DialogForm& f) {
    f.ClientList()->showPopup();
    row = f.ClientList()->currentIndex();
    f.ClientList()->hidePopup();
    Perform(f, st, Click(2));
  });
  EXPECT_EQ(row, 0);
  EXPECT_EQ(st.clients.EditListIndex, 0);
}

TEST_F(DialogFormTest, MainWindowIsDisabledWhileTheBoxWaits) {
  QWidget calendar;
  calendar.setObjectName(QStringLiteral("calendar"));
  calendar.show();
  // Starts as true so that the check also fails if the hook is never called.
  bool enabledDuring = true;
  RunBox(st, 1, 1, "", {Key(Qt::Key_Return)}, {}, 0, [&](DialogForm&) { enabledDuring = calendar.isEnabled(); });
  EXPECT_FALSE(enabledDuring);
  EXPECT_TRUE(calendar.isEnabled());
}

// The real box over scripted message and input boxes, for the demonstration.
class FormOverScript : public testing_support::ScriptedScreen {
 public:
  explicit FormOverScript(AppState& st) : st_(st) {}
  void RunDialogBox(frame::DialogArgs& args) override {
    // The form works on the caller's args, so the answer goes back through them. EndedProgram has
    // to be read here, before the form goes out of scope.
    DialogForm f(st_, args);
    f.Run();
    ended = f.EndedProgram();
  }
  // Lets Qt handle its waiting events whenever the code under test yields, so that timers and
  // input still reach the form while it waits.
  void YieldEvents() override { QApplication::processEvents(); }
  bool ended = false;

 private:
  AppState& st_;
};

TEST(DialogFormDemo, ScriptAnswersTheBox) {
  struct Case {
    const char* name;
    std::string script;
    int16_t kind, layout;
    std::vector<std::string> captions;
    std::vector<int> messageAnswers;
    std::string answer;
    int16_t layoutOut;
    size_t pauses;
    bool ended;
  };
  // A script line stands for the user's input: "3" picks the third button, an empty line is Enter,
  // and a leading ~ marks typed text and is not part of the answer. The message answers are used
  // up by the pauses, one each; the "y" case has none, so it queues no answer. Cancel at a pause
  // gives Escape with layout 27 and asks for the program to end.
  const std::vector<Case> cases = {
      {"digit chooses a custom button", "3\r\n", 1, 30, {"A", "B", "C"}, {frame::kAnswerOk}, "3", 3, 1, false},
      {"empty line is Enter", "\r\n", 1, 2, {}, {frame::kAnswerOk}, "\r", 2, 1, false},
      {"typed answer", "~Smith\r\n", 2, 2, {}, {frame::kAnswerOk}, "Smith", 2, 1, false},
      {"y", "y\r\n", 1, 3, {}, {}, "y", 3, 0, false},
      {"Cancel at the pause ends the program", "\r\n", 1, 1, {}, {frame::kAnswerCancel}, "\x1b", 27, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = testing::TempDir() + "kevra_demo_form/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(platform::ReplaceFile(folder + "Demokeys", c.script));
    AppState st;
    FormOverScript screen(st);
    st.screen = &screen;
    for (int a : c.messageAnswers) screen.messageAnswers.push_back(a);
    for (size_t i = 0; i < c.captions.size(); ++i) st.dialog.DialogCaptions[i + 1] = c.captions[i];
    ASSERT_TRUE(st.dialog.Script.Open(folder + "Demokeys"));
    st.dialog.DemoMode = 1;
    frame::DialogReply r = frame::AskDialog(st, "Demo box", "", "", "", c.kind, "", 0, c.layout);
    EXPECT_EQ(r.answer, c.answer);
    EXPECT_EQ(r.layout, c.layoutOut);
    EXPECT_EQ(screen.messagesShown.size(), c.pauses);
    EXPECT_EQ(screen.ended, c.ended);
    EXPECT_EQ(st.input.EndRequested, c.ended);
    std::filesystem::remove_all(folder);
  }
}

TEST(DialogFormDemo, HashZeroLetsTheUserAnswer) {
  std::string folder = testing::TempDir() + "kevra_demo_form0/";
  std::filesystem::create_directories(folder);
  // The #0 line hands the box to the user, and the "y" after it belongs to the next box. Were it
  // used here, the answer would be "y" and not "N".
  ASSERT_TRUE(platform::ReplaceFile(folder + "Demokeys", "#0\r\ny\r\n"));
  AppState st;
  FormOverScript screen(st);
  st.screen = &screen;
  ASSERT_TRUE(st.dialog.Script.Open(folder + "Demokeys"));
  st.dialog.DemoMode = 1;
  int16_t modeWhileWaiting = 99;
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    // The wait lets the box read the #0 line first; the mode is then sampled while the user is in
    // charge, just before the click.
    QTimer::singleShot(300, &f, [&, fp = &f] {
      modeWhileWaiting = st.dialog.DemoMode;
      Perform(*fp, st, Click(2));
    });
  });
  frame::DialogReply r = frame::AskDialog(st, "Demo box", "", "", "", 1, "", 0, 3);
  DialogForm::SetWaitingHook({});
  EXPECT_EQ(modeWhileWaiting, -1);
  EXPECT_EQ(r.answer, "N");  // the user's click, not the script's next line
  // The -1 lasts only as long as this box. The demonstration is on again afterwards and goes on
  // with the line that was left unread.
  EXPECT_EQ(st.dialog.DemoMode, 1);
  std::string next;
  EXPECT_TRUE(st.dialog.Script.ReadLine(next));
  EXPECT_EQ(next, "y");
  std::filesystem::remove_all(folder);
}

}  // namespace
