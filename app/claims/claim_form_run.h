// The working state of one claim form while its template entries are printed, shared by the
// entry walk, the service lines and the check boxes.
#pragma once

#include <cstdint>
#include <string>

#include "claims/claim_form_print.h"
#include "claims/claim_template.h"

namespace claims {

struct ClaimFormRun {
  ClaimFormRun(const ClaimFormParts& state, int line, int billedLine, const VisitFloats& visitCharges,
               const VisitFloats& visitCopayBases, const VisitFloats& visitClientShares, const VisitTexts& visitEntries,
               double& paid, std::string& mark)
      : parts(state), templateLine(line), lastBilledLine(billedLine), charges(visitCharges),
        copayBases(visitCopayBases), clientShares(visitClientShares), entries(visitEntries), paidTotal(paid),
        payorMark(mark) {}

  ClaimFormParts parts;
  int templateLine = 101, lastBilledLine = 99;
  const VisitFloats& charges;
  const VisitFloats& copayBases;
  const VisitFloats& clientShares;  // per visit the client's share of its fee (1 = all of it)
  const VisitTexts& entries;
  double& paidTotal;
  std::string& payorMark;

  int insurer = 1;
  bool medicare = false;
  bool disk = false;
  bool onScreen = false;  // the service lines are the on-screen claim form's
  TemplateChoice choice;
  std::string name;       // the template as loaded (ClaimTemplateName)

  int row = 4;            // the printed line the next text goes on
  int counter = 0;        // the service line printed last (0 to 14)
  bool fourDigitYear = false;
  bool lowPrefixPending = true;
  double formTotal = 0;   // total charge of this form
  std::string billedMark; // the last-billed mark, written when the form went out

  // The current service line.
  std::string day, nextDay;
  int month = 0, year = 0, time = 0;
  int visit = 0;
  int procedure = 0;
  std::string entryText, count = "1";
  double charge = 0, copayBase = 0, copay = 0;
  int moneyLine = -1;     // the line whose charge and copay are worked out

  // The entry being printed.
  double x = 0;           // its column
  int w = 0;              // its room in characters
  int entryRow = 0;
  int d = 0;              // insurer digit
  int nextRow = 0;
  double nextColumn = 0;
  int half = 0;           // 1 for the upper half of a service line
  bool reversed = false, shifted = false, diskOrPreprinted = false;
  int kind = 0;           // after the modifiers
  int source = 0;

  void Send(const std::string& text);
  void Tab(double column);
  std::string& Client(int n);
  std::string& Setting(int n);
};

// Service lines and totals.
bool ServiceLinePreTest(ClaimFormRun& run);
bool ServiceLinePostTest(ClaimFormRun& run);
void PrintServiceDate(ClaimFormRun& run, int variant);
void PrintServiceProcedure(ClaimFormRun& run, int variant);
void PrintServiceCharge(ClaimFormRun& run, int variant);
void PrintClaimTotal(ClaimFormRun& run, int variant);
std::string PlaceOfService(ClaimFormRun& run, const std::string& line52);

// Check boxes, diagnosis letters and fixed texts.
void PrintChoiceBox(ClaimFormRun& run, std::string value, int splitMark);
void PrintYesBox(ClaimFormRun& run, std::string value, int splitMark);
void PrintDiagnosisLetters(ClaimFormRun& run);
void PrintFixedText(ClaimFormRun& run);

// The billed insurer's half of a value with a split mark at (1-based) position `mark`.
std::string InsurerHalf(const ClaimFormRun& run, const std::string& value, int mark);
// A money amount with two decimals ("120.00", ".50"), as the form prints charges.
std::string ClaimMoney(double amount);

}  // namespace claims
