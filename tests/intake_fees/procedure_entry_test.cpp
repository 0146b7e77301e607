/*
 * Runs the procedure entry parser over typed shortcuts, code fragments, claim service lines and
 * fee questions, and checks the text it returns. A fixture holds the program state, a scripted
 * screen and a fixed clock, so year, settings and answers are all chosen by the test. Each test
 * sets the state first and then parses, because the result depends on the year, the description
 * setting, a billing run and the client's fee lines as well as on the entry. The fee travels
 * separately: it is read back from ProcedureEntryText, which for claim lines is also the input.
 */
#include "intake_fees/procedure_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "clients/field_catalog.h"
#include "frame/frame_state.h"
#include "intake_fees/fee_state.h"
#include "statements/statement_state.h"
#include "support/scripted_screen.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client record, the claim
// printing state, the statement's state and the fees.
struct TestState : frame::FrameState {
  clients::ClientRecordState record;
  claims::ClaimPrintState claimPrint;
  statements::StatementState statement;
  intake_fees::FeeState fees;
};

using intake_fees::PartSeparator;
using testing_support::Escape;
using testing_support::ScriptedScreen;
using testing_support::Typed;

// GoogleTest builds a new fixture for every test, so settings, fee lines, beeps and recorded
// dialogs do not carry over between tests. Within one test they do, which is why the loops set
// their inputs again for each case.
class ProcedureEntry : public ::testing::Test {
 protected:
  TestState st;
  ScriptedScreen screen;
  void SetUp() override {
    st.screen = &screen;
    // Tests that never call Year run in 2013, where entry 1 gives 90834 instead of the 90806 of
    // 2012.
    st.clock.SetFixed({2013, 6, 1, 9, 0, 0, 7});
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
  }
  void Year(int year) { st.clock.SetFixed({year, 6, 1, 9, 0, 0, 7}); }
  // An "N" in setting 24 turns descriptions off, and an empty setting leaves them on.
  void Descriptions(bool on) { st.settings.UserData[24] = on ? "" : "N"; }
  // The parser both rewrites its argument and returns the result, so it works on a copy and the
  // two must agree. The original text stays available to label a failure.
  std::string Parse(const std::string& text) {
    std::string entry = text;
    const std::string result =
        intake_fees::ParseProcedureEntry({st, st.record, st.fees, st.statement, st.claimPrint}, entry);
    EXPECT_EQ(entry, result) << text;
    return result;
  }
};

// Each entry in 2012 and 2013, with service descriptions on and off.
struct EntryCase {
  std::string entry;
  std::string on2012, on2013, off2012, off2013;
};

