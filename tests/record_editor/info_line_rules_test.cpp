// The per-line checks of client and insurer records over fixture client lists and insurer
// files, with a scripted screen answering the message boxes and a recording claim form.
#include "record_editor/info_line_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/month_grid.h"
#include "clients/client_file.h"
#include "clients/client_list_file.h"
#include "clients/field_catalog.h"
#include "frame/date_entry.h"
#include "frame/line_cipher.h"
#include "frame/screen.h"
#include "platform/files.h"
#include "record_editor/recording_claim_form.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"

namespace {

using record_editor::ApplyInfoLineEdit;

// Commits single record lines through the line rules and checks what each commit changes: the line
// itself, the lines that follow from it, the list of required lines, the settings, the calendar
// slot and the drawing calls. The fixture loads one client and two insurers, whose files it writes
// encrypted to the test folder. A test sets the lines a rule depends on, queues the message box
// answers, and only then commits, because the rules ask while they run. Drawing goes to the grid,
// or to the recording claim form when the info mode flag is set.
constexpr int kYes = frame::kAnswerYes, kNo = frame::kAnswerNo, kCancel = frame::kAnswerCancel;
const char* const kFeeQuestion = "Use fee amounts designated as allowable by @BCBS? ";

struct InfoLines : testing_support::AppFixture {
  // The form keeps a reference to the program's own flag, so a test that sets it in st switches
  // the form and the rules together.
  testing_support::RecordingClaimForm form{st.main.ClaimFormInfoMode};
  // Numbers of the lines that must be filled, each after a blank, as in " 7 1". It is passed by
  // reference and carries over from one edit to the next until a test resets it.
  std::string required;
  int16_t answer = 0;

  void SetUp() override {
    base::InitTextTables(st.tables);
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    record_editor::SetClaimForm(st.editor, &form);
    st.clients.CurrentClientFile = "SMITJ.PAT";
    // The grid needs enough rows for the whole record; with fewer, the rules change the lines but
    // draw no cells.
    Grid().Resize(120, 2);
    // The list alternates between an entry's text and its code, so the client and each insurer
    // take two lines.
    clients::LoadClientListLines(st, st.clients,
        {"Smith, John, 555-1234, 555-0000", "SMITJ", "@BCBS, 800-555-0100", "@BCBS",
         "@FIRST, 800-555-0200", "@FIRST"});
    // Allowable fees of procedures 1 to 7 (insurer lines 4 to 10), the missed-appointment
    // maximum (11, none) and the submission I.D. (12).
    WriteInsurer("@BCBS", {"Blue Cross", "PO Box 9", "Albany, NY 12201", "80", "80", "100>75#", "80", "", "", "",
                           "", "ID77", "end"});
    // Here procedure 3 carries "#" and procedure 4 "*". Only the "#" leads to the first-visit
    // question, for which this insurer is used.
    WriteInsurer("@FIRST", {"First Health", "1 Plaza", "Troy, NY 12180", "80", "80", "90#", "70*", "", "", "", "",
                            "ID9", "end"});
  }
  // The form belongs to this derived fixture and is destroyed before the base, so the pointer to
  // it is taken back first.
  void TearDown() override { record_editor::SetClaimForm(st.editor, nullptr); }
  void WriteInsurer(const std::string& code, std::vector<std::string> lines) {
    // The vector is a copy, so encrypting in place leaves the caller's text alone.
    for (auto& line : lines) frame::EncryptLine(2, line);
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ".pat", lines));
  }
  deposits::KevraGrid& Grid() { return st.kevra.scroll_entries; }
  std::string& L(int n) { return st.editor.EditLines[static_cast<size_t>(n)]; }
  // The File Edit Screen's commit of line n: `before` is what the cell showed.
  std::string Edit(int n, const std::string& text, const std::string& before = "") {
    // The former text must be set first: the rules compare it with the new text and do nothing
    // when both are equal. The returned text is the copy the rules may have changed; a carrier
    // edit, for instance, empties it.
    st.editor.EditCellText = before;
    L(n) = text;
    std::string t = text;
    int16_t line = static_cast<int16_t>(n), third = 0;
    ApplyInfoLineEdit(InfoLinePartsOf(st), t, line, third, answer, required);
    EXPECT_EQ(line, n);
    return t;
  }
  int Asked(const std::string& text) const {
    int n = 0;
    // Counts exact matches only, so the trailing blank of a question matters.
    for (const auto& m : screen.messagesShown) n += m.text == text;
    return n;
  }
};

