// The real fee box window, off screen: it opens on the entry-box value, the user types, clicks
// and presses keys while it waits, and the caller reads what it left. With KEVRA_SCREENSHOTS
// set to a folder, each mode's window is also saved there as a picture to look at.
#include "intake_fees/fee_box_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "app_state.h"
#include "intake_fees/procedure_menu.h"
#include "platform/recording_printer.h"
#include "platform/wait_qt.h"
#include "program_connections_qt.h"
#include "support/scripted_screen.h"

namespace {

using namespace intake_fees;

// A scripted screen that goes on with the user's next step once a message was shown.
struct ActingScreen : testing_support::ScriptedScreen {
  // Run from the event loop after a message has been answered, for what the user does next in the
  // box.
  std::function<void()> afterMessage;
  // Run while the font dialog counts as open, before its scripted answer is given.
  std::function<void()> duringFontDialog;
  int MessageBox(const std::string& text, const std::string& title, int buttons) override {
    const int answer = ScriptedScreen::MessageBox(text, title, buttons);
    // The zero timer only queues the step. It runs once this call has returned and the box is back
    // in its event loop; a direct call would act in the middle of the closing.
    if (afterMessage) QTimer::singleShot(0, afterMessage);
    return answer;
  }
  bool ChooseFont(const std::string& title, frame::FontChoice& choice) override {
    if (duringFontDialog) duringFontDialog();
    return ScriptedScreen::ChooseFont(title, choice);
  }
};

struct FeeFormTest : ::testing::Test {
  AppState st;
  ActingScreen screen;
  platform::RecordingPrinter printer;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &printer;
    // One client stands in front of three insurers, so an insurer's place in the box differs from
    // its place in this list.
    st.clients.cboClients = {" Adams, John=ADAMSJ", "@Acme Insurance=ACME", "@Blue Cross=BCBS", "@Cigna=CIGNA"};
  }

  // Opens the box on a value and a row; `user` acts once the box waits. Returns GridCellText.
  std::string RunBox(const std::string& value, int16_t row, const std::function<void(FeeForm&)>& user) {
    // The value and the row have to be in place before the form runs, since the box opens on them.
    st.entryBox.GridCellText = value;
    st.entryBox.GridRow = row;
    FeeForm form({st, st.clients, st.record, st.entryBox, st.editor, st.main, st.print, st.feeBox});
    bool acted = false;
    // Run blocks in its own event loop, so the user's part is queued beforehand and starts once
    // that loop turns. Naming the form as context drops the timer if the form is destroyed first.
    QTimer::singleShot(0, &form, [&] {
      acted = true;
      EXPECT_TRUE(form.waiting());
      EXPECT_TRUE(form.isVisible());
      user(form);
    });
    // Should an action be lost, the box is given up so the test fails instead of hanging.
    QTimer::singleShot(20000, &form, [&] { form.close(); });
    form.Run();
    EXPECT_TRUE(acted);
    EXPECT_FALSE(form.isVisible());
    return st.entryBox.GridCellText;
  }

