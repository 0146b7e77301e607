// The print-scaling calibration: a measuring page, four distances the user measures on it
// with a ruler, and from them the printer's minimum top and left margins (settings lines 20
// and 18) and the horizontal and vertical print multipliers (lines 44 and 45).
#pragma once

#include <string>
#include <vector>

#include "printing/print_parts.h"

namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace printing {

// The measuring page's lower half as print markup, one text a call, ending with `pageEnd`:
// a row of 30 underscores with bars in columns 1 and 31 (3 inches apart), and two hashes 18
// lines (3 inches) apart, each with its question.
std::vector<std::string> MeasuringSheetRules(char pageEnd = '\x0c');

// What tells the printer test program's sheet from the calibration's.
struct SheetStyle {
  char pageEnd = '\x0c';           // the page-end code the interpreter is set up with
  bool breakLeftMarginLine = false; // the second question's last line breaks before "the value of"
};

// Prints the measuring page: the printer font set to 12-point Courier New (a message when it
// fails), the black square as tall as "0000000000" in the printable corner with the two
// margin questions below it, drawn on the printer, and the rules through the print engine.
void PrintMeasuringSheet(const PrintParts& parts, const SheetStyle& style);

// Prints the measuring page and asks for the four measurements; a multiplier more than 12%
// off is refused and the page printed again. `factor` becomes 1 whenever a multiplier is
// accepted; `horizontal` and `vertical` receive the accepted multipliers. Ends with the
// printer set-up interview, except in the demonstration. Nothing changes when no printer is
// confirmed; Escape at a measurement puts lines 18, 20, 44 and 45 back and skips the
// interview. The caller finishes the print command. The interview takes the claim print's
// state and the record editor's settings lines (element 25 is set to the printer codes).
void CalibratePrinterScaling(const PrintParts& parts, claims::ClaimPrintState& claimPrint,
                             record_editor::EditorState& editor, double& factor, double& horizontal, double& vertical);

}  // namespace printing