TEST_F(ProcedureEntry, EntriesByYearAndDescriptions) {
  // User procedures sit 48 places above their entry number: entry 12 reads setting 60, 15 reads 63
  // and 16 reads 64. The name stands before the @ and the default fee after it, so "Group
  // therapy@60" gives "Group therapy". Entry 17 would read setting 65, which is not filled here,
  // and its result is empty.
  st.settings.UserData[60] = "Group therapy@60";
  st.settings.UserData[63] = "Testing@50";
  st.settings.UserData[64] = "90899  Long session@70";
  const std::vector<EntryCase> cases = {
      {"1", "90806 Ind Psychotherapy", "90834 Ind Psychotherapy", "90806", "90834"},
      {" 1 ", "90806 Ind Psychotherapy", "90834 Ind Psychotherapy", "90806", "90834"},
      {"834", "90834", "90834", "90834", "90834"},
      {"10806", "90806", "90806", "90806", "90806"},
      {"9", "99049  Late Canc/Missed", "99049  Late Canc/Missed", "99049 ", "99049 "},
      {"6", "90818 Hospital Session", "90834 Hospital Session", "90818", "90834"},
      {"7", "90801 Diagnostic Intrvw", "90791 Diagnostic Intrvw", "90801", "90791"},
      {"8", "99080 Special report", "99080 Special report", "99080", "99080"},
      {"17", "", "", "", ""},
      {"0", "", "", "", ""},
      {"21", "90806 Ind Psychotherapy", "90834 Ind Psychotherapy", "90806", "90834"},
      {"23", "90804 Ind Psychotherapy", "90832 Ind Psychotherapy", "90804", "90832"},
      {"3@@", "90804 Ind Psychotherapy", "90832 Ind Psychotherapy", "90804", "90832"},
      {"3@", "90804 Ind Psychotherapy", "90832 Ind Psychotherapy", "90804", "90832"},
      {"3", "90804 Ind Psychotherapy", "90832 Ind Psychotherapy", "90804", "90832"},
      {"10", "Indiv. User Def'd", "Indiv. User Def'd", "user def'd", "user def'd"},
      {"12", "Group therapy", "Group therapy", "Group therapy", "Group therapy"},
      {"1-5", "Testing", "Testing", "Testing", "Testing"},
      // A user procedure that begins with a code is cut to the code without descriptions.
      {"16", "90899  Long session", "90899  Long session", "90899", "90899"},
      {"1!", "90806 Ind Psychotherapy", "90834 Ind Psychotherapy", "90806", "90834"},
      {"90834 extra words", "90834 extra words", "90834 extra words", "90834", "90834"},
      {"Intake call", "Intake call", "Intake call", "Intake call", "Intake call"},
      {"", "", "", "", ""},
  };
  for (const EntryCase& c : cases) {
    for (int year : {2012, 2013}) {
      for (bool on : {true, false}) {
        Year(year);
        Descriptions(on);
        const std::string& want = on ? (year == 2012 ? c.on2012 : c.on2013) : (year == 2012 ? c.off2012 : c.off2013);
        EXPECT_EQ(Parse(c.entry), want) << "'" << c.entry << "' " << year << (on ? " on" : " off");
        EXPECT_EQ(st.fees.ProcedureEntryText, "") << c.entry;
      }
    }
  }
  // The counters cover the whole table, so even entries with an empty result, such as 17 and 0,
  // must neither beep nor open a dialog.
  EXPECT_EQ(screen.beeps, 0);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// The year of the visit outranks the clock, checked in both directions: a 2012 visit under a 2013
// clock keeps 90806, and a 2013 visit under a 2012 clock gets 90834.
TEST_F(ProcedureEntry, AVisitKeepsTheCodesOfItsOwnYear) {
  Descriptions(false);
  st.fees.CodeYearOfVisit = 2012;
  EXPECT_EQ(Parse("1"), "90806");
  st.fees.CodeYearOfVisit = 2013;
  Year(2012);
  EXPECT_EQ(Parse("1"), "90834");
}

// During a statement run the client's fee decides the code variant by the visit length.
struct FeeCase {
  int entry;
  // Index in ClientLines of the fee for this entry: 38 for entry 1, 40 for 3, 43 for 6, but 48 for
  // 10, so it is listed and not computed.
  int feeLine;
  std::string fee;
  std::string want2012, want2013;
  // Fee text expected in ProcedureEntryText, the same in both years. A suffix that selects no
  // variant is dropped: "80:25" leaves "80" and the usual code, while "80:30" stays whole and
  // turns 90806 into 90804. Letters come back in upper case.
  std::string feePart;
};

TEST_F(ProcedureEntry, FeeMinutesChooseTheVariant) {
  Descriptions(false);
  st.statement.EngineNoteText = "billing";
  const std::vector<FeeCase> cases = {
      {1, 38, "80:30", "90804", "90832", "80:30"},
      {1, 38, "80:1", "90806", "90837", "80:1"},
      {1, 38, "80:75", "90808", "90837", "80:75"},
      {1, 38, "80:25", "90806", "90834", "80"},
      {1, 38, "80>60>>10", "90806", "90834", "80>60>>10"},
      {3, 40, "60:45", "90806", "90834", "60:45"},
      {3, 40, "60:60", "90804", "90837", "60:60"},
      {6, 43, "90:30", "90816", "90832", "90:30"},
      {6, 43, "90:75", "90821", "90837", "90:75"},
      {6, 43, "90:1", "90818", "90837", "90:1"},
      {10, 48, "55 abc", "user def'd", "user def'd", "55 ABC"},
  };
  for (const FeeCase& c : cases) {
    for (int year : {2012, 2013}) {
      Year(year);
      // Clearing all lines removes the fee of the previous case, so only the line under test can
      // influence the result.
      st.record.ClientLines.assign(190, "");
      st.record.ClientLines[static_cast<size_t>(c.feeLine)] = c.fee;
      EXPECT_EQ(Parse(std::to_string(c.entry)), year == 2012 ? c.want2012 : c.want2013) << c.fee << " " << year;
      EXPECT_EQ(st.fees.ProcedureEntryText, c.feePart) << c.fee;
    }
  }
}

TEST_F(ProcedureEntry, ModifierFromTheTaxIdLineAndTheDescriptionSetting) {
  Descriptions(false);
  // Replaces the "N" just set with an untidy form. Parsing must still read it as off and store it
  // back as "N".
  st.settings.UserData[24] = " n";
  st.statement.EngineNoteText = "billing";
  // The modifier is the text after the space, without the punctuation: "HO!" adds HO to 90834.
  st.settings.UserData[14] = "12-3456789 HO!";
  EXPECT_EQ(Parse("1"), "90834HO");
  EXPECT_EQ(st.settings.UserData[24], "N");
  // Without a billing run the line asks for no modifier.
  st.statement.EngineNoteText.clear();
  EXPECT_EQ(Parse("1"), "90834");
}

TEST_F(ProcedureEntry, CanadianModeDropsTheCodeButKeepsTheDescription) {
  st.settings.CanadianMode = 1;
  Descriptions(true);
  // The spaces around the description remain when the code is dropped.
  EXPECT_EQ(Parse("1"), " Ind Psychotherapy ");
  Descriptions(false);
  EXPECT_EQ(Parse("1"), "");
}

struct ClaimCase {
  const char* name;
  std::string line;  // ProcedureEntryText on entry
  // Nonzero when printing starts from the claim form. The bare line with 90834 is resolved with 1,
  // but with 0 it is refused with a beep.
  int16_t fromClaimForm;
  bool descriptions;
  // A want of "-" means the entry came back unchanged. The feePart is what replaces the line in
  // ProcedureEntryText, where "?" marks a fee that was not found.
  std::string want, feePart;
  int beeps;
};

TEST_F(ProcedureEntry, ClaimServiceLines) {
  st.record.ClientLines[38] = "80";
  st.record.ClientLines[39] = "70";
  const std::string S = PartSeparator;
  const std::vector<ClaimCase> cases = {
      {"a code becomes its item", S + "90834", 1, true, "90834 Ind Psychotherapy", "", 0},
      {"a code becomes its item, plain", S + "90834", 1, false, "90834", "", 0},
      {"a fee written on the line", S + "90834@75" + S + "1/5/13", 0, false, "90834", "@75", 0},
      {"found by its first five characters", S + "90847 family", 1, true, "90847 family", "@70", 0},
      {"found by its first five, plain", S + "90847 family", 1, false, "90847", "@70", 0},
      {"not found, two separators", S + "ZZZZZ" + S + "1/5/13", 1, true, "ZZZZZ", "?", 0},
      {"not from the claim form", S + "90834", 0, true, "-", "?", 1},
      {"no service line", "90834", 1, true, "-", "", 1},
  };
  for (const ClaimCase& c : cases) {
    // The beep counter accumulates, so it is reset to let each case state its own count.
    screen.beeps = 0;
    st.claimPrint.PrintFromClaimForm = c.fromClaimForm;
    Descriptions(c.descriptions);
    st.fees.ProcedureEntryText = c.line;
    EXPECT_EQ(Parse("-"), c.want) << c.name;
    EXPECT_EQ(st.fees.ProcedureEntryText, c.feePart) << c.name;
    EXPECT_EQ(screen.beeps, c.beeps) << c.name;
  }
}

TEST_F(ProcedureEntry, MissingUserFeeIsAskedOnceAndKept) {
  Descriptions(false);
  st.statement.EngineNoteText = "billing";
  // Nothing follows the @, so there is no default fee and the parser has to ask.
  st.settings.UserData[61] = "Consult@";
  screen.dialogAnswers = {Typed("75")};
  EXPECT_EQ(Parse("13"), "Consult");
  // ASSERT ends the test here if no dialog was recorded, since the next lines index the first one.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line4, "What is the fee for: Consult@");
  EXPECT_EQ(screen.dialogsAsked[0].answer, "13");
  EXPECT_EQ(st.record.ClientLines[113], "75");
  EXPECT_EQ(st.fees.ProcedureEntryText, "75");
  // The client's fee is taken from now on.
  EXPECT_EQ(Parse("13"), "Consult");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

TEST_F(ProcedureEntry, EscapedFeeQuestionStoresNothing) {
  Descriptions(false);
  st.statement.EngineNoteText = "billing";
  st.settings.UserData[61] = "Consult@";
  screen.dialogAnswers = {Escape()};
  EXPECT_EQ(Parse("13"), "Consult");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.unexpected, 0);
  // An escaped question leaves the client's line empty and the fee text blank, yet the procedure
  // name is still returned.
  EXPECT_EQ(st.record.ClientLines[113], "");
  EXPECT_EQ(st.fees.ProcedureEntryText, "");
}

TEST_F(ProcedureEntry, DefaultUserFeeNeedsNoQuestion) {
  st.statement.EngineNoteText = "billing";
  st.settings.UserData[61] = "Consult@65";
  EXPECT_EQ(Parse("13"), "Consult");
  EXPECT_EQ(st.fees.ProcedureEntryText, "65");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // The default 65 is used for this entry but is not copied into the client's own fee line.
  EXPECT_EQ(st.record.ClientLines[113], "");
}

}  // namespace
