// The change menu on the week of Monday 14 March 2022: name, visit number and the two kinds
// of comment, its refusals, and Escape keeping every field.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "intake_fees/fee_state.h"

namespace {

using calendar_test::kMon;
using calendar_test::kRow900;
using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;

const std::string kSep = calendar_data::EntryNoteSeparator();
const std::string& kPart = intake_fees::PartSeparator;

// Each test begins with the cursor on Monday's 9:00 slot, puts an appointment there, sends a
// command through Change and then reads the grid back.
class ChangeMenu : public calendar_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    At(1, kRow900);
  }
  // The answers are queued before Run, which uses them up in order. Clearing dialogsAsked first
  // makes index 0 the first dialog of this call. The closing checks fail a test whose script is
  // too long or too short, so a case also fixes how many questions are asked.
  void Change(int16_t command, std::vector<testing_support::DialogAnswer> answers) {
    screen.dialogsAsked.clear();
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    st.input.PostCommandCode(command);
    Run(calendar_data::EditOp::kChange);
    EXPECT_EQ(screen.unexpected, 0);
    EXPECT_TRUE(screen.dialogAnswers.empty()) << "an answer was not asked for";
  }
  // Looks through the dialogs of the latest Change, which empties the list when it starts, so call
  // it before the next Change.
  bool Asked(const std::string& part) const {
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i)
      if (screen.DialogText(i).find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ChangeMenu, NameAndVisitNumber) {
  Put(kMon, kRow900, "JS", 900, 6, 3, 3);
  Put(kMon + 2, 5, "JS", 1200, 4, 4, 3);
  Put(kMon + 7, kRow900, "JS", 900, 6, 5, 3);
  Change(401, {Escape()});
  EXPECT_EQ(Text(kMon, kRow900), "JS");
  Change(401, {Typed("js2")});
  EXPECT_EQ(Text(kMon, kRow900), "JS2");
  // The name goes back to JS because the two later entries still carry it, and the renumbering
  // below has to find them as the same client's visits.
  Text(kMon, kRow900) = "JS";

  // Visit 3 becomes 5: the following visits go on 6, 7.
  Change(407, {Typed("5")});
  // The recorded answer is what the field held when the dialog opened, not what was typed: it
  // shows the old visit 3, with a leading space, although 5 is entered.
  EXPECT_EQ(screen.dialogsAsked[0].answer, " 3");
  EXPECT_EQ(Visit(kMon, kRow900), 5);
  EXPECT_EQ(Visit(kMon + 2, 5), 6);
  EXPECT_EQ(Visit(kMon + 7, kRow900), 7);
  // A number that does not fit 16 bits is refused and asked again; Escape keeps the number.
  Change(407, {Typed("70000"), Button(1), Typed("4")});
  // 70000 is above 32767, so Button(1) closes the refusal and the number is asked for a second
  // time, where 4 is taken.
  EXPECT_TRUE(Asked("A visit number runs from -32768 to 32767."));
  EXPECT_EQ(Visit(kMon, kRow900), 4);
  Change(407, {Escape()});
  EXPECT_EQ(Visit(kMon, kRow900), 4);
}

TEST_F(ChangeMenu, CommentForThisSessionKeepsTheProcedureBlock) {
  const std::string block = kPart + "90837 long session" + kPart;
  // The note runs: text for all sessions, separator, procedure block between two part separators,
  // then this session's comment. Command 408 may replace just the last piece, so "old" is also all
  // that the dialog offers for editing.
  Put(kMon, kRow900, "JS", 900, 6, 3, 3, "all" + kSep + block + "old");
  Change(408, {Typed("new")});
  EXPECT_EQ(screen.dialogsAsked[0].answer, "old");
  EXPECT_EQ(Note(kMon, kRow900), "all" + kSep + block + "new");
  Change(408, {Escape()});
  EXPECT_EQ(Note(kMon, kRow900), "all" + kSep + block + "new");
  // The button says which kind; the letter C asks, and Y is this session.
  Change(0, {Button(8), Typed("second")});
  EXPECT_EQ(Note(kMon, kRow900), "all" + kSep + block + "second");
  // By letter the path needs three answers: c for comment, Y for this session, then the text.
  // Button 8 above goes straight to the text.
  Change(0, {Typed("c"), Typed("Y"), Typed("third")});
  EXPECT_TRUE(Asked("Is this comment for this session only? (Y/N) "));
  EXPECT_EQ(Note(kMon, kRow900), "all" + kSep + block + "third");
}

