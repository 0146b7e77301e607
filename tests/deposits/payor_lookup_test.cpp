// The payor of a check: its kind marks, its lookup in the client and insurer list, the
// portion entry of an insurance check and the payor question with its own wait.
#include "deposits/payor_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"

namespace {

const std::vector<std::string> kPayors = {"Smith, Ann", "SMITH", "Jo, Kim",  "JO",    "A&B Counseling",
                                          "A&B",        "Jones, Bob", "JONES", "@bcbs Blue Cross", "@BCBS"};

class PayorTest : public testing_support::AppFixture {
 protected:
  int passes = 0;
  int passLimit = 40;
  int waitsSeen = 0;  // passes of the key wait that ran with the entry busy

  void SetUp() override {
    base::InitTextTables(st.tables);
    clients::LoadClientListLines(st, st.clients, kPayors);
    ASSERT_EQ(st.clients.ListCount, 5);
    st.main.ListPick = -1;
    deposits::FillPayorList(st.kevra, st.clients);
    deposits::KevraForm& f = st.kevra;
    f.WaitSteps = [this](int) {
      if (st.kevra.CheckEntryBusy == 1) ++waitsSeen;
      return ++passes <= passLimit;
    };
    f.scroll_entries.Resize(4, 3);
    f.scroll_entries.row = 1;
    f.scroll_entries.col = 2;
    // The payor column's list as the grid places it.
    f.CboClients2.left = 0;
    f.CboClients2.top = 0;
    f.whotocredit.top = 7000;
    st.deposits.CheckAmounts[1] = 100;
  }

  struct Result {
    std::string sij, stored, note;
  };
  Result Run(const std::string& typed, int16_t jz = 0) {
    int16_t jent = 0;
    std::string sij = typed, note;
    deposits::ProcCheckNam(PayorPartsOf(st), jent, sij, note, jz);
    EXPECT_EQ(jent, 1);
    return {sij, std::string(st.deposits.CheckTexts[1].view()), note};
  }
  // Answers the next payor question: the event runs inside the question's wait.
  void Answer(std::function<void(AppState&)> answer) {
    st.kevra.Post([answer, &s = st] {
      answer(s);
      s.input.PostKeyCode(13);
    });
  }
};

TEST_F(PayorTest, KindsOfPayorText) {
  const std::string none = deposits::NoPayorComment("Client");
  struct Row {
    const char* typed;
    std::string sij, stored, note;
  };
  const std::vector<Row> rows = {
      {"SMITH:PAID JAN", "SMITH:paid jan", "SMITH:PAID JAN", "SMITH =Smith, Ann"},
      {"Smith:Paid Jan", "SMITH:paid jan", "SMITH:PAID JAN", "SMITH =Smith, Ann"},
      {"JO", "JO", "JO", "JO =Jo, Kim"},
      {"A&B", "A&B", "A&B", "A&B =A&B Counseling"},
      {"$JONES", "$JONES", "$JONES", "JONES =Jones, Bob"},
      {"+JONES:REFUND", "+JONES:refund", "+JONES:REFUND", "JONES =Jones, Bob"},
      {".GIFT", ".gift", ".GIFT", ""},
      {"+.X", "+.x", "+.X", ""},
      {"$.X", "$.x", "$.X", ""},
      {".", none, base::UCase(none), ""},
      {"+@", none, base::UCase(none), ""},
      {"@", none, base::UCase(none), ""},
      {"$", none, base::UCase(none), ""},
      {"+", none, base::UCase(none), ""},
      {"   ", none, base::UCase(none), ""},
      {"", none, base::UCase(none), ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    st.kevra.InsuranceCredited = 0;
    st.clients.CurrentCode.clear();
    st.kevra.EdText.text = "typed";
    const Result got = Run(r.typed);
    EXPECT_EQ(got.sij, r.sij);
    EXPECT_EQ(got.stored, r.stored);
    EXPECT_EQ(got.note, r.note);
    EXPECT_EQ(st.kevra.EdText.text, r.sij);  // the entry text stands in the box
    EXPECT_TRUE(st.kevra.EdText.shown);
    EXPECT_EQ(st.kevra.InsuranceCredited, 0);
  }
  EXPECT_EQ(waitsSeen, 0) << "no payor question";
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(PayorTest, InsuranceChecksGoThroughThePortionsOnce) {
  for (const char* typed : {"@BCBS", "+@BCBS"}) {
    SCOPED_TRACE(typed);
    st.kevra.InsuranceCredited = 0;
    st.kevra.PortionAmount = 0;
    st.input.ClearPendingKey();
    st.kevra.EdText.text = "as typed";
    // The portions are left as they are (Enter at the count); their sum check is told.
    screen.dialogAnswers = {testing_support::Typed("\r")};
    screen.messageAnswers = {frame::kAnswerOk};
    const Result got = Run(typed);
    EXPECT_EQ(got.sij, typed);
    EXPECT_EQ(got.stored, typed);
    EXPECT_NE(screen.DialogText(screen.dialogsAsked.size() - 1).find("How many Clients is this check for?"),
              std::string::npos);
    EXPECT_EQ(st.kevra.InsuranceCredited, 1);
    EXPECT_EQ(st.input.PendingKey, 13);
    EXPECT_EQ(st.kevra.EdText.text, typed);  // the box holds the text rewritten from its notes

    // The call after it stores the text and skips the portions, whatever the text.
    st.kevra.PortionAmount = 0;
    st.input.ClearPendingKey();
    const Result again = Run(typed);
    EXPECT_EQ(again.stored, typed);
    EXPECT_EQ(st.kevra.InsuranceCredited, 0);
    EXPECT_EQ(st.input.PendingKey, 13);
  }
  st.kevra.InsuranceCredited = 1;
  EXPECT_EQ(Run("SMITH").stored, "SMITH");
  EXPECT_EQ(st.kevra.InsuranceCredited, 0);
}

TEST_F(PayorTest, AZeroAmountRowLosesItsTextsAndAsksNothing) {
  st.deposits.CheckAmounts[1] = 0;
  st.deposits.CheckTexts[1] = "OLD";
  st.deposits.CheckTexts[2] = "NEXT";
  st.deposits.CheckAmounts[2] = 30;
  const Result got = Run("SMITH");
  EXPECT_EQ(got.sij, "");
  EXPECT_EQ(got.stored, "");
  EXPECT_EQ(st.deposits.CheckTexts[2], "");
  EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[2], 0);
  EXPECT_EQ(waitsSeen, 0);
}

TEST_F(PayorTest, TheAskFlagQuestionsEvenAKnownPayor) {
  Answer([](AppState&) {});  // Enter on an empty answer: the payor stands
  const Result got = Run("SMITH", deposits::kAskPayorAlways);
  EXPECT_EQ(got.sij, "SMITH");
  EXPECT_EQ(got.stored, "SMITH");
  EXPECT_GT(waitsSeen, 0);
  EXPECT_EQ(st.kevra.InsQues[0].caption, st.tables.PayorPrompt);
  EXPECT_EQ(st.kevra.CheckEntryBusy, 0);
  EXPECT_EQ(st.kevra.CboClients2.width, st.kevra.ClientListWidth);
  EXPECT_TRUE(st.kevra.EdText.shown);
}

TEST_F(PayorTest, APickedListItemBeatsTheEditBox) {
  deposits::KevraControl& list = st.kevra.CboClients2;
  int jones = -1;
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i] == " Jones, Bob") jones = static_cast<int>(i);
  ASSERT_GE(jones, 0);
  // The first question stands over the list's row: the item picked there is the answer.
  Answer([jones](AppState& s) {
    s.kevra.EdText.shown = true;
    s.kevra.EdText.text = "JO";
    s.kevra.CboClients2.listIndex = jones;
    s.kevra.CboClients2.text = s.kevra.CboClients2.items[static_cast<size_t>(jones)];
  });
  Answer([](AppState& s) { s.kevra.EdText.text.clear(); });  // then an empty answer ends it
  const Result got = Run("SMITH", deposits::kAskPayorAlways);
  EXPECT_EQ(got.sij, "JONES");
  EXPECT_EQ(got.stored, "JONES");
}

