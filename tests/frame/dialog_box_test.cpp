/*
 * Checks the dialog calls against a scripted screen: what comes back through the caller's
 * variables, when a beep sounds, and what becomes of a box asked for while another is up. The
 * fixture points the frame state at the screen. A test that expects a box to be answered queues
 * the reply in dialogAnswers first, because the call returns only once the box is done, and then
 * reads dialogsAsked to see the arguments the box was given.
 */
#include "frame/dialog_box.h"

#include <gtest/gtest.h>

#include "frame/frame_state.h"
#include "support/scripted_screen.h"

namespace {

using testing_support::Button;
using testing_support::ScriptedScreen;
using testing_support::Typed;

class DialogBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { st.screen = &screen; }
  frame::FrameState st;
  ScriptedScreen screen;
};

TEST_F(DialogBoxTest, AnswerComesBackThroughTheCallersVariables) {
  screen.dialogAnswers.push_back(Typed("SMITH"));
  std::string l1 = "Name?", l2 = "two", l3, l4;
  int16_t kind = 1002, code = 0, layout = 2;
  std::string answer = "default";
  st.dialog.DepositDateText = "1/2/2026";
  st.dialog.KevraMode[1] = 1;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].answer, "default");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "two");
  EXPECT_EQ(answer, "SMITH");
  EXPECT_EQ(code, 13);
  EXPECT_EQ(layout, 13);
  EXPECT_EQ(l1, "Name?");
  EXPECT_EQ(kind, 1002);
  // The shared arguments do not outlive the call: layout goes back to -1, and the deposit date and
  // the KevraMode entry set above are cleared, so the next box does not inherit them.
  EXPECT_EQ(st.dialog.Args.layout, -1);
  EXPECT_EQ(st.dialog.Args.open, 0);
  EXPECT_TRUE(st.dialog.DepositDateText.empty());
  EXPECT_EQ(st.dialog.KevraMode[1], 0);
  EXPECT_EQ(st.dialog.DialogCaptions[1], "OK");
  EXPECT_EQ(st.dialog.DialogCaptions[2], "Cancel");
}

TEST_F(DialogBoxTest, NegativeLayoutShowsNothingAndChangesNothing) {
  std::string l1 = "x", l2, l3, l4, answer = "keep";
  int16_t kind = 1, code = 7, layout = -5;
  // A shown box with layout 2 replaces this caption with "OK", as the test above sees, so finding
  // "mine" afterwards proves that a negative layout returns before the captions are filled.
  st.dialog.DialogCaptions[1] = "mine";
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(answer, "keep");
  EXPECT_EQ(code, 7);
  EXPECT_EQ(layout, -5);
  EXPECT_EQ(st.dialog.DialogCaptions[1], "mine");
  EXPECT_EQ(screen.beeps, 0);
}

TEST_F(DialogBoxTest, BeepOnlyForTenThousandsOne) {
  struct Case { int16_t layout; int beeps; };
  // The ten-thousands digit must be exactly 1: 10001 / 10000 gives 1, while 1001 gives 0 and 20001
  // gives 2.
  const Case cases[] = {{10001, 1}, {1001, 0}, {1, 0}, {20001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    screen.beeps = 0;
    screen.dialogAnswers.push_back(Button(1));
    frame::AskDialog(st, "m", "", "", "", 1, "", 0, c.layout);
    EXPECT_EQ(screen.beeps, c.beeps);
  }
}

TEST_F(DialogBoxTest, OpenIsRestoredAfterACall) {
  st.dialog.Args.open = 1;  // as inside another call
  screen.dialogAnswers.push_back(Button(1));
  frame::AskDialog(st, "m", "", "", "", 1, "", 0, 1);
  EXPECT_EQ(st.dialog.Args.open, 1);
}

// A screen whose box, while it waits, lets an event handler ask for a second box.
class NestingScreen : public ScriptedScreen {
 public:
  frame::FrameState* st = nullptr;
  frame::DialogReply inner;
  frame::DialogArgs seenAfterInner;
  void RunDialogBox(frame::DialogArgs& args) override {
    // Runs before the base class answers the first box, so that box still counts as running and
    // this call is refused. The copy of args is taken afterwards to show that the refusal left it
    // alone.
    inner = frame::AskDialog(*st, "second", "", "", "", 1, "", 0, 1);
    seenAfterInner = args;
    ScriptedScreen::RunDialogBox(args);
  }
};

TEST(DialogBoxNesting, SecondBoxIsRefusedAndTheFirstKept) {
  frame::FrameState st;
  NestingScreen screen;
  screen.st = &st;
  st.screen = &screen;
  screen.dialogAnswers.push_back(testing_support::Typed("first answer"));
  frame::DialogReply outer = frame::AskDialog(st, "first", "", "", "", 2, "dflt", 0, 2);
  // Only the first box reached the screen; its arguments were not overwritten.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "first");
  EXPECT_EQ(screen.seenAfterInner.line1, "first");
  EXPECT_EQ(screen.seenAfterInner.answer, "dflt");
  EXPECT_EQ(outer.answer, "first answer");
  // The refused one answers as cancelled.
  EXPECT_EQ(screen.inner.answer, std::string(1, '\x1b'));
  EXPECT_EQ(screen.inner.code, 1);
  EXPECT_EQ(screen.inner.layout, 27);
  EXPECT_EQ(st.dialog.RefusedBoxes, 1);
  EXPECT_FALSE(st.dialog.BoxRunning);
}

}  // namespace
