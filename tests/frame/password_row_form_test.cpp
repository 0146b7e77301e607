#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "frame/opening_screen_form.h"
#include "frame/password.h"
#include "support/scripted_screen.h"

namespace {

using frame::OpeningScreen;

// Sends one key to the widget. The text is what a line edit inserts, so keys such as Shift and
// Backspace are sent without any.
void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const std::string& text) {
  for (char c : text) {
    bool upper = c >= 'A' && c <= 'Z';
    if (upper) Key(w, Qt::Key_Shift, QString(), Qt::ShiftModifier);
    // Qt's key codes for letters are those of the capitals, so 'a' is sent as 'A' with "a" as its
    // text. Other characters go out under their own code, and a capital carries the Shift
    // modifier.
    Key(w, c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c, QString(QChar(c)), upper ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

class PasswordRowForm : public ::testing::Test {
 protected:
  frame::FrameState st;
  testing_support::ScriptedScreen screen;
  int runs = 0;

  void SetUp() override {
    st.screen = &screen;
    st.security.PasswordPending = 0;  // settings line 19 holds "~"
    // Seven commas make this the eighth field: the level 2 followed directly by the digest, and a
    // closing comma without which the field is not read.
    st.settings.UserData[67] = ",,,,,,,2" + std::to_string(frame::PasswordDigestOf("SECRET")) + ",";
    std::string none;
    // The line has to be parsed before a form is made, or the digest would not yet be in the state
    // and the row would stay hidden.
    frame::CheckPasswordAndSecurity(st, none, frame::SecurityMode::ParseOnly);
  }
};

}  // namespace

// Each row of the table ends with the same six letters in the box by another way of typing. Case
// does not matter, as the entry is compared in capitals: "SeCreT" matches the digest of "SECRET".
TEST_F(PasswordRowForm, RowShownAndTheRightPasswordRuns) {
  struct Case {
    const char* what;
    std::function<void(QLineEdit*)> typing;
  } cases[] = {
      {"plain", [](QLineEdit* box) { Type(box, "secret"); }},
      {"shift and capitals", [](QLineEdit* box) { Type(box, "SeCreT"); }},
      {"backspace", [](QLineEdit* box) {
         Type(box, "secrex");
         Key(box, Qt::Key_Backspace);
         Type(box, "t");
       }},
      {"keypad", [](QLineEdit* box) {
         Type(box, "secret");
         Key(box, Qt::Key_Backspace);
         Key(box, Qt::Key_T, QStringLiteral("t"), Qt::KeypadModifier);
       }},
  };
  for (const auto& c : cases) {
    runs = 0;
    // The state is shared by all rows, so an end request of one row must not be taken for the next
    // one's.
    st.input.ClearEndRequest();
    OpeningScreen form(st, [&] { ++runs; }, QSize(1024, 768));
    form.show();
    QApplication::processEvents();
    ASSERT_FALSE(form.Password()->isHidden()) << c.what;
    ASSERT_FALSE(form.Passwordlab()->isHidden()) << c.what;
    EXPECT_EQ(form.Password()->echoMode(), QLineEdit::Password);
    c.typing(form.Password());
    form.Command1()->click();
    EXPECT_EQ(runs, 1) << c.what;
    EXPECT_FALSE(st.input.EndRequested) << c.what;
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(PasswordRowForm, WrongPasswordEndsTheProgram) {
  OpeningScreen form(st, [&] { ++runs; }, QSize(1024, 768));
  form.show();
  QApplication::processEvents();
  Type(form.Password(), "wrong");
  form.Command1()->click();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  // The message shows one star for each typed character, five for "wrong", and not the entry
  // itself.
  EXPECT_EQ(screen.dialogsAsked[0].line1, "***** is not the correct password");
}

TEST_F(PasswordRowForm, OverLongEntryPressesRun) {
  OpeningScreen form(st, [&] { ++runs; }, QSize(1024, 768));
  form.show();
  QApplication::processEvents();
  Type(form.Password(), "secretsecre");  // 11 characters: longer than any password
  // Run is not clicked here: the eleventh character alone triggers the check, which fails and ends
  // the program.
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(PasswordRowForm, NoRowWithoutAStoredPasswordOrWithTheFeatureOff) {
  struct Case {
    int16_t pending;
    // "2," has a level but no digest, "00," has the digest 0, and the last row has a real digest
    // with the feature switched off by a pending value of 1. In all three Run must start the
    // program without a password.
    std::string field;
  } cases[] = {{0, "2,"}, {0, "00,"}, {1, "2" + std::to_string(frame::PasswordDigestOf("SECRET")) + ","}};
  for (const auto& c : cases) {
    frame::FrameState fresh;
    fresh.screen = &screen;
    fresh.security.PasswordPending = c.pending;
    fresh.settings.UserData[67] = ",,,,,,," + c.field;
    std::string none;
    frame::CheckPasswordAndSecurity(fresh, none, frame::SecurityMode::ParseOnly);
    int ran = 0;
    OpeningScreen form(fresh, [&] { ++ran; }, QSize(1024, 768));
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.Password()->isHidden()) << c.field;
    form.Command1()->click();
    EXPECT_EQ(ran, 1) << c.field;
  }
}
