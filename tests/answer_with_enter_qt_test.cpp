// The unattended answers of --answer-with-enter and --close-after, off screen: each kind of
// box is answered as Enter answers it, and the calendar window is closed after the given
// number of answers, not before.
#include "answer_with_enter_qt.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <string>

#include "frame/dialog_box.h"
#include "frame/qt_screen_qt.h"
#include "platform/wait_qt.h"
#include "support/app_fixture.h"

namespace {

struct AnswerWithEnterTest : testing_support::AppFixture {
  frame::QtScreen qtScreen{st};
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &qtScreen;
  }
};

TEST_F(AnswerWithEnterTest, EachKindOfBoxGetsTheAnswerOfEnter) {
  program::AnswerWithEnter answers(st, 0);
  // Enter chooses the highlighted button: the first of OK and Cancel, "No" where it is
  // highlighted.
  EXPECT_EQ(frame::AskDialog(st, "Message", "", "", "", 0, "", 0, 2).answer, "1");
  EXPECT_EQ(frame::AskDialog(st, "Question", "", "", "", 1, "", 0, 203).answer, "N");
  EXPECT_EQ(frame::AskDialog(st, "Name?", "", "", "", 2, "SMITH", 0, 2).answer, "SMITH");
  EXPECT_EQ(st.screen->MessageBox("Go on?", "Title", frame::kMbOkCancel), frame::kAnswerOk);
  EXPECT_EQ(st.screen->MessageBox("Save?", "Title", frame::kMbYesNo), frame::kAnswerYes);
  bool cancelled = true;
  EXPECT_EQ(st.screen->InputBox("Prompt", "Title", "Press ENTER", -1, -1, &cancelled), "Press ENTER");
  EXPECT_FALSE(cancelled);
}

TEST_F(AnswerWithEnterTest, TheCalendarWindowClosesAfterTheGivenNumberOfAnswers) {
  QMainWindow calendar;
  calendar.setObjectName(QStringLiteral("calendar"));
  calendar.show();
  program::AnswerWithEnter answers(st, 2);
  EXPECT_EQ(st.screen->MessageBox("First", "Title", frame::kMbOk), frame::kAnswerOk);
  // The answering looks again meanwhile (every 20 ms); one answer is not yet the number.
  for (int i = 0; i < 3; ++i) platform::WaitUntil([] { return false; }, 30);
  EXPECT_TRUE(calendar.isVisible());
  EXPECT_EQ(frame::AskDialog(st, "Second", "", "", "", 0, "", 0, 2).answer, "1");
  EXPECT_TRUE(platform::WaitUntil([&calendar] { return !calendar.isVisible(); }, 10000));
  // Boxes after the close are still answered.
  EXPECT_EQ(st.screen->MessageBox("Third", "Title", frame::kMbOkCancel), frame::kAnswerOk);
}

}  // namespace