  // sendEvent delivers at once and does not take ownership, so both events can live on the stack,
  // and their effects are in place when this returns.
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
  }
  // Types into a text box as the user does, replacing what it held.
  static void Type(QLineEdit* box, const QString& text) {
    // Delete clears the selected text first, so typing an empty string empties the box too.
    // Sending keys instead of calling setText lets the form's own handling of typed input take
    // part.
    box->setFocus();
    box->selectAll();
    Key(box, Qt::Key_Delete);
    // Qt's codes for letter keys are those of the capitals, hence toUpper for the code while the
    // text keeps the typed case.
    for (QChar ch : text) Key(box, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
  static void Snapshot(FeeForm& form, const char* name) {
    const char* dir = std::getenv("KEVRA_SCREENSHOTS");
    // With the variable unset or empty no picture is taken.
    if (dir && *dir) form.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
  }
};

TEST_F(FeeFormTest, FeeEntryShowsTheFeeLineAndDoneReturnsIt) {
  const std::string result = RunBox("Ind Psychotherapy (45 mi.)@85>>20>70:2I", 1038, [&](FeeForm& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fee Info"));
    EXPECT_EQ(f.label(kLabel2)->text(), QStringLiteral("Ind Psychotherapy (45 mi.)"));
    EXPECT_EQ(f.textBox(kText1_0)->text(), QStringLiteral("85"));
    EXPECT_EQ(f.textBox(kText1_1)->text(), QStringLiteral("70"));
    EXPECT_EQ(f.textBox(kText1_2)->text(), QStringLiteral("20"));
    EXPECT_EQ(f.textBox(kText1_3)->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.textBox(kText1_6)->isVisible());
    EXPECT_TRUE(f.checkBox(kOption2)->isChecked());
    EXPECT_FALSE(f.checkBox(kOption1)->isChecked());
    EXPECT_FALSE(f.textBox(kText1_4)->isVisible());
    EXPECT_FALSE(f.insurerBox()->isVisible());
    // One pixel is 15 twips here: 6960 / 15 = 464, 2400 / 15 = 160, 1215 / 15 = 81 and 495 / 15 =
    // 33.
    EXPECT_EQ(f.doneButton()->geometry(), QRect(464, 160, 81, 33));  // 6960, 2400, 1215, 495 twips
    EXPECT_EQ(f.size(), QSize(580, 220));
    EXPECT_EQ(f.focusWidget(), f.textBox(kText1_0));
    Snapshot(f, "fee_entry");
    f.doneButton()->click();
  });
  EXPECT_EQ(result, "85>70>>20:2I");
  EXPECT_EQ(st.entryBox.FormFocusFlag, 1);
  // The row comes back without the 1000 that marked it as a client's line.
  EXPECT_EQ(st.entryBox.GridRow, 38);
}

TEST_F(FeeFormTest, TypedFeesAndEnterInABox) {
  const std::string result = RunBox("Initial visit@85#", 27, [&](FeeForm& f) {
    // The dollar sign is dropped on the way out and the "#" of the opening value survives, which
    // gives "95>>20#".
    Type(f.textBox(kText1_2), "$20");
    Type(f.textBox(kText1_0), "95");
    Key(f.textBox(kText1_0), Qt::Key_Return);
  });
  EXPECT_EQ(result, "95>>20#");
  EXPECT_EQ(st.entryBox.EntryAction, 5);
}

TEST_F(FeeFormTest, UnitsTypedShowTheEndDateAndTheOptionsStayOneOfTwo) {
  const std::string result = RunBox("label@85", 1038, [&](FeeForm& f) {
    EXPECT_FALSE(f.textBox(kText1_6)->isVisible());
    Type(f.textBox(kText1_3), "2");
    EXPECT_TRUE(f.textBox(kText1_6)->isVisible());
    EXPECT_TRUE(f.label(kLabel1_4)->isVisible());
    Type(f.textBox(kText1_6), "03/15/2012");
    // Ticking the second option unticks the first. The third is free of both, so the result
    // carries "I" and "M" together.
    f.checkBox(kOption2)->click();
    EXPECT_FALSE(f.checkBox(kOption1)->isChecked());
    f.checkBox(kOption3)->click();
    f.doneButton()->click();
  });
  EXPECT_EQ(result, "85:2IM -03/15/2012");
}

TEST_F(FeeFormTest, MovingKeysEndTheBoxWithTheirKey) {
  struct Case {
    int key;
    int16_t flag;
  } cases[] = {{Qt::Key_Up, 1}, {Qt::Key_PageUp, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_Down, 0}};
  for (const Case& c : cases) {
    // Without this the 13 left by the case before would satisfy the PendingKey check even if the
    // key had done nothing.
    st.input.ClearPendingKey();
    st.entryBox.BoxKeyFlag = 0;  // callers open the box with it at 0
    const std::string result = RunBox("label@85", 1039, [&](FeeForm& f) {
      Type(f.textBox(kText1_0), "90");
      Key(f.textBox(kText1_0), c.key);
    });
    EXPECT_EQ(result, "90") << c.key;
    EXPECT_EQ(st.entryBox.BoxKeyFlag, c.flag) << c.key;
    EXPECT_EQ(st.input.PendingKey, 13) << c.key;
  }
}

TEST_F(FeeFormTest, EscapeOrClosingTheWindowGivesUp) {
  for (bool escape : {true, false}) {
    st.editor.FileEditMode = 3;
    const std::string result = RunBox("label@85>>20", 1039, [&](FeeForm& f) {
      Type(f.textBox(kText1_0), "40");
      // Both ways out must return the whole opening value, label included, and not the typed 40.
      if (escape) Key(f.textBox(kText1_0), Qt::Key_Escape);
      else f.close();
    });
    EXPECT_EQ(result, "label@85>>20");
    EXPECT_EQ(st.entryBox.FormFocusFlag, 2);
    EXPECT_EQ(st.editor.FileEditMode, 3);
  }
}

TEST_F(FeeFormTest, LosingTheFocusFinishesButTheBoxsOwnDialogsDoNot) {
  const std::string result = RunBox("Provider Name{12Arial}", 1, [&](FeeForm& f) {
    // The font dialog takes the focus while it is up: the box goes on waiting.
    screen.duringFontDialog = [&] {
      QEvent away(QEvent::WindowDeactivate);
      QApplication::sendEvent(&f, &away);
    };
    // The answer is queued before the click, because the dialog takes it during the click.
    screen.fontAnswers.push_back(frame::FontChoice{"Courier New", 10, false, false});
    f.fontHelpButton()->click();
    EXPECT_EQ(st.entryBox.FormFocusFlag, 0);
    EXPECT_EQ(f.textBox(kText1_4)->text(), QStringLiteral("COURIER NEW"));
    // The user clicks another window.
    QEvent away(QEvent::WindowDeactivate);
    // This is the same event as the one sent during the dialog, but now no dialog of the box is
    // up, so it finishes the box and keeps the value.
    QApplication::sendEvent(&f, &away);
  });
  EXPECT_EQ(result, "Provider Name{10COURIER NEW}");
  EXPECT_EQ(st.entryBox.FormFocusFlag, 1);
}

TEST_F(FeeFormTest, TheProgramQuittingGivesTheBoxUp) {
  st.editor.FileEditMode = 2;
  const std::string result = RunBox("label@85", 1039, [&](FeeForm& f) {
    Type(f.textBox(kText1_0), "99");
    platform::RequestQuit();
  });
  // The request is made without any state of this test, so it is withdrawn here; left standing it
  // could end the boxes of later tests.
  platform::ClearQuitRequest();
  EXPECT_EQ(result, "label@85");
  EXPECT_EQ(st.entryBox.FormFocusFlag, 2);
  EXPECT_EQ(st.editor.FileEditMode, 2);
}

TEST_F(FeeFormTest, ProcedureEntry) {
  const std::string result = RunBox("Group therapy@60", 61, [&](FeeForm& f) {
    EXPECT_TRUE(f.label(kLabel3)->isVisible());
    EXPECT_EQ(f.textBox(kText1_4)->text(), QStringLiteral("Group therapy"));
    // Procedure entry starts in the description, where fee entry starts in the fee.
    EXPECT_EQ(f.focusWidget(), f.textBox(kText1_4));
    EXPECT_FALSE(f.label(kLabel2)->isVisible());
    Snapshot(f, "procedure_entry");
    Type(f.textBox(kText1_0), "65");
    f.doneButton()->click();
  });
  EXPECT_EQ(result, "Group therapy@65");
}

TEST_F(FeeFormTest, InsurerSelectionPicksFromTheInsurersOnly) {
  const std::string result = RunBox("", 1029, [&](FeeForm& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Insurance Company Selection Box"));
    QComboBox* list = f.insurerBox();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("@Acme Insurance=ACME"));
    // An editable combo box may hand the focus to its inner line edit, so either one counts.
    EXPECT_TRUE(f.focusWidget() == list || f.focusWidget() == list->lineEdit());
    EXPECT_FALSE(f.textBox(kText1_0)->isVisible());
    Snapshot(f, "insurer_selection");
    // Emitting the signal does not itself move the combo box, so the text checked next shows that
    // the form's handler put the company there.
    emit list->activated(2);  // the user picks Cigna
    EXPECT_EQ(list->currentText(), QStringLiteral("@Cigna=CIGNA"));
    f.doneButton()->click();
  });
  EXPECT_EQ(result, "CIGNA");
  EXPECT_EQ(st.main.ListPick, 2);
}

