// A new password typed into the real dialog box: its characters are masked, as in the opening
// screen's password row, while the other boxes show what is typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/dialog_box.h"
#include "frame/dialog_form.h"
#include "frame/line_cipher.h"
#include "frame/password.h"
#include "frame/qt_screen_qt.h"
#include "support/temp_folder.h"

namespace {

using frame::DialogForm;

TEST(PasswordEntryForm, TheNewPasswordIsMaskedAndTheOtherAnswersAreNot) {
  testing_support::TempFolder folder("kevra_password_entry");
  AppState st;
  frame::QtScreen screen(st);
  st.screen = &screen;
  st.settings.ProgramFolder = folder.path();
  st.settings.UserExt = "kvr";
  st.security.PasswordPending = 0;  // settings line 19 holds "~"
  st.settings.UserData[67] = ", 0, 0,,,7,,0-1,";

  struct Seen {
    std::string message;
    QLineEdit::EchoMode echo;
    bool answerShown;
  };
  std::vector<Seen> seen;
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    QLineEdit* box = f.AnswerBox();
    const std::string message = st.dialog.Args.line1;
    seen.push_back({message, box->echoMode(), box->isVisible()});
    if (message.find("password") == std::string::npos) {
      // The security level: "Set Password".
      f.Button(5)->click();
      return;
    }
    box->setText(QStringLiteral("secret"));
    f.Button(0)->click();  // OK
  });
  std::string text;
  frame::CheckPasswordAndSecurity(st, text, frame::SecurityMode::SecurityDialog);
  DialogForm::SetWaitingHook({});

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[1].message.find("Please type a password"), std::string::npos);
  EXPECT_NE(seen[2].message.find("retype"), std::string::npos);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(seen[i].answerShown);
    EXPECT_EQ(seen[i].echo, QLineEdit::Password) << seen[i].message;
  }
  EXPECT_EQ(st.security.PasswordDigest, frame::PasswordDigestOf("SECRET"));

  // A box asked after the password prompts shows its answer as typed.
  QLineEdit::EchoMode after = QLineEdit::Password;
  DialogForm::SetWaitingHook([&](DialogForm& f) {
    after = f.AnswerBox()->echoMode();
    f.Button(0)->click();
  });
  std::string l1 = "A date:", l2, l3, l4, answer = "03/15/2022";
  int16_t kind = 1003, code = 0, layout = 1;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  DialogForm::SetWaitingHook({});
  EXPECT_EQ(after, QLineEdit::Normal);
}

}  // namespace