TEST_F(ChangeMenu, CommentForAllSessionsKeepsTheAlert) {
  // The alert prefix up to "ALERT! " and everything from the separator on lie outside the editable
  // text, so the dialog offers "old" alone and both survive the change.
  Put(kMon, kRow900, "JS", 900, 6, 3, 3, "#5:call=ALERT! old" + kSep + "tail");
  Change(409, {Typed("new")});
  EXPECT_EQ(screen.dialogsAsked[0].answer, "old");
  EXPECT_EQ(Note(kMon, kRow900), "#5:call=ALERT! new" + kSep + "tail");
  // Next week's slot holds no JS yet, so no warning is due; the Put below creates the appointment
  // that triggers it.
  EXPECT_FALSE(Asked("Comment is lost"));
  Change(409, {Escape()});
  EXPECT_EQ(Note(kMon, kRow900), "#5:call=ALERT! new" + kSep + "tail");
  // With next week already scheduled the comment does not reach it.
  Put(kMon + 7, kRow900, "JS", 900, 6, 4, 3);
  Change(409, {Typed("again"), Button(1)});
  EXPECT_TRUE(Asked("Comment is lost in next appointment for JS! Press <ENTER>."));
}

TEST_F(ChangeMenu, Procedure) {
  // A positive choice picks the procedure directly. Choice -1, or command 0 followed by p, asks
  // for a letter, whose place in the alphabet is the number: b gives 2, h gives 8. The exception
  // here is i, which gives 99 and puts a dot before the name.
  const struct {
    const char* what;
    int16_t command, choice;
    std::vector<testing_support::DialogAnswer> answers;
    std::string text;
    int procedure;
    bool charged;  // the charge of a no-show was asked (and Escape left the slot)
  } cases[] = {
      {"1 is A", 406, 1, {}, "JS", 1, false},
      {"the letter B", 0, 0, {Typed("p"), Typed("b")}, "JS", 2, false},
      {"a wrong letter is asked again", 406, -1, {Typed("z"), Typed("h")}, "JS", 8, false},
      {"i is non-clinical", 406, -1, {Typed("i")}, ".JS", 99, false},
      {"Cancel", 406, -1, {Button(12)}, "JS", 3, false},
      {"11 charges a no-show without the letters", 406, 11, {Escape()}, "JS", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The appointment is written anew for every case, since an earlier one may have left ".JS" or
    // another procedure behind.
    Put(kMon, kRow900, "JS", 900, 6, 3, 3);
    st.main.CommandChoice = c.choice;
    Change(c.command, c.answers);
    EXPECT_EQ(Text(kMon, kRow900), c.text);
    EXPECT_EQ(Proc(kMon, kRow900), c.procedure);
    EXPECT_EQ(Asked("Should this cancellation be charged"), c.charged);
    EXPECT_EQ(Asked("Press letter (A-K)"), c.command == 0 || c.choice == -1);
  }
}

TEST_F(ChangeMenu, RefusalsChangeNothing) {
  // An empty answer list means the change must end without needing any answer.
  const struct {
    const char* what;
    std::string text;
    int procedure;
    int16_t command;
    std::vector<testing_support::DialogAnswer> answers;
  } cases[] = {
      {"an entry ending in >", "JS>", 3, 401, {}},
      {"procedure 9", "JS", 9, 401, {}},
      {"Escape at the menu", "JS", 3, 0, {Escape()}},
      {"CANCEL at the menu", "JS", 3, 0, {{base::Chr(27), 1, 27}}},
      {"an empty slot", "", 0, 401, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(kMon, kRow900, c.text, 900, 6, 3, c.procedure, "note");
    Change(c.command, c.answers);
    EXPECT_EQ(Text(kMon, kRow900), c.text);
    EXPECT_EQ(Visit(kMon, kRow900), 3);
    EXPECT_EQ(Note(kMon, kRow900), "note");
    EXPECT_EQ(st.main.TypedSlotText, "");
  }
  // The menu itself: ten buttons, the last CANCEL.
  Put(kMon, kRow900, "JS", 900, 6, 3, 3);
  Change(0, {Escape()});
  // ASSERT stops the test here, because the checks below index the first dialog.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2, "TO CHANGE appointment:  NAME <N>; TIME <T>; FREQUENCY (CTL-F6), press <F>;");
  // The preset answer 10 is the number of the CANCEL button, the last caption.
  EXPECT_EQ(screen.dialogsAsked[0].answer, "10");
  EXPECT_EQ(st.dialog.DialogCaptions[10], "CANCEL");
}

}  // namespace