// ---- order and common rules

TEST_F(InfoLines, TheSameTextTwiceChangesNothing) {
  Edit(6, "Y");
  EXPECT_EQ(required, " 7 1");
  EXPECT_EQ(st.editor.EditCellText, "Y");
  required.clear();
  st.settings.InfoChanged = 0;
  // The rules are called directly because Edit would reset the cell's former text to "", and "Y"
  // would count as a change again. The first commit left "Y" there, so this one stops before any
  // rule.
  std::string t = "Y";
  int16_t line = 6, third = 0;
  ApplyInfoLineEdit(InfoLinePartsOf(st), t, line, third, answer, required);
  EXPECT_EQ(required, "");
  EXPECT_EQ(st.settings.InfoChanged, 0);
}

TEST_F(InfoLines, DatesAmountsAndTheSecondDiagnosisAreNormalised) {
  struct Case { int line; std::string typed, want; int beeps; };
  // What happens to a comma depends on the line: amounts lose it, a street keeps it. The diagnosis
  // is cut to 22 characters.
  const std::vector<Case> cases = {
      {16, "3/4/05", "03/04/05", 0},
      {16, "", "", 1},  // an emptied date beeps and stays empty
      {15, "1,250.00", "1250.00", 0},
      {20, "2,000", "2000", 0},
      {2, "12 Elm St, Apt 4", "12 Elm St, Apt 4", 0},  // a street keeps its comma
      {8, "296.20 Major depressive disorder, single", "296.20 Major depressiv", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen.beeps = 0;
    // A former text unlike every typed value makes each case a change, even the one that empties
    // the date.
    Edit(c.line, c.typed, "old");
    EXPECT_EQ(L(c.line), c.want);
    EXPECT_EQ(screen.beeps, c.beeps);
  }
}

TEST_F(InfoLines, LinkListsMakeLinesRequiredByValue) {
  L(29) = "@BCBS";  // so that the insurance type asks for no carrier
  struct Case { int line; std::string value, start, want; };
  const std::vector<Case> cases = {
      {6, "Y", "", " 7 1"},
      {6, "N", " 7 1 2", " 2"},
      {6, "1", "", " 7 1"},
      {7, "Y", " 8 1 3", " 3"},  // a list written with "-" is removed for Y
      {7, "N", " 3", " 8 1 3"},
      {57, "2", "", " 82 83 85"},
      {57, "5", "", ""},  // no group for 5
      {57, "3\\2", "", " 82 83 85 60 85"},
      {57, "2\\1", "", " 82 83 85"},  // ' 85' is already there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + c.value);
    required = c.start;
    Edit(c.line, c.value, "x");
    EXPECT_EQ(required, c.want);
  }
}

TEST_F(InfoLines, RedrawsGoToTheGridOnlyWhenItShowsTheWholeRecord) {
  Grid().Resize(18, 2);
  Edit(3, "Springfield, IL 62701");
  EXPECT_EQ(L(86), "Springfield");
  EXPECT_EQ(Grid().Cell(17, 1), "");
  for (int r = 0; r < 18; ++r) EXPECT_EQ(Grid().Cell(r, 1), "");
  Grid().Resize(120, 2);
  // City and state both filled would keep the residence as it is. Clearing the city alone is
  // enough to have all three lines filled again.
  L(86).clear();
  Edit(3, "Salem, MA 01970");
  EXPECT_EQ(Grid().Cell(86, 1), "Salem");
  EXPECT_EQ(Grid().Cell(87, 1), "MA");
  EXPECT_EQ(Grid().Cell(88, 1), "01970");
}

TEST_F(InfoLines, OnTheClaimFormTheFieldOfTheLineAndItsTwoNeighboursAreDrawn) {
  st.main.ClaimFormInfoMode = 1;
  form.fieldPos[{40, 3}] = 86;
  form.fieldPos[{41, 3}] = 87;
  Edit(3, "Salem, MA 01970");
  const std::vector<std::string> want = {"value 1040", "box 40", "label 41", "value 41", "box 41",
                                         "label 42", "value 42", "box 42"};
  // Line 86 finds field 40; lines 87 and 88 find field 41 and nothing.
  ASSERT_GE(form.drawn.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(form.drawn.begin(), form.drawn.begin() + 8), want);
  EXPECT_EQ(form.drawn.size(), 16u);
  EXPECT_EQ(Grid().Cell(86, 1), "");
}

// ---- carrier lines

TEST_F(InfoLines, ATypedCarrierBecomesTheListsInsurerWithItsAddress) {
  screen.messageAnswers = {kNo};
  // A fee that Yes would turn into "150> 80*", so that leaving it alone proves the No was obeyed.
  L(38) = "150*";
  const std::string t = Edit(29, "bcbs");
  EXPECT_EQ(L(29), "@BCBS");
  EXPECT_EQ(L(30), "PO Box 9");
  EXPECT_EQ(L(31), "Albany, NY 12201");
  EXPECT_EQ(Asked(kFeeQuestion), 1);
  EXPECT_EQ(L(38), "150*");  // No leaves the fees
  EXPECT_EQ(t, "");
  EXPECT_EQ(st.editor.EditCellText, "");
  EXPECT_EQ(st.settings.InfoChanged, 1);
  // The two rows below the carrier's are drawn again.
  Grid().row = 29;
  screen.messageAnswers = {kNo};
  L(30).clear();
  Edit(29, "@bcbs");
  EXPECT_EQ(Grid().Cell(30, 1), "PO Box 9");
  EXPECT_EQ(Grid().Cell(31, 1), "Albany, NY 12201");
}

TEST_F(InfoLines, AllowableFeesAreTakenOverLineByLine) {
  struct Case { int line; std::string client, want; };
  const std::vector<Case> cases = {
      {38, "150*", "150> 80*"},        // a plain allowable amount, the default mark kept
      {39, "150>80", "150>80"},        // already allowed at the insurer's amount
      {40, "", " 100> 75"},            // an empty line takes the insurer's fee and allowance
      {41, "150>>20", "150> 80>>20"},  // the copay part stays behind the allowance
      {42, "95", "95"},                // the insurer allows nothing for procedure 5
      {46, "60", "60> 0"},             // no missed-appointment maximum allows nothing
  };
  for (const Case& c : cases) L(c.line) = c.client;
  screen.messageAnswers = {kYes};
  Edit(29, "bcbs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(L(c.line), c.want);
  }
  EXPECT_EQ(Grid().Cell(38, 1), "150> 80*");
  EXPECT_EQ(Grid().Cell(40, 1), "");  // a line filled from nothing is not drawn
  EXPECT_EQ(Grid().Cell(46, 1), "60> 0");
}

TEST_F(InfoLines, BothMarksSurviveEveryTakeOver) {
  L(38) = "150#*";
  for (int round = 0; round < 2; ++round) {
    screen.messageAnswers = {kYes};
    // The added round number keeps the former text different from the new code, so the second
    // commit of the same carrier runs the rules again. It then meets "150> 80#*" and must neither
    // drop nor double a mark.
    Edit(29, "bcbs", "@BCBS" + std::to_string(round));
    EXPECT_EQ(L(38), "150> 80#*");
  }
  screen.messageAnswers = {kYes};
  Edit(29, "first");
  EXPECT_EQ(L(38), "150> 80#*");
}

TEST_F(InfoLines, FeesOfAnInsurerReadBeforeAreNeverOffered) {
  screen.messageAnswers = {kNo};
  Edit(29, "bcbs");
  ASSERT_EQ(Asked(kFeeQuestion), 1);
  // The lines of the insurer read last stay in memory. The lone "@" that follows has no file of
  // its own, and these left-over fees must not be offered for it.
  ASSERT_FALSE(st.record.ClientAddressLines[4].empty());
  // A lone "@" is taken as it stands; no insurer file answers for it.
  L(38) = "150";
  Edit(67, "@");
  EXPECT_EQ(L(67), "@");
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(L(38), "150");
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(InfoLines, AnUnlistedCarrierIsKeptShortAndInCapitals) {
  L(30) = "old street";
  // The code is not in the list, so a dialog comes up; Escape leaves the typed code, cut to "@"
  // and seven characters.
  screen.dialogAnswers = {testing_support::Escape()};
  Edit(67, "xyz12345678");
  EXPECT_EQ(L(67), "@XYZ1234");
  EXPECT_EQ(L(30), "old street");
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.settings.InfoChanged, 1);
}

TEST_F(InfoLines, TheFirstVisitQuestionComesOnceForTheMarkedProcedure) {
  st.main.CursorDay = 3;
  st.main.CursorSlot = 2;
  st.grid.SlotText(3, 2) = "SMITJ";
  // The question needs the slot under the cursor to hold the client whose record is edited, on
  // visit number 1.
  st.statement.EngineClientCode = "SMITJ";
  st.grid.SlotNums(3, 2, calendar_data::kVisit) = 1;
  st.grid.SlotNums(3, 2, calendar_data::kProcedure) = 1;
  // The first Yes takes over the fees, the second sets the procedure.
  screen.messageAnswers = {kYes, kYes};
  Edit(29, "first");
  const std::string question = "Set procedure code for first visit of SMITJ to " +
                               base::Mid(st.record.FieldPrompts[40][0], 16, 80) + "? ";
  EXPECT_EQ(Asked(question), 1);
  EXPECT_EQ(screen.messagesShown.size(), 2u);  // procedure 4's "*" asks no more
  EXPECT_EQ(st.grid.SlotNums(3, 2, calendar_data::kProcedure), 3);
  EXPECT_EQ(st.intake.NewClientFields[14], " 3");
  // The insurer's line holds a fee without an allowance, so the fee serves as both.
  EXPECT_EQ(L(40), " 90> 90");
  EXPECT_EQ(L(41), " 70> 70");
}

TEST_F(InfoLines, TheFirstVisitAsksNothingWhenItAlreadyHasTheProcedureOrIsNotTheFirst) {
  st.main.CursorDay = 3;
  st.main.CursorSlot = 2;
  st.grid.SlotText(3, 2) = "SMITJ";
  st.statement.EngineClientCode = "SMITJ";
  // On a second visit the fee question remains the only message, and the intake field stays empty.
  st.grid.SlotNums(3, 2, calendar_data::kVisit) = 2;
  screen.messageAnswers = {kYes};
  Edit(29, "first");
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(st.intake.NewClientFields[14], "");
}

TEST_F(InfoLines, TheRecordPreparationFillsTheCarrierWithoutDrawing) {
  // Marked cells show that nothing is drawn: any redraw of the carrier, address or fee rows would
  // replace the mark.
  for (int r = 29; r <= 46; ++r) Grid().Cell(r, 1) = "shown";
  st.main.ClaimFormInfoMode = 0;
  L(29) = "bcbs";
  L(38) = "150";
  std::string t = record_editor::kSetCarrierCommand;
  int16_t line = 29, third = 0;
  screen.messageAnswers = {kYes};
  ApplyInfoLineEdit(InfoLinePartsOf(st), t, line, third, answer, required);
  EXPECT_EQ(L(29), "@BCBS");
  EXPECT_EQ(L(30), "PO Box 9");
  EXPECT_EQ(L(38), "150> 80");
  for (int r = 29; r <= 46; ++r) EXPECT_EQ(Grid().Cell(r, 1), "shown");
  EXPECT_TRUE(form.drawn.empty());
  EXPECT_EQ(t, "");
}

// ---- balance, coverage, interest and default fees

TEST_F(InfoLines, AccountChangesAskBeforeTheHistoryIsErased) {
  struct Case {
    const char* what;
    int line;
    std::string before, typed;
    bool history;
    std::vector<int> answers;
    bool asked;
    std::string wantLine, want73, want103;
  };
  const std::vector<Case> cases = {
      {"same amount with cents", 15, "250", "250.00", true, {}, false, "250.00", "", "B1"},
      {"no billing history", 16, "01/01/10", "02/01/10", false, {}, false, "02/01/10", "", ""},
      {"Yes with line 11 empty takes line 16", 15, "250", "300", true, {kYes}, true, "300", "02/15/10", ""},
      {"No keeps the history", 11, "01/31/10", "02/28/10", true, {kNo}, true, "02/28/10", "", "B1"},
      {"Cancel restores the line", 15, "250", "300", true, {kCancel}, true, "250", "", "B1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The billing history lies in this range, so what one case leaves there would make the next
    // one ask.
    for (int n = 100; n <= 190; ++n) L(n).clear();
    L(11).clear();
    L(73).clear();
    L(16) = "02/15/10";
    if (c.history) {
      L(103) = "B1";
      L(140) = "change";
    }
    screen.messagesShown.clear();
    screen.messageAnswers.assign(c.answers.begin(), c.answers.end());
    // The answer is passed by reference and would otherwise still hold the previous case's button.
    answer = 0;
    Edit(c.line, c.typed, c.before);
    EXPECT_EQ(screen.messagesShown.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(L(c.line), c.wantLine);
    EXPECT_EQ(L(73), c.want73);
    EXPECT_EQ(L(103), c.want103);
    if (c.asked) {
      EXPECT_EQ(answer, c.answers[0]);
      EXPECT_EQ(screen.messagesShown[0].buttons, int{frame::kMbYesNoCancel} + int{frame::kMbIconExclamation});
    }
    if (c.asked && c.answers[0] == kYes) {
      EXPECT_EQ(L(140), "");
      EXPECT_EQ(Grid().Cell(73, 1), "02/15/10");
    }
  }
}

TEST_F(InfoLines, ACopayEqualToAFullFeeAsksWhetherTheClientPaysItAll) {
  // Only the part before ">" is the full fee, so a copay of 80 matches this line although the
  // allowance is 60.
  L(38) = "80>60";
  L(39) = "90";
  screen.messageAnswers = {kYes};
  Edit(5, "80", "1");
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Does the Client pay the full amount? ");
  EXPECT_EQ(L(5), "1");
  EXPECT_EQ(answer, kYes);
  // An emptied copay against empty fees: both read as 0.
  L(38).clear();
  L(39).clear();
  screen.messageAnswers = {kNo};
  Edit(5, "", "1");
  EXPECT_EQ(screen.messagesShown.size(), 2u);
  EXPECT_EQ(answer, kNo);
}

TEST_F(InfoLines, AYearlyInterestRateBecomesMonthly) {
  struct Case { std::string typed, want; };
  // The low rates 1.5 and 3 count as monthly and stay as typed. The higher ones are divided by 12:
  // 18 becomes " 1.5", with the blank in front of a calculated number.
  for (const Case& c : std::vector<Case>{{"1.5", "1.5"}, {"3", "3"}, {"12", " 1"}, {"18", " 1.5"}}) {
    SCOPED_TRACE(c.typed);
    Edit(72, c.typed, "x");
    EXPECT_EQ(L(72), c.want);
  }
}

TEST_F(InfoLines, AFeeOrPlaceIdCanBecomeTheDefaultForNewClients) {
  st.settings.UserData[29] = "120";
  Edit(40, "120", "100");
  EXPECT_TRUE(screen.messagesShown.empty());
  // Yes to the new default brings a second question about existing clients, so two answers are
  // queued.
  screen.messageAnswers = {kYes, kYes};
  Edit(40, "130", "120");
  EXPECT_EQ(st.settings.UserData[29], "130");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 1);
  ASSERT_EQ(screen.messagesShown.size(), 2u);
  EXPECT_EQ(screen.messagesShown[1].text, "Change existing clients' fees to the new defaults?");
  screen.messagesShown.clear();
  screen.messageAnswers = {kNo};
  Edit(41, "140", "100");
  EXPECT_EQ(st.settings.UserData[30], "");
  // The place-of-service identifier, with no default yet.
  st.settings.UserDataChanged = 0;
  screen.messagesShown.clear();
  screen.messageAnswers = {kYes};
  Edit(109, "1234567890", "");
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Make this the default for new clients?");
  EXPECT_EQ(st.settings.UserData[41], "1234567890");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
}


// ---- address, insured, facility and claim-form lines

TEST_F(InfoLines, AddressAndFacilityLinesFollowEachOther) {
  // The marks in braces, before or after the text, belong to the settings line only and are
  // missing from the facility lines copied from it.
  st.settings.UserData[1] = "Dr. Ann Lee{12ARIAL}";
  st.settings.UserData[4] = "1 Main St";
  st.settings.UserData[5] = "Boston, MA 02110";
  st.settings.UserData[7] = "{10ARIAL}2 Side St";
  st.settings.UserData[8] = "Salem, MA 01970";
  using Lines = std::vector<std::pair<int, std::string>>;
  struct Case {
    // The letter in front names the rule a case belongs to. Only the lines listed as wanted are
    // checked, and an empty value there means that the rule must leave the line empty.
    const char* what;
    Lines before;
    int line;
    std::string typed;
    std::vector<int> answers;
    Lines want;
  };
  const std::vector<Case> cases = {
      {"R: the residence from the mailing address", {}, 3, "Springfield, IL 62701", {},
       {{86, "Springfield"}, {87, "IL"}, {88, "62701"}}},
      {"R: a filled city alone does not stop it", {{86, "Old"}}, 3, "Springfield, IL 62701", {},
       {{86, "Springfield"}, {87, "IL"}, {88, "62701"}}},
      {"R: city and state filled keep the residence", {{86, "Old"}, {87, "NY"}}, 3, "Springfield, IL 62701", {},
       {{86, "Old"}, {87, "NY"}, {88, ""}}},
      {"M: an empty mailing line is filled without a question", {{86, "Springfield"}, {87, "IL"}}, 88, "62701", {},
       {{3, "Springfield, IL  62701"}}},
      {"M: a filled mailing line changes on Yes", {{3, "Old, NY 10001"}, {86, "Springfield"}, {87, "IL"}}, 88,
       "62701", {kYes}, {{3, "Springfield, IL  62701"}}},
      {"M: and stays on No", {{3, "Old, NY 10001"}, {86, "Springfield"}, {87, "IL"}}, 88, "62701", {kNo},
       {{3, "Old, NY 10001"}}},
      {"I: the primary insured's street", {{27, "1"}}, 2, "12 Elm St", {}, {{91, "12 Elm St\\"}}},
      {"I: self for the secondary insurer", {{27, "2\\1"}}, 2, "12 Elm St", {}, {{91, "\\12 Elm St"}}},
      {"I: the insured's filled half is kept", {{27, "1"}, {91, "9 Oak\\"}}, 2, "12 Elm St", {}, {{91, "9 Oak\\"}}},
      {"I: back from the insured to the patient", {{27, "1"}}, 91, "9 Oak\\7 Pine", {}, {{2, "9 Oak"}}},
      {"I: SAME copies nothing", {{27, "1"}, {32, "same"}}, 2, "12 Elm St", {}, {{91, ""}}},
      {"I: marital status has no partner", {{27, "1"}}, 89, "M", {}, {{91, ""}, {2, ""}}},
      {"S: self fills the insured's lines and back",
       {{2, "12 Elm St"}, {24, "01/02/1960"}, {14, "Smith, John"}, {93, "IL\\"}}, 27, "1", {},
       {{91, "12 Elm St\\"}, {36, "01/02/1960\\"}, {32, "Smith, John\\"}, {87, "IL"}, {93, "IL\\"}}},
      {"S: not while the insured is SAME", {{2, "12 Elm St"}, {32, "SAME\\"}}, 27, "1", {}, {{91, ""}}},
      {"K: the type moves to line 57 and asks for a carrier", {}, 56, "2", {}, {{56, ""}, {57, "2"}, {29, "@"}}},
      {"K: a secondary type asks for a second carrier", {{29, "@BCBS"}}, 57, "1\\3", {},
       {{66, "Y"}, {67, "@"}, {29, "@BCBS"}}},
      {"F1: the second office", {{10, ""}}, 10, "2", {},
       {{96, "Dr. Ann Lee"}, {97, "2 Side St"}, {98, "Salem, MA 01970"}}},
      {"F1: the main office", {{96, "x"}, {97, "y"}}, 10, "1", {},
       {{96, "Dr. Ann Lee"}, {97, "1 Main St"}, {98, "Boston, MA 02110"}}},
      {"F2: office visits fill only the empty facility lines", {{96, "Clinic"}}, 52, "11", {},
       {{96, "Clinic"}, {97, "1 Main St"}, {98, "Boston, MA 02110"}}},
      {"F2: another place fills nothing", {}, 52, "12", {}, {{96, ""}, {97, ""}}},
      {"O: two insured names mean a second plan", {}, 32, "JONES\\SMITH", {}, {{66, "Y"}}},
      {"O: an empty second half does not", {}, 32, "JONES\\", {}, {{66, ""}}},
      {"L: billed to another, the address goes to lines 74 and 75",
       {{14, "Smith, John"}, {2, "12 Elm St"}, {3, "Salem, MA 01970"}}, 1, "Mary Smith", {},
       {{74, "12 Elm St"}, {75, "Salem, MA 01970"}}},
      {"L: the patient billed keeps them", {{14, "Smith, John"}, {2, "12 Elm St"}}, 1, "John Smith", {},
       {{74, ""}, {75, ""}}},
      {"L: a responsible party's own address is kept", {{14, "Smith, John"}, {2, "12 Elm St"}, {74, "4 Birch Road"}},
       1, "Mary Smith", {}, {{74, "4 Birch Road"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= 120; ++n) L(n).clear();
    st.record.ClientLines.assign(st.record.ClientLines.size(), std::string());
    for (const auto& [n, v] : c.before) L(n) = v;
    screen.messagesShown.clear();
    screen.messageAnswers.assign(c.answers.begin(), c.answers.end());
    Edit(c.line, c.typed, "x");
    for (const auto& [n, v] : c.want) EXPECT_EQ(L(n), v) << "line " << n;
    // An answer left in the queue would mean that an expected question was not asked.
    EXPECT_TRUE(screen.messageAnswers.empty());
  }
}

TEST_F(InfoLines, RuleLReadsTheEditedNameLinesAndWritesBothCopies) {
  st.record.ClientLines[14] = "Smith, Mary";  // stored before this edit
  st.record.ClientLines[1] = "Mary Smith";
  L(14) = "Smith, John";
  L(2) = "12 Elm St";
  L(3) = "Salem, MA 01970";
  Edit(1, "Mary Smith", "John Smith");
  EXPECT_EQ(L(74), "12 Elm St");
  EXPECT_EQ(st.record.ClientLines[74], "12 Elm St");
  EXPECT_EQ(st.record.ClientLines[75], "Salem, MA 01970");
  EXPECT_EQ(Grid().Cell(74, 1), "12 Elm St");
}

TEST_F(InfoLines, APhoneIsReplacedOnlyInItsOwnPlaceInTheListEntry) {
  struct Case { const char* what; std::string entry; int line; std::string before, typed, want; };
  const std::vector<Case> cases = {
      {"the home phone", "Smith, John, 555-1234, 555-0000", 22, "555-1234", "555-9876",
       "Smith, John, 555-9876, 555-0000"},
      {"the same digits as the work phone", "Smith, John, 555-1234, 555-1234", 22, "555-1234", "555-9876",
       "Smith, John, 555-9876, 555-1234"},
      {"the work phone, not the home phone", "Smith, John, 555-1234, 555-1234", 23, "555-1234", "555-9876",
       "Smith, John, 555-1234, 555-9876"},
      {"digits in the name stay", "Room 555-1234, John, 555-1234, 555-0000", 22, "555-1234", "555-9876",
       "Room 555-1234, John, 555-9876, 555-0000"},
      {"a first home phone goes in after the second comma", "Smith, John,", 22, "", "555-9876",
       "Smith, John,555-9876"},
      {"an old phone not in its place changes nothing", "Smith, John, 555-4444, 555-1234", 22, "555-1234",
       "555-9876", "Smith, John, 555-4444, 555-1234"},
      {"an entry without the comma changes nothing", "Smith, John 555-1234", 23, "555-1234", "555-9876",
       "Smith, John 555-1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.clients.ListEntries[1] = c.entry;
    // The list box holds the same entry with a blank in front and the code behind, counted from 0
    // instead of 1. Both texts must change together.
    st.clients.cboClients[0] = " " + c.entry + "=SMITJ";
    Edit(c.line, c.typed, c.before);
    EXPECT_EQ(st.clients.ListEntries[1], c.want);
    EXPECT_EQ(st.clients.cboClients[0], " " + c.want + "=SMITJ");
  }
}

TEST_F(InfoLines, TheClaimTemplateShowsOrHidesTheSignatureDatePrompt) {
  st.main.ClaimFormInfoMode = 1;
  form.fieldPos[{83, 3}] = 101;
  Edit(101, "HCFA1500");
  EXPECT_EQ(form.prompts[69], "31 Print date by Signature (Y/N)");
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 1);
  // Clearing the flag before each edit shows whether that edit set it. It is set only when the
  // prompt really changes: from HCFA1500 to cms1500 the prompt goes, while from cms1500 to CMS02
  // it is already empty.
  st.claimPrint.ClaimFormDirty = 0;
  Edit(101, "cms1500", "HCFA1500");
  EXPECT_EQ(form.prompts[69], "");
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 1);
  st.claimPrint.ClaimFormDirty = 0;
  Edit(101, "CMS02", "cms1500");
  EXPECT_EQ(st.claimPrint.ClaimFormDirty, 0);  // no change of the prompt
  // Off the claim form the template changes no prompt.
  st.main.ClaimFormInfoMode = 0;
  Edit(101, "HCFA1500", "CMS02");
  EXPECT_EQ(form.prompts[69], "");
}

TEST_F(InfoLines, SelfOnTheClaimFormRedrawsEveryField) {
  st.main.ClaimFormInfoMode = 1;
  form.insurer = 1;
  form.fieldPos[{5, 3}] = 2;
  form.fieldPos[{7, 2}] = 290;
  L(2) = "12 Elm St";
  Edit(27, "1");
  EXPECT_EQ(L(91), "12 Elm St\\");
  int values = 0, labels = 0;
  for (const auto& d : form.drawn) {
    // Searching backwards from position 0 can match only at the start, so this counts the calls by
    // their first word.
    values += d.rfind("value", 0) == 0;
    labels += d.rfind("label", 0) == 0;
  }
  EXPECT_EQ(labels, record_editor::kClaimFieldCount + 1);
  EXPECT_EQ(values, 2);  // field 5 shows a line, field 7 is drawn by its kind
}

}  // namespace
