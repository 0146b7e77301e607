// The on-screen CMS-1500 is a grid of fields over a picture, not a copy of the printed form:
// each field's corners, box, data source and entry kind are one row of this table.
#include "claims/claim_field_table.h"

#include "base/line_list.h"
#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "frame/main_state.h"
#include "frame/settings.h"
#include "record_editor/editor_state.h"

namespace claims {

namespace {

using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;

// Columns are field, start, end, box, source, kind and prompt. A start of 140 is row 1, column 40;
// an end below 100 gives only a column. Sources in the 3000s are service lines, in the 2000s the
// other insurer, in the 1000s settings, and below that record lines; 0 means none, or one filled
// in later as for field 81. Kind 80 is a date, and 10 to 70 are choices read from the prompt's
// brackets, so prompt wording is data. The array size is fixed: a removed row would leave a zero
// row at the end that writes to field 0.
constexpr ClaimFieldRow kRows[kClaimFieldsInUse] = {
    {1, 40, 180, 290, 0, 20, "For which Insur. Co. is this form?(PRIMARY  /SECONDARY   )"},
    {2, 140, 380, 0, 0, 0, "Name & addr. of PRIMARY Insur. Co.    "},
    {3, 10140, 80, 0, 29, 0, ""},
    {4, 240, 80, 0, 30, 0, ""},
    {5, 10240, 80, 0, 31, 0, ""},
    {6, 300, 450, 10, 57, 70, "Medicare, Medicaide, Champus, Champva, Group, FECA..., Other"},
    {7, 350, 480, 11, 28, 0, "Insured I.D. Number"},
    {8, 400, 530, 20, 14, 0, "Patient's Name (Last, First, Mid. Init.)"},
    {9, 440, 50, 31, 25, 30, "Sex (M/F/ )"},
    {10, 430, 550, 30, 24, 0, "Pt's Birth Date"},
    {11, 450, 580, 40, 32, 0, "Insured's Name (Last, First, Mid. Init.)"},
    {12, 500, 630, 50, 2, 0, "Pt's Address"},
    {13, 530, 650, 60, 27, 40, "Pt's Rel to Prim. Insured (Self /Spouse /Child /Other /Change to Secondary Insur.     )"},
    {14, 550, 680, 70, 91, 0, "Insured's Address"},
    {15, 600, 724, 31, 86, 0, "City"},
    {16, 624, 730, 32, 87, 0, "State"},
    {17, 630, 850, 8, 0, 0, "Patient Status"},
    {18, 630, 50, 81, 89, 30, "a. (Single, Married, Other)"},
    {19, 650, 774, 71, 92, 0, "City"},
    {20, 674, 780, 72, 93, 0, "State"},
    {21, 700, 814, 33, 88, 0, "Zip Code"},
    {22, 714, 830, 34, 22, 0, "Telephone No."},
    {23, 730, 50, 82, 90, 40, "b. (Employed , Full Stud. , Part Stud. ,none)"},
    {24, 750, 863, 73, 94, 0, "9d Zip Code"},
    {25, 763, 880, 74, 95, 0, "Telephone No."},
    {26, 800, 930, 90, 2032, 0, "9 Other Insured's Name (Last, First, Mid. In.)"},
    {27, 830, 1250, 100, 0, 0, "10 Patient's Condition Related To"},
    {28, 850, 980, 71, 34, 0, "11 Insured's policy, grp or FECA #"},
    {29, 900, 1030, 91, 2034, 0, "a. Other insured's policy or grp No."},
    {30, 930, 50, 101, 63, 30, "a. Employment? (Y/N/ )"},
    {31, 967, 80, 115, 37, 30, "Sex (M/F/ )"},
    {32, 950, 1080, 111, 36, 80, "a. Insured's D.O.B."},
    {33, 1020, 30, 95, 2037, 30, "Sex (M/F/ )"},
    {34, 1000, 1130, 92, 2036, 80, "b. Other Insured's D.O.B."},
    {35, 1030, 50, 102, 64, 30, "b. Auto Accident? (Y/N/ )"},
    {36, 1050, 1180, 112, 35, 0, "b. Employer's Name or School Name"},
    {37, 1100, 1230, 93, 2035, 0, "c. Employer's Name or School Name"},
    {38, 1130, 50, 103, 65, 30, "c. Other Accident? (Y/N/ )"},
    {39, 1150, 1280, 113, 33, 0, "c. Insurance Plan Name or Program Name"},
    {40, 1200, 1330, 94, 2033, 0, "d. Insurance Plan Name or Program Name"},
    {41, 1230, 1350, 104, 12, 0, "Claim Codes"},
    {42, 1250, 1380, 114, 66, 30, "Is there another Health Benefit Plan? (Y/N/ )"},
    {43, 1300, 1550, 120, 54, 0, "12. Pt. Release of Info Authorization"},
    {44, 1350, 1580, 130, 58, 0, "13. Authorization to pay physician"},
    {45, 1500, 1628, 140, 26, 80, "14. Date of Current     |Qualifier (A=illness, B=pregnancy, C=injury)"},
    {46, 1528, 1650, 150, 76, 80, "15. Other Date"},
    {47, 1565, 80, 161, 78, 80, " to  "},
    {48, 1550, 1680, 160, 77, 80, "16 Dates unable to work in Current Occupation"},
    {49, 1600, 1728, 170, 60, 0, "17. Name of referring physician"},
    {50, 1628, 1750, 171, 61, 0, "17a/b. "},
    {51, 1665, 80, 181, 81, 80, " to   "},
    {52, 1650, 1780, 180, 80, 80, "18. Hospit. dates   "},
    {53, 1700, 1850, 190, 51, 0, "19. Additional Claim Info  "},
    {54, 1750, 1880, 200, 0, 0, "20. Outside Lab - $ Charges"},
    {55, 1800, 2050, 210, 0, 0, "21. Diagnosis  "},
    {56, 11800, 28, 211, 7, 0, "A: "},
    {57, 11828, 50, 213, 9, 0, "C: "},
    {58, 1850, 1980, 220, 82, 9, "22. Resubmission Code, Orig Ref. # "},
    {59, 1900, 28, 212, 8, 0, "B: "},
    {60, 1928, 50, 214, 0, 0, "D: "},
    {61, 1950, 2080, 240, 62, 0, "23. Prior authorization No."},
    {62, 2715, 23, 251, 1014, 20, "a. (SSN/EIN)"},
    {63, 2700, 2823, 250, 1013, 0, "25. Federal Tax I.D. No."},
    {64, 2723, 2838, 260, 84, 0, "26 Pt.'s Acct #"},
    {65, 2738, 2850, 270, 85, 30, "Accept Assignment? (Y/N/ )"},
    {66, 2750, 2860, 280, 0, 9, "28. Total Charge"},
    {67, 2760, 2870, 290, 0, 20, "Set $ Pd to 0? (Y/N)"},
    {68, 2770, 2880, 300, 0, 9, "30. Rsvd for NUCC Use"},
    {69, 2800, 3123, 310, 0, 20, "31 Print date by Signature (Y/N)"},
    {70, 2923, 50, 320, 97, 0, ""},
    {71, 2823, 3050, 320, 0, 0, "32. Name and address of facility..."},
    {72, 2850, 3180, 336, 0, 0, "33. Dr.'s Name, address, zip & phone"},
    {73, 12850, 80, 330, 1001, 0, ""},
    {74, 12923, 50, 321, 98, 0, ""},
    {75, 2950, 80, 331, 1015, 0, ""},
    {76, 12823, 50, 322, 96, 0, ""},
    {77, 12950, 80, 332, 1016, 0, ""},
    {78, 3050, 80, 333, 1006, 0, ""},
    {79, 13050, 67, 335, 1040, 0, "Rend/bill NPI#(below)"},
    {80, 13067, 80, 336, 110, 0, "Bill Prov PIN# (below)"},
    {81, 2330, 2475, 0, 0, 0, "Fee for current procedure:"},
    {82, 2430, 2575, 0, 99, 0, "Date:time to begin billing period for PRIMARY Insur. Co. (mm/dd/yyyy:hhmm)"},
    {83, 2530, 2675, 0, 101, 0, "KEVRA Ins. form template for PRIMARY Ins. Co. (HCFA1500, CMS1500, etc)     "},
    {84, 5, 35, 0, 0, 0, "\x05"},
    {85, 10005, 35, 0, 0, 0, "\x05"},
    {86, 105, 35, 0, 0, 0, "\x05"},
    {87, 10200, 80, 0, 0, 0, "\x09"},
    {88, 2230, 2375, 0, 5, 0, nullptr},
    {89, 2144, 2258, 243, 13, 0, "24c. EMG"},
    {90, 2130, 2244, 242, 52, 0, "24b. Place of Service"},
    {91, 2100, 2220, 241, 3001, 80, "24a.1 Date of Service #1"},
    {92, 2120, 2230, 244, 3007, 0, "24d.1 Proced. #1 "},
    {93, 2200, 2320, 241, 3002, 80, "24a.2 Date of Service #2 "},
    {94, 2220, 2330, 244, 3008, 0, "24d.2 Proced. #2"},
    {95, 2300, 2420, 241, 3003, 80, "24a.3 Date of Service #3 "},
    {96, 2320, 2430, 244, 3009, 0, "24d.3 Proced. #3 "},
    {97, 2400, 2520, 241, 3004, 80, "24a.4 Date of Service #4 "},
    {98, 2420, 2530, 244, 3010, 0, "24d.4 Proced. #4 "},
    {99, 2500, 2620, 241, 3005, 80, "24a.5 Date of Service #5 "},
    {100, 2520, 2630, 244, 3011, 0, "24d.5 Proc. #5 "},
    {101, 2600, 2720, 241, 3006, 80, "24a.6 Date of Service #6 "},
    {102, 2620, 2730, 244, 3012, 0, "24d.6 Proced. #6 "},
    {103, 2000, 15, 210, 0, 0, "Diagnostic system:  "},
    {104, 2015, 70, 210, 101, 20, "(DSM/ICD10)"},
    {105, 3100, 3480, 0, 0, 0, "\r      THIS SCREEN IS ONLY FOR FILLING IN INFORMATION. IT IS NOT AN EXACT DUPLICATE OF A CMS-1500 FORM. "},
    {106, 2158, 2275, 249, 50, 0, "24j-TOP Rend Prov PIN "},
    {107, 3000, 3123, 0, 10, 20, "Office used: (primary/secondary)"},
    {108, 3023, 50, 324, 109, 0, "POS NPI/PIN#"},
};

// Field numbers of the table above; if rows are renumbered, these and the literal field numbers
// below must follow.
constexpr int kFeeField = 81;
constexpr int kCopayField = 88;
constexpr int kPrintDateField = 69;
constexpr int kTemplateField = 83;
// The same text as row 69 of the table, since SetPrintDatePrompt puts it back after the prompt was
// emptied.
constexpr const char* kPrintDatePrompt = "31 Print date by Signature (Y/N)";

// The fee line of a calendar procedure: the nine standard fees (lines 38..46), the six
// user-defined ones (lines 111..116), else the first standard fee.
int16_t FeeLineOf(int procedure) {
  if (procedure >= 1 && procedure <= 9) return static_cast<int16_t>(procedure + 37);
  if (procedure >= 11 && procedure <= 16) return static_cast<int16_t>(procedure + 100);
  return 38;
}

// Gives the procedure of the calendar cell under the cursor, or 0 when the cursor is off the grid.
// The bounds are tested before the cell is read, because day and row are used directly as indexes.
int16_t CursorProcedure(const frame::MainState& main, const calendar_data::MonthGrid& grid) {
  const int day = main.CursorDay;
  const int row = main.CursorSlot;
  if (day < 0 || day >= calendar_data::kGridDays || row < 0 || row >= calendar_data::kGridRows) return 0;
  return grid.SlotNums(day, row, calendar_data::kProcedure);
}

}  // namespace

// Points at static data that lasts as long as the program. Counting starts at 0, so field n is
// element n - 1, unlike HcfaFieldPos and HcfaFieldPrompt, which are indexed by the field number
// itself.
const ClaimFieldRow* ClaimFieldRows() { return kRows; }

int FieldLine(int position) {
  // Each table row spans two screen lines. Position 140 gives 2 * 1 = 2. The half row 10140 gives
  // 2 * 101 = 202, which is over 100, and 202 - 199 = 3, the line just below. Plain rows therefore
  // land on even lines and half rows on odd ones, and plain rows must stay at 50 or less to be
  // told apart.
  const int line = 2 * (position / 100);
  return line > 100 ? line - 199 : line;
}

void SetClaimFieldPrompts(ClaimFormState& f, const frame::Settings& settings, const frame::MainState& main,
                          const calendar_data::MonthGrid& grid, int16_t& /*unused*/) {
  // Every row is first set back to the primary insurer's layout, so sources and prompts changed
  // for an earlier claim or for the secondary insurer do not linger. All adjustments must come
  // after this loop.
  for (const ClaimFieldRow& r : kRows) {
    auto& pos = f.HcfaFieldPos[static_cast<size_t>(r.field)];
    // The order of the values must match the section constants, such as kFieldStart and
    // kFieldSource, by which other code reads them.
    pos = {r.start, r.end, r.box, r.source, r.kind};
    // A std::string must not be built from a null pointer, so field 88 gets an empty prompt here
    // and its real one next.
    f.HcfaFieldPrompt[static_cast<size_t>(r.field)] = r.prompt ? r.prompt : "";
  }
  // Built at run time because the word for a client comes from the settings.
  f.HcfaFieldPrompt[kCopayField] =
      settings.ClientTerm + "'s GENERAL copay? (as %, /, dec., or amt.) + deductible:";

  const int16_t p = CursorProcedure(main, grid);
  f.HcfaFieldPos[kFeeField][kFieldSource] = FeeLineOf(p);
  // A procedure already chosen for the claim is kept; the calendar fills in only a missing one.
  if (f.ClaimProcedure == 0) f.ClaimProcedure = p;

  // Either the current or the saved insurer being 2 selects the secondary form. The carrier's
  // three lines move from 29, 30 and 31 to 67, 68 and 69, the billing start from 99 to 100 and the
  // template from 101 to 102. Fields not named here keep the source they share with the primary
  // form.
  if (f.ClaimInsurer == 2 || f.ClaimInsurerSaved == 2) {
    f.HcfaFieldPrompt[2] = "Name  & addr.of SECONDARY Insur. Co.   ";
    f.HcfaFieldPos[3][kFieldSource] = 67;
    f.HcfaFieldPos[4][kFieldSource] = 68;
    f.HcfaFieldPos[5][kFieldSource] = 69;
    f.HcfaFieldPrompt[13] =
        "Pt's Rel to Sec. Insured (Self /Spouse /Child /Other /Change to Primary Insur.     )";
    f.HcfaFieldPos[82][kFieldSource] = 100;
    f.HcfaFieldPrompt[82] = "Date:time to begin billing period for SECONDARY Insur. Co. (mm/dd/yyyy:hhmm)     ";
    f.HcfaFieldPos[kTemplateField][kFieldSource] = 102;
    f.HcfaFieldPrompt[kTemplateField] =
        "KEVRA Ins. form template for SECONDARY Ins. Co.(HCFA1500, CMS1500, etc)      ";
  }
  f.HcfaFieldCount = kClaimFieldsInUse;
}

std::string FieldOption(const std::string& prompt, int n) {
  // Walks the prompt choice by choice. In "Sex (M/F/ )" the bracket is character 5, so n = 1 gives
  // "M" and n = 2 gives "F"; n = 3 finds no more "/" and ends at ")", giving one blank. A prompt
  // without a bracket, such as field 6, is read from its first character. With n of 0 or less the
  // loop does not run and the result is empty.
  const int open = InStr(prompt, "(");
  int start = open > 0 ? open + 1 : 1;
  std::string choice;
  for (int step = 0; step < n; ++step) {
    int stop = InStr(start, prompt, "/");
    // Commas count only when no "/" follows anywhere in the rest of the prompt, so a list should
    // use one kind of separator.
    if (stop == 0) stop = InStr(start, prompt, ",");
    bool last = false;
    if (stop == 0) {
      stop = InStr(start, prompt, ")");
      // Without a closing bracket the last choice runs to the end of the prompt, as "Other" does
      // in field 6.
      if (stop == 0) stop = static_cast<int>(prompt.size()) + 1;
      last = true;
    }
    choice = Mid(prompt, start, stop - start);
    // Leaving the loop here is what makes a number past the end return the last choice.
    if (last) break;
    start = stop + 1;
  }
  // Choices come back with their blanks, so " Full Stud. " is not trimmed. Only an exact "none",
  // the fourth choice of field 23, turns into an empty text.
  return choice == "none" ? std::string() : choice;
}

void GetFieldOption(const ClaimFormState& form, const int16_t& n, const int16_t& field, std::string& text) {
  // The field number indexes the prompt array directly, so one outside it yields an empty text;
  // the choice number needs no check, as FieldOption copes with any value.
  if (field < 0 || field >= kClaimFieldRows) {
    text.clear();
    return;
  }
  text = FieldOption(form.HcfaFieldPrompt[static_cast<size_t>(field)], n);
}

void SetPrintDatePrompt(ClaimFormState& f, const record_editor::EditorState& editor) {
  const std::string& name = base::LineOrEmpty(editor.EditLines, f.HcfaFieldPos[kTemplateField][kFieldSource]);
  // Only the first three letters count and case does not: "cms1500" empties the prompt, "HCFA1500"
  // or an empty name restores it. An empty prompt also leaves FieldOption no Y/N choices for this
  // field.
  f.HcfaFieldPrompt[kPrintDateField] = Left(UCase(name), 3) == "CMS" ? "" : kPrintDatePrompt;
}

}  // namespace claims
