// Splitting an insurance check: the crediting notes read and written back, the typed
// amounts, and the portion dialogue run with scripted answers in its key wait.
#include "deposits/check_portions.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"

namespace {

using testing_support::Escape;
using testing_support::Typed;

const std::string kTwoNotes = "@INSCO:MAPLE=50: 01/05/2004:CEDAR=30: 01/07/2004";

TEST(PortionNotes, ReadAndRewritten) {
  struct Row {
    std::string text, rewritten;
    int notes;
    std::string firstPayor, firstAmount, firstDates;
  };
  const std::vector<Row> rows = {
      {kTwoNotes, kTwoNotes, 2, "MAPLE", "50", " 01/05/2004"},
      // A zero note is read, and dropped by the rewrite.
      {"@INSCO:MAPLE=0: 01/05/2004:CEDAR=30: 01/07/2004", "@INSCO:CEDAR=30: 01/07/2004", 2, "MAPLE", "0",
       " 01/05/2004"},
      // "=" inside the dates does no harm; ":" ends them.
      {"@INSCO:MAPLE=50: 1/5/04 a=b:CEDAR=30: 1/7/04", "@INSCO:MAPLE=50: 1/5/04 a=b:CEDAR=30: 1/7/04", 2, "MAPLE",
       "50", " 1/5/04 a=b"},
      // A ":" in the dates ends them; what follows stays after the notes.
      {"@INSCO:MAPLE=50: 1/5/04 10:30", "@INSCO:MAPLE=50: 1/5/04 10:30", 1, "MAPLE", "50", " 1/5/04 10"},
      // A comment without notes stays; one before the notes belongs to the first payor.
      {"@INSCO:paid late", "@INSCO:paid late", 0, "", "", ""},
      {"@INSCO:paid late:MAPLE=5: x", "@INSCO:PAID LATE:MAPLE=5: x", 1, "paid late:MAPLE", "5", " x"},
      {"@INSCO:", "@INSCO", 0, "", "", ""},
      {"@INSCO", "@INSCO", 0, "", "", ""},
      // A note without ": " takes the rest of the text as its amount.
      {"@INSCO:MAPLE=50", "@INSCO:MAPLE=50: ", 1, "MAPLE", "50", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    deposits::PortionTables t;
    EXPECT_EQ(deposits::ReadPortionNotes(r.text, t), r.notes);
    EXPECT_EQ(t.PortionPayors[1], r.firstPayor);
    EXPECT_EQ(t.PortionAmounts[1], r.firstAmount);
    EXPECT_EQ(t.PortionDates[1], r.firstDates);
    EXPECT_EQ(deposits::RewriteCheckText(deposits::CheckBaseText(r.text), t, deposits::NotesComment(r.text)),
              r.rewritten);
  }
}

TEST(PortionNotes, NotesBeyondTheThirtiethAreKept) {
  std::string text = "@INSCO";
  for (int i = 1; i <= 31; ++i) text += ":C" + std::to_string(i) + "=" + std::to_string(i) + ": 1/" + std::to_string(i);
  deposits::PortionTables t;
  EXPECT_EQ(deposits::ReadPortionNotes(text, t), 31);
  EXPECT_EQ(t.PortionPayors[30], "C30");
  ASSERT_EQ(t.extraNotes.size(), 1u);
  EXPECT_EQ(t.extraNotes[0], ":C31=31: 1/31");
  EXPECT_EQ(deposits::RewriteCheckText("@INSCO", t), text);
}

// Reopening the split dialogue reads the notes and writes them back: no text of the check's
// line may go, however long a note is or whatever follows the notes.
TEST(PortionNotes, ReopeningKeepsEveryText) {
  std::string tenDates;
  for (int d = 1; d <= 10; ++d) tenDates += " 01/" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "/2004";
  std::string thirtyOne = "@INSCO";
  for (int i = 1; i <= 30; ++i) thirtyOne += ":C" + std::to_string(i) + "=" + std::to_string(i) + ": 1/" + std::to_string(i);
  thirtyOne += ":C31=31:" + tenDates;
  const std::vector<std::string> texts = {
      "@I:A=5:" + tenDates,
      "@I:A=5: 01/05/2004:B=7:" + tenDates,
      thirtyOne,
      "@I:A=5: 01/05/2004:paid late",
      "@I:A=5: 01/05/2004:B=0: 01/06/2004:paid late",
      // A fuzzing find: a long last note that an earlier reading cut at 100 characters.
      ".:=8: " + std::string(200, '\xFF') + ">:=:  ",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string now = text;
    for (int reopened = 1; reopened <= 3; ++reopened) {
      deposits::PortionTables t;
      deposits::ReadPortionNotes(now, t);
      now = deposits::RewriteCheckText(deposits::CheckBaseText(now), t, deposits::NotesComment(now));
    }
    // Notes of amount 0 go; the rest stays as typed.
    std::string expected = text;
    if (const size_t zero = expected.find(":B=0: 01/06/2004"); zero != std::string::npos)
      expected.erase(zero, std::string(":B=0: 01/06/2004").size());
    if (text[0] == '.') expected = ".:=8: " + std::string(200, '\xFF') + ">";  // its second note is of 0
    EXPECT_EQ(now, expected);
  }
  deposits::PortionTables t;
  EXPECT_EQ(deposits::ReadPortionNotes("@I:A=5:" + tenDates, t), 1);
  EXPECT_EQ(t.PortionDates[1], tenDates) << "the tenth date stays in the last note";
  EXPECT_EQ(deposits::ReadPortionNotes(thirtyOne, t), 31);
  ASSERT_EQ(t.extraNotes.size(), 1u);
  EXPECT_EQ(t.extraNotes[0], ":C31=31:" + tenDates);
  EXPECT_EQ(deposits::ReadPortionNotes("@I:A=5: 01/05/2004:paid late", t), 1);
  EXPECT_EQ(t.trailing, ":paid late");
}

TEST(PortionNotes, TypedAmounts) {
  struct Row {
    const char* typed;
    bool taken;
    double amount;
  };
  const std::vector<Row> rows = {{"$1,234.50", true, 1234.5}, {"1,234,567", true, 1234567}, {".50", true, 0.5},
                                 {"0.50", true, 0.5},         {"-40", true, -40},           {"  $ 12", true, 12},
                                 {"", true, 0},               {"abc", false, 0},            {"-", false, 0},
                                 {".", false, 0},             {"$-x", false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    double amount = -99;
    EXPECT_EQ(deposits::ReadPortionAmount(r.typed, amount), r.taken);
    if (r.taken) {
      EXPECT_DOUBLE_EQ(amount, r.amount);
    }
  }
}

// The dialogue over a check at row 1 of the deposit; each pass of the key wait takes the next
// scripted step.
class PortionDialogueTest : public testing_support::AppFixture {
 protected:
  std::deque<std::function<void(AppState&)>> steps;
  int passes = 0;
  std::vector<std::string> captions;  // the amount prompt at each pass

  // What was asked, when a question found no scripted answer.
  void TearDown() override {
    if (screen.unexpected == 0) return;
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i) ADD_FAILURE() << "asked: " << screen.DialogText(i);
    for (const auto& m : screen.messagesShown) ADD_FAILURE() << "told: " << m.text;
    for (const auto& m : screen.inputsAsked) ADD_FAILURE() << "input: " << m.prompt;
  }

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.settings.ClientTerm = "Client";
    clients::LoadClientListLines(st, st.clients,
        {"Maple, Ann", "MAPLE", "Cedar, Bob", "CEDAR", "@insco Insurance Co", "@INSCO"});
    deposits::FillPayorList(st.kevra, st.clients);
    st.settings.UserData[0] = folder;
    for (const char* code : {"MAPLE", "CEDAR"}) {
      std::vector<std::string> lines(189);
      lines[0] = std::string(code) + " Client";
      lines[1] = "1 Main St";
      lines[2] = "Town, ST 00000";
      lines[13] = std::string(code) + ", Client";
      lines[10] = "2/28/2004";  // billed from, and the start of billing: a complete record
      lines[15] = "2/15/04";
      ASSERT_TRUE(platform::WriteTextLines(folder + code + ".PAT", lines));
    }
    st.dialog.KevraMode[0] = 5;
    st.editor.FileEditMode = 3;
    st.deposits.AddressAskOff = 1;  // the crediting's own tests ask about addresses
    deposits::KevraForm& f = st.kevra;
    f.scroll_entries.Resize(4, 3);
    f.scroll_entries.row = 1;
    f.scroll_entries.col = 2;
    f.whotocredit.top = 7000;
    f.InsAmts[0].left = 3000;
    f.WaitSteps = [this](int) {
      captions.push_back(st.kevra.InsQues[0].caption);
      if (++passes > 300 || steps.empty()) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step(st);
      return true;
    };
  }

  // A portion typed and entered; the confirmation that follows is answered with Enter.
  void Portion(const std::string& amount, const std::string& payor, const std::string& dates = "") {
    steps.push_back([=](AppState& s) {
      s.kevra.InsAmts[0].text = amount;
      s.kevra.CboClients2.text = payor;
      s.kevra.InsAmts[1].text = dates;
      s.input.PostKeyCode(13);
    });
  }
  void Click(void (*handler)(AppState&)) {
    steps.push_back([handler](AppState& s) { handler(s); });
  }
  void Confirm(int times = 1) {
    for (int i = 0; i < times; ++i) screen.dialogAnswers.push_back(Typed("\r"));
  }

  struct Result {
    std::string text, sij, sj1;
    int16_t ic = 0;
  };
  Result Run(double amount, const std::string& typed, int16_t row = 1) {
    st.deposits.CheckAmounts[static_cast<size_t>(row)] = amount;
    st.deposits.CheckTexts[static_cast<size_t>(row)] = base::UCase(deposits::CheckBaseText(typed));
    st.kevra.EdText.text = typed;
    st.editor.EditCellText = typed;
    st.kevra.scroll_entries.row = row;
    Result r;
    r.sij = base::UCase(typed);
    r.sj1 = deposits::CheckBaseText(r.sij);
    int16_t jent = row;
    double aj1 = 0;
    std::string sjent;
    deposits::fn40180(PayorPartsOf(st), r.sij, r.sj1, jent, aj1, sjent, r.ic);
    r.text = std::string(st.deposits.CheckTexts[static_cast<size_t>(row)].view());
    return r;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& x : screen.messagesShown) m.push_back(x.text);
    return m;
  }
  bool Asked(const std::string& part) const {
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i)
      if (screen.DialogText(i).find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(PortionDialogueTest, EnterLeavesThePortionsAsTheyAre) {
  // The notes add up to the check: nothing is asked, the text is rewritten as it stands.
  screen.dialogAnswers = {Typed("\r")};
  EXPECT_EQ(Run(80, kTwoNotes).text, kTwoNotes);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(screen.dialogsAsked[0].line4, kTwoNotes + ":");  // the count question shows the text

  // No notes on a check of 150: the sum check says so; Cancel puts the cell's text back.
  screen.dialogAnswers = {Typed("\r")};
  screen.messageAnswers = {frame::kAnswerOk, frame::kAnswerCancel};
  EXPECT_EQ(Run(150, "@INSCO:paid late").text, "@INSCO:paid late");
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "PAID LATE:  No client portion given!");
  EXPECT_EQ(Messages()[1], "Client portions add up to  0!  Client portions do not add up to actual check amount!");
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, OnePortionOfTheWholeCheck) {
  screen.dialogAnswers = {Typed("1")};
  steps.push_back([](AppState& s) {
    // The last portion comes pre-filled with what remains.
    EXPECT_EQ(s.kevra.headline.caption, "  Last portion of insurance check is $   150.00");
    EXPECT_EQ(s.kevra.InsQues[0].caption, "Last portion to be credited to Client # 1: ");
    EXPECT_EQ(s.kevra.InsAmts[0].text, "   150.00");
    s.kevra.CboClients2.text = "maple";
    s.input.PostKeyCode(13);
  });
  Confirm();
  const Result r = Run(150, "@INSCO");
  EXPECT_EQ(r.text, "@INSCO:MAPLE=150: ");
  EXPECT_EQ(r.sj1, "MAPLE");
  EXPECT_TRUE(Asked("Crediting Portion # 1, ") && Asked("   150.00, to: MAPLE"));
  EXPECT_TRUE(Asked(" NO DATES OF SERVICE ARE SPECIFIED! "));
  EXPECT_EQ(st.kevra.EdText.text, r.text);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_FALSE(st.kevra.InsAmts[0].shown);
  EXPECT_EQ(st.kevra.checktype[0].caption, "Client Check");
  EXPECT_EQ(st.kevra.GridMoving, 0);
  EXPECT_EQ(st.kevra.CheckEntryBusy, 0);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, SumsThatReachOrPassTheCheck) {
  // 3 on 100 with 50 and 50: the third is not asked.
  screen.dialogAnswers = {Typed("3")};
  Portion("50", "MAPLE");
  Confirm();
  Portion("50", "CEDAR");
  Confirm();
  screen.dialogAnswers.push_back(Typed("\r"));  // the full-amount dialog
  EXPECT_EQ(Run(100, "@INSCO").text, "@INSCO:MAPLE=50: :CEDAR=50: ");
  EXPECT_TRUE(Asked("First 2 Clients credited with the full amount of the check."));
  EXPECT_EQ(screen.unexpected, 0);

  // 2 on 100 with 80 and 40: both kept.
  screen.dialogsAsked.clear();
  screen.dialogAnswers = {Typed("2")};
  Portion("80", "MAPLE");
  Confirm();
  Portion("40", "CEDAR");
  Confirm();
  screen.dialogAnswers.push_back(Typed("\r"));
  EXPECT_EQ(Run(100, "@INSCO").text, "@INSCO:MAPLE=80: :CEDAR=40: ");
  EXPECT_TRUE(Asked("Portions add up to more than  100!"));
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, NextStepsThroughStoredPortions) {
  screen.dialogAnswers = {Typed("4")};
  Click([](AppState& s) { deposits::nextbutton_click(s.kevra, s.input); });
  Click([](AppState& s) { deposits::nextbutton_click(s.kevra, s.input); });
  const Result r = Run(100, "@INSCO:MAPLE=60: 1/5/2004:CEDAR=40: 1/7/2004");
  EXPECT_EQ(r.text, "@INSCO:MAPLE=60: 1/5/2004:CEDAR=40: 1/7/2004");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Sum of credits already equals total amount of check!");
  EXPECT_EQ(captions[0], "Amount, of    100.00, to be credited to Client # 1: ");
  EXPECT_EQ(captions[1], "Amount, of     40.00, to be credited to Client # 2: ");
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, LargerCountsAndKeysThatAreNoCount) {
  // "0", then 12: the twelfth prompt; cancel with a remainder asks the count again.
  screen.dialogAnswers = {Typed("0"), Typed("12"), Escape()};
  for (int i = 0; i < 11; ++i) Click([](AppState& s) { deposits::nextbutton_click(s.kevra, s.input); });
  Click([](AppState& s) { deposits::cancelbutton_click(s.kevra); });
  EXPECT_EQ(Run(100, "@INSCO:MAPLE=0: x").text, "@INSCO");
  EXPECT_EQ(captions.back(), "Last portion to be credited to Client # 12: ");
  EXPECT_EQ(screen.dialogsAsked.size(), 3u);

  // "0" then a text that is no number, and a key that is no digit: rewritten from the notes.
  for (const char* answer : {"abc", "0", "\r"}) {
    screen.dialogAnswers = {Typed("0"), Typed(answer)};
    EXPECT_EQ(Run(80, "@insco:maple=50: 01/05/2004:cedar=30: 01/07/2004").text, kTwoNotes) << answer;
  }
  screen.dialogAnswers = {Typed("x")};
  EXPECT_EQ(Run(80, kTwoNotes + ":C=0: z").text, kTwoNotes);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, TypedAmounts) {
  struct Row {
    const char* typed;
    std::string note;
  };
  const std::vector<Row> rows = {{"$1,234.50", "=1234.5: "}, {"1,234,567", "=1234567: "}, {".50", "=.5: "},
                                 {"-40", "=-40: "}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    screen.dialogAnswers = {Typed("1")};
    Portion(r.typed, "MAPLE");
    Confirm();
    EXPECT_EQ(Run(5000000, "@INSCO").text, "@INSCO:MAPLE" + r.note);
  }
  // A text that is no amount: a beep and the portion again, with its box emptied.
  const int beeps = screen.beeps;
  screen.dialogAnswers = {Typed("1")};
  Portion("abc", "MAPLE");
  steps.push_back([](AppState& s) {
    EXPECT_EQ(s.kevra.InsAmts[0].text, "   100.00");
    s.kevra.CboClients2.text = "MAPLE";
    s.input.PostKeyCode(13);
  });
  Confirm();
  EXPECT_EQ(Run(100, "@INSCO").text, "@INSCO:MAPLE=100: ");
  EXPECT_EQ(screen.beeps, beeps + 1);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, CancelWithAndWithoutARemainder) {
  // Nothing left to credit on the last portion: cancel ends it like a completed one.
  screen.dialogAnswers = {Typed("3")};
  Click([](AppState& s) { deposits::nextbutton_click(s.kevra, s.input); });
  Click([](AppState& s) { deposits::nextbutton_click(s.kevra, s.input); });
  Click([](AppState& s) { deposits::cancelbutton_click(s.kevra); });
  EXPECT_EQ(Run(100, "@INSCO:MAPLE=60: a:CEDAR=40: b").text, "@INSCO:MAPLE=60: a:CEDAR=40: b");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);

