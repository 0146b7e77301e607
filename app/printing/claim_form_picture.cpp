// The CMS-1500 drawn from its boxes: every rule sits on the print grid that the templates
// use, so that each printed field lands inside the box whose label stands above it.
#include "printing/claim_form_picture.h"

#include <algorithm>

namespace printing {

// Columns may be fractional and count from 1, a tenth of an inch each: column 31 lies at 0.35 + 30
// * 0.1 = 3.35 inches. The fields and every rule below share this function, so a change here moves
// them together.
double FormColumnX(double column) { return 0.35 + (column - 1) * 0.1; }
double FormLineY(double line) { return 0.24 + (line - 1) / 6.0; }
// The 0.05 is the half cell that Edge also takes off, so screen column c falls exactly on Edge(c +
// 1): screen column 30 gives 3.35 - 0.05 = 3.30, the rule drawn by Down(31, ...). The two must
// change together.
double ScreenColumnX(double column) { return FormColumnX(column + 1) - 0.05; }
double ScreenLineY(double line) { return FormLineY(line + 1); }

namespace {

// kRight equals Edge(81), that is 0.35 + 8.0 - 0.05. kLeft does not equal Edge(1), which would be
// 0.30; it stands a little further out, which is why the helpers below treat column 1 as a special
// case.
constexpr double kLeft = 0.25, kRight = 8.30;  // the form's outer rules
// The widths also carry meaning: NextBoxEdge takes a vertical rule of 0.8 points or more for the
// border of a box. A divider that text may cross has to be kThin, and a border that must stop text
// has to be kRule or kHeavy.
constexpr double kThin = 0.6, kRule = 0.9, kHeavy = 1.6;
constexpr double kLabel = 5.5, kSmall = 4.8;

// The rule left of the box whose first character cell is `column`.
double Edge(double column) { return FormColumnX(column) - 0.05; }

// Collects the rules, labels and shades in the order they are added, and DrawClaimFormPicture
// later draws each kind in that order. Positions are given in columns and lines and turned into
// inches here; only At takes inches directly.
class Builder {
 public:
  FormPicture p;

