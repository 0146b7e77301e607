// The on-screen claim form's field table: the rows as laid out, the secondary insurer's
// variants, the fee field's source, the box-31 prompt, the choice lists and the positions.
#include <gtest/gtest.h>

#include <string>

#include "calendar_data/month_grid.h"
#include "claims/claim_field_table.h"
#include "claims/claim_form_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"

namespace {

// The parts of the program's state these tests use: frame's own, the calendar's main state, the
// month grid, the claim form and the File Edit Screen.
struct TestState : frame::FrameState {
  frame::MainState main;
  calendar_data::MonthGrid grid;
  claims::ClaimFormState claimForm;
  record_editor::EditorState editor;
};

using claims::ClaimFormState;

// GoogleTest builds a new FieldTable for each TEST_F, so a state changed by one test does not
// reach the next; rounds of a loop inside one test do share it.
class FieldTable : public testing::Test {
 protected:
  TestState st;
  int16_t unused = 0;
  // Returns a reference into the live state, indexed by field number, so a read after another
  // SetClaimFieldPrompts shows the new row.
  const std::array<int16_t, 5>& Row(int f) const { return st.claimForm.HcfaFieldPos[static_cast<size_t>(f)]; }
  const std::string& Prompt(int f) const { return st.claimForm.HcfaFieldPrompt[static_cast<size_t>(f)]; }
};

TEST_F(FieldTable, RowsAsLaidOutForThePrimaryInsurer) {
  // Has to come before the call, since the expected prompt of row 88 begins with this word.
  st.settings.ClientTerm = "Patient";
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  EXPECT_EQ(st.claimForm.HcfaFieldCount, 108);
  struct Case {
    int field;
    std::array<int16_t, 5> row;
    std::string prompt;
  };
  // The first number of a row is a packed position, decoded in LinesOfPositions, and the fourth is
  // the source of the field's value, which the tests below see change. Rows 84 and 87 hold a
  // control character instead of words, and blanks inside the texts count in the comparison.
  const Case cases[] = {
      {1, {40, 180, 290, 0, 20}, "For which Insur. Co. is this form?(PRIMARY  /SECONDARY   )"},
      {3, {10140, 80, 0, 29, 0}, ""},
      {9, {440, 50, 31, 25, 30}, "Sex (M/F/ )"},
      {26, {800, 930, 90, 2032, 0}, "9 Other Insured's Name (Last, First, Mid. In.)"},
      {45, {1500, 1628, 140, 26, 80}, "14. Date of Current     |Qualifier (A=illness, B=pregnancy, C=injury)"},
      {58, {1850, 1980, 220, 82, 9}, "22. Resubmission Code, Orig Ref. # "},
      {62, {2715, 23, 251, 1014, 20}, "a. (SSN/EIN)"},
      {69, {2800, 3123, 310, 0, 20}, "31 Print date by Signature (Y/N)"},
      {81, {2330, 2475, 0, 38, 0}, "Fee for current procedure:"},
      {84, {5, 35, 0, 0, 0}, "\x05"},
      {87, {10200, 80, 0, 0, 0}, "\x09"},
      {88, {2230, 2375, 0, 5, 0}, "Patient's GENERAL copay? (as %, /, dec., or amt.) + deductible:"},
      {102, {2620, 2730, 244, 3012, 0}, "24d.6 Proced. #6 "},
      {104, {2015, 70, 210, 101, 20}, "(DSM/ICD10)"},
      {105, {3100, 3480, 0, 0, 0},
       "\r      THIS SCREEN IS ONLY FOR FILLING IN INFORMATION. IT IS NOT AN EXACT DUPLICATE OF A CMS-1500 FORM. "},
      {108, {3023, 50, 324, 109, 0}, "POS NPI/PIN#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(Row(c.field), c.row);
    EXPECT_EQ(Prompt(c.field), c.prompt);
  }
  // Every row in order, and nothing outside 1..108.
  const claims::ClaimFieldRow* rows = claims::ClaimFieldRows();
  // This table counts from 0 while the state's arrays are indexed by field number: entry 0 is
  // field 1 and entry 107 is field 108.
  for (int i = 0; i < 108; ++i) EXPECT_EQ(rows[i].field, i + 1);
  // These are the slots just before and just after the used range and one far beyond it, so both
  // arrays must reach at least index 150.
  for (int f : {0, 109, 150}) {
    EXPECT_EQ(Row(f), (std::array<int16_t, 5>{}));
    EXPECT_EQ(Prompt(f), "");
  }
}

TEST_F(FieldTable, SecondaryInsurerVariants) {
  // Round 0 selects the secondary by ClaimInsurer; round 1 leaves that at 1 and sets only
  // ClaimInsurerSaved to 2. Either one must be enough.
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    // A new state for each round, so that the 2 set in round 0 cannot make round 1 pass.
    TestState s;
    (which == 0 ? s.claimForm.ClaimInsurer : s.claimForm.ClaimInsurerSaved) = 2;
    if (which == 1) s.claimForm.ClaimInsurer = 1;
    claims::SetClaimFieldPrompts(s.claimForm, s.settings, s.main, s.grid, unused);
    const auto& f = s.claimForm;
    EXPECT_EQ(f.HcfaFieldPrompt[2], "Name  & addr.of SECONDARY Insur. Co.   ");
    // Sources 67, 100 and 102 are the lines ClaimFixture::Print passes for insurer 2, in place of
    // 29, 99 and 101 for insurer 1.
    EXPECT_EQ(f.HcfaFieldPos[3][3], 67);
    EXPECT_EQ(f.HcfaFieldPos[4][3], 68);
    EXPECT_EQ(f.HcfaFieldPos[5][3], 69);
    EXPECT_EQ(f.HcfaFieldPrompt[13],
              "Pt's Rel to Sec. Insured (Self /Spouse /Child /Other /Change to Primary Insur.     )");
    EXPECT_EQ(f.HcfaFieldPos[82][3], 100);
    EXPECT_EQ(f.HcfaFieldPrompt[82], "Date:time to begin billing period for SECONDARY Insur. Co. (mm/dd/yyyy:hhmm)     ");
    EXPECT_EQ(f.HcfaFieldPos[83][3], 102);
    EXPECT_EQ(f.HcfaFieldPrompt[83], "KEVRA Ins. form template for SECONDARY Ins. Co.(HCFA1500, CMS1500, etc)      ");
  }
  // Opened again for the primary, the primary rows come back.
  st.claimForm.ClaimInsurer = 2;
  // This first call puts the secondary rows in place; without it the checks below would only see
  // freshly built primary rows. ClaimInsurerSaved is left alone, as a 2 there would select the
  // secondary again.
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  st.claimForm.ClaimInsurer = 1;
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  EXPECT_EQ(Row(3)[3], 29);
  EXPECT_EQ(Row(83)[3], 101);
  EXPECT_EQ(Prompt(2), "Name & addr. of PRIMARY Insur. Co.    ");
}

TEST_F(FieldTable, FeeFieldFollowsTheProcedureUnderTheCursor) {
  // In these cases procedures 1 to 9 give 37 plus the number (4 gives 41) and 11 to 16 give 100
  // plus it (12 gives 112). The gap at 10, and 0, 99 and -1, fall back to 38, the line of
  // procedure 1.
  const struct {
    int16_t procedure;
    int16_t line;
  } cases[] = {{4, 41}, {1, 38}, {9, 46}, {11, 111}, {12, 112}, {16, 116}, {0, 38}, {10, 38}, {99, 38}, {-1, 38}};
  st.main.CursorDay = 9;
  st.main.CursorSlot = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    st.grid.SlotNums(9, 3, calendar_data::kProcedure) = c.procedure;
    // Zero makes the call take the procedure from the grid; otherwise the previous round's number
    // would stay, as the 7 does below.
    st.claimForm.ClaimProcedure = 0;
    claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
    EXPECT_EQ(Row(81)[3], c.line);
    EXPECT_EQ(st.claimForm.ClaimProcedure, c.procedure);
  }
  // A procedure already chosen stays.
  st.claimForm.ClaimProcedure = 7;
  // The grid still holds -1 from the last case, so a 7 afterwards proves that the cell under the
  // cursor was not taken.
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  EXPECT_EQ(st.claimForm.ClaimProcedure, 7);
}

