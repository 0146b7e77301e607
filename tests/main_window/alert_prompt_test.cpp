// Setting, changing and removing an alert from the calendar (F5, 701 and 705) on the week of
// Monday 14 March 2022.
#include "main_window/alert_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/engine_fixture.h"

namespace {

using calendar_test::kMon;
using calendar_test::kRow900;
using testing_support::Button;
using testing_support::Typed;

const std::string kRefusal = "Alert can only be set on last scheduled appointment for this patient!";

TEST(AlertDefault, ComesFromTheNotesAlert) {
  const std::string sep = calendar_data::EntryNoteSeparator();
  // The first ":" ends the target, so "two: parts" stays whole as the message. A target can be a
  // session number, a date after a backslash, or both; the "#" is dropped but the backslash stays.
  // An empty message still counts as an alert, and blanks in front do no harm.
  const struct {
    std::string note, target, message;
    bool kept;
  } cases[] = {
      {"#3:call mom=ALERT! comment", "3", "call mom", true},
      {"  #12:=ALERT! " + sep + "this session", "12", "", true},
      {"\\04/01/2022:renew=ALERT! ", "\\04/01/2022", "renew", true},
      {"#5\\04/01/2022:two: parts=ALERT! ", "5\\04/01/2022", "two: parts", true},
      {"plain comment", "", "", false},
      {"comment" + sep + "#3:late=ALERT! ", "", "", false},  // an alert only counts before the separator
      {"", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const main_window::AlertDefault d = main_window::AlertDefaultFromNote(c.note);
    EXPECT_EQ(d.target, c.target);
    EXPECT_EQ(d.message, c.message);
    EXPECT_EQ(d.kept, c.kept);
  }
}

class AlertPromptTest : public calendar_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Points the prompt at the Monday slot which the tests fill.
    At(1, kRow900);
  }
  // Posts the command and runs the prompt once. Whatever the user does, and also when there is
  // nothing to do, the prompt must return kShowSlotInfo, so this is checked here for each call.
  void Prompt(int16_t command) {
    st.input.PostCommandCode(command);
    main_window::LoopState loop;
    EXPECT_EQ(main_window::AlertPrompt(st.Appointments(), loop), main_window::LoopEntry::kShowSlotInfo);
  }
  // A later appointment of JS on Wednesday.
  void AddLater() { Put(kMon + 2, 5, "JS", 1200, 4, 4, 3); }
  const std::string kAlert = "#3:call mom=ALERT! comment";
};

TEST_F(AlertPromptTest, SetOrEditOffersTheExistingAlert) {
  Put(kMon, kRow900, "JS", 900, 6, 3, 3, kAlert);
  // The first answer is the new target, the second the message. Only the alert in front of the
  // comment is rewritten.
  screen.dialogAnswers = {Typed("#7"), Typed("call mom")};
  Prompt(701);
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  const frame::DialogArgs& asked = screen.dialogsAsked[0];
  EXPECT_EQ(asked.answer, "3");
  // Layout 30 goes with the third button, which removes the alert; without an alert the layout is
  // 20 and that caption is empty.
  EXPECT_EQ(asked.layout, 30);
  EXPECT_EQ(asked.kind, 3);
  EXPECT_EQ(asked.line3, "input alerts for both session # and date, separating them by a space.");
  EXPECT_EQ(st.dialog.DialogCaptions[3], "Remove Existing Alert");
  // The kept message is offered with the new target.
  EXPECT_EQ(screen.dialogsAsked[1].answer, "call mom");
  EXPECT_EQ(Note(kMon, kRow900), "#7:call mom=ALERT! comment");

  // Without an alert: two buttons and no default.
  Put(kMon, kRow900, "JS", 900, 6, 3, 3, "comment");
  // Dialogs pile up in this list, so it is emptied to make index 0 the first one of the second
  // prompt.
  screen.dialogsAsked.clear();
  // An empty message is accepted and still sets an alert.
  screen.dialogAnswers = {Typed("#9"), Typed("")};
  Prompt(0);  // F5
  EXPECT_EQ(screen.dialogsAsked[0].layout, 20);
  EXPECT_EQ(screen.dialogsAsked[0].answer, "");
  EXPECT_EQ(st.dialog.DialogCaptions[3], "");
  EXPECT_EQ(Note(kMon, kRow900), "#9:=ALERT! comment");
}

