/*
 * Checks how a visit's fee, adjusted fee and client's share are worked out, and how amounts are
 * formatted. The ProcedureFee tests fill client lines, settings or the two fee caches and then
 * call Get, which hands all of the fixture's state to GetProcedureFee. The results land in the
 * fixture's fee, adjustedFee and share, and they stay there until a later call changes them.
 * Questions to the user go to the scripted screen, which records what was asked and replies with
 * the queued answers.
 */
#include "intake_fees/procedure_fee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_data/appointment_edit_state.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "intake_fees/fee_state.h"
#include "statements/statement_state.h"
#include "support/scripted_screen.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client list, the client
// record, the claim printing state, the appointment editor's state, the statement's state and the
// fees.
struct TestState : frame::FrameState {
  clients::ClientList clients;
  clients::ClientRecordState record;
  claims::ClaimPrintState claimPrint;
  calendar_data::AppointmentEditState appointmentEdit;
  statements::StatementState statement;
  intake_fees::FeeState fees;
};

using intake_fees::FeeCache;
using intake_fees::kFeeCacheStore;
using intake_fees::kFeeCacheTake;
using testing_support::Escape;
using testing_support::ScriptedScreen;
using testing_support::Typed;

TEST(FormatAmount, RoundsPadsAndSeparatesThousands) {
  struct Case {
    double amount;
    std::string in, want;
  };
  // Results are padded on the left to nine characters, and longer ones are not cut. Zero keeps its
  // leading digit ("0.00") while 0.5 loses it (".50"). At half a cent the sign matters: 0.005
  // becomes .01, but -0.005 becomes 0.00.
  const std::vector<Case> cases = {
      {5, "", "     5.00"},
      {1234.5, "", " 1,234.50"},
      {1234.5, ",", "  1234.50"},
      {1234567, "", "1,234,567.00"},
      {1234567, ",", "1234567.00"},
      {-1234.5, "", "-1,234.50"},
      {-1234567.891, "", "-1,234,567.89"},
      {123456, "", "123,456.00"},
      {0.5, "", "      .50"},
      {0.005, "", "      .01"},
      {-0.005, "", "     0.00"},
      {0, "anything", "     0.00"},
      {-0.5, "", "     -.50"},
      {99.999, "", "   100.00"},
  };
  // The second pass is answered from the amounts kept by the first, with and without
  // separators for the same amount.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      // FormatAmount takes its option from the same string it writes the result to, so each pass
      // needs a new copy of c.in. A "," on entry leaves the thousands separators out.
      std::string text = c.in;
      const double amount = c.amount;
      intake_fees::FormatAmount(amount, text);
      EXPECT_EQ(text, c.want) << c.amount << " '" << c.in << "' pass " << pass;
    }
}

class ProcedureFee : public ::testing::Test {
 protected:
  TestState st;
  ScriptedScreen screen;
  // Both caches start at zero, which the test of outside indexes needs to notice a stray write.
  FeeCache fees{}, adjusted{};
  // No case expects -1, so a result that was never set shows up as a failure.
  double fee = -1, adjustedFee = -1, share = -1;

  void SetUp() override {
    st.screen = &screen;
    st.clock.SetFixed({2013, 6, 1, 9, 0, 0, 7});
    st.settings.UserData[24] = "N";
    st.statement.EngineNoteText = "billing";
    // This name opens the question put to the user when a fee is missing.
    st.clients.CurrentClientFile = "SMITJ.pat";
  }
  void Get(int procedure, int index = -1, int mode = 0) {
    intake_fees::GetProcedureFee({st, st.record, st.fees, st.statement, st.claimPrint}, st.clients, st.appointmentEdit,
                                 procedure, index, fee, adjustedFee, fees, adjusted, mode, share);
  }
};