TEST_F(FieldTable, PrintDatePromptHiddenForCmsTemplates) {
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  // The order matters because the rounds share one state: after two CMS names have emptied the
  // prompt, HCFA1500 must bring the text back. Lower case and a ":1" suffix still count as CMS.
  const struct {
    const char* name;
    const char* prompt;
  } cases[] = {{"cms1500", ""}, {"CMS1500:1", ""}, {"HCFA1500", "31 Print date by Signature (Y/N)"},
               {"", "31 Print date by Signature (Y/N)"}};
  for (const auto& c : cases) {
    st.editor.EditLines[101] = c.name;
    claims::SetPrintDatePrompt(st.claimForm, st.editor);
    EXPECT_EQ(Prompt(69), c.prompt) << c.name;
  }
}

TEST(FieldOptions, ChoicesOfAPrompt) {
  // Choices are cut from the text inside the brackets, or from the whole prompt if it has none,
  // and keep their blanks. Asking for a fourth of the three sexes repeats the last, a blank, while
  // the choice "none" comes back empty.
  const struct {
    const char* prompt;
    int n;
    const char* choice;
  } cases[] = {
      {"Sex (M/F/ )", 1, "M"},
      {"Sex (M/F/ )", 2, "F"},
      {"Sex (M/F/ )", 3, " "},
      {"Sex (M/F/ )", 4, " "},
      {"b. (Employed , Full Stud. , Part Stud. ,none)", 1, "Employed "},
      {"b. (Employed , Full Stud. , Part Stud. ,none)", 2, " Full Stud. "},
      {"b. (Employed , Full Stud. , Part Stud. ,none)", 3, " Part Stud. "},
      {"b. (Employed , Full Stud. , Part Stud. ,none)", 4, ""},
      {"Medicare, Medicaide, Champus, Champva, Group, FECA..., Other", 1, "Medicare"},
      {"Medicare, Medicaide, Champus, Champva, Group, FECA..., Other", 7, " Other"},
      {"For which Insur. Co. is this form?(PRIMARY  /SECONDARY   )", 2, "SECONDARY   "},
      // A "/" further on wins over a nearer ",".
      {"(a,b/c)", 1, "a,b"},
  };
  for (const auto& c : cases) EXPECT_EQ(claims::FieldOption(c.prompt, c.n), c.choice) << c.prompt << " " << c.n;

  TestState st;
  int16_t unused = 0;
  claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
  std::string text;
  const int16_t n = 7, field = 6;
  // Takes the choice number before the field number, both int16_t, so a swap would still compile.
  // It works on the prompt stored for field 6, which is why the prompts are built first.
  claims::GetFieldOption(st.claimForm, n, field, text);
  EXPECT_EQ(text, " Other");
}

TEST(FieldPositions, LinesOfPositions) {
  const struct {
    int position, line, column;
  } cases[] = {{10140, 3, 40}, {240, 4, 40}, {10240, 5, 40}, {3100, 62, 0}, {40, 0, 40}, {10005, 1, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(claims::FieldLine(c.position), c.line) << c.position;
    EXPECT_EQ(claims::FieldColumn(c.position), c.column) << c.position;
  }
}

}  // namespace