  // 30 recorded of 100: the count again; Escape there puts the cell's text back, rewritten
  // with what the tables hold.
  screen.dialogsAsked.clear();
  screen.dialogAnswers = {Typed("2")};
  Portion("30", "MAPLE");
  Confirm();
  Click([](AppState& s) { deposits::cancelbutton_click(s.kevra); });
  screen.dialogAnswers.push_back(Escape());
  EXPECT_EQ(Run(100, "@INSCO").text, "@INSCO:MAPLE=30: ");
  EXPECT_EQ(st.kevra.scroll_entries.Cell(1, 2), "@INSCO");
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, DoneAfterTheFirstPortionKeepsWhatWasRecorded) {
  screen.dialogAnswers = {Typed("3")};
  Portion("50", "MAPLE", "1/5/2004");
  Confirm();
  Click([](AppState& s) { deposits::DoneButtonClick(s.kevra, s.main, s); });
  const Result r = Run(100, "@INSCO");
  EXPECT_EQ(r.text, "@INSCO:MAPLE=50: 01/05/2004");
  EXPECT_EQ(r.sij, "MAPLE");
  EXPECT_EQ(st.kevra.EdText.text, "MAPLE");
  EXPECT_TRUE(Messages().empty());  // no question about a missing name on the way out
  EXPECT_EQ(st.kevra.NextRequested + st.kevra.BackRequested + st.kevra.CancelRequested, 0);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PortionDialogueTest, BackWithChangesThenTheNextCheck) {
  screen.dialogAnswers = {Typed("2")};
  Portion("60", "MAPLE");
  Confirm();
  steps.push_back([](AppState& s) {
    s.kevra.InsAmts[0].text = "40";
    s.kevra.CboClients2.text = "CEDAR";
    deposits::backbutton_click(s.kevra, s.input);
  });
  Confirm();
  EXPECT_EQ(Run(100, "@INSCO").text, "@INSCO:MAPLE=60: :CEDAR=40: ");
  EXPECT_EQ(st.kevra.BackRequested, 0);

  // The next check's wait waits: its portion is the one typed for it.
  screen.dialogAnswers = {Typed("1")};
  Portion("25", "CEDAR");
  Confirm();
  EXPECT_EQ(Run(25, "@INSCO", 2).text, "@INSCO:CEDAR=25: ");
  EXPECT_EQ(screen.unexpected, 0);
}

}  // namespace
