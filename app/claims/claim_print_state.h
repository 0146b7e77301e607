// What the claim form printing shares with the print engine and the procedure entries.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "claims/claim_lines.h"
#include "claims/claim_template.h"

namespace claims {

struct ClaimFormParts;

// The claim printer's signature (PrintInsuranceForm): template, carrier and last-billed
// lines, the pricing pass, the visits' charges, copay bases, shares and entries, a work value
// and the procedure-code marker.
using InsuranceFormPrinter =
    std::function<void(const ClaimFormParts&, int16_t&, int16_t&, int16_t&, float&, VisitFloats&, VisitFloats&, VisitFloats&,
                       VisitTexts&, double&, std::string&)>;

struct ClaimPrintState {
  // 1 when the CMS-1500 is printed as a whole form (picture and data); procedure entries
  // then carry no service description and user procedures are cut short.
  int16_t WholeFormPrint = 0;
  // 1 while printing was started from the on-screen claim form's print buttons; claim
  // service lines are then looked up in the procedure table.
  int16_t PrintFromClaimForm = 0;
  int16_t PrintUpperCase = 0;      // 1: every page is upper-cased before it is printed
  std::string ClaimTemplateName;   // the template chosen for the form being printed
  // The template last loaded for printing claims: its entries and the fixed texts it carries
  // stay until another template is loaded.
  ClaimTemplate LoadedTemplate;
  // The service lines of the claim being edited or printed: lines 0..14, columns 0..4.
  // Lines 1 to 6 are the form's service lines: column 1 the date of service (m/d/y,
  // optionally ":" and the time as hhmm), column 2 the procedure text, column 4 the editor's
  // marker ("-1" among other values).
  std::array<std::array<std::string, 5>, 15> ServiceLines{};
  // The claim lines the statement engine prepared for the claim it prints.
  ClaimLineTables ClaimLines;
  // Empty in the program; a test puts a recording double here to see what the statement
  // engine hands the claim printer.
  InsuranceFormPrinter FormPrinter;
  // What the on-screen claim form leaves: 1 in ClaimFormDirty when a field was changed, and 1 in ClaimPostPending while the
  // receivables check runs on the way to the form.
  int16_t ClaimFormDirty = 0;
  int16_t ClaimPostPending = 0;

  // A whole CMS-1500 (picture and data) is being printed, and that print is over.
  void BeginWholeFormPrint() { WholeFormPrint = 1; }
  void EndWholeFormPrint() { WholeFormPrint = 0; }
  // A slot entry begins: printing no longer comes from the on-screen form's buttons and the
  // first service line has no date.
  void StartSlotEntry() {
    PrintFromClaimForm = 0;
    ServiceLines[1][1].clear();
  }
  // Printing no longer comes from the on-screen form's buttons.
  void EndPrintFromForm() { PrintFromClaimForm = 0; }
  // The dates and procedures of service lines 0 to `lastLine` emptied for a new claim.
  void ClearServiceLines(int lastLine) {
    for (int line = 0; line <= lastLine; ++line) {
      ServiceLines[static_cast<size_t>(line)][1].clear();
      ServiceLines[static_cast<size_t>(line)][2].clear();
    }
  }
  // The receivables check on the way to the form starts and ends.
  void BeginPostCheck() { ClaimPostPending = 1; }
  void EndPostCheck() { ClaimPostPending = 0; }
  // A field of the on-screen form was changed.
  void NoteFormChanged() { ClaimFormDirty = 1; }
  // The form was printed from its own buttons: line 0 carries the printed mark and the form
  // counts as unchanged.
  void NotePrintedFromForm() {
    ServiceLines[0][2] = "1";
    ClaimFormDirty = 0;
  }
  // Whether a field of the form was changed since the form was last shown; the change is taken.
  bool TakeFormChange() {
    if (ClaimFormDirty != 1) return false;
    ClaimFormDirty = 0;
    return true;
  }
};

}  // namespace claims