TEST_F(FeeFormTest, DownInTheInsurerBoxReturnsTheCompanyShown) {
  const std::string result = RunBox("", 1067, [&](FeeForm& f) {
    emit f.insurerBox()->activated(1);
    // Down must end the box on the company shown and not step the list to Cigna first; the index
    // therefore stays at 1.
    Key(f.insurerBox(), Qt::Key_Down);
    EXPECT_EQ(f.insurerBox()->currentIndex(), 1);
  });
  EXPECT_EQ(result, "BCBS");
  EXPECT_EQ(st.feeBox.ListIndexAtKey, 1);
  EXPECT_EQ(st.input.PendingKey, 13);
}

TEST_F(FeeFormTest, StatementCustomisation) {
  const std::string result = RunBox("1.5: PER:: PAY:", 42, [&](FeeForm& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Customize Statement"));
    EXPECT_EQ(f.textBox(kText1_0)->text(), QStringLiteral(" 1.5"));
    EXPECT_FALSE(f.checkBox(kOption1)->isChecked());
    EXPECT_TRUE(f.checkBox(kOption2)->isChecked());
    EXPECT_EQ(f.checkBox(kOption2)->text(), QStringLiteral("Include Account Summary"));
    EXPECT_TRUE(f.label(kLabel1_0)->wordWrap());
    Snapshot(f, "statement_customisation");
    // "PER:" stood for the unticked first option, so ticking it removes that part and leaves "1.5:
    // PAY:".
    f.checkBox(kOption1)->click();
    EXPECT_TRUE(f.checkBox(kOption2)->isChecked());  // independent here
    f.doneButton()->click();
  });
  EXPECT_EQ(result, "1.5: PAY:");
}