TEST_F(ProcedureFee, FeeAdjustedFeeAndShare) {
  struct Case {
    std::string feeLine, copay;
    double fee, adjusted, share;
  };
  // The line reads fee>adjusted>>copay. In the first case the share is 12 / 60 = 0.2. In the
  // second, the line's own 20 is used and not the copay ".5", giving 20 / 80 = 0.25. A copay below
  // 1 is already a share, 1 means the whole fee, and a larger one is divided by the adjusted fee,
  // with 1 as the upper limit. A copay with "?" gives 0, and an adjusted fee of 0 gives the share
  // 1.
  const std::vector<Case> cases = {
      {"80>60>>12", "", 80, 60, 0.2},
      {"80>>20", ".5", 80, 80, 0.25},
      {"$80>0>>20", "", 80, 0, 1},
      {"100", ".2", 100, 100, 0.2},
      {"80>60", "20", 80, 60, 20.0 / 60},
      {"80>60", "80", 80, 60, 1},
      {"80>60", "?", 80, 60, 0},
      {"80>60", "?20", 80, 60, 0},
      {" $90:1", "1", 90, 90, 1},
      {"abc", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    st.record.ClientLines[38] = c.feeLine;
    st.record.ClientLines[5] = c.copay;
    Get(1);
    EXPECT_DOUBLE_EQ(fee, c.fee) << c.feeLine;
    EXPECT_DOUBLE_EQ(adjustedFee, c.adjusted) << c.feeLine;
    EXPECT_NEAR(share, c.share, 1e-12) << c.feeLine << " " << c.copay;
  }
  // Even the unreadable "abc" counts as a fee of 0 and leads to no question.
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ProcedureFee, SourcesByProcedure) {
  struct Case {
    int procedure;
    int line;
    std::string text;
    double fee;
  };
  const std::vector<Case> cases = {
      {2, 39, "70", 70}, {8, 45, "25", 25}, {9, 46, "40", 40}, {10, 48, "55", 55}, {0, 37, "12", 12},
  };
  for (const Case& c : cases) {
    // Emptying the lines before each case makes sure that the fee comes from the one line set
    // next.
    st.record.ClientLines.assign(190, "");
    st.record.ClientLines[static_cast<size_t>(c.line)] = c.text;
    Get(c.procedure);
    EXPECT_DOUBLE_EQ(fee, c.fee) << c.procedure;
  }
}

TEST_F(ProcedureFee, UserProcedureFeeFromLine48TheClientOrTheSettings) {
  st.record.ClientLines[48] = "90853@85 3#@40";
  st.record.ClientLines[111] = "65";
  st.settings.UserData[60] = "Couples@45";
  st.settings.UserData[59] = "Family@50";
  Get(12);  // k = 3: line 48's "3#@"
  EXPECT_DOUBLE_EQ(fee, 40);
  Get(11);  // k = 2 is not in line 48: the client's own fee
  EXPECT_DOUBLE_EQ(fee, 65);
  st.record.ClientLines[111].clear();
  // The blank between "2#" and "@" does not stop the match.
  st.record.ClientLines[48] = "2# @30";
  Get(11);
  EXPECT_DOUBLE_EQ(fee, 30);
  st.record.ClientLines[48].clear();
  Get(11);  // the settings' default
  EXPECT_DOUBLE_EQ(fee, 50);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ProcedureFee, ZeroFeeIsCachedAs100AndReadBack) {
  st.record.ClientLines[38] = "0";
  // The caches hold amounts raised by 100. That keeps a stored fee of 0 apart from an entry never
  // filled, which is 0.
  Get(1, 7, kFeeCacheStore);
  EXPECT_FLOAT_EQ(fees[7], 100);
  EXPECT_FLOAT_EQ(adjusted[7], 100);
  // With 95 in the client line, a fee of 0 can only have come from the cache.
  st.record.ClientLines[38] = "95";
  Get(1, 7, kFeeCacheTake);
  EXPECT_DOUBLE_EQ(fee, 0);
  EXPECT_DOUBLE_EQ(adjustedFee, 0);
  // A non-clinical visit takes its fee from the caches only.
  fees[8] = 130;
  adjusted[8] = 125;
  Get(99, 8);
  EXPECT_DOUBLE_EQ(fee, 30);
  EXPECT_DOUBLE_EQ(adjustedFee, 25);
}

TEST_F(ProcedureFee, CacheIndexesOutsideTheCachesAreNeitherReadNorWritten) {
  st.record.ClientLines[38] = "80";
  // Index 0 counts as outside too. The fee is still worked out from the client line.
  for (int index : {0, 211, 5000}) {
    Get(1, index, kFeeCacheStore);
    EXPECT_DOUBLE_EQ(fee, 80) << index;
  }
  for (float f : fees) EXPECT_EQ(f, 0.0f);
  fee = 33;
  Get(99, -1);  // no visit: the fee stays as it was
  EXPECT_DOUBLE_EQ(fee, 33);
}

struct AskCase {
  const char* name;
  // 1 suppresses the question: the fee is then 0 and the client line keeps its "?".
  int16_t feeAskDone;
  testing_support::DialogAnswer answer;
  double fee;
  std::string stored;  // client line 113 afterwards
  size_t asked;
};

TEST_F(ProcedureFee, MissingFeeIsAsked) {
  st.settings.UserData[61] = "Consult@?";
  const std::vector<AskCase> cases = {
      {"typed", 0, Typed("$ 70>50"), 70, "70>50", 1},
      {"escaped", 0, Escape(), 0, "?", 1},
      {"not asked", 1, Typed("99"), 0, "?", 0},
  };
  for (const AskCase& c : cases) {
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {c.answer};
    st.appointmentEdit.FeeAskDone = c.feeAskDone;
    // A typed answer replaces this line, so each case has to put the "?" back.
    st.record.ClientLines[113] = "?";
    fees[3] = 0;
    Get(13, 3, kFeeCacheStore);
    EXPECT_DOUBLE_EQ(fee, c.fee) << c.name;
    EXPECT_EQ(st.record.ClientLines[113], c.stored) << c.name;
    ASSERT_EQ(screen.dialogsAsked.size(), c.asked) << c.name;
    if (c.asked > 0) {
      // The procedure's name is the settings text before "@", in capitals.
      EXPECT_EQ(screen.dialogsAsked[0].line4, "SMITJ.pat: What is the fee for: CONSULT?") << c.name;
      EXPECT_EQ(screen.dialogsAsked[0].answer, "$") << c.name;
    }
  }
}

TEST_F(ProcedureFee, ClaimLineFee) {
  st.claimPrint.PrintFromClaimForm = 1;
  // Under procedure -1, while a claim form is printed, the fee is read from this text, after the
  // "@".
  st.fees.ProcedureEntryText = intake_fees::PartSeparator + "90834@75";
  Get(-1);
  EXPECT_DOUBLE_EQ(fee, 75);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

}  // namespace