  // Runs from the left rule of box c1 to the left rule of box c2, so c2 names the first column
  // past the box. Across(13, 50, 81) goes from 5.20 to 8.30 inches. Columns up to 1 and above 80
  // snap to the outer rules.
  void Across(double line, double c1, double c2, double w = kRule) {
    const double x1 = c1 <= 1 ? kLeft : Edge(c1), x2 = c2 > 80 ? kRight : Edge(c2);
    p.rules.push_back({x1, FormLineY(line), x2, FormLineY(line), w});
  }
  void Full(double line, double w = kRule) { Across(line, 1, 81, w); }
  // Stores one x for both ends, which NextBoxEdge relies on when it picks out vertical rules by
  // exact comparison. line1 must be the upper end, because the same search reads y1 as the top and
  // y2 as the bottom.
  void Down(double column, double line1, double line2, double w = kRule) {
    const double x = column <= 1 ? kLeft : column > 80 ? kRight : Edge(column);
    p.rules.push_back({x, FormLineY(line1), x, FormLineY(line2), w});
  }
  // A label at the top of `line`, starting just right of the rule of `column`'s box.
  void Text(double column, double line, const std::string& text, double size = kLabel, bool bold = false) {
    // A label starts 0.03 inch right of its box's rule, or 0.04 right of the outer left rule, so
    // that the text does not touch the line.
    const double x = column <= 1 ? kLeft + 0.04 : Edge(column) + 0.03;
    p.labels.push_back({x, FormLineY(line) + 0.012, size, bold, text});
  }
  void At(double x, double y, const std::string& text, double size, bool bold = false) {
    p.labels.push_back({x, y, size, bold, text});
  }
  // A check box around character cell `column` of `line`, its name just left of it.
  void Check(double column, double line, const std::string& name) {
    // The box is a little wider than its cell, from 0.025 before it to 0.005 past it, so a mark
    // printed in the cell lands inside. Its height ends 0.145 below the line's top, within the
    // 0.167 of one line.
    const double x = FormColumnX(column) - 0.025, y = FormLineY(line) + 0.025;
    const double w = 0.13, h = 0.12;
    // All four sides are thin, which keeps a check box from being taken for a box border by
    // NextBoxEdge.
    p.rules.push_back({x, y, x + w, y, kThin});
    p.rules.push_back({x, y + h, x + w, y + h, kThin});
    p.rules.push_back({x, y, x, y + h, kThin});
    p.rules.push_back({x + w, y, x + w, y + h, kThin});
    // The name's width is estimated at 0.037 inch a character, as nothing here measures text.
    // "YES" therefore starts 0.03 + 3 * 0.037 = 0.141 inch left of the box. An empty name draws
    // the box alone, for places where a separate label already names it.
    if (!name.empty())
      At(x - 0.03 - 0.037 * static_cast<double>(name.size()), y + 0.02, name, kSmall);
  }
};

// The form's head and the frame of its boxes.
void Head(Builder& b, bool hcfa) {
  // Head: the form's name, its approval and the carrier area on the right.
  b.At(kLeft, FormLineY(2), "1500", 18, true);
  b.At(kLeft, FormLineY(4) + 0.05, "HEALTH INSURANCE CLAIM FORM", 11, true);
  b.At(kLeft, FormLineY(5) + 0.05,
       hcfa ? "APPROVED OMB-0938-0999 FORM CMS-1500 (08/05)" : "APPROVED BY NATIONAL UNIFORM CLAIM COMMITTEE (NUCC) 02/12",
       kLabel);
  b.Text(1, 6, "PICA", kLabel, true);
  b.At(kRight - 0.3, FormLineY(6) + 0.012, "PICA", kLabel, true);
  b.Down(81.5, 1, 6.8, kHeavy);
  b.Down(81.5, 7.2, 40.8, kHeavy);
  b.Down(81.5, 41.2, 62, kHeavy);

  // The frame of the boxes.
  b.Full(7, kHeavy);
  b.Down(1, 7, 62, kHeavy);
  b.Down(81, 7, 62, kHeavy);
  b.Full(62, kHeavy);
}

// Boxes 1 to 8: the program, the patient and the insured.
void PatientAndInsured(Builder& b) {
  // Box 1 and 1a.
  b.Text(1, 7, "1. MEDICARE");
  b.Text(8, 7, "MEDICAID");
  b.Text(15, 7, "TRICARE");
  b.Text(24, 7, "CHAMPVA");
  b.Text(31, 7, "GROUP");
  b.Text(31, 7.55, "HEALTH PLAN", kSmall);
  b.Text(39, 7, "FECA");
  b.Text(39, 7.55, "BLK LUNG", kSmall);
  b.Text(45, 7, "OTHER");
  for (double c : {1, 8, 15, 24, 31, 39, 45}) b.Check(c, 8, "");
  // First piece of the border at column 50. It goes on in the later sections, from 27 to 31 and
  // from 31 to 41, so moving the column means changing each piece.
  b.Down(50, 7, 27);
  b.Text(50, 7, "1a. INSURED'S I.D. NUMBER                    (For Program in Item 1)");

  // Boxes 2 to 8.
  b.Full(9);
  b.Down(31, 9, 17);
  b.Text(1, 9, "2. PATIENT'S NAME (Last Name, First Name, Middle Initial)");
  b.Text(31, 9, "3. PATIENT'S BIRTH DATE              SEX");
  b.Text(31, 9.5, "     MM    DD    YY", kSmall);
  b.Check(42, 10, "M");
  b.Check(47, 10, "F");
  b.Text(50, 9, "4. INSURED'S NAME (Last Name, First Name, Middle Initial)");
  b.Full(11);
  b.Text(1, 11, "5. PATIENT'S ADDRESS (No., Street)");
  b.Text(31, 11, "6. PATIENT RELATIONSHIP TO INSURED");
  b.Check(33, 12, "Self");
  b.Check(38, 12, "Spouse");
  b.Check(42, 12, "Child");
  b.Check(47, 12, "Other");
  b.Text(50, 11, "7. INSURED'S ADDRESS (No., Street)");
  b.Across(13, 1, 31);
  b.Across(13, 50, 81);
  b.Down(26, 13, 15);
  b.Down(74, 13, 15);
  b.Text(1, 13, "CITY");
  b.Text(26, 13, "STATE");
  b.Text(31, 13, "8. RESERVED FOR NUCC USE");
  b.Text(50, 13, "CITY");
  b.Text(74, 13, "STATE");
  b.Across(15, 1, 31);
  b.Across(15, 50, 81);
  b.Down(14, 15, 17);
  b.Down(64, 15, 17);
  b.Text(1, 15, "ZIP CODE");
  b.Text(14, 15, "TELEPHONE (Include Area Code)");
  b.Text(50, 15, "ZIP CODE");
  b.Text(64, 15, "TELEPHONE (Include Area Code)");
}

// Boxes 9 to 13: other coverage, the condition questions and the signatures.
void OtherCoverageAndSignatures(Builder& b, bool hcfa) {
  // Boxes 9 to 11d.
  b.Full(17);
  b.Down(31, 17, 27);
  b.Text(1, 17, "9. OTHER INSURED'S NAME (Last Name, First Name, Middle Initial)");
  b.Text(31, 17, "10. IS PATIENT'S CONDITION RELATED TO:");
  b.Text(50, 17, "11. INSURED'S POLICY GROUP OR FECA NUMBER");
  b.Across(19, 1, 31);
  b.Across(19, 50, 81);
  b.Text(1, 19, "a. OTHER INSURED'S POLICY OR GROUP NUMBER");
  b.Text(31, 19, "a. EMPLOYMENT? (Current or Previous)");
  b.Text(50, 19, "a. INSURED'S DATE OF BIRTH                      SEX");
  b.Check(68, 20, "M");
  b.Check(75, 20, "F");
  b.Across(21, 1, 31);
  b.Across(21, 50, 81);
  // The edition changes the wording only; the box and its rules stay where they are.
  b.Text(1, 21, hcfa ? "b. OTHER INSURED'S DATE OF BIRTH     SEX" : "b. RESERVED FOR NUCC USE");
  b.Text(31, 21, "b. AUTO ACCIDENT?            PLACE (State)");
  b.Text(50, 21, hcfa ? "b. EMPLOYER'S NAME OR SCHOOL NAME" : "b. OTHER CLAIM ID (Designated by NUCC)");
  b.Across(23, 1, 31);
  b.Across(23, 50, 81);
  b.Text(1, 23, hcfa ? "c. EMPLOYER'S NAME OR SCHOOL NAME" : "c. RESERVED FOR NUCC USE");
  b.Text(31, 23, "c. OTHER ACCIDENT?");
  b.Text(50, 23, "c. INSURANCE PLAN NAME OR PROGRAM NAME");
  // The three questions share their answer columns, each one line below its label at 19, 21 and
  // 23.
  for (double line : {20, 22, 24}) {
    b.Check(35, line, "YES");
    b.Check(41, line, "NO");
  }
  b.Full(25);
  b.Text(1, 25, "d. INSURANCE PLAN NAME OR PROGRAM NAME");
  b.Text(31, 25, hcfa ? "10d. RESERVED FOR LOCAL USE" : "10d. CLAIM CODES (Designated by NUCC)");
  b.Text(50, 25, "d. IS THERE ANOTHER HEALTH BENEFIT PLAN?");
  b.Check(52, 26, "YES");
  b.Check(57, 26, "NO");

  // Boxes 12 and 13.
  b.Full(27);
  b.Text(1, 27, "READ BACK OF FORM BEFORE COMPLETING & SIGNING THIS FORM.", kLabel, true);
  b.Text(1, 28, "12. PATIENT'S OR AUTHORIZED PERSON'S SIGNATURE  I authorize the release of any medical or other information");
  b.Text(1, 28.6, "necessary to process this claim. I also request payment of government benefits either to myself or to the party",
         kSmall);
  b.Text(1, 29.2, "who accepts assignment below.", kSmall);
  b.Text(1, 30.3, "SIGNED");
  b.Text(33, 30.3, "DATE");
  b.Down(50, 27, 31);
  b.Text(50, 27, "13. INSURED'S OR AUTHORIZED PERSON'S SIGNATURE I authorize");
  b.Text(50, 27.6, "payment of medical benefits to the undersigned physician or supplier for", kSmall);
  b.Text(50, 28.2, "services described below.", kSmall);
  b.Text(50, 30.3, "SIGNED");
}

// Boxes 14 to 23: dates, referral, diagnoses and authorisation.
void ConditionAndDiagnosis(Builder& b, bool hcfa) {
  // Boxes 14 to 20.
  b.Full(31);
  b.Down(31, 31, 35);
  b.Down(50, 31, 41);
  b.Text(1, 31, "14. DATE OF CURRENT ILLNESS, INJURY, or PREGNANCY (LMP)");
  b.Text(31, 31, "15. OTHER DATE");
  b.Text(50, 31, "16. DATES PATIENT UNABLE TO WORK IN CURRENT OCCUPATION");
  b.Text(50, 31.6, "FROM                                        TO", kSmall);
  b.Full(33);
  b.Text(1, 33, "17. NAME OF REFERRING PROVIDER OR OTHER SOURCE");
  b.Text(31, 33, "17a.");
  b.Across(34, 31, 50, kThin);
  b.Text(31, 34, "17b.  NPI");
  b.Text(50, 33, "18. HOSPITALIZATION DATES RELATED TO CURRENT SERVICES");
  b.Text(50, 33.6, "FROM                                        TO", kSmall);
  b.Full(35);
  b.Text(1, 35, hcfa ? "19. RESERVED FOR LOCAL USE" : "19. ADDITIONAL CLAIM INFORMATION (Designated by NUCC)");
  b.Text(50, 35, "20. OUTSIDE LAB?                          $ CHARGES");
  b.Check(52, 36, "YES");
  b.Check(57, 36, "NO");

  // Boxes 21 to 23.
  b.Full(37);
  b.Text(1, 37, hcfa ? "21. DIAGNOSIS OR NATURE OF ILLNESS OR INJURY (Relate Items 1, 2, 3 or 4 to Item 24E by Line)"
                     : "21. DIAGNOSIS OR NATURE OF ILLNESS OR INJURY  Relate A-L to service line below (24E)        ICD Ind.");
  const char* letters[] = {"A.", "B.", "C.", "D.", "E.", "F.", "G.", "H.", "I.", "J.", "K.", "L."};
  for (int i = 0; i < 12; ++i) {
    const double column = 1 + 13 * (i % 4), line = 38 + i / 4;
    // Goes straight into the picture because the letter starts at its character cell, while Text
    // would shift it to the box rule.
    b.p.labels.push_back({FormColumnX(column), FormLineY(line) + 0.05, kLabel, false, letters[i]});
    // The last column's lines stop short of box 22.
    const double end = std::min(FormColumnX(column + 12), Edge(50)) - 0.05;
    // The writing line starts two cells after the letter and lies 0.03 inch above the line's
    // bottom. For A it runs from 0.55 to 1.50 inches. For D the end would be 5.40, but Edge(50)
    // limits it to 5.20 - 0.05 = 5.15.
    b.p.rules.push_back({FormColumnX(column + 2), FormLineY(line + 1) - 0.03, end, FormLineY(line + 1) - 0.03, kThin});
  }
  b.Text(50, 37, "22. RESUBMISSION CODE                 ORIGINAL REF. NO.");
  b.Across(39, 50, 81);
  b.Text(50, 39, "23. PRIOR AUTHORIZATION NUMBER");
}

// Box 24: the service lines.
void ServiceLines(Builder& b) {
  // Box 24: the head and six service lines, each with its shaded upper half.
  b.Full(41);
  // Each service line takes two form lines, starting at 43, 45 and so on to 53; the full rule at
  // 55 closes the last one.
  for (int k = 0; k < 6; ++k) {
    const double line = 43 + 2 * k;
    // The band covers the upper of the two lines and ends at the rule left of column 68, so box J
    // stays untinted.
    b.p.shades.push_back({kLeft, FormLineY(line), Edge(68), FormLineY(line + 1)});
    b.Across(line, 1, 81, k == 0 ? kRule : kThin);
    // The line's number stands in the margin, at 0.08 inch and outside the left rule at 0.25,
    // beside the unshaded lower half.
    b.At(0.08, FormLineY(line + 1) + 0.03, std::to_string(k + 1), 8, true);
  }
  b.Full(55);
  for (double c : {10, 19, 22, 25, 44, 50, 59, 64, 66, 68}) b.Down(c, 41, 55, c == 10 ? kThin : kRule);
  // These dividers inside box D begin one line lower, below its heading, and are thin so that text
  // may cross them.
  for (double c : {32, 35, 38, 41}) b.Down(c, 42, 55, kThin);
  b.Text(1, 41, "24. A.     DATE(S) OF SERVICE");
  b.Text(1, 42, "     From                           To", kSmall);
  b.Text(1, 42.5, "MM     DD     YY     MM     DD     YY", kSmall);
  b.Text(19, 41, "B.");
  b.Text(19, 41.6, "PLACE", kSmall);
  b.Text(19, 42.2, "OF SVC", kSmall);
  b.Text(22, 41, "C.");
  b.Text(22, 42.2, "EMG", kSmall);
  b.Text(25, 41, "D. PROCEDURES, SERVICES, OR SUPPLIES");
  b.Text(25, 41.6, "(Explain Unusual Circumstances)", kSmall);
  b.Text(25, 42.2, "CPT/HCPCS                     MODIFIER", kSmall);
  b.Text(44, 41, "E.");
  b.Text(44, 41.6, "DIAGNOSIS", kSmall);
  b.Text(44, 42.2, "POINTER", kSmall);
  b.Text(50, 41, "F.");
  b.Text(50, 42.2, "$ CHARGES", kSmall);
  b.Text(59, 41, "G.");
  b.Text(59, 41.6, "DAYS OR", kSmall);
  b.Text(59, 42.2, "UNITS", kSmall);
  b.Text(64, 41, "H.");
  b.Text(64, 41.6, "EPSDT", kSmall);
  b.Text(66, 41, "I.");
  b.Text(66, 41.6, "ID.", kSmall);
  b.Text(66, 42.2, "QUAL.", kSmall);
  b.Text(68, 41, "J.");
  b.Text(68, 41.6, "RENDERING", kSmall);
  b.Text(68, 42.2, "PROVIDER ID. #", kSmall);
}

// Boxes 25 to 33 and the form's foot: totals, signature and provider.
void ProviderAndTotals(Builder& b, bool hcfa) {
  // Boxes 25 to 30.
  for (double c : {23, 36, 50, 62, 71}) b.Down(c, 55, 57);
  b.Text(1, 55, "25. FEDERAL TAX I.D. NUMBER         SSN  EIN");
  // The two boxes stand under the "SSN  EIN" of the label above, so they get no names of their
  // own.
  b.Check(17, 56, "");
  b.Check(19, 56, "");
  b.Text(23, 55, "26. PATIENT'S ACCOUNT NO.");
  b.Text(36, 55, "27. ACCEPT ASSIGNMENT?");
  b.Check(37, 56, "YES");
  b.Check(42, 56, "NO");
  b.Text(50, 55, "28. TOTAL CHARGE");
  b.Text(50, 56.2, "$", kLabel);
  b.Text(62, 55, "29. AMOUNT PAID");
  b.Text(62, 56.2, "$", kLabel);
  b.Text(71, 55, hcfa ? "30. BALANCE DUE" : "30. Rsvd for NUCC Use");

  // Boxes 31 to 33.
  b.Full(57);
  b.Down(23, 57, 62);
  b.Down(50, 57, 62);
  b.Text(1, 57, "31. SIGNATURE OF PHYSICIAN OR SUPPLIER");
  b.Text(1, 57.6, "INCLUDING DEGREES OR CREDENTIALS", kSmall);
  b.Text(1, 61, "SIGNED");
  b.Text(10, 61, "DATE");
  b.Text(23, 57, "32. SERVICE FACILITY LOCATION INFORMATION");
  b.Text(50, 57, "33. BILLING PROVIDER INFO & PH #");
  // Cuts a strip one line high off the bottom of boxes 32 and 33 for their a. and b. parts.
  b.Across(61, 23, 81, kThin);
  b.Down(37, 61, 62, kThin);
  b.Down(62, 61, 62, kThin);
  b.Text(23, 61, "a.", kSmall);
  b.Text(37, 61, "b.", kSmall);
  b.Text(50, 61, "a.", kSmall);
  b.Text(62, 61, "b.", kSmall);

  b.At(kLeft, FormLineY(62) + 0.04, "NUCC Instruction Manual available at: www.nucc.org", kSmall, true);
  b.At(3.3, FormLineY(62) + 0.04, "PLEASE PRINT OR TYPE", 7, true);
  b.At(5.7, FormLineY(62) + 0.04,
       hcfa ? "APPROVED OMB-0938-0999 FORM CMS-1500 (08/05)" : "APPROVED OMB-0938-1197 FORM 1500 (02-12)", kSmall, true);
}

// The edition reaches only the sections whose wording differs. No rule or shade depends on it, so
// both pictures have the same geometry and NextBoxEdge gives the same result for either.
FormPicture Build(bool hcfa) {
  Builder b;
  Head(b, hcfa);
  PatientAndInsured(b);
  OtherCoverageAndSignatures(b, hcfa);
  ConditionAndDiagnosis(b, hcfa);
  ServiceLines(b);
  ProviderAndTotals(b, hcfa);
  return b.p;
}

}  // namespace

// Both editions are built on the first call and then kept for the rest of the program, so the
// returned reference stays valid and drawing never rebuilds them.
const FormPicture& ClaimFormPicture(bool hcfa) {
  static const FormPicture cms = Build(false), old = Build(true);
  return hcfa ? old : cms;
}

// The tint goes down first so that rules and labels are drawn over it. Ink is called once for each
// colour, so a pen has to keep the colour until the next call.
void DrawClaimFormPicture(bool hcfa, FormPen& pen) {
  const FormPicture& form = ClaimFormPicture(hcfa);
  pen.Ink(kFormTint);
  for (const FormShade& s : form.shades) pen.Band(s);
  pen.Ink(kFormRed);
  for (const FormRule& r : form.rules) pen.Rule(r);
  for (const FormLabel& l : form.labels) pen.Label(l);
}

}  // namespace printing

namespace printing {

double NextBoxEdge(bool hcfa, int line, double from) {
  // Box borders only: the thin dividers inside a box (a service line's modifiers, its dates'
  // halves) are written across. A border counts on the line when it runs the line's height.
  constexpr double kBorder = 0.8;
  // The hundredth of an inch absorbs rounding, so a rule that starts or ends exactly on the line's
  // edge still counts.
  const double top = FormLineY(line), bottom = FormLineY(line + 1), eps = 0.01;
  double edge = kRight;
  for (const FormRule& r : ClaimFormPicture(hcfa).rules) {
    if (r.x1 != r.x2 || r.points < kBorder) continue;
    if (r.y1 > top + eps || r.y2 < bottom - eps) continue;
    // A border at `from` itself is passed over, so a text starting on its own box's left rule is
    // not cut to nothing.
    if (r.x1 > from + eps && r.x1 < edge) edge = r.x1;
  }
  return edge;
}

}  // namespace printing