TEST_F(AlertPromptTest, RemovingAndCancelling) {
  // An alert can be removed from any appointment, but set only on the last one. The field asked
  // counts the refusal as a dialog too. With an alert present, the refusal comes after the target
  // is typed, so two dialogs appear; without one it comes at once.
  const struct {
    const char* what;
    int16_t command;
    bool withAlert, later;
    testing_support::DialogAnswer answer;
    size_t asked;
    std::string note;
    bool refused;
  } cases[] = {
      {"the Remove button", 701, true, false, Button(3), 1, "comment", false},
      {"3 typed alone", 0, true, false, Typed("3"), 1, "comment", false},
      {"CANCEL", 701, true, false, {base::Chr(27), 1, 27}, 1, "#3:call mom=ALERT! comment", false},
      {"Escape", 0, true, false, testing_support::Escape(), 1, "#3:call mom=ALERT! comment", false},
      {"705 with an alert", 705, true, false, {}, 0, "comment", false},
      {"705 without one", 705, false, false, {}, 0, "comment", false},
      {"705 on an appointment that is not the last", 705, true, true, {}, 0, "comment", false},
      {"Remove on an appointment that is not the last", 701, true, true, Button(3), 1, "comment", false},
      {"setting on one that is not the last", 701, true, true, Typed("#8"), 2, "#3:call mom=ALERT! comment", true},
      {"setting on one without an alert", 701, false, true, {}, 1, "comment", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes out the appointment that AddLater put in row 5 for an earlier case, so that the cases
    // do not depend on their order.
    for (int d = kMon; d <= kMon + 7; ++d) calendar_data::EmptySlot(st.grid, d, 5);
    Put(kMon, kRow900, "JS", 900, 6, 3, 3, c.withAlert ? kAlert : "comment");
    if (c.later) AddLater();
    screen.dialogsAsked.clear();
    screen.dialogAnswers.clear();
    // A refusal needs Button(1) to close its message. With two dialogs the target is typed first;
    // with one, the case's own answer is not used. Command 705 asks nothing, so nothing is queued.
    if (c.asked >= 1 && !c.refused) screen.dialogAnswers.push_back(c.answer);
    if (c.refused && c.asked == 2) screen.dialogAnswers = {c.answer, Button(1)};
    if (c.refused && c.asked == 1) screen.dialogAnswers = {Button(1)};
    Prompt(c.command);
    ASSERT_EQ(screen.dialogsAsked.size(), c.asked);
    EXPECT_EQ(Note(kMon, kRow900), c.note);
    // The refusal stands in line2 of the last dialog. In the other cases that line must be empty.
    EXPECT_EQ(screen.dialogsAsked.empty() ? "" : screen.dialogsAsked.back().line2, c.refused ? kRefusal : std::string(""));
    if (c.refused) {
      EXPECT_EQ(screen.dialogsAsked.back().line1, " Press <ENTER> or click <OK>.");
    }
  }
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(AlertPromptTest, NothingOnAnEmptySlotOrAnOffWeekMark) {
  // Neither an empty slot nor the ">>" mark is an appointment that could carry an alert, so the
  // prompt must end without a question and leave the note empty.
  for (const std::string& text : {std::string(), std::string(">>")}) {
    SCOPED_TRACE(text);
    Put(kMon, kRow900, text, 0, 5, 0, 0, "");
    Prompt(701);
    EXPECT_TRUE(screen.dialogsAsked.empty());
    EXPECT_EQ(Note(kMon, kRow900), "");
  }
}

}  // namespace
