// The named dialog helpers over AskDialog, the one rule for a cancelled box, and the setting of
// the next box's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dialog_box.h"
#include "frame/dialog_state.h"
#include "frame/frame_state.h"
#include "support/scripted_screen.h"

namespace {

using testing_support::DialogAnswer;

const std::string kEsc(1, '\x1b');

// Either sign is enough: an Escape character as the answer, whatever the numbers say, or the pair
// 1 and 27 with an empty answer. An empty answer alone is no cancel, and neither is the pair 13
// and 13 of a list box.
TEST(DialogHelpers, OneRuleTellsACancelledBox) {
  struct Case { const char* what; frame::DialogReply reply; bool cancelled; };
  const Case kCases[] = {
      {"Escape", {kEsc, 1, 27}, true},
      {"Escape without its code", {kEsc, 0, 0}, true},
      {"Cancel of a typed box", {"", 1, 27}, true},
      {"typed answer", {"SMITH", 0, 2}, false},
      {"empty typed answer is no cancel", {"", 0, 2}, false},
      {"OK button", {"1", 0, 1}, false},
      {"Enter in a list box", {"JONES", 13, 13}, false},
  };
  for (const Case& c : kCases) EXPECT_EQ(frame::Cancelled(c.reply), c.cancelled) << c.what;
}

TEST(DialogHelpers, ABoxRefusedBecauseAnotherIsUpCountsAsCancelled) {
  frame::FrameState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  // Set by hand to stand for a box that is already up, so the helpers are refused without a screen
  // having to nest one box in another.
  st.dialog.BoxRunning = true;
  std::string text = "kept";
  EXPECT_FALSE(frame::AskText(st, "Name?", text));
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(frame::AskYesNo(st, "Really?"));
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST(DialogHelpers, AskTheBoxOfTheirKindAndReadItsAnswer) {
  struct Case {
    const char* what;
    DialogAnswer given;
    int16_t kind, layout;
    bool yes;          // AskYesNo's result
    bool accepted;     // AskText's result
  };
  const Case kCases[] = {
      {"Yes", {"Y", 0, 3}, 0, 3, true, true},
      {"No", {"N", 0, 3}, 0, 3, false, true},
      {"Escape", {kEsc, 1, 27}, 0, 3, false, false},
  };
  for (const Case& c : kCases) {
    frame::FrameState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    // The same reply is queued twice, once for each helper. "N" shows the difference between them:
    // it is a no for AskYesNo but ordinary accepted text for AskText.
    screen.dialogAnswers = {c.given, c.given};
    EXPECT_EQ(frame::AskYesNo(st, "Delete it?"), c.yes) << c.what;
    std::string text = "start";
    EXPECT_EQ(frame::AskText(st, "Name?", text, 8), c.accepted) << c.what;
    // The caller's text is replaced only when the box was accepted; after Escape it still reads
    // "start", so callers can go on using it without a copy.
    EXPECT_EQ(text, c.accepted ? c.given.answer : "start") << c.what;
    ASSERT_EQ(screen.dialogsAsked.size(), 2u) << c.what;
    EXPECT_EQ(screen.dialogsAsked[0].kind, 0);
    EXPECT_EQ(screen.dialogsAsked[0].layout, 3);
    EXPECT_EQ(screen.dialogsAsked[1].kind, 2);
    EXPECT_EQ(screen.dialogsAsked[1].layout, 2);
    EXPECT_EQ(screen.dialogsAsked[1].answer, "start");
    // The last argument of AskText reaches the box as its code, which the form uses as the width
    // of the answer field.
    EXPECT_EQ(screen.dialogsAsked[1].code, 8);
  }
}

TEST(DialogHelpers, InformShowsItsLinesWithAnOkButton) {
  frame::FrameState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  screen.dialogAnswers = {{"1", 0, 1}};
  frame::Inform(st, "Saved.", "All is well.");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Saved.");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "All is well.");
  EXPECT_EQ(screen.dialogsAsked[0].kind, 1);
  EXPECT_EQ(screen.dialogsAsked[0].layout, 1);
}

}  // namespace

namespace {

TEST(SilentScreen, AFreshStateHasAScreenThatChangesNothing) {
  frame::FrameState st;
  ASSERT_NE(st.screen, nullptr);
  // The screen of a fresh state refuses: No where that is offered, otherwise Cancel. Code that
  // runs without a real screen therefore never gets a yes to a question such as a deletion.
  EXPECT_EQ(st.screen->MessageBox("Delete?", "KEVRA", frame::kMbYesNo), frame::kAnswerNo);
  EXPECT_EQ(st.screen->MessageBox("Go on?", "KEVRA", frame::kMbOkCancel), frame::kAnswerCancel);
  bool cancelled = false;
  // The default date is not handed back. The result is empty and the flag is set, so a caller can
  // tell this from an empty entry that was confirmed.
  EXPECT_EQ(st.screen->InputBox("Date?", "KEVRA", "03/15/2022", -1, -1, &cancelled), "");
  EXPECT_TRUE(cancelled);
  // The box keeps the answer it was given.
  frame::DialogReply r = frame::AskDialog(st, "Name?", "", "", "", 2, "SMITH", 0, 2);
  EXPECT_EQ(r.answer, "SMITH");
  EXPECT_EQ(r.layout, 2);
  EXPECT_FALSE(frame::AskYesNo(st, "Really?"));
}

}  // namespace

namespace {

TEST(DialogHelpers, ButtonsAreSetFromTheFirstOnAndTheLaterOnesKeepTheirCaptions) {
  frame::DialogState dialog;
  dialog.DialogCaptions[0] = "unused";
  dialog.SetButtons({"OK", "Return to Calendar", "EXIT program", "Backup && EXIT", "Backup All && EXIT"});
  // Four captions over five: slots 1 to 4 are overwritten, slot 5 keeps "Backup All && EXIT" from
  // the first call, and slot 0 is not touched by either.
  dialog.SetButtons({"Backup && EXIT", "Backup All && EXIT", "EXIT program", "Cancel"});
  // Copies slots 0 to 6, one past the last caption set, to show that slot 6 is still empty.
  const std::vector<std::string> shown(dialog.DialogCaptions.begin(), dialog.DialogCaptions.begin() + 7);
  EXPECT_EQ(shown, (std::vector<std::string>{"unused", "Backup && EXIT", "Backup All && EXIT", "EXIT program", "Cancel",
                                             "Backup All && EXIT", ""}));
  EXPECT_EQ(dialog.DialogCaptions.size(), 501u) << "the buttons' list keeps its size";
}

}  // namespace
