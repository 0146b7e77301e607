/*
 * Supplies the prompt texts shown beside the numbered lines of two records, the client's and the
 * practice's settings. BuildFieldPrompts gathers what varies, namely the client term, the prefix
 * before procedure codes and the codes for the current year, and passes it to two functions that
 * return lists of line number and text. It then writes each list into its own column of the one
 * FieldPrompts table, so a row holds two unrelated prompts under the same number. The texts are
 * finished strings, so a change of term, mode or year shows only after BuildFieldPrompts has run
 * again.
 */
#include "clients/field_catalog.h"

#include <utility>
#include <vector>

#include "base/clock.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"

namespace clients {

// Chooses the four procedure codes that depend on the year; the prompt functions write the
// remaining codes as literals. The values are matched to the members of ProcedureCodes by
// position, so their order here has to follow the order of declaration there. The year is compared
// as a full number: 2012 still gets the set beginning with 90806, 2013 the one beginning with
// 90834.
ProcedureCodes ProcedureCodesForYear(int year) {
  // 90834 appears twice in this set, so from 2013 on the 45-minute fee line and the hospital fee
  // line show the same code. A code alone therefore does not identify its fee line.
  if (year > 2012) return {"90834", "90832", "90834", "90791"};
  // Every year up to and including 2012 ends here, with no lower limit. In this set the four codes
  // all differ.
  return {"90806", "90804", "90818", "90801"};
}

namespace {

using PromptLines = std::vector<std::pair<int, std::string>>;

// The prompt lines of a client's record: `t` is the client term, `pre` what goes before a
// procedure code, `c` the codes of the year.
PromptLines ClientPromptLines(const std::string& t, const std::string& pre, const ProcedureCodes& c) {
  return {
      {1, "       1. " + t + "'s or resp. party's name"},
      {2, "5      2. " + t + "'s Street address"},
      {3, "       3. " + t + "'s City, State and zip"},
      {4, "       4. " + t + "'s title (Mr., Mrs., Ms., Dr., Hon., etc.)"},
      {5, "       5. Copay: (as $ amt., %, fraction, or \"?\") plus \"+\" deductible: "},
      {6, "       6. Print diagnosis on " + t + " statements? (Y/N)"},
      {7, "21     7. Primary diagnosis code #"},
      {8, "21     8. Secondary diagnosis code #"},
      {9, "21     9. Tertiary diagnosis code #"},
      {10, "       10. Office where this " + t + " is seen - 1 for main office, 2 for second office"},
      {11, "       11. Last day of period of last statement (mm/dd/yyyy): "},
      {12, "10d alt12. Box 10d/Misc. Information #1"},
      {13, "24c    13. Box 24c/Misc. Information #2"},
      {14, "2      14. " + t + "'s last name, first, middle init"},
      {15, "       15. Beginning balance ('New Bal.' from last statement)"},
      {16, "       16. Date of last deposit considered in balances (mm/dd/yyyy)"},
      {17, "       17. Billing address: (H=Home, I=Insur.)"},
      {18, "       18. Current balance for primary insurance company"},
      {19, "       19. Current balance for secondary insurance company"},
      {20, "       20. Amount of primary insurance benefit remaining"},
      {21, "       21. Amount of secondary insurance benefit remaining"},
      {22, "5      22. " + t + "'s phone number at home (w/ area code)"},
      {23, "       23. " + t + "'s phone number at work (w/ area code)"},
      {24, "3      24. " + t + "'s Date of Birth (mm/dd/yyyy)"},
      {25, "3      25. Sex of " + t + " (1=Male, 2=Female)"},
      {26, "14     26. Date symptoms for this problem first noticed (mm/dd/yyyy)"},
      {27, "6\\6    27. " + t + "'s rel. to insured (Prim Ins\\Sec):(1=Self,2=Spse 3=Chld,4=Oth)"},
      {28, "1a\\1a  28. Insured's I.D. # (Primary Ins\\Secondary)"},
      {29, "       29. Primary Insurance Carrier"},
      {30, "       30. Street address of primary insurance Carrier"},
      {31, "       31. City, state and zip of above"},
      {32, "4\\9    32. Insured's name (Prim Ins\\Sec)"},
      {33, "11c\\9d 33. Insurance Plan Name or Program Name(Prim Ins\\Sec)"},
      {34, "11\\9a  34. Insured's Policy, Group or FECA # (Prim Ins\\Sec)"},
      {35, "11b\\9c 35. Insured's Empl's or School's Name (Prim Ins\\Sec)"},
      {36, "11a\\9b 36. Insured's Date of Birth (mm/dd/yyyy)(Prim Ins\\Sec)"},
      {37, "11a\\9b 37. Sex of insured (1=Male, 2=Female)(Primary Ins\\Secondary)"},
      {38, "24f    38. Fee for " + pre + c.individual45 + " [Ind Psychotherapy (45 mi.)]"},
      {39, "24f    39. Fee for " + pre + "90847 [Fam Psychotherapy (45 mi.)]"},
      {40, "24f    40. Fee for " + pre + c.individual30 + " [Ind Psychotherapy (30 mi.)]"},
      {41, "24f    41. Fee for " + pre + "90853 [Grp Psychotherapy]"},
      {42, "24f    42. Fee for " + pre + "96101 [Psych Testing]"},
      {43, "24f    43. Fee for " + pre + c.hospital + " [Hospital Session]"},
      {44, "24f    44. Fee for " + pre + c.diagnostic + " [Diagnostic Intrvw]"},
      {45, "24f    45. Fee for " + pre + "99080 [Special report]"},
      {46, "24f    46. Fee for " + pre + "99049 [Late Canc/Missed Appt.]"},
      {47, "24d    47. Other (user def'd #1) C.P.T. code # or service description"},
      {48, "24f    48. Fee for user def'd service(s)."},
      {49, "       49. Portion of fee to be paid by Ins. #2  (? to bill both ins. for all)"},
      {50, "24j    50. 24j(top) - Rend. Prov. PIN# for primary ins.\\Secondary"},
      {51, "19     51. Taxonomy # (Box #19)"},
      {52, "24b    52. Place of Service (Except for hospital visits)"},
      {53, "15     53. Date " + t + " first seen for this problem (mm/dd/yyyy)"},
      {54, "12     54. Release of information"},
      {55, "       55. Supervision for this treatment"},
      {56, "1      56. For HCFA/CMS-1500: 1=Medicare, 2=Medicaid, 3=Champ., 4=Champva,"},
      {57, "1      57. For HCFA/CMS-1500: 5=Group, 6=FECA/Blk Lg, 7=Other (Prim\\Sec)===>"},
      {58, "13     58. Authorization to pay clinician directly"},
      {59, "       59. Leave blank"},
      {60, "17     60. Name of referring physician (will appear on statements if capitalized)"},
      {61, "17a    61. NPI# of referring physician/I.D. # of referring physician"},
      {62, "23     62. Prior authorization # (Primary Ins.\\Secondary"},
      {63, "10a    63. Is condition work related? (1=Y, 2=N)"},
      {64, "10b    64. Is condition related to auto accident? (1=Y, 2=N)"},
      {65, "10c    65. Is condition related to other accident? (1=Y, 2=N)"},
      {66, "11d    66. Is there another health benefit plan? (1=Y, 2=N)"},
      {67, "       67. Secondary Insurance Carrier"},
      {68, "       68. Street address of secondary ins.Carrier"},
      {69, "       69. City, state and zip of above"},
      {70, "       70. "},
      {71, "       71. If you charge interest on unpaid accts., after how many days (30,60,90)"},
      {72, "       72. Percentage interest per month on unpaid balances (x.x)"},
      {73, "       73. Date interest last calculated. (leave blank)"},
      {74, "    alt74. Misc. Information #3"},
      {75, "       75. Misc. Information #4"},
      {76, "15     76. Give date if " + t + " has had same or similar illness (mm/dd/yyyy)"},
      {77, "16     77. Dates " + t + " unable to work in current occupation - from (mm/dd/yyyy)"},
      {78, "16       - to (mm/dd/yyyy)"},
      {79, "       79. Identifying info about " + t},
      {80, "18     80. Hospitalization dates related to current services - from (mm/dd/yyyy)"},
      {81, "18       - to (mm/dd/yyyy)"},
      {82, "22     82. Medicaid resubmission code (Primary Ins.\\Secondary)"},
      {83, "22           (Medicaid resub.) orig. ref. # (Primary Ins.\\Secondary)"},
      {84, "26     84. " + t + "'s account # (Primary ins.\\Sec.)"},
      {85, "27     85. Accept Assignment (1=Y, 2=N)"},
      {86, "5      86. " + t + "'s city of residence"},
      {87, "5      87. " + t + "'s State of Residence"},
      {88, "5      88. " + t + "'s zip code"},
      {89, "8      89. " + t + " Status: 1=Single, 2=Married, 3=Other"},
      {90, "8      90. " + t + " Status: 1=Employed, 2=Full time student, 3=Part time student"},
      {91, "7      91. Insured's street address (Primary Ins.\\Secondary)"},
      {92, "7      92. Insured's city (Primary Ins.\\Secondary)"},
      {93, "7      93. Insured's state (Primary Ins.\\Secondary)"},
      {94, "7      94. Insured's zip (Primary Ins.\\Secondary)"},
      {95, "7      95. Insured's phone # w/ area code (Primary Ins.\\Secondary)"},
      {96, "32     96. Name of facility where services rendered"},
      {97, "32     97. Street address of facility"},
      {98, "32     98. City, state, zip of facility"},
      {99, "       99. Last date:time billed to primary insurance company (mm/dd/yyyy)"},
      {100, "       100. Last date:time billed to secondary insurance company (mm/dd/yyyy)"},
      {101, "       101. Provider claim form for primary Ins. Co. (none, HCFA-1500,CMS-1500, etc)"},
      {102, "       102. Provider claim form for secondary Ins. Co.(none, HCFA-1500,CMS-1500, etc)"},
      {103, "       103. Dates from previous (#2) billing"},
      {104, "       104. Data from previous (#2) billing"},
      {105, "       105. Dates from previous (#3) billing"},
      {106, "       106. Data from previous (#3) billing"},
      {107, "       107. Dates from previous (#4) billing"},
      {108, "       108. Data from previous (#4) billing"},
      {109, "32a    109. NPI of place of Service/Other ID# of place of Service"},
      {110, "33b\\33b110. Therapist (Billing Provider) PIN # for primary ins.\\Secondary"},
      {117, "       117. Statement Message"},
      {118, "       118. Dunning Message"},
  };
}

// The prompt lines of the practice's settings record.
PromptLines SettingsPromptLines(const std::string& pre, const ProcedureCodes& c) {
  return {
      {1, "33     1.  Therapist's Name {font size + font name}"},
      {2, "       2.  1st title line {font size + font name}"},
      {3, "       3.  2nd title line {font size + font name}"},
      {4, "       4.  # and street of main office {font size + font name}"},
      {5, "       5.  city and state, and zip of main office {font size + font name}"},
      {6, "       6.  phone number of main office w/ area code {font size + font name}"},
      {7, "       7.  # and street of second office {font size + font name}"},
      {8, "       8.  city and state, and zip of second office {font size + font name}"},
      {9, "       9.  phone number of second office w/ area code {font size + font name}"},
      {10, "       10. Bank account number for deposits"},
      {11, "       11. Print return address on envelopes? (Y/N)"},
      {12, "       12. Path for auxiliary and calendar files (NOT NECESSARY)"},
      {13, "25     13. Therapist's soc. security # or Employer I. D. #"},
      {14, "25     14. 1 if above is S.S.#, 2 if above is E.ID.#"},
      {15, "33     15. # and street for return mail"},
      {16, "33     16. city, state and zip for return mail"},
      {17, "       17. calendar page width X height (in inches)"},
      {18, "       18. minimum left margin that printer is capable of (in inches)"},
      {19, "       19. statement page width  X height (in inches)"},
      {20, "       20. minimum top margin that printer is capable of (in inches)"},
      {21, "       21. Place to print addresses: (Envel.='E', Labels ='3x10' or '3x11' or 'L')"},
      {22, "       22. Indent of envelope address window (in inches) (? for help)"},
      {23, "       23. Therapist's license number"},
      {24, "       24. Print service descriptions on statements?  (Y/N)  [Default = 'Y']"},
      {25, "       25. Printer code ('LF','NF' opt. for aligning env., BM2 for forms, * for red print) ('?' for help)"},
      {26, "       26. Screen colors (insert '?' at beginning of line for help)"},
      {27, "24f    27.  Fee for " + pre + c.individual45 + " (45 mi. indiv.)"},
      {28, "24f    28.  Fee for " + pre + "90847 (45 mi. fam.)"},
      {29, "24f    29.  Fee for " + pre + c.individual30 + " (30 mi. indiv.)"},
      {30, "24f    30.  Fee for " + pre + "90853 (group)"},
      {31, "24f    31.  Fee for " + pre + "96101 (Testing)"},
      {32, "24f    32.  Fee for " + pre + c.hospital + " (Hosp.)"},
      {33, "24f    33.  Fee for " + pre + c.diagnostic + " (Init. diagnostic sess.)"},
      {34, "24f    34.  Fee for " + pre + "99080 (Special report)"},
      {35, "24f    35.  Fee for " + pre + "99049 (Late Canc/Missed appt.)"},
      {36, "       36.  Other C.P.T. code #"},
      {37, "       37.  Fee for above service."},
      {38, "       38.  Message for deposits"},
      {39, "       39.  Default insurance form template"},
      {40, "33a    40.  Rendering Provider NPI#/Billing Provider NPI#"},
      {41, "32a    41.  NPI# of Place of Service"},
      {42, "       42.  Customize Statements: "},
      {43, "       43.  What term do you use for the people you serve? (0=client, 1=patient)"},
      {44, "       44.  Horizontal Printer multipier. (Leave as-is)"},
      {45, "       45.  Vertical Printer multipier. (Leave as-is)"},
      {46, "       46.  If you charge interest on unpaid accts., after how many days (30,60,90)"},
      {47, "       47.  Percentage interest per month on unpaid balances (x.x)"},
      {48, "       48.  Export deposit to Quicken/Quickbooks/money manag.? (Y/N or path)"},
      {49, "       49.  Do you want cash included in your bank deposit slips? (Y/N) "},
      {50, "       50.  City in provider's return mail address"},
      {51, "       51.  State in provider's return mail address"},
      {52, "       52.  Zip Code in provider's return mail address"},
      {53, "12  13 53.  Set default appt. to WEEKLY?  (Y/N): (Authorization messages) ['?' for HELP.]"},
      {54, "       54.  Default floppy drive OR PATH for Flash Drive or other backup device"},
      {55, "       55.  Leave Blank"},
      {56, "       56.  Path for client notes (NOT NEC.)"},
      {57, "       57.  True-Type printer font to be used for statements  "},
      {58, "       58.  Display list of Alerts whenever KEVRA is run (Y/N)"},
      {59, "       59.  User def'd procedure #2 (@Fee)"},
      {60, "       60.  User def'd procedure #3 (@Fee)"},
      {61, "       61.  User def'd procedure #4 (@Fee)"},
      {62, "       62.  User def'd procedure #5 (@Fee)"},
      {63, "       63.  User def'd procedure #6 (@Fee)"},
      {64, "       64.  User def'd procedure #7 (@Fee)"},
      {65, "       65.  Statement Message"},
      {66, "       66.  Dunning Message"},
      {67, "       67.  DO NOT CHANGE THIS ENTRY"},
      {68, "       68.  Default Place of Service for insurance form box 24B"},
      {69, "       69.  Default EMG for CMS1500 box 24C"},
      {70, "       70.  Time of first appointment of calendar day (hh:mm)"},
      {71, "       71.  Number of minutes between each calendar appointment slot"},
  };
}

}  // namespace

// Works out the variable parts first, makes sure the table is large enough, builds both lists and
// only then writes them. Only the listed rows are assigned, so an entry without a prompt, such as
// client row 111, keeps whatever the table held before. Running it again simply overwrites the
// same entries. The last parameter has no name and plays no part in the result.
void BuildFieldPrompts(const frame::FrameState& frame, ClientRecordState& record, int& /*unused*/) {
  // Bound by reference to the settings, but the prompts receive copies of the text, so nothing in
  // the table depends on this string afterwards.
  const std::string& t = frame.settings.ClientTerm;
  // A fee prompt for 2013 reads "Fee for C.P.T. 90834" when CanadianMode is 0 and "Fee for 90834"
  // for any other value. The blank belongs to the prefix, so the empty one leaves no double space.
  const std::string pre = frame.settings.CanadianMode != 0 ? "" : "C.P.T. ";
  // The year comes from the clock at the time of the call, not from the month shown in the
  // calendar or from the date of a session.
  const ProcedureCodes c = ProcedureCodesForYear(frame.clock.Now().year);
  FieldPromptTable& fp = record.FieldPrompts;
  // The table is only ever enlarged, so existing rows and their texts survive. The loops below
  // index without a bounds check, and the highest number in the lists is 118; kFieldPromptLines
  // therefore has to be at least 119, and adding a prompt with a higher number may mean raising
  // it.
  if (fp.size() < static_cast<size_t>(kFieldPromptLines)) fp.resize(kFieldPromptLines);

  const PromptLines client = ClientPromptLines(t, pre, c);
  // The client term is not passed here because the settings prompts do not vary with it; only the
  // prefix and the year's codes do.
  const PromptLines settings = SettingsPromptLines(pre, c);

  // Fills the client column. Should a number be listed twice, the later text would win without
  // notice.
  for (const auto& [line, text] : client) fp[static_cast<size_t>(line)][kClientPromptSet] = text;
  // Fills the other column of the same rows. Row 27, for example, ends up with the client's
  // relation to the insured in one column and the fee for the 45-minute session in the other. Rows
  // above 71 get no settings prompt.
  for (const auto& [line, text] : settings) fp[static_cast<size_t>(line)][kSettingsPromptSet] = text;
}

}  // namespace clients