TEST_F(PayorTest, AnAbortedQuestionKeepsTheRowsText) {
  for (const std::string& previous : {std::string(), std::string("MJ")}) {
    SCOPED_TRACE(previous);
    st.main.ClearAbortRequest();
    st.deposits.CheckTexts[1] = previous;
    st.kevra.DoneButton.caption = "Abort printing";
    st.kevra.checktype[0].shown = false;
    st.kevra.cancelbutton.shown = true;
    Answer([](AppState& s) { s.main.RequestAbort(); });
    const Result got = Run("SMITH", deposits::kAskPayorAlways);
    EXPECT_EQ(got.sij, "SMITH");  // the entry text built so far
    EXPECT_EQ(got.stored, previous.empty() ? base::UCase(deposits::NoPayorComment("Client")) : previous);
    EXPECT_EQ(st.kevra.DoneButton.caption, "Done");
    EXPECT_TRUE(st.kevra.checktype[0].shown);
    EXPECT_FALSE(st.kevra.cancelbutton.shown);
    EXPECT_EQ(st.kevra.checktype[0].top, st.kevra.DoneButton.top);
    EXPECT_EQ(st.kevra.CheckEntryBusy, 0);
  }
}

TEST_F(PayorTest, ARefusedCodeAsksAgainThroughTheQuestion) {
  // A code that starts with a digit is refused with a beep; the question then asks for it.
  Answer([](AppState& s) { s.kevra.EdText.text = "jones"; });
  const Result got = Run("123");
  EXPECT_GE(screen.beeps, 1);
  EXPECT_GT(waitsSeen, 0);
  EXPECT_EQ(got.sij, "JONES");
  EXPECT_EQ(got.stored, "JONES");
}

}  // namespace