TEST_F(FeeFormTest, PrintAppearanceWaitsForAFontThePrinterHas) {
  st.record.FieldPrompts[1][1] = "BOX33A Provider's name {font}";
  // Becomes 1 in the callback after the message. The check at the end shows that the callback ran;
  // otherwise its expectations could be skipped unnoticed.
  int step = 0;
  const std::string result = RunBox("Provider Name{14Arial BoldItalic}", 1, [&](FeeForm& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Set Print Text Appearance"));
    EXPECT_EQ(f.textBox(kText1_0)->text(), QStringLiteral("Provider Name"));
    EXPECT_EQ(f.textBox(kText1_5)->text(), QStringLiteral("14"));
    EXPECT_EQ(f.textBox(kText1_4)->text(), QStringLiteral("Arial"));
    EXPECT_TRUE(f.checkBox(kOption1)->isChecked() && f.checkBox(kOption2)->isChecked());
    EXPECT_TRUE(f.fontHelpButton()->isVisible());
    Snapshot(f, "print_appearance");
    Type(f.textBox(kText1_4), "Nosuchfont");
    // The closing finds no such font: the box tells and waits again.
    screen.afterMessage = [&] {
      step = 1;
      EXPECT_TRUE(f.waiting());
      EXPECT_TRUE(f.isVisible());
      ASSERT_EQ(screen.messagesShown.size(), 1u);
      EXPECT_EQ(screen.messagesShown[0].text,
                "Nosuchfont is not an available printer font.  Type another font name or click on 'Font Help.'");
      // Neither effect is chosen in the dialog, so the Bold and Italic boxes keep their ticks from
      // the opening value and "BoldItalic" is in the result.
      screen.fontAnswers.push_back(frame::FontChoice{"Times New Roman", 11, false, false});
      f.fontHelpButton()->click();
      EXPECT_EQ(f.textBox(kText1_4)->text(), QStringLiteral("TIMES NEW ROMAN"));
      Key(f.textBox(kText1_4), Qt::Key_Return);
    };
    f.doneButton()->click();
  });
  EXPECT_EQ(step, 1);
  EXPECT_EQ(result, "Provider Name{11TIMES NEW ROMAN BoldItalic}");
  EXPECT_EQ(screen.fontsAsked.size(), 1u);
}

TEST_F(FeeFormTest, PrintAppearanceShowsEachCaptionWholeAndNothingOverTheBoxes) {
  st.record.FieldPrompts[1][1] = "BOX33A Provider's name {font}";
  RunBox("Provider Name{14Arial}", 1, [&](FeeForm& f) {
    // The value's own label is empty in this mode: it would lie over the size and font boxes.
    EXPECT_TRUE(f.label(kLabel2)->isHidden());
    QLabel* prompt = f.label(kFontNameLabel);
    ASSERT_TRUE(prompt->isVisible());
    // The caption's width in its own font must fit inside the label, or Qt would cut it off. The
    // next two checks keep the label between the size box and the font box.
    EXPECT_LE(prompt->fontMetrics().horizontalAdvance(prompt->text()), prompt->contentsRect().width());
    EXPECT_LE(prompt->geometry().right(), f.textBox(kText1_4)->geometry().left());
    EXPECT_GE(prompt->geometry().left(), f.textBox(kText1_5)->geometry().right());
    f.doneButton()->click();
  });
}

TEST_F(FeeFormTest, TheProcedureMenuTypesAnotherProcedureIntoTheBox) {
  // Connecting the program sets st.feeBox.Show, through which the menu opens the real form.
  ConnectSubsystems(st);
  ASSERT_TRUE(st.feeBox.Show);
  screen.dialogAnswers.push_back(testing_support::Typed("8"));
  // The form does not exist yet: it is created inside ChooseProcedure below. The step therefore
  // has no context object and looks for the form among the top-level windows.
  QTimer::singleShot(0, [&] {
    FeeForm* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<FeeForm*>(w); f && f->isVisible()) box = f;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(st.entryBox.GridRow, -2);
    Type(box->textBox(kText1_4), "$ description");
    box->doneButton()->click();
  });
  // Closes a box still open after 20 seconds, so that ChooseProcedure returns and the test fails
  // instead of hanging.
  QTimer::singleShot(20000, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<FeeForm*>(w)) w->close();
  });
  std::string text;
  ChooseProcedure(st, st.main, st.entryBox, st.feeBox, text);
  // The literal is split because the "d" and "e" of "description" are hex digits and would be read
  // into the escape.
  EXPECT_EQ(text, "\xF1" "description@");
  EXPECT_EQ(st.entryBox.GridRow, -1);
}

}  // namespace
