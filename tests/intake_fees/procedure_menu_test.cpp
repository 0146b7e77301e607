// The procedure menu: what it shows, what each answer gives, the choice posted from the
// calendar's Procedure menu, the procedure typed into the fee box, and the menu captions.
#include "intake_fees/procedure_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "frame/colour_scheme.h"
#include "intake_fees/fee_box_session.h"
#include "main_window/fake_calendar_view.h"
#include "support/scripted_screen.h"

namespace {

using namespace intake_fees;
using testing_support::Escape;
using testing_support::Typed;

struct ProcedureMenuTest : ::testing::Test {
  AppState st;
  testing_support::ScriptedScreen screen;
  main_window_test::FakeCalendarView view;

  void SetUp() override {
    st.screen = &screen;
    st.main.View = &view;
    st.clients.combo = &view.combo;
    auto& u = st.settings.UserData;
    u[59] = "Intake evaluation@150#";
    u[60] = "Couples session@110";
    u[61] = "Group therapy@60";
    u[62] = "";
    u[63] = "Testing";
    u[64] = "Report writing@90";
  }
  // ChooseProcedure reads the request from text and leaves the chosen procedure in the same
  // string, which is empty when the user gives up.
  std::string Choose(const std::string& request = "") {
    std::string text = request;
    ChooseProcedure(st, st.main, st.entryBox, st.feeBox, text);
    return text;
  }
  // Looking up a caption that was never set adds an empty one, so "" can mean either case. To
  // prove that an item was not touched, use count.
  std::string Caption(int item) { return view.menuCaptions[{"proced", item}]; }
};

TEST_F(ProcedureMenuTest, TheMenuShowsTheUserProceduresTwoToALine) {
  const auto lines = ProcedureMenuLines(st.settings.UserData);
  const std::string cr = "\r";
  // The left column is 39 characters wide: five for the number and 34 for the description, filled
  // up with blanks.
  EXPECT_EQ(lines[0], "  1: or J: Indiv user def'd" + std::string(12, ' ') + "  2: Intake evaluation" + cr);
  EXPECT_EQ(lines[1], "  3: Couples session" + std::string(19, ' ') + "  4: Group therapy" + cr);
  EXPECT_EQ(lines[2], "  5: " + std::string(34, ' ') + "  6: Testing" + cr);
  EXPECT_EQ(lines[3], "  7: Report writing" + std::string(20, ' ') + "  8: TO SPECIFY OTHER PROCEDURE");
  st.settings.UserData[60] = std::string(50, 'x');
  // A long description runs past the column: the first 41 characters hold the number and 36 of the
  // 50 x's.
  EXPECT_EQ(ProcedureMenuLines(st.settings.UserData)[1].substr(0, 41), "  3: " + std::string(36, 'x'));

  screen.dialogAnswers.push_back(Escape());
  Choose();
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const frame::DialogArgs& asked = screen.dialogsAsked[0];
  EXPECT_EQ(asked.line4, lines[0]);  // the top line
  // The dialog numbers its lines from the bottom up, so the first menu line goes to line4 and the
  // last to line1.
  EXPECT_EQ(asked.line1, lines[3]);
  EXPECT_EQ(asked.kind, 1);
  EXPECT_EQ(asked.layout, 1);
}

TEST_F(ProcedureMenuTest, EachAnswerGivesItsProcedure) {
  // Answers 2 to 7 give the answer plus 9, so "4" gives "13". Procedure 10 is the result for 0, 1
  // and J in either case, and also for a choice whose settings line is empty.
  struct Case {
    const char* answer;
    const char* result;
  } cases[] = {
      {"4", "13"}, {"2", "11"}, {"7", "16"}, {"J", "10"}, {"j", "10"}, {"0", "10"}, {"1", "10"},
      {"5", "10"},  // settings line 62 is empty
      {"\x1b", ""},
  };
  for (const Case& c : cases) {
    // "\x1b" only marks the case to be answered with Escape. The std::string makes this a
    // comparison of text and not of pointers.
    screen.dialogAnswers.push_back(c.answer == std::string("\x1b") ? Escape() : Typed(c.answer));
    EXPECT_EQ(Choose(), c.result) << c.answer;
  }
  EXPECT_EQ(screen.unexpected, 0);
  EXPECT_EQ(screen.beeps, 0);
}

TEST_F(ProcedureMenuTest, AnAnswerOutsideTheMenuBeepsAndAsksAgain) {
  screen.dialogAnswers.push_back(Typed("9"));
  screen.dialogAnswers.push_back(Typed("x"));
  screen.dialogAnswers.push_back(Typed("3"));
  EXPECT_EQ(Choose(), "12");
  EXPECT_EQ(screen.beeps, 2);
  EXPECT_EQ(screen.dialogsAsked.size(), 3u);
}

TEST_F(ProcedureMenuTest, ThePromptLinesAreClearedWithoutABeep) {
  screen.SetPrompt(0, "Which procedure?");
  screen.dialogAnswers.push_back(Typed("2"));
  Choose();
  EXPECT_EQ(screen.Prompt(0), "");
  EXPECT_EQ(screen.beeps, 0);
}

TEST_F(ProcedureMenuTest, TheCaptionRequestRefreshesTheMenuOnly) {
  screen.SetPrompt(0, "kept");
  // The request must work the same with and without a pending command. It must also ignore
  // CommandChoice 18, which opens the fee box when kChangeProcedure is posted.
  for (int16_t pending : {int16_t{0}, int16_t{406}}) {
    st.input.PostCommandCode(pending);
    st.main.CommandChoice = 18;
    // Without this the captions of the first round would satisfy the checks of the second.
    view.menuCaptions.clear();
    view.menuVisible.clear();
    EXPECT_EQ(Choose(kRefreshProcedureCaptions), kRefreshProcedureCaptions);
    EXPECT_EQ(Caption(14), "Group therapy");
    EXPECT_TRUE((view.menuVisible[{"proced", 14}]));
    EXPECT_EQ(Caption(12), "Intake evaluation");
    EXPECT_EQ(Caption(15), "");
    EXPECT_EQ(Caption(16), "Testing");
    for (int item = 12; item <= 17; ++item) EXPECT_TRUE((view.menuEnabled[{"proced", item}])) << item;
    EXPECT_EQ(view.menuCaptions.count({"proced", 18}), 0u);
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(screen.Prompt(0), "kept");
}

TEST_F(ProcedureMenuTest, SettingsChangedSinceTheLastCallShowAtOnce) {
  screen.dialogAnswers.push_back(Escape());
  Choose();
  EXPECT_EQ(Caption(13), "Couples session");
  st.settings.UserData[60] = "Family session@120";
  screen.dialogAnswers.push_back(Escape());
  Choose();
  EXPECT_EQ(Caption(13), "Family session");
  EXPECT_NE(screen.dialogsAsked[1].line3.find("  3: Family session"), std::string::npos);
}

TEST_F(ProcedureMenuTest, APostedMenuChoiceIsTakenWithoutAsking) {
  st.input.PostCommand(frame::Command::kChangeProcedure);
  struct Case {
    int16_t item;
    const char* result;
  } cases[] = {{14, "13"}, {12, "11"}, {15, "10"}, {17, "16"}};
  // The command is posted once and serves all four calls, so choosing does not use it up. An item
  // gives its number less 1, except item 15, whose settings line is empty and which gives 10.
  for (const Case& c : cases) {
    st.main.CommandChoice = c.item;
    EXPECT_EQ(Choose(), c.result) << c.item;
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ProcedureMenuTest, APostedChoiceOutsideTheMenuIsAskedForOnce) {
  st.input.PostCommand(frame::Command::kChangeProcedure);
  st.main.CommandChoice = -1;  // the submenu's parent
  // After the beep the question is put although the command is still pending; the bad choice is
  // not tried a second time.
  screen.dialogAnswers.push_back(Typed("2"));
  EXPECT_EQ(Choose(), "11");
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

// The fee box as the user fills it: the description typed, Done pressed.
struct TypedProcedure {
  AppState& st;
  std::string description, fee;
  bool giveUp = false;
  int16_t rowSeen = 0;
  int shown = 0;
  // Plays the user's part while ChooseProcedure waits. It notes GridRow before the box opens,
  // fills in the two texts and then repeats until a pass and the closing both succeed. CloseFeeBox
  // is tried only after FeeBoxPass has returned true.
  void operator()() {
    ++shown;
    rowSeen = st.entryBox.GridRow;
    FeeBox box;
    OpenFeeBox(*st.screen, st.clients, st.record, st.entryBox, st.editor, st.main, box);
    box.view[kText1_4].text = description;
    box.view[kText1_0].text = fee;
    if (giveUp)
      FeeBoxGivenUp(st.entryBox);
    else
      FeeBoxFinished(st.entryBox);
    while (!(FeeBoxPass(st.entryBox, st.main, box) &&
             CloseFeeBox(st, st.entryBox, st.editor, st.main, st.print, st.feeBox, box))) {
    }
  }
};

TEST_F(ProcedureMenuTest, OtherProceduresAreTypedIntoTheFeeBox) {
  // The result is "\xF1", the description, "@" and the fee, and the "@" stays when there is no
  // fee. A leading "$ " is dropped. The literals are split after \xF1 because a hex escape takes
  // in all hex digits that follow, such as the d of "description".
  struct Case {
    const char* description;
    const char* fee;
    bool giveUp;
    const char* result;
  } cases[] = {
      {"$ description", "", false, "\xF1" "description@"},
      {"Home visit", "140", false, "\xF1" "Home visit@140"},
      {"Home visit", "140", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TypedProcedure user{st, c.description, c.fee, c.giveUp};
    // The reference makes Show call this very object; a copy would leave user.shown and
    // user.rowSeen at 0.
    st.feeBox.Show = std::ref(user);
    // The old cell text, the abort request and the file error stand for what earlier work left
    // behind. None of it may reach the result, and the last two must be cleared afterwards.
    st.entryBox.GridCellText = "left over";
    st.main.RequestAbort();
    st.SetFileErrorNumber(5);
    screen.dialogAnswers.push_back(Typed("8"));
    EXPECT_EQ(Choose(), c.result);
    EXPECT_EQ(user.shown, 1);
    EXPECT_EQ(user.rowSeen, -2);
    EXPECT_EQ(st.entryBox.GridRow, -1);
    EXPECT_EQ(st.FileError, 0);
    EXPECT_EQ(st.main.AbortRequest, 0);
  }
}

TEST_F(ProcedureMenuTest, MenuItem18AsksForAnotherProcedure) {
  TypedProcedure user{st, "Phone session", "45"};
  st.feeBox.Show = std::ref(user);
  st.input.PostCommand(frame::Command::kChangeProcedure);
  // Item 18 goes straight to the fee box, without the menu question that answer 8 comes from.
  st.main.CommandChoice = 18;
  EXPECT_EQ(Choose(), "\xF1" "Phone session@45");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ProcedureMenuTest, AppliedColoursRefreshTheCaptions) {
  // Choose is not called here: applying the colours is enough to set the captions.
  frame::ApplyColorScheme(st);
  EXPECT_EQ(Caption(17), "Report writing");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST(ProcedureDescriptions, TheDescriptionEndsBeforeTheFee) {
  EXPECT_EQ(ProcedureDescription("Group therapy@60"), "Group therapy");
  EXPECT_EQ(ProcedureDescription("Testing"), "Testing");
  EXPECT_EQ(ProcedureDescription("@60"), "");
  EXPECT_EQ(ProcedureDescription(""), "");
}

}  // namespace
